#pragma once
// The update's journal as the result dialog shows it: an opening block
// (title, start date, a rule), entries stamped with the date and time, and a
// closing block (text, rule, end date, "Fin du rapport"). Every line is
// kept; the view receives only the first LimiteAffichage lines, and past
// that TerminerRapport rebuilds it as the head, "...", the last ten lines
// and the total. Saving the journal saves every line.
//
// Add and Clear hide the string list's own: use the journal through this
// class so that the view follows.
#include "IJournalAffichage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <functional>

class TJournalList : public TStringList
{
public:
    // Vue is not owned and may be null; it must outlive the list, or report
    // EnDestruction while it goes.
    explicit TJournalList(IJournalAffichage *Vue);
    // Clears the list (and the view) first.
    ~TJournalList();
    TJournalList(const TJournalList &) = delete;
    TJournalList &operator=(const TJournalList &) = delete;

    // Texte as it is inside the opening and closing blocks or with Horodater
    // off, otherwise "dd/mm/yy - hh:mm:ss : Texte" (separators of the
    // regional settings). Mirrored while the list holds at most
    // LimiteAffichage lines, or always with ToutAfficher. Answers its index.
    int Add(const QString &Texte);
    // Empties the list, and the view unless it is being destroyed.
    void Clear();
    // Clear, then the three opening lines.
    void Debuter(const QString &Titre);
    // The four closing lines.
    void Terminer(const QString &Texte);
    // The report frame's closing: past LimiteAffichage lines the view is
    // rebuilt (lines 0 to LimiteAffichage, "...", the last ten lines, an
    // empty line, the number of entries), then Terminer, whose lines then
    // reach the list only.
    void TerminerRapport(const QString &Texte);

    bool Horodater() const { return m_horodater; }
    void SetHorodater(bool Valeur) { m_horodater = Valeur; }
    bool ToutAfficher() const { return m_toutAfficher; }
    void SetToutAfficher(bool Valeur) { m_toutAfficher = Valeur; }
    // Lines mirrored one by one; 2000 at creation.
    int LimiteAffichage() const { return m_limiteAffichage; }
    void SetLimiteAffichage(int Valeur) { m_limiteAffichage = Valeur; }
    IJournalAffichage *Affichage() const { return m_affichage; }
    void SetAffichage(IJournalAffichage *Vue) { m_affichage = Vue; }

    // Where the time stamps come from; Now() at creation.
    void SetHorloge(std::function<TDateTime()> Horloge) { m_horloge = std::move(Horloge); }

private:
    void Afficher(const QString &Ligne);
    // Sets a mode flag for the duration of one block.
    void Bloc(bool &Mode, const std::function<void()> &Lignes);

    IJournalAffichage *m_affichage = nullptr;
    bool m_horodater = true;
    bool m_toutAfficher = false;
    int m_limiteAffichage = 2000;
    bool m_enTete = false;
    bool m_enPied = false;
    std::function<TDateTime()> m_horloge = Now;
};
