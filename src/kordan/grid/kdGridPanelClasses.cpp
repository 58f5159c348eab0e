#include "kdGridPanelClasses.h"

#include "kdGridCheckBox.h"
#include "kdGridEdit.h"
#include "kdGridLookup.h"

#include <QHash>

namespace {

QHash<QString, TKDGridPanelFactory> &registry()
{
    static QHash<QString, TKDGridPanelFactory> classes = [] {
        QHash<QString, TKDGridPanelFactory> builtIn;
        builtIn.insert(QStringLiteral("TKDGridCheckBox"),
                       [](TKDCustomGrid *grid) -> TKDCustomGridPanel * { return new TKDGridCheckBox(grid); });
        builtIn.insert(QStringLiteral("TKDGridEdit"),
                       [](TKDCustomGrid *grid) -> TKDCustomGridPanel * { return new TKDGridEdit(grid); });
        builtIn.insert(QStringLiteral("TKDGridLookup"),
                       [](TKDCustomGrid *grid) -> TKDCustomGridPanel * { return new TKDGridLookup(grid); });
        return builtIn;
    }();
    return classes;
}

} // namespace

void kdRegisterGridPanelClass(const QString &className, TKDGridPanelFactory factory)
{
    registry().insert(className, std::move(factory));
}

void kdUnregisterGridPanelClass(const QString &className)
{
    registry().remove(className);
}

TKDGridPanelFactory kdFindGridPanelClass(const QString &className)
{
    return registry().value(className);
}
