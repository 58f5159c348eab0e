#include "ClassRegistry.h"

#include "Component.h"
#include "platform/rtl/Exceptions.h"

#include <QHash>

namespace {

// Keyed by the upper-case name: class names compare case-insensitively.
QHash<QString, const TClass *> &registry()
{
    static QHash<QString, const TClass *> classes;
    return classes;
}

QString keyOf(const QString &className)
{
    return className.toUpper();
}

} // namespace

void RegisterClass(const TClass *cls)
{
    // Check the whole chain first: a clash registers nothing.
    QList<const TClass *> missing;
    for (const TClass *c = cls; c; c = c->ClassParent()) {
        const TClass *known = registry().value(keyOf(c->ClassName()));
        if (known == c)
            break; // its ancestors are registered already
        if (known)
            throw EFilerError(QStringLiteral("Une classe nommée %1 existe déjà").arg(c->ClassName()));
        missing.append(c);
    }
    for (const TClass *c : missing)
        registry().insert(keyOf(c->ClassName()), c);
}

void RegisterClasses(std::initializer_list<const TClass *> classes)
{
    for (const TClass *c : classes)
        RegisterClass(c);
}

void UnRegisterClass(const TClass *cls)
{
    const QString key = keyOf(cls->ClassName());
    if (registry().value(key) == cls)
        registry().remove(key);
}

const TClass *GetClass(const QString &className)
{
    return registry().value(keyOf(className));
}

const TClass *FindClass(const QString &className)
{
    const TClass *cls = GetClass(className);
    if (!cls)
        throw EClassNotFound(QStringLiteral("Classe %1 non trouvée").arg(className));
    return cls;
}

TComponent *CreateComponentByName(const QString &className, TComponent *owner)
{
    const TClass *cls = FindClass(className);
    if (!cls->InheritsFrom(TComponent::StaticClass()))
        throw EInvalidCast(QStringLiteral("Transtypage de classe incorrect"));
    return static_cast<TComponent *>(cls->Create(owner));
}
