/*
 * Keeps every journal line in the string list and copies lines to the view until the limit is
 * reached. Debuter, Add and Terminer build the report in that order; TerminerRapport replaces
 * Terminer when a long view must be shortened.
 */
#include "TJournalList.h"

#include "platform/rtl/SysUtils.h"

namespace {

const QString Regle = QString(55, QLatin1Char('='));
// Lines of the opening block, left out of the number of entries.
constexpr int LignesEnTete = 3;
// Last lines shown again after "..." when the view is rebuilt.
constexpr int LignesFin = 10;

} // namespace

TJournalList::TJournalList(IJournalAffichage *Vue) : m_affichage(Vue) {}

TJournalList::~TJournalList()
{
    Clear();
}

void TJournalList::Afficher(const QString &Ligne)
{
    if (m_affichage)
        m_affichage->AjouterLigne(Ligne);
}

int TJournalList::Add(const QString &Texte)
{
    // A line is stamped only outside the two blocks, whose own lines already carry the date.
    const bool brut = m_enTete || m_enPied || !m_horodater;
    const QString ligne =
        brut ? Texte
             : Format(QStringLiteral("%s : %s"),
                      {FormatDateTime(QStringLiteral("dd/mm/yy\" - \"hh:mm:ss"), m_horloge()), Texte});
    const int index = TStringList::Add(ligne);
    // Count includes the line just added: with a limit of 2000, the 2000th line is shown and the
    // 2001st is not.
    if (m_toutAfficher || Count() <= m_limiteAffichage)
        Afficher(ligne);
    return index;
}

void TJournalList::Clear()
{
    TStringList::Clear();
    if (m_affichage && !m_affichage->EnDestruction())
        m_affichage->Vider();
}

void TJournalList::Bloc(bool &Mode, const std::function<void()> &Lignes)
{
    Mode = true;
    try {
        Lignes();
    } catch (...) {
        // Without this reset, a failure inside a block would leave all later entries unstamped.
        Mode = false;
        throw;
    }
    Mode = false;
}

void TJournalList::Debuter(const QString &Titre)
{
    Bloc(m_enTete, [&] {
        // Emptying first puts the opening lines at 0 to 2, which LignesEnTete counts on.
        Clear();
        Add(Titre);
        Add(Format(QStringLiteral("Date : %s"),
                   {FormatDateTime(QStringLiteral("dd/mm/yy \"- Heure début :\" hh:mm:ss"), m_horloge())}));
        Add(Regle);
    });
}

void TJournalList::Terminer(const QString &Texte)
{
    Bloc(m_enPied, [&] {
        Add(Texte);
        Add(Regle);
        Add(Format(QStringLiteral("Date : %s"),
                   {FormatDateTime(QStringLiteral("dd/mm/yy \"- Heure fin :\" hh:mm:ss"), m_horloge())}));
        Add(QStringLiteral("Fin du rapport"));
    });
}

void TJournalList::TerminerRapport(const QString &Texte)
{
    if (Count() > m_limiteAffichage && m_affichage) {
        m_affichage->Vider();
        // Lines 0 to the limit: one more than were mirrored one by one.
        for (int i = 0; i <= m_limiteAffichage; ++i)
            m_affichage->AjouterLigne(Strings(i));
        m_affichage->AjouterLigne(QStringLiteral("..."));
        for (int i = Count() - LignesFin; i < Count(); ++i)
            m_affichage->AjouterLigne(Strings(i));
        m_affichage->AjouterLigne(QString());
        m_affichage->AjouterLigne(
            Format(QStringLiteral("(Longueur totale du rapport : %d lignes)"), {Count() - LignesEnTete}));
    }
    Terminer(Texte);
}
