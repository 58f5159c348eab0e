#pragma once
// The ordered list of field definitions of a dataset.
#include "TFieldDef.h"

#include <vector>

class TFieldDefs
{
public:
    // Raises "Nom de champ '%s' en double" for a name already defined (case-insensitive).
    TFieldDef &Add(const QString &name, TFieldType dataType, int size = 0, bool required = false);
    void Clear() { m_defs.clear(); }
    int Count() const { return static_cast<int>(m_defs.size()); }
    const TFieldDef &Items(int index) const { return m_defs.at(index); }
    TFieldDef &Items(int index) { return m_defs.at(index); }
    // -1 when absent; case-insensitive.
    int IndexOf(const QString &name) const;
    const TFieldDef *Find(const QString &name) const;

private:
    std::vector<TFieldDef> m_defs;
};
