#pragma once
// The framework's rich-text edit (TKDCustomRichEdit: a formatting pop-up
// menu, the line-spacing dialog, a list button, kept keys) and its
// data-aware form (TKDRichEdit), which shows and edits one field holding rich
// text or plain text, loads a blob only when asked, and writes plain text
// back while the content has no formatting of its own.
//
// Rich text is RTF read and written by the platform's RTF layer; a string
// holds its bytes one per character (kdRichText.h).
#include "KdObject.h"
#include "kdButton.h"
#include "kdMemoLinkedControl.h"
#include "kdEditTypes.h"
#include "kdLineSpacing.h"

#include "platform/ui/KeyControl.h"

#include <QPointer>
#include <QTextEdit>

#include <functional>
#include <memory>

class QMenu;
class TDataSource;
class TField;
class TKDCustomRichEdit;

// The kept Tab and the rich edit's WantTabs are one setting.
class TKDWantKeysRichEditObject : public TKDWantKeysObject
{
public:
    explicit TKDWantKeysRichEditObject(TKDCustomRichEdit *edit);
    void SetTab(bool value);

private:
    TKDCustomRichEdit *m_edit;
};

class TKDCustomRichEdit : public QTextEdit, public KeyControl
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKDCustomRichEdit(QWidget *parent = nullptr);
    ~TKDCustomRichEdit() override;

    TKDMessObject *Context() const { return m_context.get(); }
    TKDWantKeysRichEditObject *WantKeys() const { return m_wantKeys.get(); }
    bool WantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool value);
    // The paragraph alignment that is no formatting (HasFormatting).
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment value) { m_alignment = value; }

    // Only kdsbList is used: a speed button at the control's right edge, on
    // its parent, 16 pixels wide.
    TKDEditButtons Buttons() const { return m_buttons; }
    virtual void SetButtons(TKDEditButtons value);
    TKDSpeedButton *ListButton() const { return m_listButton; }
    // The formatting pop-up menu (owned).
    QMenu *FormattingMenu() const { return m_menu; }

    TNotifyEvent OnList;

    // The control's content as rich text (RTF bytes).
    QByteArray SaveToBytes() const;
    // The plain text, paragraphs separated by CR LF.
    QString PlainText() const;
    // Formatting beyond the control's font, colour and Alignment.
    bool HasFormatting() const;

    // The operations of the formatting menu and of the data-aware control.
    virtual void ApplyFontDialog(const QFont &font, const QColor &color);
    virtual bool ExecuteFontDialog(QFont &font, QColor &color);
    virtual void ApplyLineSpacing(const TKDFormLineSpacing &dialog);
    virtual bool ExecuteLineSpacing(TKDFormLineSpacing &dialog);
    // Rich text or plain text.
    virtual void LoadFromStream(const QByteArray &bytes);
    virtual void ListButtonClick();
    // Runs before the formatting menu opens; raising EAbort keeps it closed.
    virtual void PopupMenuPopup(QObject *Sender) {}
    // 0 left, 1 right, 2 centre, 3 justified; on the paragraphs of the selection.
    virtual void SetParaAlignment(int Alignment);
    void FontDialogClick();
    // 0 bold, 1 italic, 2 underline, 3 strike-out; removed from the whole
    // selection when its first character has it, else added to every character.
    virtual void ToggleFontStyle(int Style);
    void LineSpacingClick();
    virtual void CopyToClipboard();
    virtual void CutToClipboard();
    virtual void ClearSelection();
    virtual void PasteFromClipboard();
    // Keeps the text and drops every attribute.
    virtual void ResetAttributes();
    virtual void SelectAll();
    // Loads S unless it is exactly what the control holds (its rich text
    // when formatted, else its plain text).
    virtual void SetRichText(const QString &S);
    // Bullet list on, or off when the paragraph has one.
    virtual void ToggleBullet();

    // The current paragraph's line spacing, as the dialog shows it.
    TKDLineSpacingRule ParagraphLineSpacingRule() const;
    int ParagraphLineSpacing() const;
    void SetParagraphLineSpacing(TKDLineSpacingRule rule, int value);

    int DialogCode() const override;
    void KeyDown(Word &Key, TShiftState Shift) override;

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Runs e through the application's handler: nothing may reach Qt's loop.
    void handleException(const std::exception &e);
    // Loading marks the content as set by the control, not typed.
    bool m_settingText = false;

private:
    void buildMenu();
    void placeListButton();
    QTextCharFormat defaultCharFormat() const;

    std::unique_ptr<TKDMessObject> m_context;
    std::unique_ptr<TKDWantKeysRichEditObject> m_wantKeys;
    QMenu *m_menu = nullptr;
    QPointer<TKDSpeedButton> m_listButton;
    TKDEditButtons m_buttons;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    // In pixels.
    int m_buttonWidth = 16;
};

// The control's content as its Lines save it: rich text.
void kdGetRichText(const TKDCustomRichEdit *RichEdit, QString &S);

class TKDRichEdit : public TKDCustomRichEdit, public TKDMemoLinkedControl
{
    Q_OBJECT

public:
    explicit TKDRichEdit(QWidget *parent = nullptr);
    ~TKDRichEdit() override;

    void SetReadOnly(bool value);
    TNotifyEvent BeforePaste;

    // Shows a blob field's value.
    void LoadValue() { m_dataLink.Load(); }

    void ApplyFontDialog(const QFont &font, const QColor &color) override;
    void ApplyLineSpacing(const TKDFormLineSpacing &dialog) override;
    void ListButtonClick() override;
    // A read-only link keeps the menu closed (EAbort).
    void PopupMenuPopup(QObject *Sender) override;
    void SetParaAlignment(int Alignment) override;
    void ToggleFontStyle(int Style) override;
    void CutToClipboard() override;
    void ClearSelection() override;
    void PasteFromClipboard() override;
    void ResetAttributes() override;
    void SetRichText(const QString &S) override;
    void ToggleBullet() override;
    void SetButtons(TKDEditButtons value) override;

    void KeyDown(Word &Key, TShiftState Shift) override;
    void KeyPress(QChar &Key) override;

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Before a change the control makes itself: the link edits. False when
    // it cannot, and the change is not made. Showing the field's value is
    // no change: it never puts the link in edit.
    bool editFirst();
    void updateListButton();

    void ShowFieldText(const QString &text) override;
    void ShowNote(const QString &text) override;
    void SetWindowReadOnly(bool value) override { setReadOnly(value); }
    void StoreText(TField &field) override;

};
