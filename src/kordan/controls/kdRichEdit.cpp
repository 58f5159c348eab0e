#include "kdRichEdit.h"

#include "kordan/app/kdAppli.h"
#include "kdButton.h"
#include "kdCommitActiveControl.h"
#include "kordan/app/kdMessages.h"
#include "kordan/utils/kdRichText.h"

#include "platform/data/TField.h"
#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfFormat.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/VirtualKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QMenu>
#include <QTextBlock>
#include <QTextList>

namespace {

// Percent of a single line that Qt's proportional height gives each rule.
constexpr qreal OneAndHalfPercent = 150;
constexpr qreal DoublePercent = 200;
// Twentieths of a line (lsMultiple) to percent.
constexpr qreal PercentPerTwentieth = 5;

} // namespace

TKDWantKeysRichEditObject::TKDWantKeysRichEditObject(TKDCustomRichEdit *edit)
    : TKDWantKeysObject(edit), m_edit(edit)
{
}

void TKDWantKeysRichEditObject::SetTab(bool value)
{
    TKDWantKeysObject::SetTab(value);
    m_edit->setTabChangesFocus(!value);
}

TKDCustomRichEdit::TKDCustomRichEdit(QWidget *parent)
    : QTextEdit(parent),
      KeyControl(this),
      m_context(std::make_unique<TKDMessObject>(this)),
      m_wantKeys(std::make_unique<TKDWantKeysRichEditObject>(this))
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    SetWantTabs(false);
    buildMenu();
}

TKDCustomRichEdit::~TKDCustomRichEdit()
{
    delete m_listButton.data();
}

void TKDCustomRichEdit::SetWantTabs(bool value)
{
    m_wantKeys->SetTab(value);
}

void TKDCustomRichEdit::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmFormat"));
    const auto item = [](QMenu *menu, const QString &caption, std::function<void()> action) {
        QAction *a = menu->addAction(caption);
        QObject::connect(a, &QAction::triggered, menu, [action] { action(); });
        return a;
    };
    item(m_menu, kdAppliMessage(2200), [this] { ResetAttributes(); });
    m_menu->addSeparator();
    item(m_menu, kdAppliMessage(2201), [this] { FontDialogClick(); });
    QMenu *styles = m_menu->addMenu(kdAppliMessage(2202));
    for (int i = 0; i < 4; ++i)
        item(styles, kdAppliMessage(2203 + i), [this, i] { ToggleFontStyle(i); });
    QMenu *alignments = m_menu->addMenu(kdAppliMessage(2207));
    const int alignmentOf[] = {0, 2, 1, 3}; // left, centre, right, justified
    for (int i = 0; i < 4; ++i)
        item(alignments, kdAppliMessage(2208 + i), [this, a = alignmentOf[i]] { SetParaAlignment(a); });
    item(m_menu, kdAppliMessage(2212), [this] { LineSpacingClick(); });
    item(m_menu, QStringLiteral("Liste à p&uces"), [this] { ToggleBullet(); });
    m_menu->addSeparator();
    item(m_menu, kdAppliMessage(2214), [this] { CutToClipboard(); });
    item(m_menu, kdAppliMessage(2215), [this] { CopyToClipboard(); });
    item(m_menu, kdAppliMessage(2216), [this] { PasteFromClipboard(); });
    item(m_menu, kdAppliMessage(2217), [this] { ClearSelection(); });
    m_menu->addSeparator();
    item(m_menu, kdAppliMessage(2218), [this] { SelectAll(); });
}

void TKDCustomRichEdit::handleException(const std::exception &e)
{
    if (g_Appli)
        g_Appli->HandleException(e);
}

QTextCharFormat TKDCustomRichEdit::defaultCharFormat() const
{
    QTextCharFormat f;
    f.setFont(font());
    f.setForeground(palette().color(QPalette::Text));
    return f;
}

QByteArray TKDCustomRichEdit::SaveToBytes() const
{
    return RtfWriter::write(*document());
}

QString TKDCustomRichEdit::PlainText() const
{
    return kdDocumentText(*document());
}

bool TKDCustomRichEdit::HasFormatting() const
{
    return kdHasFormatting(*document(), font(), palette().color(QPalette::Text), m_alignment);
}

void kdGetRichText(const TKDCustomRichEdit *RichEdit, QString &S)
{
    S = kdRichTextString(RichEdit->SaveToBytes());
}

void TKDCustomRichEdit::LoadFromStream(const QByteArray &bytes)
{
    m_settingText = true;
    try {
        kdLoadRichText(*document(), bytes);
    } catch (...) {
        m_settingText = false;
        throw;
    }
    m_settingText = false;
}

void TKDCustomRichEdit::SetRichText(const QString &S)
{
    const QByteArray wanted = kdRichTextBytes(S);
    const QByteArray current = HasFormatting() ? SaveToBytes() : kdRichTextBytes(PlainText());
    if (wanted == current)
        return;
    document()->setDefaultFont(font());
    m_settingText = true;
    clear();
    setCurrentCharFormat(defaultCharFormat());
    m_settingText = false;
    LoadFromStream(wanted);
}

void TKDCustomRichEdit::ResetAttributes()
{
    const QString text = toPlainText();
    clear();
    document()->setDefaultFont(font());
    setCurrentCharFormat(defaultCharFormat());
    setPlainText(text);
}

void TKDCustomRichEdit::ToggleFontStyle(int Style)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The format of a position is that of the character before it.
    QTextCursor first(document());
    first.setPosition(start + 1);
    const QFont f = first.charFormat().font().resolve(document()->defaultFont());
    QTextCharFormat change;
    switch (Style) {
    case 0: change.setFontWeight(f.bold() ? QFont::Normal : QFont::Bold); break;
    case 1: change.setFontItalic(!f.italic()); break;
    case 2: change.setFontUnderline(!f.underline()); break;
    case 3: change.setFontStrikeOut(!f.strikeOut()); break;
    default: return;
    }
    QTextCursor range(document());
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    range.mergeCharFormat(change);
    setTextCursor(cursor);
}

void TKDCustomRichEdit::SetParaAlignment(int Alignment)
{
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    if (Alignment < 0 || Alignment > 3)
        return;
    QTextCursor cursor = textCursor();
    QTextBlockFormat f;
    f.setAlignment(alignments[Alignment]);
    cursor.mergeBlockFormat(f);
}

void TKDCustomRichEdit::ToggleBullet()
{
    QTextCursor cursor = textCursor();
    QTextList *list = cursor.currentList();
    if (list && list->format().style() == QTextListFormat::ListDisc) {
        for (QTextBlock b = document()->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
            list->remove(b);
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            QTextCursor(b).setBlockFormat(f);
            if (b.contains(cursor.selectionEnd()) || b.position() > cursor.selectionEnd())
                break;
        }
        return;
    }
    cursor.createList(QTextListFormat::ListDisc);
}

TKDLineSpacingRule TKDCustomRichEdit::ParagraphLineSpacingRule() const
{
    const QTextBlockFormat f = textCursor().blockFormat();
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (qFuzzyCompare(f.lineHeight(), OneAndHalfPercent))
            return lsOneAndHalf;
        if (qFuzzyCompare(f.lineHeight(), DoublePercent))
            return lsDouble;
        return lsMultiple;
    case QTextBlockFormat::MinimumHeight: return lsAtLeast;
    case QTextBlockFormat::FixedHeight: return lsExactly;
    default: return lsSingle;
    }
}

int TKDCustomRichEdit::ParagraphLineSpacing() const
{
    const QTextBlockFormat f = textCursor().blockFormat();
    switch (ParagraphLineSpacingRule()) {
    case lsAtLeast:
    case lsExactly: return rtf::pixelsToTwips(f.lineHeight());
    case lsMultiple: return qRound(f.lineHeight() / PercentPerTwentieth);
    default: return 0;
    }
}

void TKDCustomRichEdit::SetParagraphLineSpacing(TKDLineSpacingRule rule, int value)
{
    QTextBlockFormat f;
    switch (rule) {
    case lsSingle: f.setLineHeight(100, QTextBlockFormat::SingleHeight); break;
    case lsOneAndHalf: f.setLineHeight(OneAndHalfPercent, QTextBlockFormat::ProportionalHeight); break;
    case lsDouble: f.setLineHeight(DoublePercent, QTextBlockFormat::ProportionalHeight); break;
    case lsAtLeast: f.setLineHeight(rtf::twipsToPixels(value), QTextBlockFormat::MinimumHeight); break;
    case lsExactly: f.setLineHeight(rtf::twipsToPixels(value), QTextBlockFormat::FixedHeight); break;
    case lsMultiple: f.setLineHeight(value * PercentPerTwentieth, QTextBlockFormat::ProportionalHeight); break;
    }
    textCursor().mergeBlockFormat(f);
}

void TKDCustomRichEdit::ApplyLineSpacing(const TKDFormLineSpacing &dialog)
{
    SetParagraphLineSpacing(dialog.Rule, dialog.Value);
}

bool TKDCustomRichEdit::ExecuteLineSpacing(TKDFormLineSpacing &dialog)
{
    dialog.Rule = ParagraphLineSpacingRule();
    dialog.Value = ParagraphLineSpacing();
    return dialog.ShowModal() == mrOk;
}

void TKDCustomRichEdit::LineSpacingClick()
{
    TKDFormLineSpacing dialog(this);
    dialog.setWindowFlag(Qt::Dialog);
    if (ExecuteLineSpacing(dialog))
        ApplyLineSpacing(dialog);
}

void TKDCustomRichEdit::ApplyFontDialog(const QFont &font, const QColor &color)
{
    QTextCharFormat f;
    f.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    f.setForeground(color);
    textCursor().mergeCharFormat(f);
    mergeCurrentCharFormat(f);
}

bool TKDCustomRichEdit::ExecuteFontDialog(QFont &font, QColor &color)
{
    const QTextCharFormat current = textCursor().charFormat();
    bool ok = false;
    font = QFontDialog::getFont(&ok, current.font().resolve(document()->defaultFont()), this);
    color = current.hasProperty(QTextFormat::ForegroundBrush) ? current.foreground().color()
                                                               : palette().color(QPalette::Text);
    return ok;
}

void TKDCustomRichEdit::FontDialogClick()
{
    QFont font;
    QColor color;
    if (ExecuteFontDialog(font, color))
        ApplyFontDialog(font, color);
}

void TKDCustomRichEdit::CopyToClipboard()
{
    copy();
}

void TKDCustomRichEdit::CutToClipboard()
{
    cut();
}

void TKDCustomRichEdit::ClearSelection()
{
    textCursor().removeSelectedText();
}

void TKDCustomRichEdit::PasteFromClipboard()
{
    paste();
}

void TKDCustomRichEdit::SelectAll()
{
    selectAll();
}

void TKDCustomRichEdit::ListButtonClick()
{
    if (isEnabled() && isVisible())
        setFocus();
    if (OnList)
        OnList(this);
}

void TKDCustomRichEdit::SetButtons(TKDEditButtons value)
{
    value &= kdsbList;
    if (value == m_buttons)
        return;
    m_buttons = value;
    if (m_buttons.testFlag(kdsbList) && !m_listButton) {
        m_listButton = new TKDSpeedButton(parentWidget());
        m_listButton->setObjectName(objectName() + QStringLiteral("ListButton"));
        m_listButton->SetNumGlyphs(2);
        m_listButton->Glyph()->SetBitmapName(QStringLiteral("I_PLISTE"));
        m_listButton->OnClick = [this](QObject *) { ListButtonClick(); };
        placeListButton();
    } else if (!m_buttons.testFlag(kdsbList) && m_listButton) {
        delete m_listButton.data();
    }
}

void TKDCustomRichEdit::placeListButton()
{
    if (!m_listButton)
        return;
    if (m_listButton->parentWidget() != parentWidget())
        m_listButton->setParent(parentWidget());
    const int width = height() < 3 ? 0 : m_buttonWidth;
    m_listButton->setGeometry(x() + this->width(), y() + 1, width, height() - 2);
    m_listButton->setVisible(isVisibleTo(parentWidget()));
}

bool TKDCustomRichEdit::event(QEvent *event)
{
    const bool handled = QTextEdit::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        placeListButton();
        break;
    default:
        break;
    }
    return handled;
}

int TKDCustomRichEdit::DialogCode() const
{
    return m_wantKeys->DialogCode(KeyControl::PlatformDialogCode(this));
}

void TKDCustomRichEdit::KeyDown(Word &Key, TShiftState Shift)
{
    KeyControl::KeyDown(Key, Shift);
    const bool alt = Shift.testFlag(ssAlt);
    const bool list = (Key == VK_F4 && !Shift) || ((Key == VK_UP || Key == VK_DOWN) && alt);
    if (!list)
        return;
    if (m_listButton && m_listButton->isVisible() && !m_listButton->isEnabled())
        return;
    if (OnList)
        OnList(this);
    Key = 0;
}

void TKDCustomRichEdit::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    m_context->ShowContext();
}

void TKDCustomRichEdit::contextMenuEvent(QContextMenuEvent *event)
{
    try {
        PopupMenuPopup(m_menu);
    } catch (const EAbort &) {
        return;
    } catch (const std::exception &e) {
        handleException(e);
        return;
    }
    m_menu->exec(event->globalPos());
}

// TKDRichEdit

TKDRichEdit::TKDRichEdit(QWidget *parent) : TKDCustomRichEdit(parent)
{
    setReadOnly(true);
    m_dataLink.Control = this;
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (m_settingText)
            return;
        if (m_dataLink.LinkActive() && m_dataLink.isLoaded())
            m_dataLink.Modified();
        m_dataLink.SetLoaded(true);
    });
}

TKDRichEdit::~TKDRichEdit()
{
    m_dataLink.SetDataSource(nullptr);
}

bool TKDRichEdit::editFirst()
{
    if (!m_dataLink.LinkActive() || !Field())
        return true;
    return m_dataLink.Edit();
}

void TKDRichEdit::ShowFieldText(const QString &text)
{
    // Shown, not typed: the base's SetRichText, which leaves the link alone.
    // A value that cannot be read as rich text shows why, like a blob that
    // cannot be read, rather than failing the dataset's move.
    try {
        TKDCustomRichEdit::SetRichText(text);
    } catch (const ERtfError &e) {
        ShowNote(QStringLiteral("(%1)").arg(e.Message()));
    }
}

void TKDRichEdit::ShowNote(const QString &text)
{
    m_settingText = true;
    if (text.isEmpty())
        clear();
    else
        setPlainText(text);
    m_settingText = false;
}

void TKDRichEdit::SetReadOnly(bool value)
{
    m_dataLink.SetReadOnlyState(value);
    updateListButton();
}

void TKDRichEdit::StoreText(TField &field)
{
    if (HasFormatting()) {
        QString rich;
        kdGetRichText(this, rich);
        field.SetAsString(rich);
    } else {
        field.SetAsString(PlainText());
    }
}

void TKDRichEdit::ApplyFontDialog(const QFont &font, const QColor &color)
{
    if (editFirst())
        TKDCustomRichEdit::ApplyFontDialog(font, color);
}

void TKDRichEdit::ApplyLineSpacing(const TKDFormLineSpacing &dialog)
{
    if (editFirst())
        TKDCustomRichEdit::ApplyLineSpacing(dialog);
}

void TKDRichEdit::SetParaAlignment(int Alignment)
{
    if (editFirst())
        TKDCustomRichEdit::SetParaAlignment(Alignment);
}

void TKDRichEdit::ToggleFontStyle(int Style)
{
    if (editFirst())
        TKDCustomRichEdit::ToggleFontStyle(Style);
}

void TKDRichEdit::ResetAttributes()
{
    if (editFirst())
        TKDCustomRichEdit::ResetAttributes();
}

void TKDRichEdit::SetRichText(const QString &S)
{
    if (editFirst())
        TKDCustomRichEdit::SetRichText(S);
}

void TKDRichEdit::ToggleBullet()
{
    if (editFirst())
        TKDCustomRichEdit::ToggleBullet();
}

void TKDRichEdit::CutToClipboard()
{
    if (editFirst())
        TKDCustomRichEdit::CutToClipboard();
}

void TKDRichEdit::ClearSelection()
{
    if (editFirst())
        TKDCustomRichEdit::ClearSelection();
}

void TKDRichEdit::PasteFromClipboard()
{
    if (!editFirst())
        return;
    if (BeforePaste)
        BeforePaste(this);
    TKDCustomRichEdit::PasteFromClipboard();
}

void TKDRichEdit::PopupMenuPopup(QObject *Sender)
{
    if (m_dataLink.ReadOnly())
        throw EAbort(QString());
    TKDCustomRichEdit::PopupMenuPopup(Sender);
}

void TKDRichEdit::ListButtonClick()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != this && !kdCommitActiveControl())
        return;
    TKDCustomRichEdit::ListButtonClick();
}

void TKDRichEdit::SetButtons(TKDEditButtons value)
{
    TKDCustomRichEdit::SetButtons(value);
    updateListButton();
}

void TKDRichEdit::updateListButton()
{
    if (ListButton())
        ListButton()->setEnabled(!m_dataLink.ReadOnly() && isEnabled());
}

void TKDRichEdit::changeEvent(QEvent *event)
{
    TKDCustomRichEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateListButton();
}

void TKDRichEdit::KeyDown(Word &Key, TShiftState Shift)
{
    if (m_dataLink.TakeKeyWhileNotLoaded(Key, *this))
        return;
    TKDCustomRichEdit::KeyDown(Key, Shift);
    if (!m_dataLink.LinkActive() || !m_dataLink.isLoaded())
        return;
    const bool ctrl = Shift.testFlag(ssCtrl);
    const bool paste = ctrl && Key == 'V';
    if (Key == VK_DELETE || (Key == VK_INSERT && Shift.testFlag(ssShift)) || paste || (ctrl && Key == 'X')
        || Key == VK_BACK || Key == VK_RETURN)
        m_dataLink.Edit();
    if (paste && BeforePaste)
        BeforePaste(this);
}

void TKDRichEdit::KeyPress(QChar &Key)
{
    TKDCustomRichEdit::KeyPress(Key);
    m_dataLink.KeyPress(Key);
}

void TKDRichEdit::focusInEvent(QFocusEvent *event)
{
    try {
        m_dataLink.FocusEntered();
    } catch (const std::exception &e) {
        handleException(e);
    }
    TKDCustomRichEdit::focusInEvent(event);
}

void TKDRichEdit::focusOutEvent(QFocusEvent *event)
{
    TKDCustomRichEdit::focusOutEvent(event);
    try {
        const TField *field = m_dataLink.LinkActive() ? Field() : nullptr;
        if (field && (m_dataLink.isBlobField() || field->DataType() == ftString) && m_dataLink.Editing()) {
            try {
                m_dataLink.UpdateRecord();
            } catch (...) {
                setFocus();
                throw;
            }
        }
        m_dataLink.FocusLeft();
    } catch (const std::exception &e) {
        handleException(e);
    }
}

void TKDRichEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_dataLink.LoadOnDoubleClick())
        TKDCustomRichEdit::mouseDoubleClickEvent(event);
}
