#pragma once
// Where field controls get their rich-text documents: one factory for rich
// edit texts and one for word-processing texts (an application field's
// RichTextKind 0 and 1). Until an application installs its own, both make
// the plain-text document, which reads the text of the RTF and lays it out
// as plain lines.
#include "IRGRichTextDocument.h"

#include <functional>
#include <memory>

class TextMeasurer;

enum TRGRichTextKind { rgrtkRichEdit = 0, rgrtkWordProcessing = 1 };

using RGRichTextFactory =
    std::function<std::unique_ptr<IRGRichTextDocument>(std::shared_ptr<const TextMeasurer> measurer)>;

class RGRichTextFactories
{
public:
    // An empty factory puts back the plain-text one.
    static void Set(TRGRichTextKind kind, RGRichTextFactory factory);
    // measurer measures the plain-text document; other documents may ignore it.
    static std::unique_ptr<IRGRichTextDocument> Create(TRGRichTextKind kind,
                                                       std::shared_ptr<const TextMeasurer> measurer);
};
