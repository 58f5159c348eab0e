/*
 * Keeps one replaceable factory per kind of rich text and makes documents through it, falling back
 * to the plain-text document.
 */
#include "RGRichTextFactory.h"

#include "RGPlainRichTextDocument.h"

namespace {

RGRichTextFactory &factoryOf(TRGRichTextKind kind)
{
    static RGRichTextFactory richEdit;
    static RGRichTextFactory wordProcessing;
    return kind == rgrtkWordProcessing ? wordProcessing : richEdit;
}

} // namespace

void RGRichTextFactories::Set(TRGRichTextKind kind, RGRichTextFactory factory)
{
    factoryOf(kind) = std::move(factory);
}

std::unique_ptr<IRGRichTextDocument> RGRichTextFactories::Create(TRGRichTextKind kind,
                                                                 std::shared_ptr<const TextMeasurer> measurer)
{
    const RGRichTextFactory &factory = factoryOf(kind);
    if (factory) {
        // Passes a copy of the pointer, because the fallback below still needs the measurer when
        // the factory answers null.
        if (auto document = factory(measurer))
            return document;
    }
    return std::make_unique<RGPlainRichTextDocument>(std::move(measurer));
}
