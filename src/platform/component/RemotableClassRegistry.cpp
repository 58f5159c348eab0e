/*
 * Keeps one table of classes per namespace in a single static map that the three functions share.
 * Names are upper-cased on the way in and on look-up, so TFoo and TFOO are one key.
 */
#include "RemotableClassRegistry.h"

#include "platform/rtl/Exceptions.h"

#include <QHash>

namespace {

// Keyed by the namespace, then the upper-case class name.
QHash<QString, QHash<QString, const TClass *>> &registry()
{
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static QHash<QString, QHash<QString, const TClass *>> classes;
    return classes;
}

} // namespace

void RegisterRemotableClass(const TClass *cls, const QString &nameSpace)
{
    QHash<QString, const TClass *> &classes = registry()[nameSpace];
    const QString key = cls->ClassName().toUpper();
    const TClass *known = classes.value(key);
    // Checked before the insert, so the class registered first stays in place when this raises.
    if (known && known != cls)
        throw EFilerError(QStringLiteral("Une classe nommée %1 existe déjà").arg(cls->ClassName()));
    classes.insert(key, cls);
}

void UnRegisterRemotableClass(const TClass *cls, const QString &nameSpace)
{
    const auto found = registry().find(nameSpace);
    if (found == registry().end())
        return;
    const QString key = cls->ClassName().toUpper();
    // Another class registered under the same name is left alone.
    if (found->value(key) == cls)
        found->remove(key);
}

const TClass *GetRemotableClass(const QString &nameSpace, const QString &className)
{
    const auto found = registry().constFind(nameSpace);
    return found == registry().constEnd() ? nullptr : found->value(className.toUpper());
}
