#include "ParadoxPasswordKey.h"

#include <QTemporaryDir>
#include <memory>
extern "C" {
#include <paradox.h>
}

std::uint32_t paradoxPasswordKey(const QString &password)
{
    // pxlib sets the key of a table it creates from the password given: a
    // one-field table in a temporary folder is made for that, then dropped.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return 0;
    const std::unique_ptr<pxdoc_t, decltype(&PX_delete)> doc(PX_new(), &PX_delete);
    if (!doc)
        return 0;
    auto *field = static_cast<pxfield_t *>(doc->malloc(doc.get(), sizeof(pxfield_t), "champ"));
    if (!field)
        return 0;
    field->px_fname = PX_strdup(doc.get(), "A");
    field->px_ftype = pxfAlpha;
    field->px_flen = 1;
    field->px_fdc = 0;
    const QByteArray path = folder.filePath(QStringLiteral("cle.db")).toLocal8Bit();
    if (PX_create_file(doc.get(), field, 1, path.constData(), pxfFileTypNonIndexDB) < 0)
        return 0;
    std::uint32_t key = 0;
    if (PX_set_parameter(doc.get(), "password", password.toLatin1().constData()) == 0)
        key = std::uint32_t(doc->px_head->px_encryption);
    PX_close(doc.get());
    return key;
}
