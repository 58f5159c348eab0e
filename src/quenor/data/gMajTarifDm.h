#pragma once
// The price-list module: reads the company's price settings, builds one
// proposal row per TARIF row whose VAT code changes with its new code and
// rate, recomputes its prices in one of three modes, recomputes a row after
// the operator typed a sale price, and carries a recomputed base price into
// the article's other rows of the same unit.
//
// Amounts are Currency values (1/10000, halves to even on every conversion)
// computed in long double; rates are percentages held as doubles. A null
// amount stays null: a price computed from a missing price is missing too,
// never 0, so that the page's checks ask the operator for it.
#include "gArticle.h"
#include "kordan/data/kdDataModule.h"
#include "kordan/data/kdTable.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StringList.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TDataSet;
class TField;
class TMemDataSet;

class TDmMiseAJourTarif : public TKDDataModule
{
    DECLARE_CLASS(TDmMiseAJourTarif, TKDDataModule)

public:
    using TProgressionChargeTarif =
        std::function<void(const QString &Article, const QString &CodeTva, const QString &Categorie)>;

    // Price modes (the wizard's ModeTarif).
    static constexpr quint8 MaintienTTC = 1;   // keep prices including tax
    static constexpr quint8 MaintienHT = 2;    // keep prices excluding tax
    static constexpr quint8 ParCategorie = 3;  // follow each price category
    // What the operator typed (RecalculerApresSaisie).
    static constexpr quint8 SaisieHT = 1;
    static constexpr quint8 SaisieTTC = 2;

    explicit TDmMiseAJourTarif(TComponent *Owner);
    ~TDmMiseAJourTarif() override;

    const QString &DatabaseName() const { return m_databaseName; }
    // Nothing when equal without regard to case; otherwise every table is
    // closed and pointed at the folder.
    void SetDatabaseName(const QString &Chemin);
    // Kept for the wizard's session; the tables work on the folder alone.
    const QString &SessionName() const { return m_sessionName; }
    void SetSessionName(const QString &Nom);

    // Set by the wizard before each computation.
    const QString &CodeSociete() const { return m_codeSociete; }
    void SetCodeSociete(const QString &Code) { m_codeSociete = Code; }
    int Exercice() const { return m_exercice; }
    void SetExercice(int Exercice) { m_exercice = Exercice; }

    // Read by LireParametres.
    const QString &SituationTarif() const { return m_situationTarif; }
    const QString &MonnaiePreferee() const { return m_monnaiePreferee; }
    const QString &PaysSociete() const { return m_paysSociete; }
    // Rounding unit of unit prices; 0: none.
    Currency ArrondiPrix() const { return m_arrondiPrix; }

    // Articles for which no correspondence gives a new code, each once.
    const TStringList &ArticlesSansCode() const { return m_articlesSansCode; }

    TProgressionChargeTarif OnProgressionChargeTarif;

    bool LigneBaseRecalculee() const { return m_ligneBaseRecalculee; }
    bool EnPropagation() const { return m_enPropagation; }

    // PARAC, SOCIE, ADRES and DEVISE give the settings above; missing rows
    // give empty settings and no rounding. Raises EKDWarning without a folder.
    void LireParametres();
    void FermerTables();

    // Appends to Propositions one row per TARIF row whose code changes, and
    // to Indirectes the article's rows whose code has no correspondence at
    // all. Correspondances is the sales correspondence table; its cursor is
    // not moved. Nothing when Propositions is null.
    void CalculerProposition(const TArticleList &Articles, quint8 Mode, TMemDataSet *Propositions,
                             TMemDataSet *Correspondances, TMemDataSet *Indirectes);
    // Recomputes the row being edited or appended; other modes do nothing.
    void CalculerPrix(TDataSet *Ligne, quint8 Mode, double Taux);
    void RecalculerApresSaisie(TDataSet *Ligne, quint8 Saisi, double Taux);
    // After each post of a proposal: carries a base row's recomputed prices
    // into the article's other rows of the same unit, in both tables.
    void ApresValidationLigne(TMemDataSet *Propositions, TMemDataSet *Indirectes);
    // CATAR's HtTtc is "H"; CATAR stays open.
    bool CategorieHT(const QString &Catar);

    // --- arithmetic; a null amount gives a null result
    static std::optional<Currency> CalculerTTC(double Taux, std::optional<Currency> HT);
    static std::optional<Currency> CalculerHT(double Taux, std::optional<Currency> TTC);
    // The nearest whole multiple of Unite (halves to even); Prix itself when Unite is 0.
    static std::optional<Currency> Arrondir(std::optional<Currency> Prix, Currency Unite);
    // Zero once rounded to 8 decimals, halves away from zero.
    static bool EstNul(long double X);

    // The tables, for the wizard's wiring and for tests.
    TKDTable *kdtTarif() const { return m_kdtTarif.get(); }
    TKDTable *kdtCatar() const { return m_kdtCatar.get(); }

private:
    struct ChampsPrix;
    struct Correspondance;

    static std::optional<Currency> Montant(const TField *Champ);
    static void EcrireMontant(TField *Champ, std::optional<Currency> Valeur);
    static bool LigneBase(const ChampsPrix &Ligne);
    // The same with the row's category read already.
    static bool LigneBase(const ChampsPrix &Ligne, const QString &Categorie);

    std::optional<Currency> ArrondirPrix(std::optional<Currency> Prix) const { return Arrondir(Prix, m_arrondiPrix); }
    void Calculer(const ChampsPrix &Ligne, quint8 Mode, double Taux);
    void CalculerMaintienHT(const ChampsPrix &Ligne, double Taux);
    void CalculerMaintienTTC(const ChampsPrix &Ligne, double Taux);
    void CalculerParCategorie(const ChampsPrix &Ligne, double Taux);
    static void CalculerRemise(const ChampsPrix &Ligne, TField *ChampBase, TField *ChampVente);
    // The same with the base price's amount read already.
    static void CalculerRemise(const ChampsPrix &Ligne, std::optional<Currency> Base, TField *ChampVente);
    // One of the base row's values that its article's other rows receive:
    // a plain number field's number as read in place, any other's value.
    struct ValeurBase
    {
        // ParNombre: Champ and every field the value goes to are plain number fields.
        ValeurBase(const TField *Champ, bool ParNombre);
        // What Champ->SetAsVariant(the value) stores.
        void Ecrire(TField *Champ) const;
        // A number's amount as Montant reads it from a field Ecrire gave it
        // to, with nothing run since; worked out on first use.
        std::optional<Currency> EnMontant() const;

        bool Nombre;
        bool Nul = false;
        double Montant = 0;
        Variant Valeur;

    private:
        mutable bool m_montantFait = false;
        mutable std::optional<Currency> m_montant;
    };
    struct PrixBase
    {
        ValeurBase PxBaseHt;
        ValeurBase PxBaseTtc;
        ValeurBase CoefPr;
    };
    void PropagerPrixBase(TMemDataSet *Table, const QString &Article, const QString &Unite, const PrixBase &Base);
    // The fields of Table: those of the running computation's tables, looked
    // up once for it, or else looked up into Local.
    const ChampsPrix &ChampsDe(TDataSet *Table, std::optional<ChampsPrix> &Local) const;
    // Makes the computation's field look-ups known to ChampsDe for a scope.
    class ChampsEnCalcul
    {
    public:
        ChampsEnCalcul(TDmMiseAJourTarif &Module, const ChampsPrix *Propositions, const ChampsPrix *Indirectes)
            : m_module(Module)
        {
            m_module.m_champsPropositions = Propositions;
            m_module.m_champsIndirectes = Indirectes;
        }
        ~ChampsEnCalcul()
        {
            m_module.m_champsPropositions = nullptr;
            m_module.m_champsIndirectes = nullptr;
        }
        ChampsEnCalcul(const ChampsEnCalcul &) = delete;
        ChampsEnCalcul &operator=(const ChampsEnCalcul &) = delete;

    private:
        TDmMiseAJourTarif &m_module;
    };

    // The fields a TARIF row is copied through into a proposal table, looked up once.
    struct CopieTarif
    {
        CopieTarif(TDataSet *Tarif, TDataSet *Table);
        TField *ArticCode;
        TField *ArticLib;
        // How a value goes across, each way storing what SetAsVariant(AsVariant()) would.
        enum class Par : quint8 {
            Valeur, // as a Variant
            // Both plain number fields: the number as read in place, without making its value.
            Nombre,
            // Both plain text fields: the text as read (a text field holds
            // texts or nothing, and an empty text clears it as Null does).
            Texte,
            // Both plain date or date-time fields: the moment as read in place
            // (such a field holds moments or nothing, and is given one as a moment).
            Moment
        };
        struct Champ
        {
            TField *Source; // TARIF's
            TField *Cible;  // the proposal table's
            Par Mode;
            // The same source as the field before, copied the same way: read once.
            bool MemeSource;
        };
        std::vector<Champ> Champs;
    };
    // Appends a row from TARIF's current one, of article Article, left for the caller to post.
    void AjouterLigneTarif(TMemDataSet *Table, const CopieTarif &Copie, const QString &Article);
    // Gives the row the new code and rate of the article's correspondence
    // for its old code (the one of the company's situation and country when
    // there are several), or none and lists the article among ArticlesSansCode.
    void AppliquerCorrespondanceArticle(const ChampsPrix &Ligne, const TCorrespTVAList &Liste, quint8 Mode);
    void AjouterArticleSansCode(const QString &Article);
    // The two passes of CalculerProposition over TARIF and the proposals.
    void Proposer(const QHash<QPair<double, QString>, Correspondance> &Correspondances,
                  const QHash<QString, const TArticle *> &Articles, quint8 Mode, TMemDataSet *Propositions,
                  TMemDataSet *Indirectes);
    // The TVA rate of a code for the company's year, -1 when TVA has none.
    double TauxTva(const QString &Code);
    QString LibelleArticle(const QString &Code);

    void OuvrirTable(TKDTable &Table);

    QString m_databaseName;
    QString m_sessionName;
    QString m_codeSociete;
    int m_exercice = 0;
    QString m_situationTarif;
    QString m_monnaiePreferee;
    QString m_paysSociete;
    Currency m_arrondiPrix;
    TStringList m_articlesSansCode;
    QSet<QString> m_articlesSansCodeCles; // upper-case codes of the list, for its membership test
    bool m_ligneBaseRecalculee = false;
    bool m_enPropagation = false;

    std::unique_ptr<TKDTable> m_kdtTarif;
    std::unique_ptr<TKDTable> m_kdtParac;
    std::unique_ptr<TKDTable> m_kdtCatar;
    std::unique_ptr<TKDTable> m_kdtSocie;
    std::unique_ptr<TKDTable> m_kdtAdres;
    std::unique_ptr<TKDTable> m_kdtDevise;
    std::unique_ptr<TKDTable> m_kdtArtic;
    std::unique_ptr<TKDTable> m_kdtTVA;

    // Look-ups of one computation (CATAR while it is open): each key read once.
    QHash<QString, bool> m_categoriesHT;
    // The last few categories of m_categoriesHT asked for, with their answers.
    struct CategoriesRecentes
    {
        static constexpr int Taille = 4;
        QString cles[Taille];
        bool ht[Taille] = {};
        int nombre = 0;
        int suivante = 0; // the place the next one takes, once all are used
        void retenir(const QString &Cle, bool Ht)
        {
            const int i = nombre < Taille ? nombre++ : suivante;
            suivante = (i + 1) % Taille;
            cles[i] = Cle;
            ht[i] = Ht;
        }
    };
    CategoriesRecentes m_categoriesRecentes;
    QHash<QString, double> m_tauxTva;
    QString m_articleLu;
    QString m_libelleLu;
    TField *m_champLibelle = nullptr; // ARTIC's LibCourt while ARTIC is open
    // While CalculerProposition runs: the fields of its proposal and indirect tables.
    const ChampsPrix *m_champsPropositions = nullptr;
    const ChampsPrix *m_champsIndirectes = nullptr;
};
