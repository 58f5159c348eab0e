#include "kdDll.h"

#include "EKDAppli.h"
#include "kdProgramFolder.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include <tuple>

#ifndef KORDAN_PROJECT_VERSION
#error "KORDAN_PROJECT_VERSION must name the program's version (major.minor.release)"
#endif

void kdGetFileVersion(const QString &fileName, TKDFileVersion &version)
{
    version = TKDFileVersion();
    const QFileInfo file(fileName);
    const QFileInfo own(kdModuleFileName());
    if (file.canonicalFilePath().isEmpty() || file.canonicalFilePath() != own.canonicalFilePath())
        return;
    const QStringList parts = QStringLiteral(KORDAN_PROJECT_VERSION).split(QLatin1Char('.'));
    int *fields[] = {&version.Major, &version.Minor, &version.Release, &version.Build};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *fields[i] = parts[i].toInt() & 0xFFFF;
}

void kdCheckFileVersion(const QString &name, const TKDFileVersion &version, const TKDMinVersion &required)
{
    const auto found = std::make_tuple(version.Major, version.Minor, version.Release);
    if (found >= std::make_tuple(required.Major, required.Minor, required.Release))
        return;
    if (name != QStringLiteral("DOVUD370.DLL")) {
        throw EKDFileVersionError::CreateResFmt(
            1904, {name, version.Major, version.Minor, version.Release, required.Major, required.Minor, required.Release},
            QStringLiteral("kdCheckFileVersion"), 10);
    }
    throw EKDFileVersionError::Create(Format(QStringLiteral("Echec au chargement de %s"), {name}),
                                      QStringLiteral(" kdCheckFileVersion"), 10);
}

int kdGetPlatform()
{
    return 2;
}

void TKDDll::Closer::operator()(void *handle) const
{
    ::dlclose(handle);
}

TKDDll::~TKDDll()
{
    FreeDll();
}

void TKDDll::CheckVersion()
{
    kdGetFileVersion(DllName, Version);
    kdCheckFileVersion(DllName, Version, MinVersion);
}

void TKDDll::FreeDll()
{
    m_handle.reset();
}

void TKDDll::LoadDll()
{
    if (m_handle)
        return;
    m_handle.reset(::dlopen(QFile::encodeName(DllName).constData(), RTLD_NOW | RTLD_LOCAL));
    if (!m_handle)
        throw EKDLoadLibraryError::CreateResFmt(1970, {DllName}, QStringLiteral("TKDDll.LoadLibrary"), 10);
}

void *TKDDll::GetFunction(const QString &name)
{
    void *address = m_handle ? ::dlsym(m_handle.get(), name.toLatin1().constData()) : nullptr;
    if (!address)
        throw EKDCallDllFunctionError::CreateResFmt(1971, {DllName, name}, QStringLiteral("TKDDll.GetFunction"), 10);
    return address;
}
