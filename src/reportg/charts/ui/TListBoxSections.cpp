/*
 * Holds a row of columns as widths and visibility flags, and turns an x into a column index. A
 * hidden section keeps its index and width but takes no room, so those after it move left.
 */
#include "TListBoxSections.h"

#include <cstddef>

TListBoxSections::TListBoxSections()
{
    Assign({26, 16, 26, 216});
}

TListBoxSection TListBoxSections::Section(int index) const
{
    if (index < 0 || index >= Count())
        return {0, false};
    return m_sections[std::size_t(index)];
}

void TListBoxSections::SetWidth(int index, int width)
{
    if (index >= 0 && index < Count())
        m_sections[std::size_t(index)].Width = width;
}

void TListBoxSections::SetVisible(int index, bool visible)
{
    if (index >= 0 && index < Count())
        m_sections[std::size_t(index)].Visible = visible;
}

void TListBoxSections::Assign(const std::vector<int> &widths)
{
    m_sections.clear();
    for (int width : widths)
        m_sections.push_back({width, true});
}

int TListBoxSections::SectionLeft(int index) const
{
    int left = 0;
    // At the usual widths Title starts at 26 + 16 + 26 = 68; with ActiveCheck hidden it starts at
    // 52.
    for (int i = 0; i < index && i < Count(); ++i)
        if (m_sections[std::size_t(i)].Visible)
            left += m_sections[std::size_t(i)].Width;
    return left;
}

bool TListBoxSections::IsInSection(int index, int x) const
{
    const TListBoxSection section = Section(index);
    const int left = SectionLeft(index);
    // Both edges are excluded: ActiveCheck, from 26 to 42, holds 27 to 41, and x = 42 belongs to
    // no section.
    return section.Visible && x > left && x < left + section.Width;
}

int TListBoxSections::SectionAt(int x) const
{
    for (int i = 0; i < Count(); ++i)
        if (IsInSection(i, x))
            return i;
    return -1;
}
