#pragma once
// The report entries of a preview: a report number and the title its node
// shows in the explorer. The program itself adds none; whoever hosts the
// preview may, so that a report's node is there before its pages are.
#include <QString>

#include <memory>
#include <vector>

struct TRGPreviewReport
{
    int ReportNumber = 0;
    QString Title;
};

// Owns its entries, kept in the order they were added.
class TRGPreviewReports
{
public:
    TRGPreviewReport *Add(int reportNumber, const QString &title);
    int Count() const { return int(m_items.size()); }
    // index from 0; the entry stays the collection's.
    TRGPreviewReport *Items(int index) const { return m_items.at(size_t(index)).get(); }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TRGPreviewReport>> m_items;
};
