/*
 * Reads the header and footer RTF into scratch documents to see whether they hold anything, then
 * writes the page setup back once if either was dropped. The body is judged by the same
 * one-empty-paragraph test but edited in place.
 */
#include "TRGWPStreamPostProcessor.h"

#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/text/RGWordProcessingDocument.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// One paragraph, empty, and nothing after it.
bool isOneEmptyParagraph(const QTextDocument &document)
{
    // Qt counts the paragraph separator in a block's length, so an empty paragraph has length 1.
    return document.blockCount() == 1 && document.begin().length() <= 1
           && document.rootFrame()->childFrames().isEmpty();
}

bool isEmptyPart(const QByteArray &rtf)
{
    // A part with no bytes answers false: there is nothing to clear, so it does not cause the
    // setup to be written back.
    if (rtf.isEmpty())
        return false;
    QTextDocument part;
    try {
        RtfReader::read(rtf, part);
    } catch (const ERtfError &) {
        return true; // unreadable: nothing to draw
    }
    return isOneEmptyParagraph(part);
}

} // namespace

TRGWPStreamPostProcessor::TRGWPStreamPostProcessor(RGWordProcessingDocument *document) : m_document(document)
{
    if (!document)
        throw EAssertionFailed(
            QStringLiteral("TRGWPStreamPostProcessor.Create : argument 'Document' cannot be null"));
}

void TRGWPStreamPostProcessor::Process()
{
    RtfPageSetup setup = m_document->PageSetup();
    bool changed = false;
    if (isEmptyPart(setup.header)) {
        setup.header.clear();
        changed = true;
    }
    if (isEmptyPart(setup.footer)) {
        setup.footer.clear();
        changed = true;
    }
    if (changed)
        m_document->SetPageSetup(setup);
    QTextDocument &body = m_document->BodyUnlaid();
    if (isOneEmptyParagraph(body) && body.begin().blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto) {
        // setBlockFormat replaces the whole format, so the break policy is changed on a copy that
        // keeps the paragraph's other settings.
        QTextBlockFormat format = body.begin().blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCursor(&body).setBlockFormat(format);
    }
}
