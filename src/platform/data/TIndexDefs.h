#pragma once
// The index definitions of a dataset, looked up by name without regard to case.
#include "TIndexDef.h"

#include <vector>

class TIndexDefs
{
public:
    TIndexDef &Add(const QString &name, const QString &fields, TIndexOptions options = {});
    void Clear() { m_defs.clear(); }
    int Count() const { return static_cast<int>(m_defs.size()); }
    const TIndexDef &Items(int index) const { return m_defs.at(index); }
    TIndexDef &Items(int index) { return m_defs.at(index); }
    int IndexOf(const QString &name) const;
    const TIndexDef *Find(const QString &name) const;

private:
    std::vector<TIndexDef> m_defs;
};
