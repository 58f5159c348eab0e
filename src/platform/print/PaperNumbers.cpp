/*
 * Translates between paper numbers and Qt page sizes by searching one constant table in both
 * directions. The order of its rows matters: the first match wins, and known returns the numbers
 * in that order.
 */
#include "PaperNumbers.h"

namespace {

struct PaperNumberEntry
{
    int number;
    QPageSize::PageSizeId id;
};

// Where the system has a "small" variant of a size, the same sheet is used.
constexpr PaperNumberEntry PaperNumberTable[] = {
    {1, QPageSize::Letter},      {2, QPageSize::Letter},      {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},      {5, QPageSize::Legal},       {6, QPageSize::Statement},
    {7, QPageSize::Executive},   {8, QPageSize::A3},          {9, QPageSize::A4},
    {10, QPageSize::A4},         {11, QPageSize::A5},         {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},      {14, QPageSize::Folio},      {15, QPageSize::Quarto},
    {16, QPageSize::Imperial10x14}, {17, QPageSize::Tabloid}, {18, QPageSize::Note},
    {19, QPageSize::Envelope9},  {20, QPageSize::Envelope10}, {21, QPageSize::Envelope11},
    {22, QPageSize::Envelope12}, {23, QPageSize::Envelope14}, {24, QPageSize::AnsiC},
    {25, QPageSize::AnsiD},      {26, QPageSize::AnsiE},
};

} // namespace

namespace PaperNumbers {

QPageSize pageSize(int paperNumber)
{
    for (const PaperNumberEntry &e : PaperNumberTable)
        if (e.number == paperNumber)
            return QPageSize(e.id);
    return QPageSize();
}

// Several numbers can share a sheet, and the lowest is returned because it comes first: Letter
// gives 1, not 2, and A4 gives 9, not 10. Only the id is compared, so a custom size gives 0
// whatever its measurements.
int paperNumber(const QPageSize &size)
{
    for (const PaperNumberEntry &e : PaperNumberTable)
        if (e.id == size.id())
            return e.number;
    return 0;
}

// Ascending only because the table is; a row added out of order would break that.
QList<int> known()
{
    QList<int> numbers;
    for (const PaperNumberEntry &e : PaperNumberTable)
        numbers.append(e.number);
    return numbers;
}

} // namespace PaperNumbers
