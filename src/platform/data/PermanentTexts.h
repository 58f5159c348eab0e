#pragma once
// Short texts a process meets again and again (a unit, a currency, a price
// category), each kept once for the life of the process and handed out as
// QString::fromRawData: a copy of such a QString counts no reference, so
// handing it out costs no atomic operation. Bounded: texts longer than
// MaxLength are never kept, and past Capacity characters in all no new
// text is. Safe from any thread.
#include <QString>
#include <QStringView>

namespace PermanentTexts {

constexpr qsizetype MaxLength = 16;
constexpr qsizetype Capacity = qsizetype(1) << 16;

// The kept copy of text (the same memory for the same text, zero-terminated);
// a null QString when text is empty, too long, or no room is left.
QString of(QStringView text);

} // namespace PermanentTexts
