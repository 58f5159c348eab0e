/*
 * Keeps one program-wide preview factory, created empty on first use; registering replaces it, and
 * asking for a preview calls it or raises when empty.
 */
#include "TRGPreview.h"

#include "reportg/model/base/RGExceptions.h"

namespace {

TRGStandardPreviewFactory &standardPreviewFactory()
{
    static TRGStandardPreviewFactory factory;
    return factory;
}

} // namespace

void rgSetStandardPreviewFactory(TRGStandardPreviewFactory factory)
{
    standardPreviewFactory() = std::move(factory);
}

TRGPreview *rgCreateStandardPreview()
{
    if (!standardPreviewFactory())
        throw ERGReportError(QStringLiteral("Aucun aperçu n'est disponible"));
    return standardPreviewFactory()();
}
