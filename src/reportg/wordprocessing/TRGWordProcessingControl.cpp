/*
 * Holds the generated document between GenerateDocument, which fills m_editControl, and
 * ReleaseDocument, which frees it. In between, Draw and NextPage share the page index m_page.
 * requireDocument guards the calls that raise without a document, while GetPageCount tells the
 * user instead.
 */
#include "TRGWordProcessingControl.h"

#include "TRGWPRichTextParser.h"
#include "kordan/utils/kdRichText.h"
#include "platform/rtl/Exception.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/TRGCustomCanvas.h"
#include "reportg/model/text/RGWordProcessingDocument.h"

#include <QPainter>

namespace {

const QString kNoDocument = QStringLiteral("FEditControl = Nil");

} // namespace

void TRGWordProcessingControl::PublishProperties(TPropertyPublisher<TRGWordProcessingControl> &p)
{
    p.string("DataRTF", &TRGWordProcessingControl::DataRTF, &TRGWordProcessingControl::SetDataRTF);
}

TRGWordProcessingControl::TRGWordProcessingControl(TComponent *owner) : TRGGraphicControl(owner) {}

TRGWordProcessingControl::~TRGWordProcessingControl() = default;

void TRGWordProcessingControl::requireDocument() const
{
    if (!m_editControl)
        throw Exception(kNoDocument);
}

void TRGWordProcessingControl::GenerateDocument(TRGWPRichTextParser &parser)
{
    if (m_editControl)
        throw Exception(QStringLiteral("FEditControl <> Nil"));
    // The pointer is assigned only once Generate has returned, so a parser exception leaves it
    // null and a later call can try again.
    m_editControl = parser.Generate(kdRichTextBytes(m_dataRTF));
    m_page = 0;
}

void TRGWordProcessingControl::ReleaseDocument()
{
    requireDocument();
    m_page = 0;
    m_editControl.reset();
}

int TRGWordProcessingControl::GetPageCount()
{
    if (!m_editControl) {
        rgUserInterface().ShowMessage(kNoDocument, QString(), TRGMessageKind::Error);
        return 0;
    }
    return m_editControl->PageCount();
}

void TRGWordProcessingControl::GetGeneratedRTF(QString &rtf) const
{
    requireDocument();
    rtf = kdRichTextString(m_editControl->WriteRtf());
}

bool TRGWordProcessingControl::NextPage()
{
    // Checked before the index moves, so a missing document raises here and does not reach
    // GetPageCount's message.
    requireDocument();
    // The index also steps past the last page: with 3 pages, calls from page 0 give 1 and 2
    // (true), then 3 (false).
    ++m_page;
    return m_page < GetPageCount();
}

void TRGWordProcessingControl::Draw(TRGCustomCanvas *canvas, const TControl *, int, int, int, int, long double)
{
    requireDocument();
    QPainter *painter = canvas ? canvas->painter() : nullptr;
    if (!painter)
        return;
    // A canvas without a positive resolution counts as 96 per inch, scale 1.0; at 120 the scale is
    // 120 / 96.0 = 1.25.
    const int dpi = canvas->pixelsPerInchY() > 0 ? canvas->pixelsPerInchY() : 96;
    m_editControl->DrawPage(*painter, m_page, dpi / 96.0);
}

void TRGWordProcessingControl::AssignPublishedProperties(const TRGGraphicControl *)
{
    throw Exception(QString::fromUtf8(
        "méthode TRGWordProcessingControl.AssignPublishedProperties(TRGGraphicControl) non impléméntée"));
}

bool TRGWordProcessingControl::IsEqualPublishedProperties(const TRGGraphicControl *) const
{
    throw Exception(QString::fromUtf8(
        "méthode TRGWordProcessingControl.IsEqualPublishedProperties(TRGGraphicControl): Boolean non impléméntée"));
}
