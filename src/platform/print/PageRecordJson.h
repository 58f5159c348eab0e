#pragma once
// A page record as JSON text for golden tests: coordinates rounded to whole
// pixels, primitives in drawing order, keys sorted, styles written in full
// on each primitive, images by size and checksum.
#include <QByteArray>

class PageRecord;

class PageRecordJson
{
public:
    static QByteArray dump(const PageRecord &record);
};
