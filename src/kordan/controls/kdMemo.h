#pragma once
// The framework's multi-line edit (TKDCustomMemo: list command and kept
// keys) and its data-aware form (TKDMemo), which shows and edits a text or
// blob field and loads a blob only when asked.
#include "kdMemoLinkedControl.h"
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

class TKDMemo : public TKDCustomMemo, public TKDMemoLinkedControl
{
public:
    explicit TKDMemo(QWidget *parent = nullptr);
    ~TKDMemo() override;

    // The link's read-only state, and the window's when unlinked.
    void SetReadOnly(bool value);
    // Shows a blob field's text.
    void LoadMemo() { m_dataLink.Load(); }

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
    void ShowFieldText(const QString &text) override;
    void ShowNote(const QString &text) override { ShowFieldText(text); }
    void SetWindowReadOnly(bool value) override { setReadOnly(value); }
    void StoreText(TField &field) override;

    // Changes of the text made by the memo itself, not the user.
    bool m_settingText = false;
};
