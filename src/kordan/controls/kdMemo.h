#pragma once
// The framework's multi-line edit (TKDCustomMemo: list command and kept
// keys) and its data-aware form (TKDMemo), which shows and edits a text or
// blob field and loads a blob only when asked.
#include "kdEditFieldDataLink.h"
#include "kdEditTypes.h"

#include "platform/ui/KeyControl.h"

#include <QPlainTextEdit>
#include <functional>
#include <memory>

class TDataSource;
class TField;
class TKDEditSideButtons;
class TKDMessObject;
class TKDWantKeysMemoObject;

class TKDCustomMemo : public QPlainTextEdit, public KeyControl
{
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKDCustomMemo(QWidget *parent = nullptr);
    ~TKDCustomMemo() override;

    // Tab is typed into the memo rather than moving the focus; the same
    // setting as the Tab flag of WantKeys.
    bool WantTabs() const { return tabChangesFocus() == false; }
    void SetWantTabs(bool value);
    TKDMessObject *Context() const { return m_context.get(); }
    TKDWantKeysMemoObject *WantKeys() const { return m_wantKeys.get(); }
    int DialogCode() const override;
    TNotifyEvent OnList;

    // Only kdsbList has an effect: a list button right of the memo.
    TKDEditButtons Buttons() const;
    virtual void SetButtons(TKDEditButtons value);
    // Null until a button is asked for.
    TKDEditSideButtons *SideButtons() const { return m_sideButtons.get(); }

    virtual void ListButtonClick();
    void KeyDown(Word &Key, TShiftState Shift) override;

protected:
    // The list button may be clicked.
    virtual bool ButtonsEnabled() const { return isEnabled(); }
    void UpdateButtonsEnabled();
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    std::unique_ptr<TKDMessObject> m_context;
    std::unique_ptr<TKDWantKeysMemoObject> m_wantKeys;
    std::unique_ptr<TKDEditSideButtons> m_sideButtons;
};

class TKDMemo : public TKDCustomMemo
{
public:
    explicit TKDMemo(QWidget *parent = nullptr);
    ~TKDMemo() override;

    TDataSource *DataSource() const { return m_dataLink.DataSource(); }
    void SetDataSource(TDataSource *source) { m_dataLink.SetDataSource(source); }
    QString DataField() const { return m_dataLink.FieldName(); }
    void SetDataField(const QString &name) { m_dataLink.SetFieldName(name); }
    TField *Field() const { return m_dataLink.Field(); }
    TKDEditFieldDataLink *DataLink() { return &m_dataLink; }

    bool LinkActive() const { return m_linkActive; }
    void SetLinkActive(bool value);
    bool ReadOnly() const { return m_dataLink.ReadOnly(); }
    // The link's read-only state, and the window's when unlinked.
    void SetReadOnly(bool value);
    bool AutoDisplay() const { return m_autoDisplay; }
    // On loads a blob that is not shown yet.
    void SetAutoDisplay(bool value);
    bool ClearWhenUnlink = false;
    // The field's text is in the memo.
    bool isLoaded() const { return m_loaded; }
    // Shows a blob field's text.
    void LoadMemo();

    void ListButtonClick() override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void KeyPress(QChar &Key) override;

protected:
    // Only while the link is not read-only and the memo is enabled.
    bool ButtonsEnabled() const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void setTextSilently(const QString &text);
    bool isBlobField() const;

    TKDEditFieldDataLink m_dataLink;
    bool m_linkActive = true;
    bool m_autoDisplay = true;
    bool m_loaded = false;
    bool m_focused = false;
    // Changes of the text made by the memo itself, not the user.
    bool m_settingText = false;
};
