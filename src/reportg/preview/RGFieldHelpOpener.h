#pragma once
// Opens the help document a field names. The name comes from report data,
// so only web pages (http, https) and existing documents (.pdf, .htm,
// .html, .txt, .rtf) are opened, never a program or anything else.
#include <QString>
#include <QUrl>

#include <functional>

// What opens an allowed target; QDesktopServices::openUrl unless replaced.
using TRGHelpOpener = std::function<bool(const QUrl &url)>;
// An empty opener restores the desktop's. Returns the previous one.
TRGHelpOpener rgSetFieldHelpOpener(TRGHelpOpener opener);

// The URL to open for target; empty when the target is not allowed.
QUrl rgAllowedHelpUrl(const QString &target);
// Opens an allowed target; false when refused or when the opener failed.
bool rgOpenFieldHelpTarget(const QString &target);
