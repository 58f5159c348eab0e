#pragma once
// The framework's data-aware edit: the masked edit tied to one field of a
// dataset, read-only until its link edits, with a range check on the way to
// the field and a commit when the focus leaves. With LinkActive False it is a
// plain edit that still formats its value.
#include "IKDRecordControl.h"
#include "kdEditFieldDataLink.h"
#include "kdMaskEdit.h"

#include <exception>
#include <memory>
#include <optional>

class TDataSource;
class TField;

class TKDCustomEdit : public TKDCustomMaskEdit, public IKDRecordControl
{
public:
    // Action is preset to kdeaFail.
    using TKDErrorEvent = std::function<void(QObject *sender, const std::exception &e, TKDErrorAction &action)>;

    explicit TKDCustomEdit(QWidget *parent = nullptr);
    ~TKDCustomEdit() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *source);
    QString DataField() const;
    void SetDataField(const QString &name);
    TField *Field() const;
    TKDEditFieldDataLink *DataLink() const { return m_dataLink.get(); }

    bool ReadOnly() const;
    // The link's and the window's read-only state.
    void SetReadOnly(bool value);
    bool LinkActive() const { return m_linkActive; }
    void SetLinkActive(bool value);
    // Clear the text when the link is switched off.
    bool ClearWhenUnlink = false;

    TKDErrorEvent OnUpdateRecordError;
    TNotifyEvent OnValidate;

    void SetText(const QString &value) override;
    QString GetDisplayFormat() const override;

    // Writes a modified value to the record (on exit and before the
    // calculator); an unlinked edit only validates.
    void UpdateRecord() override;
    void ListButtonClick() override;
    // Commits first, so the calculator starts from the record's value.
    void ShowCalculator(Word key, TShiftState shift) override;
    void SetCalculatedValue(long double value) override;

    void KeyDown(Word &Key, TShiftState Shift) override;
    void KeyPress(QChar &Key) override;

protected:
    virtual std::unique_ptr<TKDEditFieldDataLink> CreateDataLink();
    // Puts link in place of the edit's link (a derived edit's own kind of
    // link, from its constructor) and binds its callbacks.
    void SetDataLinkObject(std::unique_ptr<TKDEditFieldDataLink> link);
    virtual void DoValidate();
    // Writes the edit's value to the field (the link's OnUpdateData).
    virtual void UpdateData();

    bool IsReadOnlyProperty() const override;
    // Only while the link is not read-only and the edit is enabled.
    bool ButtonsEnabled() const override;
    void BeforeTextChange() override;
    void BeforeIncrement() override;
    void KeyPressAccepted(QChar &Key) override;
    void DoEnter() override;
    void DoExit() override;
    bool isLinked() const { return m_linkActive; }

private:
    void DataChange();
    void EditingChange();
    void ActiveChange();
    void SaveTypeState();
    void RestoreTypeState();
    void ShowFieldValue();
    void CheckRange() const;

    std::unique_ptr<TKDEditFieldDataLink> m_dataLink;
    bool m_linkActive = true;
    bool m_loading = false;
    // The type state the edit had before a field's properties were applied.
    struct TypeState
    {
        Qt::Alignment alignment;
        QString editMask;
        int maxLength = 0;
        TFieldType dataType = ftString;
    };
    std::optional<TypeState> m_savedState;
    // Unlinked: the value when typing began, and whether an edit is running.
    Variant m_valueBeforeEdit;
    bool m_editing = false;
};

class TKDEdit : public TKDCustomEdit
{
public:
    explicit TKDEdit(QWidget *parent = nullptr);

    void KeyDown(Word &Key, TShiftState Shift) override;
    void KeyPress(QChar &Key) override;

private:
    // The key being typed is the numeric pad's decimal key.
    bool m_decimalKey = false;
};
