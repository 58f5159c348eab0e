#include "kdFormClassRegistry.h"

#include "platform/rtl/Exceptions.h"

#include <vector>

namespace {

std::vector<TKDFormClass> &formClasses()
{
    static std::vector<TKDFormClass> classes;
    return classes;
}

std::vector<TKDFormClass>::iterator findByName(const QString &name)
{
    std::vector<TKDFormClass> &classes = formClasses();
    return std::find_if(classes.begin(), classes.end(), [&](const TKDFormClass &c) {
        return c.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

void kdRegisterFormClass(TKDFormClass formClass)
{
    const auto found = findByName(formClass.name);
    if (found != formClasses().end()) {
        if (found->meta == formClass.meta)
            return;
        throw EFilerError(QStringLiteral("Une classe nommée %1 existe déjà").arg(formClass.name));
    }
    formClasses().push_back(std::move(formClass));
}

void kdUnregisterFormClass(const QString &name)
{
    const auto found = findByName(name);
    if (found != formClasses().end())
        formClasses().erase(found);
}

const TKDFormClass *kdFindFormClass(const QString &name)
{
    const auto found = findByName(name);
    return found != formClasses().end() ? &*found : nullptr;
}
