#pragma once
// The control of a word-processing report body: holds the RTF template
// (DataRTF), has the parser expand it into the generated document, and
// prints that document page by page on the report canvas. The layout engine
// drives it: GenerateDocument, then per report page Draw and NextPage until
// it answers false, the RTF for an export run, ReleaseDocument.
#include "reportg/model/core/TRGGraphicControl.h"

#include <memory>

class RGWordProcessingDocument;
class TRGWPRichTextParser;

class TRGWordProcessingControl : public TRGGraphicControl
{
    DECLARE_CLASS(TRGWordProcessingControl, TRGGraphicControl)
public:
    // DataRTF.
    static void PublishProperties(TPropertyPublisher<TRGWordProcessingControl> &p);

    explicit TRGWordProcessingControl(TComponent *owner);
    ~TRGWordProcessingControl() override;

    // The template, rich text as strings hold it (a byte a character).
    const QString &DataRTF() const { return m_dataRTF; }
    void SetDataRTF(const QString &value) { m_dataRTF = value; }

    // FEditControl := parser.Generate(DataRTF), page 0. With a document
    // already, raises "FEditControl <> Nil" and keeps it; a parser failure
    // leaves none and passes on.
    void GenerateDocument(TRGWPRichTextParser &parser);
    // Page 0, the document freed. Raises "FEditControl = Nil" without one.
    void ReleaseDocument();
    // Without a document, says "FEditControl = Nil" through the report's
    // user interface and answers 0.
    int GetPageCount();
    // The generated document as RTF. Raises "FEditControl = Nil" without one.
    void GetGeneratedRTF(QString &rtf) const;
    // Moves to the next page; true while there is one. Raises
    // "FEditControl = Nil" without a document.
    bool NextPage();
    // 0-based.
    int CurrentPage() const { return m_page; }
    const RGWordProcessingDocument *EditControl() const { return m_editControl.get(); }

    // The current page at the canvas's origin, in the page's own size
    // scaled from 96 per inch to the canvas's resolution; the other
    // arguments are not used. On a page record, a nested record. Raises
    // "FEditControl = Nil" without a document.
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;

    // Not available for this control: both raise.
    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

private:
    void requireDocument() const;

    QString m_dataRTF;
    std::unique_ptr<RGWordProcessingDocument> m_editControl; // FEditControl
    int m_page = 0;
};
