#pragma once
// The journal of an update: lines stamped with the date and time, between an
// opening and a closing block, mirrored into a text view up to a limit (the
// whole journal is kept; only the view is limited).
#include "platform/rtl/DateTime.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>

#include <functional>


class TJournalList
{
public:
    // Vue: the view to mirror into, may be null; not owned.
    explicit TJournalList(QPlainTextEdit *Vue);
    ~TJournalList();
    TJournalList(const TJournalList &) = delete;
    TJournalList &operator=(const TJournalList &) = delete;

    // Appends a line (stamped outside the opening and closing blocks while
    // Horodater) and mirrors it while the journal holds no more than
    // LimiteAffichage lines. Answers the line's index.
    int Add(const QString &Texte);
    // Empties the journal and the view.
    void Clear();
    // Clear, then the three opening lines.
    void Debuter(const QString &Titre);
    // The four closing lines.
    void Terminer(const QString &Texte);

    int Count() const { return int(m_lignes.size()); }
    const QString &Strings(int index) const { return m_lignes.at(index); }
    const QStringList &Lignes() const { return m_lignes; }
    // Writes every line, those not mirrored too, as CP1252 text lines. False
    // when the file cannot be written.
    bool SaveToFile(const QString &FileName) const;

    QPlainTextEdit *Affichage() const { return m_vue; }
    bool Horodater = true;
    bool ToutAfficher = false;
    int LimiteAffichage = 2000;

    // The clock of the stamps; tests fix it.
    std::function<TDateTime()> Horloge = [] { return Now(); };

    static QString Separateur() { return QString(55, QLatin1Char('=')); }

private:
    QStringList m_lignes;
    QPointer<QPlainTextEdit> m_vue;
    bool m_enTete = false;
    bool m_enPied = false;
};
