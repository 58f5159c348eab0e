#pragma once
// Tidies a word-processing document after it was read: a header or footer
// that is one empty paragraph goes (it would only take room), and so does a
// body that is one empty paragraph's page break.
#include <QString>

class RGWordProcessingDocument;

class TRGWPStreamPostProcessor
{
public:
    // Raises EAssertionFailed for a null document.
    explicit TRGWPStreamPostProcessor(RGWordProcessingDocument *document);

    void Process();

private:
    RGWordProcessingDocument *m_document;
};
