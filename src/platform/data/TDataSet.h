#pragma once
// The platform's dataset over an abstract record store; a component (owner,
// name, free notification) like the platform's. The dataset keeps a
// window of record buffers (as many as the widest data link asks for), the
// state machine (browse, edit, insert, set key ...), the fields and the
// events, in the platform's order. A descendant supplies the store through
// the protected Internal... operations and GetRecord.
#include "DataTypes.h"
#include "RecordBuffer.h"
#include "StoredColumn.h"
#include "StoredNumber.h"
#include "TFieldDefs.h"
#include "platform/component/Component.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TField;
class TDataSource;
class Exception;
class EDatabaseError;
class FilterExpression;

class TDataSet : public TComponent
{
    DECLARE_CLASS(TDataSet, TComponent)
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet *dataSet)>;
    using TDataSetErrorEvent = std::function<void(TDataSet *dataSet, EDatabaseError &error, TDataAction &action)>;
    using TFilterRecordEvent = std::function<void(TDataSet *dataSet, bool &accept)>;

    // Error messages start with the component's Name.
    explicit TDataSet(TComponent *owner = nullptr);
    ~TDataSet() override;

    // --- opening and state
    void Open();
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool value);
    TDataSetState State() const { return m_state; }
    bool Modified() const { return m_modified; }
    virtual bool CanModify() const { return !m_readOnly; }
    // Raise the platform's error when the dataset is closed.
    void CheckActive() const;
    void CheckInactive() const;
    // Posts or cancels a pending edit (post when something was modified).
    void CheckBrowseMode();
    void Refresh();

    // --- fields
    TFieldDefs &FieldDefs() { return m_fieldDefs; }
    const TFieldDefs &FieldDefs() const { return m_fieldDefs; }
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    TField *Fields(int index) const;
    // Case-insensitive; FieldByName raises "Champ '%s' non trouvé".
    TField *FindField(const QString &fieldName) const;
    TField *FieldByName(const QString &fieldName) const;
    // Fields named in a ";"-separated list, in the list's order.
    std::vector<TField *> GetFieldList(const QString &fieldNames) const;
    QStringList FieldNames() const;
    // Takes ownership; the field joins the list at its end. Only while closed.
    TField *AddField(std::unique_ptr<TField> field);
    template <class F>
    F *CreateField(const QString &name, TFieldKind kind = fkData, int size = 0)
    {
        auto field = std::make_unique<F>();
        field->SetFieldName(name);
        field->SetFieldKind(kind);
        if (size > 0)
            field->SetSize(size);
        return static_cast<F *>(AddField(std::move(field)));
    }
    // Frees every field (only while closed).
    void ClearFields();
    // True when the fields were made from the field definitions at Open.
    bool DefaultFields() const { return m_defaultFields; }

    // --- navigation
    void First();
    void Last();
    void Next()
    {
        // A scan's step goes straight to the quiet step.
        if (stepsQuietly()) [[likely]]
            stepQuietly();
        else
            MoveBy(1);
    }
    void Prior() { MoveBy(-1); }
    int MoveBy(int distance);
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool IsEmpty() const;
    virtual int RecordCount() const;
    // 1-based position in the current order; -1 when unknown.
    virtual int RecNo() const;
    virtual void SetRecNo(int value);

    // --- editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Appends or inserts a record with the values given in field order (Null leaves a field empty).
    void AppendRecord(const std::vector<Variant> &values);
    void InsertRecord(const std::vector<Variant> &values);
    // Asks the data links to write their pending edits into the record.
    void UpdateRecord();
    void ClearFieldsValues();

    // --- bookmarks
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark &bookmark);
    void FreeBookmark(TBookmark &bookmark) { bookmark.clear(); }
    virtual bool BookmarkValid(const TBookmark &bookmark) const;
    virtual int CompareBookmarks(const TBookmark &a, const TBookmark &b) const;
    TBookmark Bookmark() const { return GetBookmark(); }

    // --- data controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // --- searching
    // keyFields is a ";"-separated list; values go with it in order.
    bool Locate(const QString &keyFields, const std::vector<Variant> &keyValues, TLocateOptions options = {});
    bool Locate(const QString &keyFields, const Variant &keyValue, TLocateOptions options = {})
    {
        return Locate(keyFields, std::vector<Variant>{keyValue}, options);
    }
    // The value of resultField in the first matching record, Null when none; does not move.
    Variant Lookup(const QString &keyFields, const std::vector<Variant> &keyValues, const QString &resultField);
    Variant Lookup(const QString &keyFields, const Variant &keyValue, const QString &resultField)
    {
        return Lookup(keyFields, std::vector<Variant>{keyValue}, resultField);
    }

    // --- filtering
    const QString &Filter() const { return m_filterText; }
    void SetFilter(const QString &text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool value);
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions options);
    void SetOnFilterRecord(TFilterRecordEvent handler);
    const TFilterRecordEvent &OnFilterRecord() const { return m_onFilterRecord; }

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    // Blank record: new records start with all fields Null.
    bool AutoCalcFields() const { return m_autoCalcFields; }
    void SetAutoCalcFields(bool value) { m_autoCalcFields = value; }

    // --- events, in the platform's order of firing
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TDataSetErrorEvent OnPostError, OnDeleteError, OnEditError;

    // --- used by fields, data sources and links
    // The value at a field's index in the buffer the state points at (Null
    // when none); valid until the buffer next changes. Inline: every read of
    // a field comes here.
    const Variant &fieldValue(int index) const
    {
        const RecordBuffer *buffer = currentBuffer();
        if (buffer && unsigned(index) < buffer->values.size())
            return bufferValue(*buffer, index);
        return nullValue();
    }
    // The value at index in buffer, decoded first when the store left it pending.
    const Variant &bufferValue(const RecordBuffer &buffer, int index) const
    {
        if (buffer.isPending(size_t(index))) [[unlikely]]
            decodePending(const_cast<RecordBuffer &>(buffer), index);
        return buffer.values[size_t(index)];
    }
    // The number at a field's index read straight from the stored bytes,
    // when the store left the field to be decoded and can read it so: no
    // Variant is made, and the field stays pending. False when the value
    // must be read through fieldValue (decoded or assigned already, or a
    // type the store reads only as a Variant).
    bool fieldNumber(int index, StoredNumber &out) const
    {
        const RecordBuffer *buffer = currentBuffer();
        return buffer && buffer->isPending(size_t(index)) && readPendingNumber(*buffer, index, out);
    }
    // Checks the state and the field, validates, stores, and notifies.
    void SetFieldData(TField *field, const Variant &value);
    void DataEvent(TDataEvent event, const void *info = nullptr, int distance = 0)
    {
        if (event == deFieldChange)
            fieldChanged(info);
        // Most datasets have no source to tell: an event then costs two tests.
        if (!m_dataSources.empty() || event == deLayoutChange) [[unlikely]]
            tellSources(event, info, distance);
    }
    // The buffer window seen by the data links.
    int BufferCount() const { return m_bufferCount; }
    int ActiveRecord() const { return m_activeRecord; }
    void SetActiveRecord(int index);
    int WindowRecordCount() const { return m_recordCount; }
    void UpdateBufferCount();
    void attachDataSource(TDataSource *source);
    void detachDataSource(TDataSource *source);
    const std::vector<TDataSource *> &dataSources() const { return m_dataSources; }

protected:
    // --- the record store, supplied by descendants
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual bool IsCursorOpen() const = 0;
    // Field definitions of the store, read before the default fields are made.
    virtual void InternalInitFieldDefs() {}
    // Put the store's cursor before the first / after the last record.
    virtual void InternalFirst() = 0;
    virtual void InternalLast() = 0;
    // Reads the record at (gmCurrent), after (gmNext) or before (gmPrior) the
    // cursor into buffer's data fields and bookmark, moving the cursor.
    virtual TGetResult InternalGetRecord(RecordBuffer &buffer, TGetMode mode) = 0;
    // The record after the cursor's read over buffer, which holds the
    // cursor's record (a one-record window stepping forward: no scratch
    // buffer, no swap), moving the cursor: read tells whether there was
    // one; at the end buffer is left as it was, the cursor after the last
    // record. False when the store cannot (buffer untouched): the dataset
    // then reads through InternalGetRecord. The default cannot.
    virtual bool InternalGetNextOver(RecordBuffer &buffer, bool &read);
    // The cursor's record read over buffer, the one buffer of a one-record
    // window, as InternalGetRecord(gmCurrent) would read it (Resync asks,
    // with no calculated field or filter to apply): no scratch buffer, no
    // swap. False when the store cannot, or there is no such record: buffer
    // is then untouched, and the dataset resyncs the general way. The
    // default cannot.
    virtual bool InternalGetCurrentOver(RecordBuffer &buffer);
    virtual void InternalSetToRecord(const RecordBuffer &buffer) = 0;
    virtual void InternalGotoBookmark(const TBookmark &bookmark) = 0;
    virtual void InternalInitRecord(RecordBuffer &buffer);
    // InternalInitRecord's values: every value Null, none pending; the
    // bookmark is left as it is.
    void blankValues(RecordBuffer &buffer) const;
    // Decodes into buffer.values[index] the field a store left pending in
    // buffer (see RecordBuffer::pending), from buffer.row; the pending mark
    // is cleared by the caller. The default does nothing.
    virtual void decodeField(RecordBuffer &buffer, int index) const;
    // Whether the store reads the values an edit started from (see
    // editOriginal); when it does not, a write does not decode the value it
    // replaces. The default does.
    virtual bool keepsEditOriginals() const { return true; }
    // Reads a number, money or date field a store left pending in buffer
    // straight from buffer.row into out, leaving it pending; false when it
    // cannot (the field is then decoded by decodeField). Raises what
    // decodeField would raise for the same bytes. The default reads none.
    virtual bool readPendingNumber(const RecordBuffer &buffer, int index, StoredNumber &out) const;
    // Tells a data field where its value lies in the rows this store keeps
    // and how it reads (StoredColumn()): a field left pending then reads it
    // from buffer.row itself, as decodeField and readPendingNumber would.
    // A store sets it after the fields are bound, and clears it on closing.
    static void setStoredColumn(TField &field, const StoredColumn &column);
    virtual void InternalEdit() {}
    virtual void InternalCancel() {}
    virtual void InternalInsert() {}
    // Base: checks the required fields. Descendants call it, then write
    // activeBuffer() (an insert goes before the record bookmarked in
    // insertBookmark(), or at the end when that is empty).
    virtual void InternalPost();
    virtual void InternalDelete() = 0;
    virtual void InternalRefresh() {}
    // Called when the filter, its text or its options change, while open.
    virtual void FilterChanged() {}
    // Leaves the set-key state: commit keeps the key buffer for the next search.
    virtual void PostKeyBuffer(bool commit) {}
    // Record count and position in the store's order; base values -1.
    virtual int storeRecordCount() const { return -1; }

    // --- helpers for descendants
    // The writable form lets go of the direct row (see m_directRow): the caller may change the buffer.
    RecordBuffer &activeBuffer()
    {
        m_directRow = nullptr;
        return m_buffers[m_activeRecord];
    }
    const RecordBuffer &activeBuffer() const { return m_buffers[m_activeRecord]; }
    const TBookmark &insertBookmark() const { return m_insertBookmark; }
    bool insertAppends() const { return m_insertAppends; }
    void SetState(TDataSetState state);
    // Refills the window around the cursor; exact: the current record must exist; center: put it mid-window.
    void Resync(bool exact, bool center);
    void CursorPosChanged() { m_currentRecord = -1; }
    // Whether a record passes the filter (text and OnFilterRecord).
    bool recordAccepted(RecordBuffer &buffer);
    bool hasFilter() const;
    // Computes calculated and lookup fields of buffer.
    void calculateFields(RecordBuffer &buffer);
    // Reads a record through the filter and computes its calculated fields.
    TGetResult GetRecord(RecordBuffer &buffer, TGetMode mode);
    std::size_t bufferFieldCount() const { return m_fields.size(); }
    // Positions the store's cursor on the active record when it moved away.
    void UpdateCursorPos();
    // Runs operation (InternalEdit, InternalPost...); an EDatabaseError goes to
    // the error handler, which may retry or abort.
    void CheckOperation(void (TDataSet::*operation)(), const TDataSetErrorEvent &onError);
    // Indexes of the fields assigned since Edit began, each once, in the order
    // of their first assignment: the others still hold the values the edit
    // started from.
    const std::vector<int> &editedFields() const { return m_editedFields; }
    // The value field index held when first assigned in the edit under way
    // (an index of editedFields()). Kept at the first assignment only, so
    // that an edit copies no more than the fields it changes.
    Variant &editOriginal(int index) { return m_editOriginals[size_t(index)]; }
    // A record buffer that fields read while the state is dsSetKey (descendants that search by key).
    void setKeyBuffer(RecordBuffer *buffer) { m_keyBuffer = buffer; }
    void DoBeforeScroll() { DoDataSetEvent(dseBeforeScroll); }
    void DoAfterScroll() { DoDataSetEvent(dseAfterScroll); }
    // Every notification event goes through here; the base calls the
    // matching handler. A framework dataset adds its broadcast around it.
    virtual void DoDataSetEvent(TDataSetEventKind kind);
    // The base's DoDataSetEvent, inline for the descendants that wrap it:
    // every event of every row comes here.
    void callDataSetHandler(TDataSetEventKind kind)
    {
        static constexpr TDataSetNotifyEvent TDataSet::*handlers[] = {
            &TDataSet::AfterCancel,  &TDataSet::AfterClose,   &TDataSet::AfterDelete,  &TDataSet::AfterEdit,
            &TDataSet::AfterInsert,  &TDataSet::AfterOpen,    &TDataSet::AfterPost,    &TDataSet::AfterScroll,
            &TDataSet::BeforeCancel, &TDataSet::BeforeClose,  &TDataSet::BeforeDelete, &TDataSet::BeforeEdit,
            &TDataSet::BeforeInsert, &TDataSet::BeforeOpen,   &TDataSet::BeforePost,   &TDataSet::BeforeScroll,
            &TDataSet::OnCalcFields, &TDataSet::OnNewRecord,  &TDataSet::BeforeRefresh, &TDataSet::AfterRefresh};
        if (kind == dseBeforeInsert || kind == dseBeforeDelete) [[unlikely]]
            checkInsertDelete(kind);
        const TDataSetNotifyEvent &handler = this->*handlers[kind];
        if (handler) [[unlikely]]
            handler(this);
    }
    // Raises when the store refuses the insert or delete about to start
    // (kind is dseBeforeInsert or dseBeforeDelete), before its handlers run;
    // the base's DoDataSetEvent asks. The default accepts. A store refuses
    // here rather than in DoDataSetEvent, so that the other events (a
    // scan's scroll events) cost no call.
    virtual void checkInsertDelete(TDataSetEventKind kind) {}
    // Descendants call it first in their destructor: closes without events.
    void destroying();
    // A lookup dataset that goes away leaves the lookup fields that named it.
    void Notification(TComponent *component, TOperation operation) override;
    bool matchesKey(const RecordBuffer &buffer, const std::vector<TField *> &fields,
                    const std::vector<Variant> &values, TLocateOptions options) const;

private:
    // DataEvent's part for the data sources.
    void tellSources(TDataEvent event, const void *info, int distance);
    // DataEvent's part for deFieldChange: the modified mark, calculated fields, OnChange.
    void fieldChanged(const void *info);
    void noteFieldChange(TField *field);
    // SetFieldData's rarer steps: OnValidate with the value visible, and
    // the first assignment of a field in an edit (editedFields).
    [[gnu::noinline]] void validateField(TField *field, const Variant &value);
    // The first assignment of a field in an edit: listed in editedFields,
    // and the value it started from kept when the store reads it.
    [[gnu::noinline]] void noteEditedField(int index, RecordBuffer &buffer);
    // The value SetFieldData would store a data field's new value in, when
    // it would do no more than store it and mark the record modified: an
    // edit or insert with nothing to tell (no calculated fields, no data
    // source listening). Null when SetFieldData must run. The field's own
    // checks (ReadOnly, OnValidate, OnChange) are its caller's.
    Variant *plainSlot(int index)
    {
        if ((m_state != dsInsert && m_state != dsEdit) || m_hasCalcFields
            || (!m_dataSources.empty() && m_disableCount == 0)) [[unlikely]]
            return nullptr;
        RecordBuffer &buffer = m_buffers[size_t(m_activeRecord)];
        if (m_state == dsEdit && (size_t(index) >= m_editedMark.size() || !m_editedMark[size_t(index)]))
            noteEditedField(index, buffer);
        m_modified = true;
        return &replacedValue(buffer, index);
    }
    // plainSlot while inserting a record whose field is not pending (the
    // usual new record): no call is made on the way.
    Variant *insertSlot(int index)
    {
        if (m_state != dsInsert || m_hasCalcFields || (!m_dataSources.empty() && m_disableCount == 0)) [[unlikely]]
            return nullptr;
        RecordBuffer &buffer = m_buffers[size_t(m_activeRecord)];
        if (buffer.isPending(size_t(index))) [[unlikely]]
            return nullptr;
        m_modified = true;
        return &buffer.values[size_t(index)];
    }
    // The value a write replaces: a field left pending is decoded first
    // when the store reads the values an edit started from, else merely
    // marked as no longer pending (the write overwrites it at once).
    Variant &replacedValue(RecordBuffer &buffer, int index)
    {
        if (buffer.isPending(size_t(index))) [[unlikely]] {
            if (keepsEditOriginals())
                decodePending(buffer, index);
            else
                buffer.pending[size_t(index)] = 0;
        }
        return buffer.values[size_t(index)];
    }
    friend class TField;

    void CreateDefaultFields();
    void BindFields();
    void ClearBuffers();
    void ActivateBuffers();
    bool GetNextRecord();
    // Whether MoveBy(1) is a quiet step (see stepQuietly).
    bool stepsQuietly() const { return m_state == dsBrowse && m_dataSources.empty() && !m_eof; }
    int stepQuietly();
    bool readNextOverActive(bool &read);
    bool GetPriorRecord();
    int GetNextRecords();
    int GetPriorRecords();
    void MoveBuffer(int from, int to);
    void SetCurrentRecord(int index);
    void SetBufListSize(int count);
    void BeginInsertAppend();
    void EndInsertAppend();
    void CheckRequiredFields();
    // A field was made required, or the fields changed: CheckRequiredFields
    // looks again whether any is.
    void requiredFieldsChanged() { m_requiredKnown = false; }
    void CheckCanModify() const;
    void setRecordValues(const std::vector<Variant> &values);
    const RecordBuffer *currentBuffer() const
    {
        // Browsing first: every field read of a scan comes here.
        if (m_state == dsBrowse) [[likely]]
            return m_recordCount == 0 ? nullptr : &m_buffers[size_t(m_activeRecord)];
        switch (m_state) {
        case dsCalcFields:
        case dsFilter: return m_tempBuffer;
        case dsSetKey: return m_keyBuffer;
        case dsBrowse: return m_recordCount == 0 ? nullptr : &m_buffers[size_t(m_activeRecord)];
        case dsEdit:
        case dsInsert: return &m_buffers[size_t(m_activeRecord)];
        default: return nullptr;
        }
    }
    static const Variant &nullValue();
    void decodePending(RecordBuffer &buffer, int index) const;
    // Makes buffer, just read by a quiet step, the direct row when every
    // field that reads from stored rows is pending there (see m_directRow).
    void noteDirectRow(const RecordBuffer &buffer);
    void learnDirectMarks();
    bool findRecord(const std::vector<TField *> &fields, const std::vector<Variant> &values,
                    TLocateOptions options, RecordBuffer &found);
    void parseFilter();

    TDataSetState m_state = dsInactive;
    bool m_modified = false;
    bool m_readOnly = false;
    bool m_autoCalcFields = true;
    bool m_bof = true;
    bool m_eof = true;
    bool m_defaultFields = false;
    TFieldDefs m_fieldDefs;
    std::vector<std::unique_ptr<TField>> m_fields;
    bool m_hasCalcFields = false;
    // Whether some field is required (m_anyRequired), while m_requiredKnown.
    bool m_requiredKnown = false;
    bool m_anyRequired = true;

    // The window: m_buffers holds m_bufferCount + 1 buffers; the last is scratch.
    std::vector<RecordBuffer> m_buffers;
    int m_bufferCount = 0;
    int m_recordCount = 0;
    int m_activeRecord = 0;
    int m_currentRecord = -1;
    RecordBuffer m_calcBuffer;
    // While the state is dsCalcFields or dsFilter, the record being processed.
    RecordBuffer *m_tempBuffer = nullptr;
    RecordBuffer *m_keyBuffer = nullptr;
    // The bytes of the current buffer's row while browsing, when a quiet
    // step has just read it and every field bound to a stored column (see
    // setStoredColumn) is still pending there: a field then reads its value
    // at its column's offset with no other test (TField::directBytes).
    // Null otherwise; whatever may change the state, the window or the
    // current buffer sets it to null first.
    const char *m_directRow = nullptr;
    // By field index, 1 for the fields bound to a stored column; and the
    // row size they need. Learnt again after a field's column changes.
    std::vector<char> m_directMarks;
    qsizetype m_directRowSize = 0;
    bool m_directMarksKnown = false;
    std::vector<int> m_editedFields;
    std::vector<Variant> m_editOriginals; // by field index; see editOriginal()
    std::vector<char> m_editedMark;       // by field index: in m_editedFields
    TBookmark m_insertBookmark;
    bool m_insertAppends = false;

    std::vector<TDataSource *> m_dataSources;
    int m_disableCount = 0;
    TDataSetState m_disableState = dsInactive;
    TDataEvent m_enableEvent = deDataSetChange;
    bool m_destroying = false;

    QString m_filterText;
    bool m_filtered = false;
    TFilterOptions m_filterOptions;
    TFilterRecordEvent m_onFilterRecord;
    std::unique_ptr<FilterExpression> m_filterExpression;
};
