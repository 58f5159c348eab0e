#pragma once
// What a SAX read of an outside text keeps to. Each bound is counted as the
// parser reads (the bytes as it takes them, the rest as it tells of
// elements), never by a pass of its own over the text; 0 leaves it to
// libxml2's own limits. Going past one stops the read with a refusal that
// names it.
#include <QtGlobal>

struct XmlSaxLimits
{
    // Bytes of the text.
    qint64 maxBytes = 0;
    // Elements open at once.
    int maxDepth = 0;
    // Attributes of one element.
    int maxAttributes = 0;
    // Characters of one attribute value.
    int maxValueLength = 0;
    // The text is read only when the parser reads it as UTF-8: no other
    // encoding declared (UTF-8 and UTF8 in any case allowed), none taken
    // from a byte-order mark or the first bytes.
    bool utf8Only = false;
};
