#pragma once
// The plain keyed table the write and restructure benchmarks share:
// Code, Lib, Sup, Prix over `rows` rows in key order, written with pxlib.
#include "PxlibTableWriter.h"

#include <QByteArray>
#include <QString>

namespace bench {

inline void writeArticleTable(const QString &path, int rows)
{
    PxlibTableWriter writer(path, {{"Code", 'A', 20}, {"Lib", 'A', 30}, {"Sup", 'I', 4}, {"Prix", 'N', 8}}, 1, 1252,
                            rows);
    for (int i = 0; i < rows; ++i) {
        writer.setAlpha(0, QByteArray("ART") + QByteArray::number(i).rightJustified(7, '0'));
        writer.setAlpha(1, "Article de démonstration " + QByteArray::number(i % 1000));
        writer.setInteger(2, i % 3);
        writer.setDouble(3, i * 0.25);
        writer.append();
    }
}

} // namespace bench
