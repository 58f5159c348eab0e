/*
 * Appends an entry and returns a pointer that stays good while the list grows, since the entries
 * are allocated one by one.
 */
#include "TRGPreviewReports.h"

TRGPreviewReport *TRGPreviewReports::Add(int reportNumber, const QString &title)
{
    auto entry = std::make_unique<TRGPreviewReport>();
    entry->ReportNumber = reportNumber;
    entry->Title = title;
    m_items.push_back(std::move(entry));
    return m_items.back().get();
}
