/*
 * Finds styles by identifier without regard to case and adds new ones, with Add relying on IndexOf
 * to refuse a blank or duplicate identifier.
 */
#include "TRGGraphicStyleList.h"

int TRGGraphicStyleList::IndexOf(const QString &id) const
{
    // Trimming serves this test only; the search compares id with its spaces.
    if (id.trimmed().isEmpty())
        throw Exception(QStringLiteral("Identifiant vide"));
    for (int i = 0; i < m_styles.Count(); ++i)
        if (m_styles.Items(i)->Id().compare(id, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TRGGraphicStyleList::Add(TRGGraphicStyle *style)
{
    if (!style)
        throw Exception(QStringLiteral("Mauvais type d'objet."));
    // Both refusals come before the owner is touched, so a refused style stays with its component.
    if (IndexOf(style->Id()) >= 0)
        throw Exception(QStringLiteral("Objet déjà présent."));
    // One owner frees a style: the list takes it from a component owner.
    if (style->Owner())
        style->Owner()->RemoveComponent(style);
    const int before = m_styles.Count();
    m_styles.Add(style);
    return m_styles.Count() == before + 1;
}
