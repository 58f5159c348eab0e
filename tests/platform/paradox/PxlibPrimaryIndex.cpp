#include "PxlibPrimaryIndex.h"

#include "PxlibDocument.h"
#include "platform/paradox/ParadoxHeader.h"
#include "platform/paradox/ParadoxIndexBlocks.h"
#include "platform/paradox/ParadoxTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

void writePxlibPrimaryIndex(const QString &tablePath, const QString &pxPath)
{
    PxlibDocument table(PX_new2(ignorePxlibErrors, nullptr, nullptr, nullptr));
    if (PX_open_file(table.get(), tablePath.toLocal8Bit().constData()) < 0)
        throw std::runtime_error("writePxlibPrimaryIndex: cannot open " + tablePath.toStdString());
    const int keys = table->px_head->px_primarykeyfields;
    if (keys <= 0)
        throw std::runtime_error("writePxlibPrimaryIndex: the table has no key");

    PxlibDocument index(PX_new2(ignorePxlibErrors, nullptr, nullptr, nullptr));
    // The key fields, then the block number, record count and a zero that
    // end every index record (three shorts); pxlib owns the array once created.
    auto *fields = static_cast<pxfield_t *>(index->malloc(index.get(), sizeof(pxfield_t) * size_t(keys + 3), "fields"));
    for (int i = 0; i < keys; ++i) {
        fields[i] = table->px_head->px_fields[i];
        fields[i].px_fname = PX_strdup(index.get(), table->px_head->px_fields[i].px_fname);
    }
    const char *tail[] = {"Block", "Count", "Unused"};
    for (int i = 0; i < 3; ++i) {
        fields[keys + i].px_fname = PX_strdup(index.get(), tail[i]);
        fields[keys + i].px_ftype = pxfShort;
        fields[keys + i].px_flen = 2;
        fields[keys + i].px_fdc = 0;
    }
    if (PX_create_file(index.get(), fields, keys + 3, pxPath.toLocal8Bit().constData(), pxfFileTypPrimIndex) < 0)
        throw std::runtime_error("writePxlibPrimaryIndex: cannot create " + pxPath.toStdString());
    if (PX_write_primary_index(table.get(), index.get()) < 0)
        throw std::runtime_error("writePxlibPrimaryIndex: pxlib failed");
}

void writeProtectedPrimaryIndex(const QString &tablePath, const QString &pxPath, const QStringList &passwords,
                                const std::function<void(const QString &)> &writeTwin)
{
    QTemporaryDir twinDir;
    const QString twin = twinDir.filePath(QFileInfo(tablePath).fileName());
    writeTwin(twin);
    const QString twinPx = twinDir.filePath(QStringLiteral("TWIN.PX"));
    writePxlibPrimaryIndex(twin, twinPx);
    QFile in(twinPx);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("writeProtectedPrimaryIndex: cannot read " + twinPx.toStdString());
    QByteArray px = in.readAll();
    const std::uint32_t key = ParadoxTable(tablePath, passwords).header().encryption;
    putHeaderLong(px.data() + 0x25, key);
    const ParadoxHeader h = readParadoxHeader(px, pxPath);
    encryptParadoxBlocks(px.data() + h.headerSize, px.size() - h.headerSize, h, 1);
    QFile out(pxPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(px) != px.size())
        throw std::runtime_error("writeProtectedPrimaryIndex: cannot write " + pxPath.toStdString());
}

void writeLargePrimaryIndex(const QString &tablePath, const QString &pxPath)
{
    writePxlibPrimaryIndex(tablePath, pxPath);
    QFile file(pxPath);
    if (!file.open(QIODevice::ReadWrite))
        throw std::runtime_error("writeLargePrimaryIndex: cannot open " + pxPath.toStdString());
    const QByteArray px = file.readAll();
    const ParadoxHeader header = readParadoxHeader(px, pxPath);
    const ParadoxTable table(tablePath);
    const ParadoxHeader &th = table.header();
    const ParadoxField &lastKey = th.fields.at(th.keyFieldCount - 1);
    std::vector<ParadoxIndexLeaf> leaves;
    for (int r = 0; r < table.recordCount(); ++r) {
        const int block = int((table.recordOffset(r) - th.headerSize) / th.blockSize) + 1;
        if (leaves.empty() || leaves.back().block != block)
            leaves.push_back({QByteArray(table.recordData(r), lastKey.offset + lastKey.size), block, 0});
        ++leaves.back().count;
    }
    const QByteArray rebuilt = buildParadoxBlockIndex(px.left(header.headerSize), header, leaves);
    if (!file.resize(0) || !file.seek(0) || file.write(rebuilt) != rebuilt.size())
        throw std::runtime_error("writeLargePrimaryIndex: cannot write " + pxPath.toStdString());
}
