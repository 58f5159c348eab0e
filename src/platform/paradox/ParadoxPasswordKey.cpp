#include "ParadoxPasswordKey.h"

#include <QTemporaryDir>
#include <dlfcn.h>
#include <memory>
extern "C" {
#include <paradox.h>
}

namespace {

// pxlib's calls, looked up when a password is first tried: pxlib and the
// libraries it needs load then, not when a program that never opens a
// protected table starts. Null members when pxlib cannot be loaded.
struct PxlibCalls
{
    decltype(&PX_new) create = nullptr;
    decltype(&PX_delete) destroy = nullptr;
    decltype(&PX_strdup) duplicate = nullptr;
    decltype(&PX_create_file) createFile = nullptr;
    decltype(&PX_set_parameter) setParameter = nullptr;
    decltype(&PX_close) close = nullptr;

    bool loaded() const { return create && destroy && duplicate && createFile && setParameter && close; }
};

template <typename Call>
void lookUp(void *library, const char *name, Call &call)
{
    call = reinterpret_cast<Call>(::dlsym(library, name));
}

const PxlibCalls &pxlib()
{
    static const PxlibCalls calls = [] {
        PxlibCalls found;
        void *library = ::dlopen(QUENOR_PXLIB_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return found;
        lookUp(library, "PX_new", found.create);
        lookUp(library, "PX_delete", found.destroy);
        lookUp(library, "PX_strdup", found.duplicate);
        lookUp(library, "PX_create_file", found.createFile);
        lookUp(library, "PX_set_parameter", found.setParameter);
        lookUp(library, "PX_close", found.close);
        return found;
    }();
    return calls;
}

} // namespace

std::uint32_t paradoxPasswordKey(const QString &password)
{
    const PxlibCalls &px = pxlib();
    if (!px.loaded())
        return 0;
    // pxlib sets the key of a table it creates from the password given: a
    // one-field table in a temporary folder is made for that, then dropped.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return 0;
    const std::unique_ptr<pxdoc_t, decltype(&PX_delete)> doc(px.create(), px.destroy);
    if (!doc)
        return 0;
    auto *field = static_cast<pxfield_t *>(doc->malloc(doc.get(), sizeof(pxfield_t), "champ"));
    if (!field)
        return 0;
    field->px_fname = px.duplicate(doc.get(), "A");
    field->px_ftype = pxfAlpha;
    field->px_flen = 1;
    field->px_fdc = 0;
    const QByteArray path = folder.filePath(QStringLiteral("cle.db")).toLocal8Bit();
    if (px.createFile(doc.get(), field, 1, path.constData(), pxfFileTypNonIndexDB) < 0)
        return 0;
    std::uint32_t key = 0;
    if (px.setParameter(doc.get(), "password", password.toLatin1().constData()) == 0)
        key = std::uint32_t(doc->px_head->px_encryption);
    px.close(doc.get());
    return key;
}
