#pragma once
// The styles the host gave for a run, unique by identifier (without regard
// to case). The list owns them and frees them last first.
#include "TRGGraphicStyle.h"
#include "platform/component/ObjectList.h"

class TRGGraphicStyleList
{
public:
    int Count() const { return m_styles.Count(); }
    // Raise EListError for an index out of range.
    TRGGraphicStyle *Items(int index) const { return m_styles.Items(index); }

    // The first style whose identifier equals id without regard to case, or
    // -1. Raise Exception "Identifiant vide" when id is blank.
    int IndexOf(const QString &id) const;
    // Appends and takes style; true when the count grew by one. Raise
    // Exception "Mauvais type d'objet." for null, "Identifiant vide" for a
    // style without identifier and "Objet déjà présent." for an identifier
    // already listed; a refused style stays the caller's. A style with an
    // owner leaves it: the list alone frees its styles.
    bool Add(TRGGraphicStyle *style);

private:
    TObjectList<TRGGraphicStyle> m_styles;
};
