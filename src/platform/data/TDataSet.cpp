/*
 * Presents a store, reached through the Internal* virtuals, as a small window of record buffers
 * with browsing, editing, searching and filtering on top. m_buffers has one buffer more than the
 * window: records are read into this scratch buffer, then rotated into place. m_activeRecord is
 * the record callers see, m_currentRecord the one the store's cursor stands on, or -1 when that is
 * not known. Moves and searches first settle a pending edit through CheckBrowseMode; after a
 * write, Resync rebuilds the window around the store's cursor. m_directRow points at the active
 * row's bytes and must be dropped when buffers move or the state changes.
 */
#include "TDataSet.h"

#include "DataMessages.h"
#include "DatabaseError.h"
#include "FilterExpression.h"
#include "TDataLink.h"
#include "TDataSource.h"
#include "TField.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

TDataSet::TDataSet(TComponent *owner) : TComponent(owner)
{
    SetBufListSize(1);
}

TDataSet::~TDataSet()
{
    // A source that lets go of the dataset leaves through detachDataSource, which changes
    // m_dataSources, so a copy is walked.
    const std::vector<TDataSource *> sources = m_dataSources;
    for (TDataSource *source : sources)
        source->SetDataSet(nullptr);
}

void TDataSet::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Answers the FreeNotification asked for in BindFields: a lookup field must drop a dataset
    // that is going away before calculateFields reads it again.
    for (const auto &field : m_fields)
        if (field->LookupDataSet() == component)
            field->SetLookupDataSet(nullptr);
}

void TDataSet::destroying()
{
    // The flag makes SetActive skip the BeforeClose and AfterClose handlers while the store is
    // still closed. Inside ~TDataSet itself, a derived class's InternalClose could no longer be
    // reached.
    m_destroying = true;
    if (Active())
        SetActive(false);
}

// --- opening and state -----------------------------------------------------

void TDataSet::Open() { SetActive(true); }
void TDataSet::Close() { SetActive(false); }

void TDataSet::SetActive(bool value)
{
    if (value == Active())
        return;
    if (value) {
        DoDataSetEvent(dseBeforeOpen);
        // In this state UpdateBufferCount only resizes the buffers; it does not try to refill a
        // window that has no records yet.
        m_state = dsOpening;
        try {
            InternalOpen();
            // Remembers that the fields were made for this opening, so that closing removes them.
            // It is set only after InternalOpen returns, so a failure there does not cost the
            // program the fields it added itself.
            m_defaultFields = m_fields.empty();
            if (m_defaultFields)
                CreateDefaultFields();
            BindFields();
            UpdateBufferCount();
            // Needed even when the count stays the same: the number of fields may have changed,
            // and this call refits the values of each buffer to it.
            SetBufListSize(std::max(m_bufferCount, 1));
            ClearBuffers();
            InternalFirst();
            GetNextRecords();
            // Reading the first record cleared the flag through ActivateBuffers, though the window
            // does stand at the start.
            m_bof = true;
        } catch (...) {
            m_state = dsInactive;
            if (IsCursorOpen())
                InternalClose();
            if (m_defaultFields)
                m_fields.clear();
            m_defaultFields = false;
            ClearBuffers();
            throw;
        }
        m_state = dsInactive;
        SetState(dsBrowse);
        DoDataSetEvent(dseAfterOpen);
        if (!IsEmpty())
            DoAfterScroll();
    } else {
        if (!m_destroying)
            DoDataSetEvent(dseBeforeClose);
        // Links are told first and turn inactive while the cursor, the buffers and the default
        // fields still exist; these are released just after.
        SetState(dsInactive);
        InternalClose();
        ClearBuffers();
        m_keyBuffer = nullptr;
        if (m_defaultFields)
            m_fields.clear();
        m_defaultFields = false;
        if (!m_destroying)
            DoDataSetEvent(dseAfterClose);
    }
}

// Setting the state already held does nothing: no event goes out and m_modified keeps its value. A
// real change clears m_modified, so an edit starts out as unmodified. Temporary states, as in
// calculateFields, are assigned to m_state directly to avoid both effects.
void TDataSet::SetState(TDataSetState state)
{
    if (m_state == state)
        return;
    m_directRow = nullptr;
    m_state = state;
    m_modified = false;
    DataEvent(deUpdateState);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        DatabaseError(DataMessages::DataSetClosed, this);
}

void TDataSet::CheckInactive() const
{
    if (Active())
        DatabaseError(DataMessages::DataSetOpen, this);
}

void TDataSet::CheckCanModify() const
{
    if (!CanModify())
        DatabaseError(DataMessages::DataSetReadOnly, this);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(deCheckBrowseMode);
    if (IsEditState(m_state)) {
        // Lets controls write their text into the fields first, which may set m_modified; testing
        // the flag earlier would lose that input. A changed record is then posted, while an
        // untouched one is cancelled, so a new record nobody filled in disappears.
        UpdateRecord();
        if (m_modified)
            Post();
        else
            Cancel();
    } else if (m_state == dsSetKey) {
        Post();
    }
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    DoDataSetEvent(dseBeforeRefresh);
    // Resync rebuilds the window from the store's cursor, so the cursor must stand on the active
    // record before the refresh.
    UpdateCursorPos();
    InternalRefresh();
    Resync(false, false);
    DoDataSetEvent(dseAfterRefresh);
}

// --- fields ------------------------------------------------------------------

TField *TDataSet::Fields(int index) const
{
    // An index out of range, negative ones included, throws std::out_of_range.
    return m_fields.at(index).get();
}

TField *TDataSet::FindField(const QString &fieldName) const
{
    for (const auto &field : m_fields)
        if (field->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &fieldName) const
{
    TField *field = FindField(fieldName);
    if (!field)
        DatabaseError(DataMessages::FieldNotFound.arg(fieldName), this);
    return field;
}

// Splits on semicolons and trims each name, so "Id; Nom;" gives two fields in that order. An
// unknown name raises an error instead of being left out, which lets callers pair the result with
// their values by position.
std::vector<TField *> TDataSet::GetFieldList(const QString &fieldNames) const
{
    std::vector<TField *> list;
    for (const QString &name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list.push_back(FieldByName(name.trimmed()));
    return list;
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto &field : m_fields)
        names << field->FieldName();
    return names;
}

TField *TDataSet::AddField(std::unique_ptr<TField> field)
{
    // The buffers hold one value per field, so the field list may change only while the dataset is
    // closed.
    CheckInactive();
    if (FindField(field->FieldName()))
        DatabaseError(DataMessages::DuplicateFieldName.arg(field->FieldName()), this);
    field->m_dataSet = this;
    field->m_index = static_cast<int>(m_fields.size());
    m_fields.push_back(std::move(field));
    requiredFieldsChanged();
    return m_fields.back().get();
}

void TDataSet::ClearFields()
{
    CheckInactive();
    m_fields.clear();
    requiredFieldsChanged();
}

void TDataSet::CreateDefaultFields()
{
    InternalInitFieldDefs();
    if (m_fieldDefs.Count() == 0)
        DatabaseError(DataMessages::NoFieldDefs, this);
    for (int i = 0; i < m_fieldDefs.Count(); ++i) {
        auto field = m_fieldDefs.Items(i).CreateField();
        field->m_dataSet = this;
        m_fields.push_back(std::move(field));
    }
}

// Runs at each opening to tie fields to the store's definitions by name. A data field without a
// definition stops the opening; other fields keep number 0. What was learned about the earlier
// field set, required fields and direct marks, is forgotten here.
void TDataSet::BindFields()
{
    m_hasCalcFields = false;
    requiredFieldsChanged();
    m_directMarksKnown = false;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        TField *field = m_fields[i].get();
        field->m_index = static_cast<int>(i);
        field->m_fieldNo = 0;
        if (field->FieldKind() == fkData) {
            const TFieldDef *def = m_fieldDefs.Find(field->FieldName());
            if (!def)
                DatabaseError(DataMessages::FieldNotFound.arg(field->FieldName()), this);
            field->m_fieldNo = def->FieldNo();
        } else {
            m_hasCalcFields = true;
            // Asks to be told when the lookup dataset is destroyed; Notification then clears the
            // field's pointer.
            if (field->LookupDataSet())
                field->LookupDataSet()->FreeNotification(this);
        }
    }
}

// --- values --------------------------------------------------------------------

const Variant &TDataSet::nullValue()
{
    static const Variant null = Variant::Null();
    return null;
}

inline void TDataSet::noteFieldChange(TField *field)
{
    if (field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc)
        m_modified = true;
    // Calculated fields are brought up to date before OnChange runs, so its handler sees them
    // agree with the new value. A change to a field that is not a data field does not start this
    // again.
    if (m_hasCalcFields && m_state != dsSetKey && IsEditState(m_state) && field->FieldKind() == fkData)
        calculateFields(activeBuffer());
    if (field->OnChange)
        field->OnChange(field);
}

// Apart from SetFieldData, as is noteEditedField: most assignments need
// neither, and the setter's path stays short without them.
void TDataSet::validateField(TField *field, const Variant &value)
{
    // The pointer refers to the caller's value and is valid only during the handler, so it is
    // reset on a throw as well.
    field->m_validating = &value;
    try {
        field->OnValidate(field);
    } catch (...) {
        field->m_validating = nullptr;
        throw;
    }
    field->m_validating = nullptr;
}

// Lists a field once per edit, however often it is assigned; the mark spares a search of the list.
// Where originals are kept, only the first assignment saves one: a field going from 1 to 2 and
// then to 3 keeps 1.
void TDataSet::noteEditedField(int index, RecordBuffer &buffer)
{
    const auto i = size_t(index);
    if (m_editedMark.size() <= i) [[unlikely]] {
        m_editedMark.resize(bufferFieldCount(), 0);
        m_editOriginals.resize(bufferFieldCount());
    }
    if (!m_editedMark[i]) {
        m_editedMark[i] = 1;
        m_editedFields.push_back(index);
        if (keepsEditOriginals()) {
            // Moved, not copied: the caller overwrites the value.
            auto &held = const_cast<Variant &>(bufferValue(buffer, index));
            std::swap(m_editOriginals[i], held);
        }
    }
}

void TDataSet::SetFieldData(TField *field, const Variant &value)
{
    if (!IsWriteState(m_state))
        DatabaseError(DataMessages::NotEditing, this);
    // Read-only guards the user's edits only: search keys, calculated fields and filter evaluation
    // may still write the field.
    if (field->ReadOnly() && m_state != dsSetKey && m_state != dsCalcFields && m_state != dsFilter)
        DatabaseError(DataMessages::FieldReadOnly.arg(field->DisplayName()));
    const bool notify = m_state != dsCalcFields && m_state != dsFilter;
    // Validation comes before the buffer is touched, so a handler that throws leaves the old value
    // in place.
    if (notify && m_state != dsSetKey && field->OnValidate) [[unlikely]]
        validateField(field, value);
    auto *buffer = const_cast<RecordBuffer *>(currentBuffer());
    if (!buffer)
        DatabaseError(DataMessages::NotEditing, this);
    // Must come before the assignment below, which overwrites the original value. An inserted
    // record has no original and is not tracked.
    if (m_state == dsEdit)
        noteEditedField(field->m_index, *buffer);
    replacedValue(*buffer, field->m_index) = value;
    if (notify) {
        // DataEvent(deFieldChange, field), its steps written out here.
        noteFieldChange(field);
        if (!m_dataSources.empty()) [[unlikely]]
            tellSources(deFieldChange, field, 0);
    }
}

// Fills the fields that are not data fields, for the given buffer, which need not be the active
// one. m_tempBuffer and dsCalcFields redirect field access to that buffer for the duration; both
// are restored on a throw. m_state is assigned directly, so sources hear nothing and m_modified is
// kept.
void TDataSet::calculateFields(RecordBuffer &buffer)
{
    if (!m_hasCalcFields)
        return;
    const TDataSetState saved = m_state;
    RecordBuffer *savedTemp = m_tempBuffer;
    m_directRow = nullptr;
    m_state = dsCalcFields;
    m_tempBuffer = &buffer;
    try {
        for (const auto &field : m_fields) {
            if (field->FieldKind() == fkData)
                continue;
            // Starts from Null, so nothing from an earlier record shows when the lookup is skipped
            // or the handler leaves the field alone.
            buffer.values[field->m_index] = Variant::Null();
            if (field->Lookup() && field->LookupDataSet() && field->LookupDataSet()->Active()) {
                std::vector<Variant> keys;
                for (TField *key : GetFieldList(field->KeyFields()))
                    keys.push_back(key->Value());
                // A single Null key is enough to skip the search, and the field then stays Null.
                const bool anyNull = std::any_of(keys.begin(), keys.end(), [](const Variant &v) { return v.isNull(); });
                if (!anyNull)
                    buffer.values[field->m_index] =
                        field->LookupDataSet()->Lookup(field->LookupKeyFields(), keys, field->LookupResultField());
            }
        }
        if (m_autoCalcFields)
            DoDataSetEvent(dseOnCalcFields);
    } catch (...) {
        m_state = saved;
        m_tempBuffer = savedTemp;
        throw;
    }
    m_state = saved;
    m_tempBuffer = savedTemp;
}

// --- events to data sources -----------------------------------------------------

void TDataSet::fieldChanged(const void *info)
{
    noteFieldChange(static_cast<TField *>(const_cast<void *>(info)));
}

void TDataSet::tellSources(TDataEvent event, const void *info, int distance)
{
    if (!ControlsDisabled()) {
        // A source may detach itself while told: walk a copy.
        if (!m_dataSources.empty()) {
            const std::vector<TDataSource *> sources = m_dataSources;
            for (TDataSource *source : sources)
                source->DataEvent(event, info, distance);
        }
    } else if (event == deUpdateState && m_state == dsInactive) {
        // Links must not read a closed dataset, even while controls are off.
        const std::vector<TDataSource *> sources = m_dataSources;
        for (TDataSource *source : sources)
            source->DataEvent(event, info, distance);
    } else if (event == deLayoutChange) {
        // Of the events held back while controls are off, only a layout change is remembered;
        // EnableControls sends it in place of the plain data change.
        m_enableEvent = deLayoutChange;
    }
}

void TDataSet::DisableControls()
{
    // Calls nest: only the outermost one records the state, and only the matching last
    // EnableControls sends events.
    if (m_disableCount == 0) {
        m_disableState = m_state;
        m_enableEvent = deDataSetChange;
    }
    ++m_disableCount;
}

void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        if (m_disableState != m_state)
            DataEvent(deUpdateState);
        // One reload stands for all that happened in between. A dataset opened or closed meanwhile
        // gets the state event alone.
        if (m_disableState != dsInactive && m_state != dsInactive)
            DataEvent(m_enableEvent);
    }
}

void TDataSet::attachDataSource(TDataSource *source)
{
    m_dataSources.push_back(source);
    UpdateBufferCount();
}

void TDataSet::detachDataSource(TDataSource *source)
{
    m_dataSources.erase(std::remove(m_dataSources.begin(), m_dataSources.end(), source), m_dataSources.end());
    UpdateBufferCount();
}

// --- the record window -------------------------------------------------------------

void TDataSet::SetBufListSize(int count)
{
    m_directRow = nullptr;
    m_buffers.resize(count + 1);
    for (RecordBuffer &buffer : m_buffers)
        if (buffer.values.size() != m_fields.size()) {
            buffer.values.assign(m_fields.size(), Variant::Null());
            buffer.pending.clear();
        }
    m_bufferCount = count;
}

void TDataSet::UpdateBufferCount()
{
    // The widest link decides; with no link at all the window still holds one record.
    int wanted = 1;
    for (TDataSource *source : m_dataSources)
        for (TDataLink *link : source->dataLinks())
            wanted = std::max(wanted, link->BufferCount());
    if (wanted == m_bufferCount)
        return;
    if (!Active() || m_state == dsOpening) {
        SetBufListSize(wanted);
        return;
    }
    if (m_recordCount > wanted) {
        // Keep the active record: drop records before it first.
        const int dropFront = std::max(0, m_activeRecord - (wanted - 1));
        for (int i = 0; i < dropFront; ++i)
            MoveBuffer(0, m_bufferCount);
        m_activeRecord -= dropFront;
        m_recordCount = std::min(m_recordCount - dropFront, wanted);
    }
    SetBufListSize(wanted);
    CursorPosChanged();
    if (m_recordCount > 0) {
        // Fills a window that grew, with following records first and then with earlier ones if the
        // data ends too soon.
        GetNextRecords();
        GetPriorRecords();
    }
    DataEvent(deDataSetChange);
}

// Changes only which buffer fields are read from: no event, no scroll and no move of the store's
// cursor, which is what lets a grid draw row after row. An index outside the window is ignored; 0
// is accepted even when the window is empty.
void TDataSet::SetActiveRecord(int index)
{
    m_directRow = nullptr;
    if (index >= 0 && index < std::max(m_recordCount, 1))
        m_activeRecord = index;
}

// Only the counters are reset; the buffers keep their memory for the next read. An empty window
// counts as both start and end of the data.
void TDataSet::ClearBuffers()
{
    m_directRow = nullptr;
    m_recordCount = 0;
    m_activeRecord = 0;
    m_currentRecord = -1;
    m_bof = true;
    m_eof = true;
}

// Expects the record to be in buffer 0 already, with the store's cursor on it; it becomes the
// whole window.
void TDataSet::ActivateBuffers()
{
    m_directRow = nullptr;
    m_recordCount = 1;
    m_activeRecord = 0;
    m_currentRecord = 0;
    m_bof = false;
    m_eof = false;
}

// Takes one buffer out and puts it back at another index, those between closing up by one.
// MoveBuffer(0, 3) turns A B C D into B C D A, and MoveBuffer(3, 0) turns it into D A B C.
// m_activeRecord and m_currentRecord are left for the caller to correct.
void TDataSet::MoveBuffer(int from, int to)
{
    if (from == to)
        return;
    m_directRow = nullptr;
    const auto at = [this](int i) { return m_buffers.begin() + i; };
    // Two neighbours, as every step of a scan moves them: a swap, member by
    // member (RecordBuffer's), which moves no buffer through a temporary.
    if (from - to == 1 || to - from == 1) {
        RecordBuffer &a = m_buffers[size_t(from)];
        RecordBuffer &b = m_buffers[size_t(to)];
        a.values.swap(b.values);
        a.pending.swap(b.pending);
        a.row.swap(b.row);
        a.bookmark.swap(b.bookmark);
        std::swap(a.flag, b.flag);
    } else if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
}

void TDataSet::SetCurrentRecord(int index)
{
    // Spares the store a repositioning when its cursor is already there. This holds only if code
    // that moves the cursor by other means calls CursorPosChanged.
    if (m_currentRecord != index) {
        InternalSetToRecord(m_buffers[index]);
        m_currentRecord = index;
    }
}

void TDataSet::UpdateCursorPos()
{
    if (m_recordCount > 0)
        SetCurrentRecord(m_activeRecord);
}

TGetResult TDataSet::GetRecord(RecordBuffer &buffer, TGetMode mode)
{
    m_directRow = nullptr;
    // findRecord passes a fresh buffer with no values in it yet.
    if (buffer.values.size() != m_fields.size()) {
        buffer.values.assign(m_fields.size(), Variant::Null());
        buffer.pending.clear();
    }
    for (;;) {
        const TGetResult result = InternalGetRecord(buffer, mode);
        if (result != grOK)
            return result;
        buffer.flag = bfCurrent;
        // Calculated fields come before the filter, so the filter can test them.
        if (m_hasCalcFields)
            calculateFields(buffer);
        if (!m_filtered || !hasFilter() || recordAccepted(buffer))
            return grOK;
        // With gmNext or gmPrior a refused record leads on to the following one. With gmCurrent
        // the loop would read the same record for ever, so it gives up.
        if (mode == gmCurrent)
            return grError;
    }
}

// Reads the record after the window's last one. While there is room the scratch buffer simply
// joins the window. When full, the window slides: holding 4 5 6 and reading 7 leaves 5 6 7, with 4
// as the new scratch buffer. m_activeRecord is not adjusted, so it then denotes the next record,
// which MoveBy relies on.
bool TDataSet::GetNextRecord()
{
    if (m_recordCount > 0)
        SetCurrentRecord(m_recordCount - 1);
    const bool ok = GetRecord(m_buffers[m_recordCount], gmNext) == grOK;
    if (ok) {
        if (m_recordCount == 0)
            ActivateBuffers();
        else if (m_recordCount < m_bufferCount)
            ++m_recordCount;
        else
            MoveBuffer(0, m_recordCount);
        m_currentRecord = m_recordCount - 1;
    } else {
        CursorPosChanged();
    }
    return ok;
}

// Mirror of GetNextRecord, except that the new record goes in front and pushes the others down.
// With room left, m_activeRecord rises too and stays on its record. When full, 4 5 6 becomes 3 4 5
// and the index stays, so it denotes the record before.
bool TDataSet::GetPriorRecord()
{
    if (m_recordCount > 0)
        SetCurrentRecord(0);
    const bool ok = GetRecord(m_buffers[m_recordCount], gmPrior) == grOK;
    if (ok) {
        if (m_recordCount == 0) {
            ActivateBuffers();
        } else {
            MoveBuffer(m_recordCount, 0);
            if (m_recordCount < m_bufferCount) {
                ++m_recordCount;
                ++m_activeRecord;
            }
        }
        m_currentRecord = 0;
    } else {
        CursorPosChanged();
    }
    return ok;
}

int TDataSet::GetNextRecords()
{
    int count = 0;
    while (m_recordCount < m_bufferCount && GetNextRecord())
        ++count;
    return count;
}

int TDataSet::GetPriorRecords()
{
    int count = 0;
    while (m_recordCount < m_bufferCount && GetPriorRecord())
        ++count;
    return count;
}

// Rebuilds the window around the record under the store's cursor. With exact, a missing record is
// an error; without it, a neighbour is taken. With center, the record is put in the middle of the
// window, otherwise as near as possible to the row it had.
void TDataSet::Resync(bool exact, bool center)
{
    // A one-record window (the read after every post of a table nobody
    // shows): the store reads the record over the window's buffer, as the
    // general path reads it into the scratch buffer and swaps the two. Its
    // records before and after are none to read (the window holds one), the
    // record active is the only one.
    if (m_bufferCount == 1 && !m_hasCalcFields && !(m_filtered && hasFilter())
        && m_buffers[0].values.size() == m_fields.size()) {
        if (exact)
            CursorPosChanged();
        if (InternalGetCurrentOver(m_buffers[0])) {
            m_buffers[0].flag = bfCurrent;
            ActivateBuffers();
            DataEvent(deDataSetChange);
            return;
        }
    }
    RecordBuffer &scratch = m_buffers[m_recordCount];
    if (exact) {
        CursorPosChanged();
        // Not exact: after a delete, say, the record is gone or filtered out, so the next one is
        // tried, then the one before. The window ends up empty only if all three reads fail.
        if (GetRecord(scratch, gmCurrent) != grOK)
            DatabaseError(DataMessages::RecordNotFound, this);
    } else if (GetRecord(scratch, gmCurrent) != grOK && GetRecord(scratch, gmNext) != grOK
               && GetRecord(scratch, gmPrior) != grOK) {
        ClearBuffers();
        DataEvent(deDataSetChange);
        return;
    }
    // How many records to place ahead of the active one. In a centred window of 5 that is 2; if
    // the record is the last of the data, GetPriorRecords below adds 2 more and it ends in slot 4.
    int count = center ? (m_bufferCount - 1) / 2 : m_activeRecord;
    MoveBuffer(m_recordCount, 0);
    ActivateBuffers();
    while (count > 0 && GetPriorRecord())
        --count;
    GetNextRecords();
    GetPriorRecords();
    DataEvent(deDataSetChange);
}

// --- navigation -------------------------------------------------------------------

void TDataSet::DoDataSetEvent(TDataSetEventKind kind)
{
    callDataSetHandler(kind);
}

void TDataSet::First()
{
    CheckBrowseMode();
    DoBeforeScroll();
    ClearBuffers();
    try {
        InternalFirst();
        GetNextRecord();
        GetNextRecords();
    } catch (...) {
        // The old window is already gone, so controls must redraw even though the read failed.
        m_bof = true;
        DataEvent(deDataSetChange);
        throw;
    }
    // Set after the reads, because ActivateBuffers clears it for the first record.
    m_bof = true;
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    DoBeforeScroll();
    ClearBuffers();
    try {
        InternalLast();
        GetPriorRecord();
        GetPriorRecords();
    } catch (...) {
        m_eof = true;
        DataEvent(deDataSetChange);
        throw;
    }
    m_eof = true;
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// Moves the active record and answers the signed number of records really moved, which is smaller
// than asked when an end is reached. The active record then stays on the first or last one, and
// m_bof or m_eof is set by the step that failed.
int TDataSet::MoveBy(int distance)
{
    if (distance == 1 && stepsQuietly()) [[likely]]
        return stepQuietly();
    m_directRow = nullptr;
    CheckBrowseMode();
    int result = 0;
    if ((distance > 0 && !m_eof) || (distance < 0 && !m_bof)) {
        m_bof = false;
        m_eof = false;
        DoBeforeScroll();
        int scrolled = 0;
        if (distance > 0) {
            // Steps within the window need no read. With 3 records in a full window and active
            // record 1, MoveBy(3) makes one step to slot 2, then two reads that slide the window:
            // scrolled is -2 and the result 3.
            const int inWindow = std::min(distance, m_recordCount - 1 - m_activeRecord);
            if (inWindow > 0) {
                m_activeRecord += inWindow;
                distance -= inWindow;
                result += inWindow;
            }
            while (distance > 0) {
                const int before = m_recordCount;
                if (!GetNextRecord()) {
                    m_eof = true;
                    break;
                }
                // A window that grew shifted nothing, so the active record moves to the new slot.
                // A full one slid under it, and scrolled tells links that their records moved up.
                if (m_recordCount > before)
                    m_activeRecord = m_recordCount - 1;
                else
                    --scrolled;
                --distance;
                ++result;
            }
        } else {
            const int inWindow = std::min(-distance, m_activeRecord);
            if (inWindow > 0) {
                m_activeRecord -= inWindow;
                distance += inWindow;
                result -= inWindow;
            }
            while (distance < 0) {
                if (!GetPriorRecord()) {
                    m_bof = true;
                    break;
                }
                m_activeRecord = 0;
                // Counted even when the window grew, unlike going forward: a record put in front
                // always pushes the others down one slot.
                ++scrolled;
                ++distance;
                --result;
            }
        }
        DataEvent(deDataSetScroll, nullptr, scrolled);
        DoAfterScroll();
    }
    return result;
}

namespace {

// Whether every mark set (1) in marks is set in pending: by words that may
// overlap for 8 to 32 fields, the widths of most tables.
bool directMarksHeld(const char *marks, const char *pending, size_t count)
{
    const auto missing = [&](size_t at) {
        std::uint64_t mark, held;
        std::memcpy(&mark, marks + at, sizeof mark);
        std::memcpy(&held, pending + at, sizeof held);
        return mark & ~held;
    };
    // For 12 fields the words start at 0 and 4 and share bytes 4 to 7; for 20 they start at 0, 8,
    // 4 and 12. No read goes past the end. Below 8 fields a word would, so bytes are tested one at
    // a time.
    if (count >= 8 && count <= 16)
        return (missing(0) | missing(count - 8)) == 0;
    if (count > 16 && count <= 32)
        return (missing(0) | missing(8) | missing(count - 16) | missing(count - 8)) == 0;
    for (size_t i = 0; i < count; ++i)
        if (marks[i] & ~pending[i] & 1)
            return false;
    return true;
}

} // namespace

inline void TDataSet::noteDirectRow(const RecordBuffer &buffer)
{
    if (!m_directMarksKnown) [[unlikely]]
        learnDirectMarks();
    // The row is offered for direct reading only if every marked column is still pending and the
    // row is long enough for all of them. A value already decoded has its mark at 0, and the
    // buffer's value then counts, not the row.
    const size_t count = m_directMarks.size();
    if (count != 0 && buffer.pending.size() == count && buffer.row.size() >= m_directRowSize
        && directMarksHeld(m_directMarks.data(), buffer.pending.data(), count)) [[likely]]
        m_directRow = buffer.row.constData();
}

// GetNextRecord for a one-record window whose cursor is on its record, with
// no calculated field or filter to apply: the store reads the next record
// over it. False when it cannot (nothing is read).
inline bool TDataSet::readNextOverActive(bool &read)
{
    if (m_bufferCount != 1 || m_recordCount != 1 || m_currentRecord != 0 || m_hasCalcFields
        || (m_filtered && hasFilter()))
        return false;
    RecordBuffer &buffer = m_buffers[0];
    if (buffer.values.size() != m_fields.size() || !InternalGetNextOver(buffer, read))
        return false;
    // True with read false means that the store was asked and had no further record, so the caller
    // must not try again by the general path.
    if (read) {
        buffer.flag = bfCurrent;
        noteDirectRow(buffer);
    } else
        CursorPosChanged();
    return true;
}

void TDataSet::learnDirectMarks()
{
    m_directMarks.assign(m_fields.size(), 0);
    m_directRowSize = 0;
    bool any = false;
    for (const auto &field : m_fields) {
        const StoredColumn &column = field->m_column;
        if ((!column.isNumber() && !column.isText()) || size_t(field->m_index) >= m_directMarks.size())
            continue;
        m_directMarks[size_t(field->m_index)] = 1;
        // The row must reach the end of the furthest column: offset 4 with size 8 and offset 12
        // with size 4 require 16 bytes.
        m_directRowSize = std::max(m_directRowSize, qsizetype(column.offset) + column.size);
        any = true;
    }
    // An empty list makes noteDirectRow refuse the shortcut without comparing anything.
    if (!any)
        m_directMarks.clear();
    m_directMarksKnown = true;
}

// MoveBy(1) in browse mode with no data source: the general path's steps
// less those with no one to tell (a browse has nothing to check, no source
// hears the scroll unless a scroll handler attaches one).
int TDataSet::stepQuietly()
{
    m_bof = false;
    DoBeforeScroll();
    // Dropped before the move; readNextOverActive sets it again if the new row qualifies.
    m_directRow = nullptr;
    int result = 0;
    int scrolled = 0;
    bool read = false;
    if (m_recordCount - 1 - m_activeRecord > 0) {
        ++m_activeRecord;
        result = 1;
    } else if (readNextOverActive(read)) {
        if (read) {
            result = 1;
            scrolled = -1;
        } else {
            m_eof = true;
        }
    } else {
        const int before = m_recordCount;
        if (!GetNextRecord()) {
            m_eof = true;
        } else {
            if (m_recordCount > before)
                m_activeRecord = m_recordCount - 1;
            else
                --scrolled;
            result = 1;
        }
    }
    if (!m_dataSources.empty()) [[unlikely]]
        DataEvent(deDataSetScroll, nullptr, scrolled);
    DoAfterScroll();
    return result;
}

// Default for stores that cannot read in place: the false answer sends callers to the general
// path.
bool TDataSet::InternalGetNextOver(RecordBuffer &, bool &)
{
    return false;
}

bool TDataSet::InternalGetCurrentOver(RecordBuffer &)
{
    return false;
}

bool TDataSet::IsEmpty() const
{
    return m_recordCount == 0;
}

int TDataSet::RecordCount() const
{
    CheckActive();
    return storeRecordCount();
}

int TDataSet::RecNo() const { return -1; }

// Counts from 1: a value of 3 goes to the first record and moves by 2. A value past the end stops
// on the last record.
void TDataSet::SetRecNo(int value)
{
    CheckBrowseMode();
    First();
    MoveBy(value - 1);
}

// --- editing ------------------------------------------------------------------------

void TDataSet::decodeField(RecordBuffer &, int) const {}

void TDataSet::decodePending(RecordBuffer &buffer, int index) const
{
    decodeField(buffer, index);
    buffer.pending[size_t(index)] = 0;
}

bool TDataSet::readPendingNumber(const RecordBuffer &, int, StoredNumber &) const
{
    return false;
}

void TDataSet::setStoredColumn(TField &field, const StoredColumn &column)
{
    field.bindColumn(column);
}

void TDataSet::InternalInitRecord(RecordBuffer &buffer)
{
    blankValues(buffer);
    // Keeps the bytes: the record read after the post reuses them.
    buffer.bookmark.truncate(0);
}

void TDataSet::blankValues(RecordBuffer &buffer) const
{
    // Values that are Null already are left as they are: a buffer reused
    // row after row mostly holds numbers, cheap to overwrite in place.
    if (buffer.values.size() != m_fields.size())
        buffer.values.assign(m_fields.size(), Variant::Null());
    const Variant &null = nullValue();
    for (Variant &value : buffer.values) {
        if (value.isNull())
            continue;
        if (value.type() == VarType::String) {
            // Moved over: the text is let go inline, with no library call.
            Variant blank(null);
            value = std::move(blank);
        } else {
            value = null;
        }
    }
    // A mark left behind would have the field decoded from the old row over its blank value.
    buffer.pending.clear();
}

void TDataSet::BeginInsertAppend()
{
    CheckBrowseMode();
    CheckCanModify();
    DoDataSetEvent(dseBeforeInsert);
    DoBeforeScroll();
}

void TDataSet::EndInsertAppend()
{
    CursorPosChanged();
    SetState(dsInsert);
    try {
        DoDataSetEvent(dseOnNewRecord);
    } catch (...) {
        // A failing OnNewRecord abandons the insertion: the dataset returns to browsing and the
        // window is read again without the new record.
        UpdateCursorPos();
        SetState(dsBrowse);
        Resync(false, false);
        throw;
    }
    // Defaults filled in by OnNewRecord do not count as changes, so CheckBrowseMode still cancels
    // a record the user has not touched.
    m_modified = false;
    DataEvent(deDataSetChange);
    DoDataSetEvent(dseAfterInsert);
    DoAfterScroll();
}

void TDataSet::Insert()
{
    BeginInsertAppend();
    // Taken before the buffers move, as GetBookmark reads the active one.
    const TBookmark oldCurrent = GetBookmark();
    // Puts the scratch buffer in the active slot and pushes the current record down. With A B C in
    // a full window of 3 and B active, the window becomes A, new, B, and C falls into the scratch
    // slot.
    MoveBuffer(m_recordCount, m_activeRecord);
    RecordBuffer &buffer = activeBuffer();
    InternalInitRecord(buffer);
    buffer.flag = m_recordCount == 0 ? bfBOF : bfInserted;
    buffer.bookmark = oldCurrent;
    if (m_recordCount < m_bufferCount)
        ++m_recordCount;
    m_bof = m_eof = false;
    m_insertBookmark = oldCurrent;
    // Without a current record there is nothing to insert in front of, so the insertion counts as
    // an append.
    m_insertAppends = oldCurrent.isEmpty();
    InternalInsert();
    EndInsertAppend();
}

void TDataSet::Append()
{
    BeginInsertAppend();
    ClearBuffers();
    RecordBuffer &buffer = m_buffers[0];
    InternalInitRecord(buffer);
    buffer.flag = bfEOF;
    m_recordCount = 1;
    m_bof = false;
    // Brings earlier records in above the new one; each raises m_activeRecord, which thus stays on
    // the new record.
    if (m_bufferCount > 1)
        GetPriorRecords();
    m_insertBookmark.clear();
    m_insertAppends = true;
    InternalInsert();
    EndInsertAppend();
}

void TDataSet::Edit()
{
    if (IsEditState(m_state))
        return;
    CheckBrowseMode();
    if (m_recordCount == 0) {
        // An empty dataset has no record to edit, so editing it starts a new one.
        Insert();
        return;
    }
    CheckCanModify();
    DoDataSetEvent(dseBeforeEdit);
    // Clears only the marks that the last edit set, through its list, so the cost follows the
    // number of edited fields and not the width of the table.
    for (const int i : m_editedFields)
        m_editedMark[size_t(i)] = 0;
    m_editedFields.clear();
    CheckOperation(&TDataSet::InternalEdit, OnEditError);
    calculateFields(activeBuffer());
    SetState(dsEdit);
    DataEvent(deRecordChange);
    DoDataSetEvent(dseAfterEdit);
}

void TDataSet::UpdateRecord()
{
    if (!IsWriteState(m_state))
        DatabaseError(DataMessages::NotEditing, this);
    DataEvent(deUpdateRecord);
}

// Controls write their pending text before BeforePost, so its handler sees the final values. If
// InternalPost fails for good, SetState is not reached and the record stays in edit with its
// values. Afterwards the window is read again around the store's cursor.
void TDataSet::Post()
{
    UpdateRecord();
    if (IsEditState(m_state)) {
        DataEvent(deCheckBrowseMode);
        DoDataSetEvent(dseBeforePost);
        CheckOperation(&TDataSet::InternalPost, OnPostError);
        SetState(dsBrowse);
        Resync(false, false);
        DoDataSetEvent(dseAfterPost);
    } else if (m_state == dsSetKey) {
        PostKeyBuffer(true);
        SetState(dsBrowse);
    }
}

void TDataSet::Cancel()
{
    if (m_state == dsSetKey) {
        PostKeyBuffer(false);
        SetState(dsBrowse);
        return;
    }
    if (!IsEditState(m_state))
        return;
    DataEvent(deCheckBrowseMode);
    DoDataSetEvent(dseBeforeCancel);
    // Noted before SetState changes it. Only giving up an insertion moves to another record, so
    // only then do the scroll events run.
    const bool scrolls = m_state == dsInsert;
    if (scrolls)
        DoBeforeScroll();
    UpdateCursorPos();
    if (m_state == dsEdit)
        InternalCancel();
    SetState(dsBrowse);
    Resync(false, false);
    DoDataSetEvent(dseAfterCancel);
    if (scrolls)
        DoAfterScroll();
}

void TDataSet::Delete()
{
    CheckActive();
    // A record being inserted is not stored yet, so cancelling it is all the deletion needs.
    if (m_state == dsInsert || m_state == dsSetKey) {
        Cancel();
        return;
    }
    if (m_recordCount == 0)
        DatabaseError(DataMessages::DataSetEmpty, this);
    DataEvent(deCheckBrowseMode);
    DoDataSetEvent(dseBeforeDelete);
    DoBeforeScroll();
    CheckOperation(&TDataSet::InternalDelete, OnDeleteError);
    SetState(dsBrowse);
    // The deleted record can no longer be read, so this settles on the next one, else the one
    // before, else an empty window.
    Resync(false, false);
    DoDataSetEvent(dseAfterDelete);
    DoAfterScroll();
}

void TDataSet::InternalPost()
{
    CheckRequiredFields();
}

void TDataSet::CheckRequiredFields()
{
    // Most field sets have no required field: looked for once, not at every post.
    if (!m_requiredKnown) [[unlikely]] {
        m_anyRequired = std::any_of(m_fields.begin(), m_fields.end(), [](const auto &f) { return f->Required(); });
        m_requiredKnown = true;
    }
    if (!m_anyRequired)
        return;
    for (const auto &field : m_fields) {
        // Fields that are read-only, calculated or auto-increment are exempt. The first missing
        // one is given the focus before the error is raised.
        if (field->Required() && !field->ReadOnly() && field->FieldKind() == fkData
            && field->DataType() != ftAutoInc && field->IsNull()) {
            field->FocusControl();
            DatabaseError(DataMessages::FieldRequired.arg(field->DisplayName()));
        }
    }
}

// Repeats the operation until it succeeds or is given up. Without a handler the action stays
// daFail and the original error goes on to the caller; daAbort replaces it with EAbort; another
// answer tries again, with the cursor put back on the active record. Errors other than
// EDatabaseError are not offered to the handler.
void TDataSet::CheckOperation(void (TDataSet::*operation)(), const TDataSetErrorEvent &onError)
{
    for (;;) {
        try {
            UpdateCursorPos();
            (this->*operation)();
            return;
        } catch (EDatabaseError &error) {
            TDataAction action = daFail;
            if (onError)
                onError(this, error, action);
            if (action == daFail)
                throw;
            if (action == daAbort)
                throw EAbort(QStringLiteral("Opération abandonnée"));
        }
    }
}

void TDataSet::setRecordValues(const std::vector<Variant> &values)
{
    for (std::size_t i = 0; i < values.size() && i < m_fields.size(); ++i) {
        TField *field = m_fields[i].get();
        // An Empty value means "leave this field", which keeps a default set by OnNewRecord.
        // Values pair with fields by position, and surplus ones are ignored.
        if (values[i].isEmpty() || field->ReadOnly())
            continue;
        field->SetValue(values[i]);
    }
}

void TDataSet::AppendRecord(const std::vector<Variant> &values)
{
    Append();
    // If a value is refused with an exception here, the dataset stays in insert state with the new
    // record pending.
    setRecordValues(values);
    Post();
}

void TDataSet::InsertRecord(const std::vector<Variant> &values)
{
    Insert();
    setRecordValues(values);
    Post();
}

void TDataSet::ClearFieldsValues()
{
    if (!IsEditState(m_state))
        DatabaseError(DataMessages::NotEditing, this);
    for (const auto &field : m_fields)
        if (field->FieldKind() == fkData)
            field->Clear();
}

// --- bookmarks -------------------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const
{
    // Only a record read from the store has a bookmark to give. One being inserted carries its
    // neighbour's, so its flag is checked and an empty bookmark returned.
    if ((m_state == dsBrowse || IsEditState(m_state)) && m_recordCount > 0
        && m_buffers[m_activeRecord].flag == bfCurrent)
        return m_buffers[m_activeRecord].bookmark;
    return TBookmark();
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    if (bookmark.isEmpty())
        return;
    CheckBrowseMode();
    DoBeforeScroll();
    InternalGotoBookmark(bookmark);
    // Exact, so a bookmark whose record is gone or hidden by the filter raises an error instead of
    // landing on a neighbour.
    Resync(true, true);
    DoAfterScroll();
}

bool TDataSet::BookmarkValid(const TBookmark &) const { return false; }

int TDataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    if (a.isEmpty() && b.isEmpty())
        return 0;
    if (a.isEmpty())
        return -1;
    if (b.isEmpty())
        return 1;
    return a < b ? -1 : (b < a ? 1 : 0);
}

// --- searching -------------------------------------------------------------------------

bool TDataSet::matchesKey(const RecordBuffer &buffer, const std::vector<TField *> &fields,
                          const std::vector<Variant> &values, TLocateOptions options) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Variant &have = bufferValue(buffer, fields[i]->Index());
        // Fields without a value are compared with Null. Null matches Null and nothing else.
        const Variant want = i < values.size() ? values[i] : Variant::Null();
        const bool haveNull = have.isNull() || have.isEmpty();
        const bool wantNull = want.isNull() || want.isEmpty();
        if (haveNull || wantNull) {
            if (haveNull != wantNull)
                return false;
            continue;
        }
        if (have.type() == VarType::String) {
            const QString text = have.toString();
            const QString key = want.toString();
            const Qt::CaseSensitivity cs = options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            // With loPartialKey the key "Du" finds "Dupont". The option applies to each text field
            // of the key, not just the last; other types need equality.
            if (options.testFlag(loPartialKey) ? !text.startsWith(key, cs) : text.compare(key, cs) != 0)
                return false;
        } else if (Variant::compare(have, want) != 0) {
            return false;
        }
    }
    return true;
}

// Scans from the first record through GetRecord, so filtered records are not found and calculated
// fields can serve as keys. It reads into its own buffer and leaves the window as it was, but the
// store's cursor ends up elsewhere: callers must call CursorPosChanged or resync.
bool TDataSet::findRecord(const std::vector<TField *> &fields, const std::vector<Variant> &values,
                          TLocateOptions options, RecordBuffer &found)
{
    CursorPosChanged();
    InternalFirst();
    RecordBuffer candidate;
    while (GetRecord(candidate, gmNext) == grOK) {
        if (matchesKey(candidate, fields, values, options)) {
            found = std::move(candidate);
            return true;
        }
    }
    return false;
}

bool TDataSet::Locate(const QString &keyFields, const std::vector<Variant> &keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    const std::vector<TField *> fields = GetFieldList(keyFields);
    RecordBuffer found;
    if (!findRecord(fields, keyValues, options, found)) {
        // A failed search runs no scroll events and keeps the active record; only the cursor's
        // position has to be forgotten.
        CursorPosChanged();
        return false;
    }
    DoBeforeScroll();
    InternalGotoBookmark(found.bookmark);
    Resync(true, true);
    DoAfterScroll();
    return true;
}

// Reads one value from a matching record without moving the active record or raising scroll
// events. A pending edit is still settled first. Null means either no match or a match whose field
// is Null.
Variant TDataSet::Lookup(const QString &keyFields, const std::vector<Variant> &keyValues, const QString &resultField)
{
    CheckBrowseMode();
    const std::vector<TField *> fields = GetFieldList(keyFields);
    TField *result = FieldByName(resultField);
    RecordBuffer found;
    const bool ok = findRecord(fields, keyValues, {}, found);
    CursorPosChanged();
    return ok ? bufferValue(found, result->Index()) : Variant::Null();
}

// --- filtering -------------------------------------------------------------------------

bool TDataSet::hasFilter() const
{
    return m_filtered && (m_filterExpression || m_onFilterRecord);
}

// Runs the filter with m_tempBuffer standing in for the active record, restored on a throw as in
// calculateFields. The handler is asked only about records the expression accepted, so it can
// narrow the result but not widen it.
bool TDataSet::recordAccepted(RecordBuffer &buffer)
{
    const TDataSetState saved = m_state;
    RecordBuffer *savedTemp = m_tempBuffer;
    m_directRow = nullptr;
    m_state = dsFilter;
    m_tempBuffer = &buffer;
    bool accept = true;
    try {
        if (m_filterExpression)
            accept = m_filterExpression->evaluate(*this, m_filterOptions);
        if (accept && m_onFilterRecord)
            m_onFilterRecord(this, accept);
    } catch (...) {
        m_state = saved;
        m_tempBuffer = savedTemp;
        throw;
    }
    m_state = saved;
    m_tempBuffer = savedTemp;
    return accept;
}

void TDataSet::SetFilter(const QString &text)
{
    // Built before any member changes: if the constructor throws on the text, the former filter
    // stays in force. Blank text leaves no expression.
    std::unique_ptr<FilterExpression> expression;
    if (!text.trimmed().isEmpty())
        expression = std::make_unique<FilterExpression>(text);
    m_filterText = text;
    m_filterExpression = std::move(expression);
    if (m_filtered && Active()) {
        CheckBrowseMode();
        FilterChanged();
        First();
    }
}

void TDataSet::SetFiltered(bool value)
{
    if (m_filtered == value)
        return;
    // The pending edit is settled under the old setting, since the resync after a post reads
    // through the filter.
    if (Active())
        CheckBrowseMode();
    m_filtered = value;
    if (Active()) {
        // The store is told before First, which empties the window and reads it anew under the new
        // setting.
        FilterChanged();
        First();
    }
}

void TDataSet::SetFilterOptions(TFilterOptions options)
{
    m_filterOptions = options;
    if (m_filtered && Active()) {
        CheckBrowseMode();
        FilterChanged();
        First();
    }
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent handler)
{
    m_onFilterRecord = std::move(handler);
    // While filtering is off or the dataset closed, the handler is just kept; it takes effect at
    // the next filtered read.
    if (m_filtered && Active()) {
        CheckBrowseMode();
        FilterChanged();
        First();
    }
}
