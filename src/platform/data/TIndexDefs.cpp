/*
 * Keeps index definitions in the order their names were first added, one for each name.
 */
#include "TIndexDefs.h"

TIndexDef &TIndexDefs::Add(const QString &name, const QString &fields, TIndexOptions options)
{
    const int existing = IndexOf(name);
    if (existing >= 0) {
        // The whole definition is replaced at its old position, so DescFields and CaseInsFields
        // set on it earlier become empty again.
        m_defs[existing] = TIndexDef(name, fields, options);
        return m_defs[existing];
    }
    m_defs.emplace_back(name, fields, options);
    return m_defs.back();
}

int TIndexDefs::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_defs[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const TIndexDef *TIndexDefs::Find(const QString &name) const
{
    const int i = IndexOf(name);
    return i >= 0 ? &m_defs[i] : nullptr;
}
