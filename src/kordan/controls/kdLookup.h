#pragma once
// The framework's lookup: a data-aware edit whose typed text is searched in a
// list dataset, incrementally, TimerInterval milliseconds after typing
// starts; the found row's text completes the edit, and a drop-down shows the
// list dataset's rows under the edit.
#include "kdEdit.h"

#include "platform/data/DataTypes.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TFieldDataLink.h"
#include "platform/ui/TTimer.h"

class TDataSet;
class TKDDropDownList;

class TKDCustomLookup : public TKDCustomEdit
{
public:
    using TKDLookupLocateEvent = std::function<void(QObject *sender, bool &found)>;

    explicit TKDCustomLookup(QWidget *parent = nullptr);
    ~TKDCustomLookup() override;

    // The list dataset's source, its key field (whose text fills the edit)
    // and its shown field (empty: the key field).
    TDataSource *ListSource() const { return m_keyLink.DataSource(); }
    void SetListSource(TDataSource *source) { m_keyLink.SetDataSource(source); }
    QString KeyField() const { return m_keyLink.FieldName(); }
    void SetKeyField(const QString &name);
    QString ListField() const { return m_listField.isEmpty() ? KeyField() : m_listField; }
    void SetListField(const QString &name) { m_listField = name; }

    bool AlwaysBrowse = true;
    bool CaseSensitive = false;
    // The lookup has a drop-down and its list button. Set it through
    // SetDropDown; a value written directly takes effect when the lookup is
    // next shown.
    bool DropDown = true;
    void SetDropDown(bool value);
    // The edit's buttons; DropDown follows kdsbList.
    void SetButtons(TKDEditButtons value) override;
    bool DropDownIsVisible = true;
    int DropDownRows = 7;
    // 0: the edit's width.
    int DropDownWidth = 0;
    bool DropOnEnter = true;
    bool IncrementalSearch() const { return m_incrementalSearch; }
    // Off disarms a pending search.
    void SetIncrementalSearch(bool value);
    // Refresh the list dataset each time the drop-down opens.
    bool RefreshDropDownOnEnter = false;
    // A text that is not in the list is kept.
    bool NewValueAllowed = false;
    // An empty text is kept as empty.
    bool NullAllowed = false;
    // Milliseconds from the first key typed to the search (800 by default);
    // 0 searches at each change, below 0 never while typing.
    int TimerInterval() const { return m_timerInterval; }
    void SetTimerInterval(int ms);
    TKDLookupLocateEvent OnLocate;

    // The field that receives the key: the edit's field, or for a lookup
    // field the edited dataset's key field. Null without a linked field.
    TField *KeyTargetField() const;

    bool isListShown() const;
    // The list form's search: Value becomes the text and is searched at
    // once when the lookup can take the focus on a visible form, else as
    // soon as the lookup is next focused.
    void SetSearchValue(const Variant &value);
    TKDDropDownList *DropDownList() const { return m_list; }
    // Runs an armed search at once.
    virtual void FlushSearch();
    virtual void SearchText(bool incremental);
    virtual void ApplyListSelection();
    void ShowList();
    void CloseList();

    void DoList() override;
    // Focuses the lookup, whose entering opens the list with DropOnEnter;
    // otherwise runs the list command.
    void ListButtonClick() override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void KeyPress(QChar &Key) override;

protected:
    void UpdateData() override;
    void DoEnter() override;
    void DoExit() override;
    void showEvent(QShowEvent *event) override;
    TDataSet *ListDataSet() const;
    TField *ResultField() const { return m_keyLink.Field(); }

private:
    void DataChange();
    // A lookup field lists its lookup dataset and searches and shows its
    // result field.
    void BindLookupField();
    void moveListDataSet(int distance);
    // Has the focus, or the focus of its window while no window is active.
    bool takesKeys() const;
    void armSearch();

    TFieldDataLink m_keyLink;
    // The lookup dataset of a lookup field, as the list source.
    TDataSource m_lookupSource;
    TTimer m_timer;
    TKDDropDownList *m_list = nullptr;
    QString m_listField;
    int m_timerInterval = 800;
    bool m_incrementalSearch = true;
    // Text typed since the last search.
    bool m_typed = false;
    // A search value waits for the lookup to be focused.
    bool m_pendingSearch = false;
};

// The data-aware lookup: writes the found key to the edited field.
class TKDLookup : public TKDCustomLookup
{
public:
    using TKDCustomLookup::TKDCustomLookup;
};
