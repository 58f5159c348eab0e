#pragma once
// The system's paper numbers (1 Letter ... 9 A4 ... 26 E sheet) as Qt page
// sizes.
#include <QList>
#include <QPageSize>

namespace PaperNumbers {

// An invalid QPageSize for a number without a size (0, or one the system
// does not define): the caller keeps the paper it has.
QPageSize pageSize(int paperNumber);
// The number of a Qt page size; 0 when it has none.
int paperNumber(const QPageSize &size);
// Every number pageSize knows, ascending.
QList<int> known();

} // namespace PaperNumbers
