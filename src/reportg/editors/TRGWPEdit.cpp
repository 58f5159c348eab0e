/*
 * Edits a word-processing document by showing its body directly in a QTextEdit, so typing changes
 * the document itself with no copy between them. LoadText fills the body from RTF or plain text,
 * and RichText writes it back as RTF. Restore ends by clearing the modified flag, and Read relies
 * on that flag to return the stored text unchanged when nothing was edited. RenderTo draws the
 * same body on a canvas and must give the edit its page size back afterwards.
 */
#include "TRGWPEdit.h"

#include "RGFieldEditMenu.h"

#include "kordan/app/kdAppli.h"
#include "kordan/utils/kdRichText.h"
#include "platform/graphics/DrawingCanvas.h"
#include "platform/graphics/TFont.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/design/ui/RGMenuItems.h"
#include "reportg/model/text/RGTextTools.h"
#include "reportg/model/text/RGWordProcessingDocument.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

constexpr int kDesignDpi = 96;

// Turns a null argument into an exception naming the routine and the argument, before anything is
// changed.
void require(bool condition, const char *routine, const char *argument)
{
    if (!condition)
        throw EAssertionFailed(QStringLiteral("TRGWPEdit.%1 : argument '%2' cannot be null")
                                   .arg(QLatin1String(routine), QLatin1String(argument)));
}

} // namespace

TRGWPEdit::TRGWPEdit(QWidget *AOwner)
    : QTextEdit(AOwner), m_document(std::make_unique<RGWordProcessingDocument>())
{
    // The body belongs to m_document, so the edit only borrows it and the destructor has to detach
    // it.
    setDocument(&m_document->Body());
    setLineWrapMode(QTextEdit::WidgetWidth);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // The selection shows only while the editor has the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);

    m_menu = new QMenu(this);
    const auto add = [this](int message, const std::function<void()> &command) {
        // The command is captured by copy: the parameter is a reference to a temporary that is
        // gone once add returns, while the menu item runs later.
        rgAddMenuItem(m_menu, kdAppliMessage(message), [command] { rgRunHandled(command); });
    };
    add(2214, [this] { cut(); });
    add(2215, [this] { copy(); });
    add(2216, [this] { paste(); });
    add(2217, [this] { textCursor().removeSelectedText(); });
    m_menu->addSeparator();
    add(2218, [this] { selectAll(); });
}

TRGWPEdit::~TRGWPEdit()
{
    // Members are destroyed before the QTextEdit base, so both the menu and the link to the body
    // are dealt with here, while m_document is still alive.
    FreePopupMenu(m_menu);
    // The edit lets go of the body before the document that owns it goes.
    setDocument(nullptr);
}

void TRGWPEdit::LoadText(const QString &Text)
{
    const QByteArray bytes = kdRichTextBytes(Text);
    // The bytes decide the path, not the caller: RTF is read by the document with its own page
    // setup, anything else goes straight into the body.
    if (RtfReader::isRtf(bytes)) {
        m_document->LoadRtf(bytes);
        m_document->Body(); // laid out now on the page's device, as the edit shows it
    } else {
        kdLoadRichText(m_document->Body(), bytes);
        // Plain text brings no page setup, so the default one replaces what an earlier RTF may
        // have left.
        m_document->SetPageSetup(RtfPageSetup());
    }
}

QString TRGWPEdit::RichText() const
{
    return kdRichTextString(m_document->WriteRtf());
}

QString TRGWPEdit::PlainText() const
{
    return kdDocumentText(m_document->Body());
}

// Fills the caller's AAttributes from the font, then merges them into the selection, or into the
// format for the next typing when nothing is selected. Properties not set in AAttributes keep
// their value in the text.
void TRGWPEdit::Format(QTextCharFormat *AAttributes, const TFont *AFont)
{
    require(AAttributes, "Format", "AAttributes");
    require(AFont, "Format", "AFont");
    AAttributes->setForeground(ColorToQColor(AFont->Color()));
    AAttributes->setFontFamilies({AFont->Name()});
    AAttributes->setFontPointSize(AFont->Size());
    const TFontStyles style = AFont->Style();
    AAttributes->setFontWeight(style & FontStyleBit(fsBold) ? QFont::Bold : QFont::Normal);
    AAttributes->setFontItalic(style & FontStyleBit(fsItalic));
    AAttributes->setFontUnderline(style & FontStyleBit(fsUnderline));
    AAttributes->setFontStrikeOut(style & FontStyleBit(fsStrikeOut));
    mergeCurrentCharFormat(*AAttributes);
}

void TRGWPEdit::FormatAll(const TFont *AFont)
{
    require(AFont, "FormatAll", "AFont");
    // The whole text has to be selected for the merge in Format to reach all of it; moving the
    // caret to the start afterwards drops the selection.
    selectAll();
    QTextCharFormat attributes = currentCharFormat();
    Format(&attributes, AFont);
    moveCursor(QTextCursor::Start);
}

void TRGWPEdit::RenderTo(DrawingCanvas *ACanvas, int ALeft, int ATop, int AWidth, int AHeight)
{
    require(ACanvas, "RenderTo", "ACanvas");
    QPainter *painter = ACanvas->painter();
    if (!painter)
        return;
    // The rectangle is given in 96 dpi units and scaled to the canvas. At 300 dpi the factor is
    // 3.125, so a left of 96 becomes 300.
    const double sx = double(ACanvas->pixelsPerInchX()) / kDesignDpi;
    const double sy = double(ACanvas->pixelsPerInchY()) / kDesignDpi;
    const QRect target(int(std::lround(ALeft * sx)), int(std::lround(ATop * sy)), int(std::lround(AWidth * sx)),
                       int(std::lround(AHeight * sy)));
    // The drawing lays the body out on its pages; the edit then gets its own
    // unpaged layout back.
    QTextDocument &body = m_document->Body();
    // Taken before the drawing, which changes the page size of the body the edit is showing.
    const QSizeF editPage = body.pageSize();
    m_document->DrawPageClipped(*painter, 0, target, sx);
    body.setPageSize(editPage);
}

void TRGWPEdit::FreePopupMenu(QMenu *APopupMenu)
{
    require(APopupMenu, "FreePopupMenu", "APopupMenu");
    // This list is a copy, so removing actions from the menu does not disturb the loop.
    const QList<QAction *> items = APopupMenu->actions();
    for (QAction *item : items) {
        APopupMenu->removeAction(item);
        // Only actions parented to the menu are deleted; one that belongs to another object is
        // just taken out and lives on.
        if (item->parent() == APopupMenu)
            delete item;
    }
    delete APopupMenu;
}

void TRGWPEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu is made in the constructor, so there is no fallback to Qt's own menu here.
    rgPopupOwnMenu(m_menu, event);
}

TRGEditorReading TRGWPEdit::Read(TRGDataType, const TRGField *, const QString &stored) const
{
    TRGEditorReading r;
    r.RichEditor = true;
    r.Text = PlainText();
    // An unedited document gives back the stored string itself, as writing the RTF anew could
    // change a value nobody touched.
    r.Rich = document()->isModified() ? RichText() : stored;
    return r;
}

void TRGWPEdit::Restore(const TRGData &, const TRGField *field, const QString &text)
{
    LoadText(text);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Only a plain text takes the field's font; an RTF keeps the formatting it carries. This has
    // to come before the modified flag is cleared, since formatting sets it.
    if (!rgIsRTF(text) && field && field->Font())
        FormatAll(field->Font());
    moveCursor(QTextCursor::Start);
    // What was loaded is no change of the user's.
    document()->setModified(false);
}

void TRGWPEdit::SelectOnEntry()
{
    selectAll();
}
