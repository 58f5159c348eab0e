/*
 * Reads and writes the page setup as a document resource and derives the text area from paper size
 * and margins.
 */
#include "RtfPageSetup.h"

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace {

constexpr int kPageSetupResource = QTextDocument::UserResource + 0x5211;

QUrl pageSetupResourceName()
{
    return QUrl(QStringLiteral("rtf:page"));
}

} // namespace

RtfPageSetup RtfPageSetup::of(const QTextDocument &document)
{
    const QVariant stored = document.resource(kPageSetupResource, pageSetupResourceName());
    // Without a stored setup the QVariant is invalid and cannot convert, so the defaults apply.
    return stored.canConvert<RtfPageSetup>() ? stored.value<RtfPageSetup>() : RtfPageSetup();
}

bool RtfPageSetup::isStoredIn(const QTextDocument &document)
{
    return document.resource(kPageSetupResource, pageSetupResourceName()).canConvert<RtfPageSetup>();
}

void RtfPageSetup::storeIn(QTextDocument &document) const
{
    document.addResource(kPageSetupResource, pageSetupResourceName(), QVariant::fromValue(*this));
}

int RtfPageSetup::textWidth() const
{
    // The default page gives 12240 - 1800 - 1800 = 8640 twips; margins wider than the paper give
    // 1.
    return std::max(1, paperWidth - marginLeft - marginRight);
}

int RtfPageSetup::textHeight() const
{
    return std::max(1, paperHeight - marginTop - marginBottom);
}
