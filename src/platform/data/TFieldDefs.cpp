/*
 * Keeps definitions in the order added and finds them by a linear search on the name, which Add
 * uses to refuse duplicates.
 */
#include "TFieldDefs.h"

#include "DataMessages.h"
#include "DatabaseError.h"

TFieldDef &TFieldDefs::Add(const QString &name, TFieldType dataType, int size, bool required)
{
    if (IndexOf(name) >= 0)
        DatabaseError(DataMessages::DuplicateFieldName.arg(name));
    // Count is read before the append, so the first definition gets 1. Growing the vector may move
    // its elements, which ends references returned earlier.
    m_defs.emplace_back(name, dataType, size, required, Count() + 1);
    return m_defs.back();
}

int TFieldDefs::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_defs[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const TFieldDef *TFieldDefs::Find(const QString &name) const
{
    const int i = IndexOf(name);
    return i >= 0 ? &m_defs[i] : nullptr;
}
