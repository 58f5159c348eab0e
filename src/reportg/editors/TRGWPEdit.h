#pragma once
// The preview's editor of word-processing text fields: a text edit over a
// paged word-processing document, read from RTF (other text is plain text)
// and written back as RTF, word-wrapped, with a single border, its selection
// hidden while it has no focus and its own edit menu (cut, copy, paste,
// clear, "-", select all), with or without field help.
//
// RenderTo draws the document's first page as the word-processing texts of
// field controls are drawn: scaled from 96 per inch to the canvas and
// clipped to the rectangle.
#include "RGTextEditorValue.h"
#include "TRGWPEditToolBar.h"

#include <QPointer>
#include <QTextEdit>

#include <memory>

class DrawingCanvas;
class QMenu;
class QTextCharFormat;
class RGWordProcessingDocument;
class TFont;

class TRGWPEdit : public QTextEdit, public RGTextEditorValue
{
    Q_OBJECT

public:
    explicit TRGWPEdit(QWidget *AOwner = nullptr);
    ~TRGWPEdit() override;

    // The document shown and edited (owned by the editor).
    RGWordProcessingDocument &Document() const { return *m_document; }

    // Replaces the document: RTF (a string of its bytes, one per character)
    // is read with its page and formatting, raising ERtfError when it cannot
    // be read; anything else is plain text whose line ends end paragraphs.
    void LoadText(const QString &Text);
    // The document as RTF, in the same one-byte-per-character form.
    QString RichText() const;
    // The plain text, paragraphs separated by CR LF.
    QString PlainText() const;

    // AFont's colour, name, size and style written into AAttributes, which
    // then formats the selection (or what is typed next). Null arguments
    // raise EAssertionFailed.
    void Format(QTextCharFormat *AAttributes, const TFont *AFont);
    // Every character in AFont; the caret goes back to the start.
    void FormatAll(const TFont *AFont);
    // The rectangle is in 96-per-inch units, scaled by the canvas's
    // resolution over 96. A canvas that does not draw through Qt gets
    // nothing; a null one raises EAssertionFailed.
    void RenderTo(DrawingCanvas *ACanvas, int ALeft, int ATop, int AWidth, int AHeight);
    // Removes and frees every item of APopupMenu, then the menu.
    static void FreePopupMenu(QMenu *APopupMenu);

    // --- IRGEditorValue ---------------------------------------------------
    // An untouched document reads as stored: written again, it would never
    // read as the text it was loaded from. No shown text: the document's
    // modified flag tells a change.
    TRGEditorReading Read(TRGDataType type, const TRGField *field, const QString &stored) const override;
    std::optional<QString> ShownText() const override { return std::nullopt; }
    // text loaded (RTF with its formatting, other text in the field's font),
    // word-wrapped, caret at the start, unmodified.
    void Restore(const TRGData &stored, const TRGField *field, const QString &text) override;
    void SelectOnEntry() override;

    // The edit menu (owned; freed with the editor).
    QMenu *PopupMenu() const { return m_menu; }

    // The word-processing tool bar serving the editor, null when none (not
    // owned).
    TRGWPEditToolBar *WPToolBar() const { return m_toolBar.data(); }
    void SetWPToolBar(TRGWPEditToolBar *toolBar) { m_toolBar = toolBar; }

protected:
    QString EditorText() const override { return RichText(); }
    void SetEditorText(const QString &text) override { LoadText(text); }
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    std::unique_ptr<RGWordProcessingDocument> m_document;
    QMenu *m_menu = nullptr;
    QPointer<TRGWPEditToolBar> m_toolBar;
};
