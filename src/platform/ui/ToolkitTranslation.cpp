#include "platform/ui/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The catalogues of the modules the program shows: qtbase holds the
// widgets, the print dialogs and the standard dialogs.
constexpr const char *Catalogues[] = {"qtbase"};

const QString TranslatorName = QStringLiteral("ToolkitTranslation");

} // namespace

QString ToolkitTranslation::Folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool ToolkitTranslation::Install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    if (app->findChild<QTranslator *>(TranslatorName, Qt::FindDirectChildrenOnly))
        return true;
    bool installed = false;
    for (const char *catalogue : Catalogues) {
        // Owned by the application: it lives as long as the texts it gives.
        auto *translator = new QTranslator(app);
        translator->setObjectName(TranslatorName);
        if (translator->load(QString::fromLatin1(catalogue) + QStringLiteral("_fr"), Folder())) {
            QCoreApplication::installTranslator(translator);
            installed = true;
        } else {
            delete translator;
        }
    }
    if (!installed)
        qWarning("Toolkit translation qtbase_fr.qm not found in %s: its dialogs stay in English",
                 qPrintable(Folder()));
    return installed;
}
