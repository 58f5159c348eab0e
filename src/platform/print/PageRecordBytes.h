#pragma once
// The drawing of a page record (its primitives, pens, brushes, fonts and
// provenance tags) as bytes and back, exactly: every coordinate, index and
// text as recorded, a null text kept apart from an empty one. The bytes are
// for this process only (host byte order), to keep finished pages out of
// memory. The header, images and nested records are not in them: they are
// small or shared values the caller keeps beside the bytes.
#include "PageRecord.h"

#include <QByteArray>
#include <memory>
#include <vector>

class PageRecordBytes
{
public:
    // Appends record's drawing to out.
    static void write(const PageRecord &record, QByteArray &out);
    // The record whose drawing write gave as the size bytes at data, on the
    // header, images and nested records kept beside them; null when the
    // bytes are cut short or do not hold a drawing.
    static std::unique_ptr<PageRecord> read(const char *data, qsizetype size, const PageRecordHeader &header,
                                            std::vector<QImage> images,
                                            std::vector<std::shared_ptr<const PageRecord>> records);
};
