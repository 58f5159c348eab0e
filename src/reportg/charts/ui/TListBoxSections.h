#pragma once
// The columns of the chart series list: widths in pixels and visibility.
// Hit-testing is a pure function of the sections and an x inside the row,
// so it is tested without a window.
#include <vector>

struct TListBoxSection
{
    int Width = 0;
    bool Visible = true;
};

class TListBoxSections
{
public:
    // The list's four columns, in this order.
    enum { Icon = 0, ActiveCheck = 1, SeriesColor = 2, Title = 3 };

    // The four columns at their usual widths: 26, 16, 26 and 216 pixels.
    TListBoxSections();

    int Count() const { return int(m_sections.size()); }
    // Out of range: an invisible section of no width.
    TListBoxSection Section(int index) const;
    void SetWidth(int index, int width);
    void SetVisible(int index, bool visible);
    // Every section again, from the widths given (all visible).
    void Assign(const std::vector<int> &widths);

    // The sum of the widths of the visible sections before index.
    int SectionLeft(int index) const;
    // x strictly between the section's left and its left + width, the
    // section visible.
    bool IsInSection(int index, int x) const;
    // The visible section holding x; -1 for none.
    int SectionAt(int x) const;

private:
    std::vector<TListBoxSection> m_sections;
};
