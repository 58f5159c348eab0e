/*
 * Collects report lines in m_lignes and writes them out as a text file. Add is the one way in:
 * Debuter and Terminer send their blocks through it, each raising a flag that holds back the time
 * stamp until its block is complete. SaveToFile reads only m_lignes, so neither the view nor its
 * limit affects the file.
 */
#include "TJournalList.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

#include <QPlainTextEdit>
#include <QSaveFile>

TJournalList::TJournalList(QPlainTextEdit *Vue) : m_vue(Vue)
{
}

TJournalList::~TJournalList()
{
    m_lignes.clear();
}

int TJournalList::Add(const QString &Texte)
{
    QString ligne = Texte;
    if (!m_enTete && !m_enPied && Horodater)
        ligne = Format(QStringLiteral("%s : %s"),
                       {FormatDateTime(QStringLiteral("dd/mm/yy\" - \"hh:nn:ss"), Horloge()), Texte});
    m_lignes << ligne;
    // The line is already counted here: with a limit of 2000, the 2000th line is still shown and
    // the 2001st is not. m_vue becomes null by itself if the view is destroyed first.
    if (m_vue && (ToutAfficher || Count() <= LimiteAffichage))
        m_vue->appendPlainText(ligne);
    return Count() - 1;
}

void TJournalList::Clear()
{
    m_lignes.clear();
    if (m_vue)
        m_vue->clear();
}

void TJournalList::Debuter(const QString &Titre)
{
    m_enTete = true;
    try {
        Clear();
        const TDateTime maintenant = Horloge();
        Add(Titre);
        Add(Format(QStringLiteral("Date : %s"),
                   {FormatDateTime(QStringLiteral("dd/mm/yy \"- Heure début :\" hh:nn:ss"), maintenant)}));
        Add(Separateur());
    } catch (...) {
        // Lowered on failure too, otherwise every later line would go unstamped.
        m_enTete = false;
        throw;
    }
    m_enTete = false;
}

void TJournalList::Terminer(const QString &Texte)
{
    m_enPied = true;
    try {
        const TDateTime maintenant = Horloge();
        Add(Texte);
        Add(Separateur());
        Add(Format(QStringLiteral("Date : %s"),
                   {FormatDateTime(QStringLiteral("dd/mm/yy \"- Heure fin :\" hh:nn:ss"), maintenant)}));
        Add(QStringLiteral("Fin du rapport"));
    } catch (...) {
        m_enPied = false;
        throw;
    }
    m_enPied = false;
}

bool TJournalList::SaveToFile(const QString &FileName) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, which also
    // reports any earlier write error.
    QSaveFile fichier(FileName);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    // A text file of the Windows program: CP1252, lines ended by CR LF.
    for (const QString &ligne : m_lignes)
        fichier.write(CodePage::cp1252().encode(ligne + QStringLiteral("\r\n")));
    return fichier.commit();
}
