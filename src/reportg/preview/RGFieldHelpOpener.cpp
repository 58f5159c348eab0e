/*
 * Checks a help target, turns it into a URL and hands that to the replaceable opener or the
 * desktop. rgOpenFieldHelpTarget goes through rgAllowedHelpUrl first, so a replaced opener sees
 * only targets that passed.
 */
#include "RGFieldHelpOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>

namespace {

TRGHelpOpener &helpOpener()
{
    // One opener for the whole program, created empty at first use.
    static TRGHelpOpener opener;
    return opener;
}

bool isDocumentSuffix(const QString &suffix)
{
    static const QStringList documents = {QStringLiteral("pdf"), QStringLiteral("htm"), QStringLiteral("html"),
                                          QStringLiteral("txt"), QStringLiteral("rtf")};
    return documents.contains(suffix.toLower());
}

} // namespace

TRGHelpOpener rgSetFieldHelpOpener(TRGHelpOpener opener)
{
    // The returned opener can be passed back in later to restore it, even when it is empty.
    TRGHelpOpener previous = std::move(helpOpener());
    helpOpener() = std::move(opener);
    return previous;
}

QUrl rgAllowedHelpUrl(const QString &target)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return QUrl();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A web address without a host fails here and is then refused by the scheme test below.
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.isValid()
        && !url.host().isEmpty())
        return url;
    // A single letter is a drive, not a scheme; anything else with a scheme
    // (ftp, file, mailto ...) is refused.
    if (scheme.size() > 1)
        return QUrl();
    const QFileInfo file(text);
    // Directories and absent files fail isFile. The suffix is what follows the last dot, so
    // "a.pdf.exe" counts as "exe".
    if (file.isFile() && isDocumentSuffix(file.suffix()))
        return QUrl::fromLocalFile(file.absoluteFilePath());
    return QUrl();
}

bool rgOpenFieldHelpTarget(const QString &target)
{
    const QUrl url = rgAllowedHelpUrl(target);
    if (url.isEmpty())
        return false;
    if (helpOpener())
        return helpOpener()(url);
    return QDesktopServices::openUrl(url);
}
