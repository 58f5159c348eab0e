#pragma once
// A shared library loaded on demand, with its functions resolved by name and
// failures raised as framework errors; file versions and their check.
#include <QString>

#include <memory>

// Four 16-bit parts; all 0 when a file carries no version.
struct TKDFileVersion
{
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

// The lowest accepted version; the build is never compared.
struct TKDMinVersion
{
    int Major = 0;
    int Minor = 0;
    int Release = 0;
};

// The version of a file. Linux files carry no version resource: the
// program's own module answers the version it was built with, any other
// file all zeros.
void kdGetFileVersion(const QString &fileName, TKDFileVersion &version);

// Raises EKDFileVersionError (message 1904, logged) when (major, minor,
// release) is below required.
void kdCheckFileVersion(const QString &name, const TKDFileVersion &version, const TKDMinVersion &required);

// The platform family code: 2, the NT family, which is what every caller
// treats as the current one.
int kdGetPlatform();

class TKDDll
{
public:
    explicit TKDDll(const QString &dllName = QString()) : DllName(dllName) {}
    virtual ~TKDDll();
    TKDDll(const TKDDll &) = delete;
    TKDDll &operator=(const TKDDll &) = delete;

    QString DllName;
    TKDFileVersion Version;
    TKDMinVersion MinVersion;

    // Reads Version from DllName and checks it against MinVersion.
    virtual void CheckVersion();
    virtual void FreeDll();
    // Loads DllName when not loaded yet; raises EKDLoadLibraryError (1970).
    virtual void LoadDll();

    bool IsLoaded() const { return m_handle != nullptr; }
    // Address of an exported function of the loaded library; raises
    // EKDCallDllFunctionError (1971) naming the library and the function when
    // it is absent or the library is not loaded.
    void *GetFunction(const QString &name);

private:
    struct Closer
    {
        void operator()(void *handle) const;
    };
    std::unique_ptr<void, Closer> m_handle;
};
