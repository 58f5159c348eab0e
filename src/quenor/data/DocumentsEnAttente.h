#pragma once
// The documents not yet validated whose lines carry an old VAT code that
// changes (page 6): DOCEN and its lines DOCLI, and ADRES for the third
// party's address, read into cdsListeDocs.
#include "TablesAssistant.h"
#include "kordan/data/kdDB.h"
#include "kordan/data/kdTable.h"
#include "platform/data/TField.h"

#include <QString>
#include <memory>

class TComponent;

class DocumentsEnAttente
{
public:
    // What the page works with; all outlive it.
    struct Liens
    {
        const TComponent &Module; // names the tables in fault reports
        TablesAssistant &Tables;  // cdsListeDocs; the correspondences are read
        const bool &AchatsGeres;
        // The amounts' text, in the company's currency.
        TField::TFieldGetTextEvent PrixGetText;
    };

    explicit DocumentsEnAttente(Liens Liens);

    // Once the module is named and its in-memory tables exist.
    void Brancher();
    // Closes the tables and points them at a company folder.
    void PointerSurDossier(const QString &Chemin);
    void Charger();
    const QString &Avertissement() const { return m_avertissement; }
    static QString FormaterAdresse(const QString &Titre, const QString &Nom, const QString &Prenom,
                                   const QString &CP, const QString &Commune);

    TKDTable *Docen() const { return m_kdtListeDocDocen.get(); }
    TKDTable *Docli() const { return m_kdtListeDocDocli.get(); }
    TKDDataSource *SourceDocen() const { return m_kddDocen.get(); }
    TKDTable *Adres() const { return m_kdtAdres.get(); }

private:
    Liens m_liens;
    std::unique_ptr<TKDTable> m_kdtListeDocDocen;
    std::unique_ptr<TKDTable> m_kdtListeDocDocli;
    std::unique_ptr<TKDDataSource> m_kddDocen;
    std::unique_ptr<TKDTable> m_kdtAdres;
    QString m_avertissement;
};
