#include "kdClassResources.h"

#include "kdProgramFolder.h"
#include "platform/component/Component.h"
#include "platform/component/GlobalLoading.h"
#include "platform/component/Reader.h"
#include "platform/component/ResourceModules.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Resource names ignore case: they are kept in upper case.
QString resourcePath(const QString &module, const QString &resName)
{
    return module + QLatin1Char('/') + resName.toUpper();
}

bool holdsResource(const QString &module, const QString &resName)
{
    return QFileInfo(resourcePath(module, resName)).isFile();
}

} // namespace

QString kdFindResourceModule(const QString &className)
{
    for (const QString &module : RegisteredModules())
        if (holdsResource(module, className))
            return module;
    return kdProgramModule();
}

bool kdReadComponentResource(const QString &resName, const QString &module, TComponent *&component)
{
    const QString folder = module.isEmpty() ? kdProgramModule() : module;
    if (!holdsResource(folder, resName))
        return false;
    QFile file(resourcePath(folder, resName));
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1 (%2)").arg(file.fileName(), file.errorString()));
    const QByteArray bytes = file.readAll();
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    component = TReader(stream).ReadRootComponent(component);
    return true;
}

bool kdLoadClassResources(const TClass *cls, const TClass *rootClass, TComponent *component)
{
    if (!cls || cls == TComponent::StaticClass() || cls == rootClass)
        return false;
    const bool ancestorsRead = kdLoadClassResources(cls->ClassParent(), rootClass, component);
    const QString &name = cls->ClassName();
    return kdReadComponentResource(name, kdFindResourceModule(name), component) || ancestorsRead;
}

bool kdLoadInheritedResources(TComponent *component, const TClass *rootClass)
{
    if (component->ComponentState() & (csLoading | csInline))
        return kdLoadClassResources(component->ClassType(), rootClass, component);
    TGlobalLoading loading;
    const bool found = kdLoadClassResources(component->ClassType(), rootClass, component);
    loading.Notify();
    return found;
}
