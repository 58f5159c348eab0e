#include "kdLookup.h"

#include "kdCommitActiveControl.h"
#include "kdEditPopupPlacement.h"
#include "kdEditSideButtons.h"
#include "kdLookupDropDownList.h"
#include "kdLookupFieldDataLink.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Beep.h"
#include "platform/ui/VirtualKeys.h"

#include <QApplication>

TKDCustomLookup::TKDCustomLookup(QWidget *parent) : TKDCustomEdit(parent)
{
    SetDataLinkObject(std::make_unique<TKDLookupFieldDataLink>(this));
    m_timer.SetEnabled(false);
    m_timer.SetInterval(m_timerInterval);
    m_timer.SetOnTimer([this] {
        m_timer.SetEnabled(false);
        try {
            SearchText(true);
        } catch (const std::exception &e) {
            handleException(e);
        }
    });
    m_list = new TKDDropDownList(this);
    m_list->hide();
    m_list->OnRowClicked = [this] {
        ApplyListSelection();
        CloseList();
    };
    DataLink()->OnDataChange = [this](TFieldDataLink *) {
        if (LinkActive())
            DataChange();
    };
    SetDropDown(true);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_typed && m_timerInterval == 0 && m_incrementalSearch)
            SearchText(true);
    });
}

TKDCustomLookup::~TKDCustomLookup()
{
    // The edit's destructor unlinks its field: the lookup is gone by then.
    DataLink()->OnDataChange = nullptr;
    m_keyLink.SetDataSource(nullptr);
    m_lookupSource.SetDataSet(nullptr);
}

void TKDCustomLookup::SetDropDown(bool value)
{
    DropDown = value;
    SetButtons(value ? Buttons() | kdsbList : Buttons() & ~TKDEditButtons(kdsbList));
}

void TKDCustomLookup::SetButtons(TKDEditButtons value)
{
    TKDCustomEdit::SetButtons(value);
    DropDown = value.testFlag(kdsbList);
}

void TKDCustomLookup::showEvent(QShowEvent *event)
{
    if (DropDown != Buttons().testFlag(kdsbList))
        SetDropDown(DropDown);
    TKDCustomEdit::showEvent(event);
}

void TKDCustomLookup::SetKeyField(const QString &name)
{
    m_keyLink.SetFieldName(name);
}

void TKDCustomLookup::SetIncrementalSearch(bool value)
{
    m_incrementalSearch = value;
    if (!value)
        m_timer.SetEnabled(false);
}

void TKDCustomLookup::SetTimerInterval(int ms)
{
    m_timerInterval = ms;
    if (ms >= 0)
        m_timer.SetInterval(ms);
}

bool TKDCustomLookup::isListShown() const
{
    return m_list->isVisible();
}

TDataSet *TKDCustomLookup::ListDataSet() const
{
    return m_keyLink.DataSource() ? m_keyLink.DataSource()->DataSet() : nullptr;
}

void TKDCustomLookup::SetSearchValue(const Variant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    QWidget *form = window();
    const bool canFocus = isVisible() && isEnabled() && (focusPolicy() & Qt::TabFocus);
    if (!canFocus || !form->isVisible()) {
        SetText(text);
        m_pendingSearch = true;
        return;
    }
    if (form->isActiveWindow() && !hasFocus()) {
        // Entering runs nothing pending: the search follows here.
        m_pendingSearch = false;
        setFocus(Qt::OtherFocusReason);
    }
    SetText(text);
    setCursorPosition(EditText().size());
    SearchText(false);
}

TField *TKDCustomLookup::KeyTargetField() const
{
    TField *field = LinkActive() ? Field() : nullptr;
    if (!field || !field->Lookup())
        return field;
    return field->DataSet() ? field->DataSet()->FindField(field->KeyFields()) : nullptr;
}

void TKDCustomLookup::BindLookupField()
{
    TField *field = LinkActive() ? Field() : nullptr;
    if (!field || !field->Lookup())
        return;
    if (m_lookupSource.DataSet() != field->LookupDataSet())
        m_lookupSource.SetDataSet(field->LookupDataSet());
    if (ListSource() != &m_lookupSource)
        SetListSource(&m_lookupSource);
    if (KeyField() != field->LookupResultField())
        SetKeyField(field->LookupResultField());
}

void TKDCustomLookup::DataChange()
{
    BindLookupField();
    TField *field = Field();
    // The same value comes back when the link starts editing: keep the text,
    // caret and selection the user is typing into.
    const QString text = field ? field->Text() : QString();
    if (text != Text())
        SetText(text);
    setModified(false);
}

void TKDCustomLookup::armSearch()
{
    m_typed = true;
    if (m_timerInterval > 0 && m_incrementalSearch && !m_timer.Enabled())
        m_timer.SetEnabled(true);
}

void TKDCustomLookup::FlushSearch()
{
    if (!m_timer.Enabled())
        return;
    m_timer.SetEnabled(false);
    SearchText(true);
}

void TKDCustomLookup::SearchText(bool incremental)
{
    m_typed = false;
    TDataSet *list = ListDataSet();
    TField *result = ResultField();
    const QString text = Text();
    if (!list || !result || (text.isEmpty() && (NullAllowed || NewValueAllowed)))
        return;
    const TField *searchField = list->FindField(KeyField());
    if (searchField && searchField->DataType() == ftDate) {
        TDateTime date = 0;
        if (!TryStrToDateTime(text.trimmed(), date))
            return;
    }
    const TBookmark mark = list->GetBookmark();
    const int caret = cursorPosition();
    bool found = false;
    if (OnLocate) {
        OnLocate(this, found);
    } else if (!text.isEmpty()) {
        TLocateOptions options = loPartialKey;
        if (!CaseSensitive)
            options |= loCaseInsensitive;
        found = list->Locate(KeyField(), Variant(text), options);
    }
    if (found) {
        if (!(NewValueAllowed && text.endsWith(QLatin1Char(' ')))) {
            SetText(result->Text());
            setSelection(EditText().size(), caret - EditText().size());
        }
    } else if (!NewValueAllowed) {
        if (incremental)
            Beep();
        try {
            list->GotoBookmark(mark);
            SetText(result->Text());
        } catch (const std::exception &) {
            if (list->IsEmpty()) {
                SetText(QString());
            } else {
                list->First();
                SetText(result->Text());
            }
        }
        if (m_timerInterval <= 0)
            setSelection(EditText().size(), qMax(0, caret - 1) - EditText().size());
        else
            selectAll();
    }
    if (isListShown())
        m_list->SelectKey(Text());
}

void TKDCustomLookup::ApplyListSelection()
{
    const Variant key = m_list->SelectedKey();
    if (key.isNull() || ReadOnly())
        return;
    FlushSearch();
    TField *field = LinkActive() ? Field() : nullptr;
    const bool fieldModifiable = field && DataLink()->CanModify();
    if (fieldModifiable)
        DataLink()->Edit();
    if (ResultField() && (!LinkActive() || fieldModifiable)) {
        SetText(key.toString());
        selectAll();
    }
}

void TKDCustomLookup::ShowList()
{
    if (LinkActive() && Field() && !DataLink()->CanModify()) {
        Beep();
        return;
    }
    if (isListShown())
        return;
    TDataSet *list = ListDataSet();
    if (list && list->Active() && RefreshDropDownOnEnter)
        list->Refresh();
    std::vector<TKDDropDownList::Row> rows;
    if (list && list->Active() && ResultField()) {
        const TBookmark mark = list->GetBookmark();
        const TField *shown = list->FindField(ListField());
        for (list->First(); !list->Eof(); list->Next())
            rows.push_back({ResultField()->Text(), shown ? shown->DisplayText() : QString()});
        list->GotoBookmark(mark);
    }
    m_list->SetRows(std::move(rows));
    m_list->SelectKey(Text());
    const int rowHeight = fontMetrics().height() + 2;
    const int buttonsWidth = SideButtons() ? SideButtons()->Width() : 0;
    m_list->resize(DropDownWidth > 0 ? DropDownWidth : width() + buttonsWidth, rowHeight * DropDownRows + 4);
    m_list->move(kdPopupPositionFor(this, m_list->size()));
    m_list->show();
}

void TKDCustomLookup::CloseList()
{
    m_list->hide();
}

bool TKDCustomLookup::takesKeys() const
{
    // The focus of its window, even while the window system has made no
    // window of the program active (after a dialog closed without a window
    // manager): the keys typed reach it all the same.
    const QWidget *w = window();
    return hasFocus() || (w && w->isVisible() && w->focusWidget() == this && !QApplication::activeWindow());
}

void TKDCustomLookup::DoList()
{
    TKDCustomEdit::DoList();
    if (!DropDown || !takesKeys() || ReadOnly() || !DropDownIsVisible)
        return;
    if (isListShown())
        CloseList();
    else
        ShowList();
}

void TKDCustomLookup::ListButtonClick()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != this && !kdCommitActiveControl())
        return;
    if (takesKeys() || !DropOnEnter) {
        setFocus();
        DoList();
    } else {
        setFocus();
    }
}

void TKDCustomLookup::moveListDataSet(int distance)
{
    TDataSet *list = ListDataSet();
    if (!list || !list->Active() || !ResultField())
        return;
    list->MoveBy(distance);
    if (LinkActive() && Field())
        DataLink()->Edit();
    SetText(ResultField()->Text());
    selectAll();
}

void TKDCustomLookup::KeyDown(Word &Key, TShiftState Shift)
{
    m_typed = false;
    const Word key = Key;
    const bool alt = Shift.testFlag(ssAlt);
    const bool navigation = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT;
    const int rows = DropDownRows;
    const int step = Key == VK_UP ? -1 : Key == VK_DOWN ? 1 : Key == VK_PRIOR ? 1 - rows : rows - 1;
    if (!DropDown) {
        if (navigation && !alt && AlwaysBrowse) {
            moveListDataSet(step);
            Key = 0;
            return;
        }
        // Without a drop-down the list command runs the list handler when
        // there is one (a pick list of its own); otherwise it is dropped.
        if ((Key == VK_F4 || ((Key == VK_UP || Key == VK_DOWN) && alt)) && !OnList) {
            Key = 0;
            return;
        }
        TKDCustomEdit::KeyDown(Key, Shift);
    } else if (navigation && !alt) {
        if (isListShown() || AlwaysBrowse) {
            if (!isListShown())
                ShowList();
            m_list->MoveSelection(step);
            Key = 0;
            if (AlwaysBrowse || isListShown())
                ApplyListSelection();
        }
    } else if (Key == VK_ESCAPE && isListShown()) {
        CloseList();
        Key = 0;
        DropPendingChar();
        return;
    } else {
        if ((Key == VK_RETURN || Key == VK_TAB) && isListShown()) {
            ApplyListSelection();
            CloseList();
        }
        TKDCustomEdit::KeyDown(Key, Shift);
    }
    const bool typing = key == VK_BACK || key == VK_SPACE || key == VK_DELETE || (key >= 48 && key <= 111);
    if (typing && !ReadOnly() && !(NewValueAllowed && (key == VK_BACK || key == VK_DELETE)))
        armSearch();
}

void TKDCustomLookup::KeyPress(QChar &Key)
{
    if (Key == QLatin1Char('\r')) {
        Key = QChar();
        return;
    }
    TKDCustomEdit::KeyPress(Key);
}

void TKDCustomLookup::UpdateData()
{
    FlushSearch();
    TField *field = Field();
    if (!field)
        return;
    if (!field->Lookup()) {
        field->SetText(Text());
        return;
    }
    // The key of the list's current row goes to the key field; the lookup
    // field itself follows from it.
    TField *target = KeyTargetField();
    TDataSet *list = ListDataSet();
    const TField *listKey = list ? list->FindField(field->LookupKeyFields()) : nullptr;
    if (!target || !listKey)
        return;
    const bool keepText = Text().isEmpty() && (NullAllowed || NewValueAllowed);
    target->SetText(keepText ? Text() : listKey->Text());
}

void TKDCustomLookup::DoEnter()
{
    TKDCustomEdit::DoEnter();
    if (m_pendingSearch) {
        m_pendingSearch = false;
        setCursorPosition(EditText().size());
        SearchText(false);
    }
    if (DropOnEnter)
        DoList();
}

void TKDCustomLookup::DoExit()
{
    CloseList();
    TKDCustomEdit::DoExit();
}
