#include "gMajTarifDm.h"
#include "NomsChamps.h"
#include "CompanyDatasets.h"
#include "EditionTable.h"
#include "ModesApplication.h"
#include "SansEcoute.h"

#include "Drapeau.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/utils/kdMathUtils.h"
#include "platform/data/TCurrencyField.h"
#include "platform/data/TDateField.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/data/TStringField.h"
#include "platform/data/TextCase.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// Rates are taken to a millionth of a percent: every legal rate is exact
// there, so that products and quotients are worked out exactly and a price
// that falls on a half of 1/10000 goes to the even neighbour, as a Currency
// conversion does, rather than wherever the binary form of 19.6 puts it.
constexpr long double EchelleTaux = 1e6L;
constexpr std::int64_t Cent = 100 * 1000000LL; // 100 % in millionths of a percent

bool TauxExact(double Taux, std::int64_t &Resultat)
{
    const long double t = static_cast<long double>(Taux) * EchelleTaux;
    if (!std::isfinite(t) || std::fabs(t) > 1e15L)
        return false;
    Resultat = std::llround(t);
    return true;
}

// n / d to the nearest integer, halves to even; d is not 0.
Currency QuotientPair(__int128 n, __int128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 deuxR = 2 * (r < 0 ? -r : r);
    if (deuxR > d || (deuxR == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        throw EOverflow(QStringLiteral("Floating point overflow"));
    return Currency::fromRaw(static_cast<std::int64_t>(q));
}

// n / d to 4 decimals, halves away from zero (the framework's kdRound mode 0), as a double.
double QuotientQuatreDecimales(std::int64_t n, std::int64_t d)
{
    __int128 num = static_cast<__int128>(n) * 10000;
    __int128 den = d;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * (r < 0 ? -r : r) >= den)
        q += num < 0 ? -1 : 1;
    return static_cast<double>(static_cast<long double>(q) / 10000.0L);
}

// A table without any row (its rows counted, not its window: a clone
// cursor may have added some it has not shown), where setting a range on text keys and
// cancelling it changes nothing anyone sees: browsing, active, no range
// nor filter of its own that the cancel would drop or that would be asked,
// no data control told (none, or disabled), no one hearing its scroll
// events, no key field with a change handler.
bool SansLigneNiTemoin(TMemDataSet *Table, IKDDataSetBroadcaster *Diffuseur)
{
    if (!Table->Active() || Table->State() != dsBrowse || Table->RangeActive() || Table->Filtered()
        || Table->RecordCount() != 0 || (!Table->dataSources().empty() && !Table->ControlsDisabled())
        || !SansEcoute(Table, Diffuseur, {kdBeforeScroll, kdAfterScroll}))
        return false;
    const std::vector<TField *> cles = Table->IndexFields();
    if (cles.empty())
        return false;
    for (std::size_t i = 0; i < cles.size(); ++i)
        if (!cles[i] || cles[i]->OnChange || (i < 2 && !cles[i]->IsPlainText()))
            return false;
    return true;
}

// Whether editing a table's row and assigning some of its fields runs no
// one's code (no edit or calculated-field handler, no framework data source,
// no data control told, no validation or change handler on the fields): a
// value read just before is still the row's after. Asked for every row:
// a post between two rows may attach any of them.
class EditionMuette
{
public:
    EditionMuette(TDataSet *Table, IKDDataSetBroadcaster *Diffuseur) : m_table(Table), m_diffuseur(Diffuseur) {}
    bool operator()(std::initializer_list<const TField *> Champs) const
    {
        if ((!m_table->dataSources().empty() && !m_table->ControlsDisabled()) || m_table->BeforeEdit
            || m_table->AfterEdit || m_table->OnCalcFields
            || (m_diffuseur && !m_diffuseur->DataObject().DataSources().empty()))
            return false;
        for (const TField *champ : Champs)
            if (champ->OnChange || champ->OnValidate)
                return false;
        return true;
    }

private:
    TDataSet *m_table;
    IKDDataSetBroadcaster *m_diffuseur;
};

} // namespace

// The fields of a price row, looked up once per table. The price fields are
// required; the others are there in the proposal tables only.
struct TDmMiseAJourTarif::ChampsPrix
{
    explicit ChampsPrix(TDataSet *t)
        : Table(t), ArticCode(t->FindField(QStringLiteral("ArticCode"))), Unite(t->FieldByName(QStringLiteral("Unite"))),
          Catar(t->FieldByName(QStringLiteral("Catar"))), QtBasse(t->FieldByName(QStringLiteral("QtBasse"))),
          PxRevient(t->FieldByName(QStringLiteral("PxRevient"))), CoefPr(t->FieldByName(QStringLiteral("CoefPr"))),
          TxRem(t->FieldByName(QStringLiteral("TxRem"))), PxBaseHt(t->FieldByName(QStringLiteral("PxBaseHt"))),
          PxBaseTtc(t->FieldByName(QStringLiteral("PxBaseTtc"))), MtRem(t->FieldByName(QStringLiteral("MtRem"))),
          PxVtHt(t->FieldByName(QStringLiteral("PxVtHt"))), PxVtTtc(t->FieldByName(QStringLiteral("PxVtTtc"))),
          AncienTVACode(t->FindField(QStringLiteral("AncienTVACode"))),
          NouveauTVACode(t->FindField(ChampNouveauTVACode)),
          NouveauTVATaux(t->FindField(QStringLiteral("NouveauTVATaux"))),
          Diffuseur(dynamic_cast<IKDDataSetBroadcaster *>(t)), QtBasseNombre(QtBasse->IsPlainNumber())
    {
    }

    // QtBasse is -1. A plain number field reads 0 when null, so that its
    // number alone tells: one read, where IsNull and AsInteger are two.
    bool QuantiteDeBase() const
    {
        if (QtBasseNombre)
            return static_cast<int>(std::nearbyint(QtBasse->AsFloat())) == -1;
        return !QtBasse->IsNull() && QtBasse->AsInteger() == -1;
    }

    TDataSet *Table;
    TField *ArticCode;
    TField *Unite;
    TField *Catar;
    TField *QtBasse;
    TField *PxRevient;
    TField *CoefPr;
    TField *TxRem;
    TField *PxBaseHt;
    TField *PxBaseTtc;
    TField *MtRem;
    TField *PxVtHt;
    TField *PxVtTtc;
    TField *AncienTVACode;
    TField *NouveauTVACode;
    TField *NouveauTVATaux;
    IKDDataSetBroadcaster *Diffuseur; // the table's framework side, null when it has none
    bool QtBasseNombre;               // QtBasse is of the plain number classes
};

// A sales correspondence row as the computation reads it.
struct TDmMiseAJourTarif::Correspondance
{
    bool tous = false; // some row for this old rate and code applies to all articles
    QString nouveauCode;
    Variant nouveauTaux;
};

TDmMiseAJourTarif::TDmMiseAJourTarif(TComponent *Owner) : TKDDataModule(Owner)
{
    SetName(QStringLiteral("DmMiseAJourTarif"));
    m_kdtTarif = CompanyDatasets::makeTable(QStringLiteral("kdtTarif"), QStringLiteral("TARIF"), Name());
    m_kdtParac = CompanyDatasets::makeTable(QStringLiteral("kdtParac"), QStringLiteral("PARAC"), Name());
    m_kdtCatar = CompanyDatasets::makeTable(QStringLiteral("kdtCatar"), QStringLiteral("CATAR"), Name());
    m_kdtSocie = CompanyDatasets::makeTable(QStringLiteral("kdtSocie"), QStringLiteral("SOCIE"), Name());
    m_kdtAdres = CompanyDatasets::makeTable(QStringLiteral("kdtAdres"), QStringLiteral("ADRES"), Name());
    m_kdtDevise = CompanyDatasets::makeTable(QStringLiteral("kdtDevise"), QStringLiteral("DEVISE"), Name());
    m_kdtArtic = CompanyDatasets::makeTable(QStringLiteral("kdtArtic"), QStringLiteral("ARTIC"), Name());
    m_kdtTVA = CompanyDatasets::makeTable(QStringLiteral("kdtTVA"), QStringLiteral("TVA"), Name());
}

TDmMiseAJourTarif::~TDmMiseAJourTarif()
{
    FermerTables();
}

void TDmMiseAJourTarif::SetDatabaseName(const QString &Chemin)
{
    if (MemeTexte(Chemin, m_databaseName))
        return;
    m_databaseName = Chemin;
    FermerTables();
    for (TKDTable *table : {m_kdtTarif.get(), m_kdtParac.get(), m_kdtCatar.get(), m_kdtSocie.get(),
                            m_kdtAdres.get(), m_kdtDevise.get(), m_kdtArtic.get(), m_kdtTVA.get()})
        table->SetDatabaseName(Chemin);
}

void TDmMiseAJourTarif::SetSessionName(const QString &Nom)
{
    if (!MemeTexte(Nom, m_sessionName))
        m_sessionName = Nom;
}

void TDmMiseAJourTarif::FermerTables()
{
    for (TKDTable *table : {m_kdtTarif.get(), m_kdtParac.get(), m_kdtCatar.get(), m_kdtSocie.get(),
                            m_kdtAdres.get(), m_kdtDevise.get(), m_kdtArtic.get(), m_kdtTVA.get()})
        table->Close();
    m_categoriesHT.clear();
    m_categoriesRecentes = {};
    m_tauxTva.clear();
    m_articleLu.clear();
    m_libelleLu.clear();
    m_champLibelle = nullptr;
}

void TDmMiseAJourTarif::OuvrirTable(TKDTable &Table)
{
    if (!Table.Active())
        Table.Open();
}

// --- settings -----------------------------------------------------------------------

void TDmMiseAJourTarif::LireParametres()
{
    if (m_databaseName.isEmpty())
        throw EKDWarning(QStringLiteral("TDmMiseAJourTarif.DatabaseName is not defined"));
    m_situationTarif.clear();
    m_monnaiePreferee.clear();
    m_paysSociete.clear();
    m_arrondiPrix = Currency();
    try {
        TKDTable &parac = *m_kdtParac;
        OuvrirTable(parac);
        if (parac.FindKey({QStringLiteral("STVA_TARIF")}))
            m_situationTarif = parac.FieldByName(QStringLiteral("Va1"))->AsString();
        if (parac.FindKey({QStringLiteral("MONNAIE_PREF")}))
            m_monnaiePreferee = parac.FieldByName(QStringLiteral("Va1"))->AsString();
        parac.Close();

        TKDTable &socie = *m_kdtSocie;
        OuvrirTable(socie);
        if (socie.FindKey({m_codeSociete})) {
            TKDTable &adres = *m_kdtAdres;
            OuvrirTable(adres);
            if (adres.FindKey({socie.FieldByName(QStringLiteral("Adr"))->AsString()}))
                m_paysSociete = adres.FieldByName(QStringLiteral("Pays"))->AsString();
        }
        if (!m_monnaiePreferee.isEmpty()) {
            TKDTable &devise = *m_kdtDevise;
            OuvrirTable(devise);
            if (devise.FindKey({m_monnaiePreferee})) {
                const std::optional<Currency> arrondi = Montant(devise.FieldByName(QStringLiteral("ArdPu")));
                m_arrondiPrix = arrondi.value_or(Currency());
            }
        }
    } catch (...) {
        m_kdtParac->Close();
        m_kdtSocie->Close();
        m_kdtAdres->Close();
        m_kdtDevise->Close();
        throw;
    }
    m_kdtSocie->Close();
    m_kdtAdres->Close();
    m_kdtDevise->Close();
}

// --- arithmetic ---------------------------------------------------------------------

std::optional<Currency> TDmMiseAJourTarif::CalculerTTC(double Taux, std::optional<Currency> HT)
{
    if (!HT)
        return std::nullopt;
    std::int64_t taux = 0;
    if (!TauxExact(Taux, taux))
        return Currency::fromExtended(HT->toExtended() * (1.0L + static_cast<long double>(Taux) / 100.0L));
    return QuotientPair(static_cast<__int128>(HT->raw()) * (Cent + taux), Cent);
}

std::optional<Currency> TDmMiseAJourTarif::CalculerHT(double Taux, std::optional<Currency> TTC)
{
    if (!TTC)
        return std::nullopt;
    std::int64_t taux = 0;
    if (!TauxExact(Taux, taux))
        return Currency::fromExtended(TTC->toExtended() * 100.0L / (static_cast<long double>(Taux) + 100.0L));
    if (Cent + taux == 0)
        throw EZeroDivide(QStringLiteral("Floating point division by zero"));
    return QuotientPair(static_cast<__int128>(TTC->raw()) * Cent, Cent + taux);
}

std::optional<Currency> TDmMiseAJourTarif::Arrondir(std::optional<Currency> Prix, Currency Unite)
{
    if (!Prix || Unite.raw() == 0)
        return Prix;
    const Currency multiple = QuotientPair(Prix->raw(), Unite.raw());
    return QuotientPair(static_cast<__int128>(multiple.raw()) * Unite.raw(), 1);
}

bool TDmMiseAJourTarif::EstNul(long double X)
{
    return kdRound(0, 8, X) == 0;
}

std::optional<Currency> TDmMiseAJourTarif::Montant(const TField *Champ)
{
    if (Champ->IsPlainNumber()) {
        double nombre = 0;
        if (!Champ->NumberIfNotNull(nombre))
            return std::nullopt;
        return Currency::fromDouble(nombre);
    }
    if (Champ->IsNull())
        return std::nullopt;
    return Currency::fromDouble(Champ->AsFloat());
}

void TDmMiseAJourTarif::EcrireMontant(TField *Champ, std::optional<Currency> Valeur)
{
    if (Valeur)
        Champ->SetAsFloat(Valeur->toDouble());
    else
        Champ->Clear();
}

bool TDmMiseAJourTarif::LigneBase(const ChampsPrix &Ligne)
{
    // The quantity first: a number read in place, where the category is a text made for the test.
    return Ligne.QuantiteDeBase() && Ligne.Catar->AsString().isEmpty();
}

bool TDmMiseAJourTarif::LigneBase(const ChampsPrix &Ligne, const QString &Categorie)
{
    return Categorie.isEmpty() && Ligne.QuantiteDeBase();
}

bool TDmMiseAJourTarif::CategorieHT(const QString &Catar)
{
    if (Catar.isEmpty())
        return false;
    // An article's rows come back to the same few categories: those are
    // compared before the look-up hashes the text.
    for (int i = 0; i < m_categoriesRecentes.nombre; ++i)
        if (m_categoriesRecentes.cles[i] == Catar)
            return m_categoriesRecentes.ht[i];
    const auto connu = m_categoriesHT.constFind(Catar);
    if (connu != m_categoriesHT.constEnd()) {
        m_categoriesRecentes.retenir(Catar, connu.value());
        return connu.value();
    }
    TKDTable &catar = *m_kdtCatar;
    OuvrirTable(catar);
    const bool ht = catar.FindKey({Catar}) && catar.FieldByName(QStringLiteral("HtTtc"))->AsString() == QLatin1String("H");
    m_categoriesHT.insert(Catar, ht);
    m_categoriesRecentes.retenir(Catar, ht);
    return ht;
}

void TDmMiseAJourTarif::CalculerRemise(const ChampsPrix &Ligne, TField *ChampBase, TField *ChampVente)
{
    CalculerRemise(Ligne, Montant(ChampBase), ChampVente);
}

void TDmMiseAJourTarif::CalculerRemise(const ChampsPrix &Ligne, std::optional<Currency> base, TField *ChampVente)
{
    const std::optional<Currency> vente = Montant(ChampVente);
    std::optional<Currency> remise;
    if (base && vente)
        remise = *base - *vente;
    EcrireMontant(Ligne.MtRem, remise);
    if (!base || EstNul(base->toExtended()))
        return;
    if (remise)
        Ligne.TxRem->SetAsFloat(static_cast<double>(static_cast<long double>(remise->raw()) * 100.0L / base->raw()));
    else
        Ligne.TxRem->Clear();
}

// --- the three modes ----------------------------------------------------------------

void TDmMiseAJourTarif::CalculerPrix(TDataSet *Ligne, quint8 Mode, double Taux)
{
    Calculer(ChampsPrix(Ligne), Mode, Taux);
}

void TDmMiseAJourTarif::Calculer(const ChampsPrix &Ligne, quint8 Mode, double Taux)
{
    m_ligneBaseRecalculee = false;
    switch (Mode) {
    case MaintienTTC:
        CalculerMaintienTTC(Ligne, Taux);
        break;
    case MaintienHT:
        CalculerMaintienHT(Ligne, Taux);
        break;
    case ParCategorie:
        CalculerParCategorie(Ligne, Taux);
        break;
    default:
        break;
    }
}

void TDmMiseAJourTarif::CalculerMaintienHT(const ChampsPrix &Ligne, double Taux)
{
    // The category read once for the tests below: every way reads it.
    const QString categorie = Ligne.Catar->AsString();
    if (LigneBase(Ligne, categorie)) {
        // The base price is not rounded to the price unit.
        const std::optional<Currency> ttc = CalculerTTC(Taux, Montant(Ligne.PxBaseHt));
        EcrireMontant(Ligne.PxBaseTtc, ttc);
        EcrireMontant(Ligne.PxVtTtc, ttc);
        m_ligneBaseRecalculee = true;
    } else if (!categorie.isEmpty()) {
        EcrireMontant(Ligne.PxVtTtc, ArrondirPrix(CalculerTTC(Taux, Montant(Ligne.PxVtHt))));
        // Read again: the price's change handler comes in between.
        if (!CategorieHT(Ligne.Catar->AsString()))
            CalculerRemise(Ligne, Ligne.PxBaseTtc, Ligne.PxVtTtc);
    }
}

void TDmMiseAJourTarif::CalculerMaintienTTC(const ChampsPrix &Ligne, double Taux)
{
    // The category read once for the tests below: every way reads it.
    const QString categorie = Ligne.Catar->AsString();
    if (LigneBase(Ligne, categorie)) {
        const std::optional<Currency> ht = CalculerHT(Taux, Montant(Ligne.PxBaseTtc));
        EcrireMontant(Ligne.PxBaseHt, ht);
        const std::optional<Currency> revient = Montant(Ligne.PxRevient);
        if (!revient || EstNul(revient->toExtended()))
            Ligne.CoefPr->SetAsFloat(1);
        else if (ht)
            Ligne.CoefPr->SetAsFloat(QuotientQuatreDecimales(ht->raw(), revient->raw()));
        else
            Ligne.CoefPr->Clear();
        EcrireMontant(Ligne.PxVtHt, ht);
        m_ligneBaseRecalculee = true;
    } else if (!categorie.isEmpty()) {
        EcrireMontant(Ligne.PxVtHt, ArrondirPrix(CalculerHT(Taux, Montant(Ligne.PxVtTtc))));
        // Read again: the price's change handler comes in between.
        if (CategorieHT(Ligne.Catar->AsString()))
            CalculerRemise(Ligne, Ligne.PxBaseHt, Ligne.PxVtHt);
    }
}

void TDmMiseAJourTarif::CalculerParCategorie(const ChampsPrix &Ligne, double Taux)
{
    // The category read once for the tests below: every way reads it.
    const QString categorie = Ligne.Catar->AsString();
    if (LigneBase(Ligne, categorie)) {
        CalculerMaintienHT(Ligne, Taux);
    } else if (!categorie.isEmpty()) {
        if (CategorieHT(categorie))
            EcrireMontant(Ligne.PxVtTtc, ArrondirPrix(CalculerTTC(Taux, Montant(Ligne.PxVtHt))));
        else
            EcrireMontant(Ligne.PxVtHt, ArrondirPrix(CalculerHT(Taux, Montant(Ligne.PxVtTtc))));
    }
}

void TDmMiseAJourTarif::RecalculerApresSaisie(TDataSet *Ligne, quint8 Saisi, double Taux)
{
    m_ligneBaseRecalculee = false;
    const ChampsPrix ligne(Ligne);
    const bool base = LigneBase(ligne);
    const QString categorie = ligne.Catar->AsString();
    if (Saisi == SaisieHT) {
        if (base)
            ligne.PxBaseHt->SetAsVariant(ligne.PxVtHt->AsVariant());
        CalculerMaintienHT(ligne, Taux);
        if (!categorie.isEmpty() && CategorieHT(categorie))
            CalculerRemise(ligne, ligne.PxBaseHt, ligne.PxVtHt);
    } else if (Saisi == SaisieTTC) {
        if (base)
            ligne.PxBaseTtc->SetAsVariant(ligne.PxVtTtc->AsVariant());
        CalculerMaintienTTC(ligne, Taux);
        if (!categorie.isEmpty() && !CategorieHT(categorie))
            CalculerRemise(ligne, ligne.PxBaseTtc, ligne.PxVtTtc);
    }
}

// --- carrying a base price ----------------------------------------------------------

void TDmMiseAJourTarif::ApresValidationLigne(TMemDataSet *Propositions, TMemDataSet *Indirectes)
{
    if (m_enPropagation || !m_ligneBaseRecalculee || !Propositions)
        return;
    // The flag belongs to a base row recomputed and then posted; one left
    // over from an edit that was cancelled must not carry another row's prices.
    std::optional<ChampsPrix> champs;
    const ChampsPrix &ligne = ChampsDe(Propositions, champs);
    if (!LigneBase(ligne)) {
        m_ligneBaseRecalculee = false;
        return;
    }
    Drapeau propagation(m_enPropagation);
    const TBookmark signet = Propositions->GetBookmark();
    // The base row's values that the other rows take, and only those: a
    // copy of the whole row would decode every one of its fields.
    const TField *articCode = ligne.ArticCode ? ligne.ArticCode : Propositions->FieldByName(QStringLiteral("ArticCode"));
    const QString article = articCode->AsString();
    const QString unite = ligne.Unite->AsString();
    // Numbers as read in place when every field they go to takes them so.
    const ChampsPrix *indirectes =
        m_champsIndirectes && m_champsIndirectes->Table == Indirectes ? m_champsIndirectes : nullptr;
    const auto parNombre = [Indirectes, indirectes](const TField *source, TField *ChampsPrix::*champ,
                                                    const QString &nom) {
        if (!source->IsPlainNumber())
            return false;
        if (!Indirectes)
            return true;
        const TField *cible = indirectes ? indirectes->*champ : Indirectes->FindField(nom);
        return cible && cible->IsPlainNumber();
    };
    const PrixBase base{
        ValeurBase(ligne.PxBaseHt, parNombre(ligne.PxBaseHt, &ChampsPrix::PxBaseHt, QStringLiteral("PxBaseHt"))),
        ValeurBase(ligne.PxBaseTtc, parNombre(ligne.PxBaseTtc, &ChampsPrix::PxBaseTtc, QStringLiteral("PxBaseTtc"))),
        ValeurBase(ligne.CoefPr, parNombre(ligne.CoefPr, &ChampsPrix::CoefPr, QStringLiteral("CoefPr")))};
    try {
        PropagerPrixBase(Propositions, article, unite, base);
        if (Indirectes)
            PropagerPrixBase(Indirectes, article, unite, base);
    } catch (...) {
        Propositions->GotoBookmark(signet);
        m_ligneBaseRecalculee = false;
        throw;
    }
    Propositions->GotoBookmark(signet);
    m_ligneBaseRecalculee = false;
}

void TDmMiseAJourTarif::PropagerPrixBase(TMemDataSet *Table, const QString &Article, const QString &Unite,
                                         const PrixBase &Base)
{
    std::optional<ChampsPrix> champs;
    const ChampsPrix &ligne = ChampsDe(Table, champs);
    // Nothing to carry, nothing to tell (often the indirect rows).
    if (SansLigneNiTemoin(Table, ligne.Diffuseur))
        return;
    const EditionMuette editionMuette(Table, ligne.Diffuseur);
    // Applying the range puts the table on its first row.
    Table->SetRange({Article, Unite}, {Article, Unite});
    try {
        for (; !Table->Eof(); Table->Next()) {
            // The category first: a category row needs no quantity read.
            const QString categorie = ligne.Catar->AsString();
            if (LigneBase(ligne, categorie))
                continue;
            // Read again after the edit's writes unless they run no one's code.
            const bool muet = editionMuette({ligne.PxBaseHt, ligne.PxBaseTtc, ligne.CoefPr});
            Table->Edit();
            Base.PxBaseHt.Ecrire(ligne.PxBaseHt);
            Base.PxBaseTtc.Ecrire(ligne.PxBaseTtc);
            Base.CoefPr.Ecrire(ligne.CoefPr);
            const bool ht = CategorieHT(muet ? categorie : ligne.Catar->AsString());
            // The base price just written, as the discount reads it, unless code ran since.
            const ValeurBase &base = ht ? Base.PxBaseHt : Base.PxBaseTtc;
            TField *vente = ht ? ligne.PxVtHt : ligne.PxVtTtc;
            if (muet && base.Nombre)
                CalculerRemise(ligne, base.EnMontant(), vente);
            else
                CalculerRemise(ligne, ht ? ligne.PxBaseHt : ligne.PxBaseTtc, vente);
            Table->Post();
        }
    } catch (...) {
        if (IsEditState(Table->State()))
            Table->Cancel();
        Table->CancelRange();
        throw;
    }
    Table->CancelRange();
}

TDmMiseAJourTarif::ValeurBase::ValeurBase(const TField *Champ, bool ParNombre) : Nombre(ParNombre)
{
    if (!Nombre)
        Valeur = Champ->AsVariant();
    else
        Nul = !Champ->NumberIfNotNull(Montant);
}

std::optional<Currency> TDmMiseAJourTarif::ValeurBase::EnMontant() const
{
    if (!m_montantFait) {
        m_montant = Nul ? std::nullopt : std::optional<Currency>(Currency::fromDouble(Montant));
        m_montantFait = true;
    }
    return m_montant;
}

void TDmMiseAJourTarif::ValeurBase::Ecrire(TField *Champ) const
{
    if (!Nombre)
        Champ->SetAsVariant(Valeur);
    else if (Nul)
        Champ->Clear();
    else
        Champ->SetAsFloat(Montant);
}

const TDmMiseAJourTarif::ChampsPrix &TDmMiseAJourTarif::ChampsDe(TDataSet *Table, std::optional<ChampsPrix> &Local) const
{
    for (const ChampsPrix *champs : {m_champsPropositions, m_champsIndirectes})
        if (champs && champs->Table == Table)
            return *champs;
    return Local.emplace(Table);
}

// --- building the proposals ---------------------------------------------------------

double TDmMiseAJourTarif::TauxTva(const QString &Code)
{
    const auto connu = m_tauxTva.constFind(Code);
    if (connu != m_tauxTva.constEnd())
        return connu.value();
    double taux = -1;
    TKDTable &tva = *m_kdtTVA;
    OuvrirTable(tva);
    if (!Code.isEmpty() && tva.FindKey({m_codeSociete, m_exercice, Code}))
        taux = tva.FieldByName(QStringLiteral("Tx"))->AsFloat();
    m_tauxTva.insert(Code, taux);
    return taux;
}

QString TDmMiseAJourTarif::LibelleArticle(const QString &Code)
{
    if (Code == m_articleLu)
        return m_libelleLu;
    TKDTable &artic = *m_kdtArtic;
    OuvrirTable(artic);
    m_articleLu = Code;
    if (!artic.FindKey({Code})) {
        m_libelleLu.clear();
        return m_libelleLu;
    }
    if (!m_champLibelle)
        m_champLibelle = artic.FieldByName(QStringLiteral("LibCourt"));
    m_libelleLu = m_champLibelle->AsString();
    return m_libelleLu;
}

void TDmMiseAJourTarif::AjouterArticleSansCode(const QString &Article)
{
    const QString cle = UpperCaseKey(Article);
    if (m_articlesSansCodeCles.contains(cle))
        return;
    m_articlesSansCodeCles.insert(cle);
    m_articlesSansCode.Add(Article);
}

TDmMiseAJourTarif::CopieTarif::CopieTarif(TDataSet *Tarif, TDataSet *Table)
    : ArticCode(Table->FieldByName(QStringLiteral("ArticCode"))), ArticLib(Table->FieldByName(QStringLiteral("ArticLib")))
{
    const auto copier = [this](TField *source, TField *cible) {
        const Par mode = source->IsPlainNumber() && cible->IsPlainNumber()   ? Par::Nombre
                         : source->IsPlainText() && cible->IsPlainText()   ? Par::Texte
                         : source->IsPlainMoment() && cible->IsPlainMoment() ? Par::Moment
                                                                     : Par::Valeur;
        const bool memeSource = !Champs.empty() && Champs.back().Source == source && Champs.back().Mode == mode;
        Champs.push_back({source, cible, mode, memeSource});
    };
    static const char *const Copies[] = {"Unite", "DtDeb", "Catar", "Clien", "QtBasse", "Devise", "PxRevient",
                                         "CoefPr", "TxRem", "PxBaseHt", "PxBaseTtc", "MtRem", "PxVtHt", "PxVtTtc"};
    for (const char *nom : Copies)
        copier(Tarif->FieldByName(QLatin1String(nom)), Table->FieldByName(QLatin1String(nom)));
    // The old and new codes start as the row's code; the old prices keep the four current ones.
    const QString tva = QStringLiteral("TVA");
    copier(Tarif->FieldByName(tva), Table->FieldByName(QStringLiteral("AncienTVACode")));
    copier(Tarif->FieldByName(tva), Table->FieldByName(ChampNouveauTVACode));
    for (const char *nom : {"PxBaseHt", "PxBaseTtc", "PxVtHt", "PxVtTtc"})
        copier(Tarif->FieldByName(QLatin1String(nom)), Table->FieldByName(QStringLiteral("Ancien") + QLatin1String(nom)));
}

void TDmMiseAJourTarif::AjouterLigneTarif(TMemDataSet *Table, const CopieTarif &Copie, const QString &Article)
{
    Table->Append();
    Copie.ArticCode->SetAsString(Article);
    const QString libelle = LibelleArticle(Article);
    if (!libelle.isEmpty())
        Copie.ArticLib->SetAsString(libelle);
    Variant valeur;
    QString texte;
    for (const CopieTarif::Champ &champ : Copie.Champs) {
        switch (champ.Mode) {
        case CopieTarif::Par::Valeur:
            if (!champ.MemeSource)
                valeur = champ.Source->AsVariant();
            champ.Cible->SetAsVariant(valeur);
            break;
        case CopieTarif::Par::Texte:
            if (!champ.MemeSource)
                texte = champ.Source->AsString();
            champ.Cible->SetAsString(texte);
            break;
        case CopieTarif::Par::Nombre: {
            double nombre = 0;
            if (champ.Source->NumberIfNotNull(nombre))
                champ.Cible->SetAsFloat(nombre);
            else
                champ.Cible->Clear();
            break;
        }
        case CopieTarif::Par::Moment:
            if (champ.Source->IsNull())
                champ.Cible->Clear();
            else
                champ.Cible->SetAsDateTime(champ.Source->AsDateTime());
            break;
        }
    }
}

void TDmMiseAJourTarif::AppliquerCorrespondanceArticle(const ChampsPrix &Ligne, const TCorrespTVAList &Liste,
                                                       quint8 Mode)
{
    TCorrespTVA *correspondance = nullptr;
    if (Liste.Count() == 1)
        correspondance = Liste.Items(0);
    else if (Liste.Count() > 1 && !m_situationTarif.isEmpty())
        correspondance = Liste.Chercher(Ligne.AncienTVACode->AsString(), m_situationTarif, m_paysSociete,
                                        TCorrespTVAList::ParAncienCode);
    if (correspondance) {
        Ligne.NouveauTVACode->SetAsString(correspondance->NouvelleTva.Code);
        if (Ligne.NouveauTVATaux)
            Ligne.NouveauTVATaux->SetAsFloat(correspondance->NouvelleTva.Taux);
        Calculer(Ligne, Mode, correspondance->NouvelleTva.Taux);
    } else {
        Ligne.NouveauTVACode->SetAsString(QString());
        if (Ligne.NouveauTVATaux)
            Ligne.NouveauTVATaux->Clear();
        AjouterArticleSansCode(Ligne.ArticCode->AsString());
    }
}

void TDmMiseAJourTarif::CalculerProposition(const TArticleList &Articles, quint8 Mode, TMemDataSet *Propositions,
                                            TMemDataSet *Correspondances, TMemDataSet *Indirectes)
{
    if (!Propositions)
        return;
    m_articlesSansCode.Clear();
    m_articlesSansCodeCles.clear();
    m_ligneBaseRecalculee = false;
    m_tauxTva.clear();

    // The article list and the correspondences, each read once: the first
    // article of a code, and per (old rate, old code) whether any row exists
    // and the first row applied to all articles.
    QHash<QString, const TArticle *> articles;
    for (int i = 0; i < Articles.Count(); ++i) {
        const TArticle *article = Articles.Items(i);
        if (!article)
            continue;
        const QString code = UpperCaseKey(article->Code);
        if (!articles.contains(code))
            articles.insert(code, article);
    }
    QHash<QPair<double, QString>, Correspondance> correspondances;
    if (Correspondances) {
        TMemDataSet curseur;
        curseur.CloneCursor(Correspondances, true);
        TField *ancienTaux = curseur.FieldByName(QStringLiteral("AncienTaux"));
        TField *ancienCode = curseur.FieldByName(QStringLiteral("AncienCode"));
        TField *mode = curseur.FieldByName(QStringLiteral("ModeApplicationArticles"));
        TField *nouveauCode = curseur.FieldByName(QStringLiteral("NouveauCode"));
        TField *nouveauTaux = curseur.FieldByName(QStringLiteral("NouveauTaux"));
        for (curseur.First(); !curseur.Eof(); curseur.Next()) {
            Correspondance &c = correspondances[{ancienTaux->AsFloat(), UpperCaseKey(ancienCode->AsString())}];
            if (!c.tous && MemeTexte(mode->AsString(), ModeTous)) {
                c.tous = true;
                c.nouveauCode = nouveauCode->AsString();
                c.nouveauTaux = nouveauTaux->AsVariant();
            }
        }
    }
    // TARIF, ARTIC and TVA are read afresh at each computation and closed
    // after it (also on failure): a later one sees the rows as they are then.
    const auto fermer = [this] {
        m_kdtTarif->Close();
        m_kdtArtic->Close();
        m_kdtTVA->Close();
        m_tauxTva.clear();
        m_articleLu.clear();
        m_libelleLu.clear();
        m_champLibelle = nullptr;
    };
    try {
        Proposer(correspondances, articles, Mode, Propositions, Indirectes);
    } catch (...) {
        fermer();
        throw;
    }
    fermer();
}

void TDmMiseAJourTarif::Proposer(const QHash<QPair<double, QString>, Correspondance> &correspondances,
                                 const QHash<QString, const TArticle *> &articles, quint8 Mode,
                                 TMemDataSet *Propositions, TMemDataSet *Indirectes)
{
    TKDTable &tarif = *m_kdtTarif;
    OuvrirTable(tarif);
    OuvrirTable(*m_kdtArtic);
    OuvrirTable(*m_kdtTVA);
    const auto chercherArticle = [&articles](const QString &code) { return articles.value(UpperCaseKey(code)); };
    const ChampsPrix t(&tarif);
    TField *tArtic = tarif.FieldByName(QStringLiteral("Artic"));
    TField *tTva = tarif.FieldByName(QStringLiteral("TVA"));
    const ChampsPrix p(Propositions);
    const CopieTarif versPropositions(&tarif, Propositions);
    const std::unique_ptr<ChampsPrix> ind = Indirectes ? std::make_unique<ChampsPrix>(Indirectes) : nullptr;
    const std::unique_ptr<CopieTarif> versIndirectes =
        Indirectes ? std::make_unique<CopieTarif>(&tarif, Indirectes) : nullptr;
    // The posts below carry base prices through these tables (ApresValidationLigne).
    const ChampsEnCalcul enCalcul(*this, &p, ind.get());

    TCorrespTVAList liste(false);
    const TArticle *article = nullptr;
    QString articlePrecedent;
    QString codePrecedent;
    bool premier = true;
    // The rate and the correspondence of the code, which change with it only.
    double taux = -1;
    auto correspondance = correspondances.constEnd();
    for (tarif.First(); !tarif.Eof(); tarif.Next()) {
        const QString codeArticle = tArtic->AsString();
        const QString code = tTva->AsString();
        if (premier || codeArticle != articlePrecedent || code != codePrecedent) {
            article = chercherArticle(codeArticle);
            if (article)
                article->FiltrerCorrespondances(code, TCorrespTVAList::ParAncienCode, &liste);
            else
                liste.Clear();
            if (premier || code != codePrecedent) {
                taux = TauxTva(code);
                correspondance = code.isEmpty() || taux == -1 ? correspondances.constEnd()
                                                              : correspondances.constFind({taux, UpperCaseKey(code)});
            }
            articlePrecedent = codeArticle;
            codePrecedent = code;
            premier = false;
        }
        if (taux == -1)
            continue;
        const bool tous = correspondance != correspondances.constEnd() && correspondance->tous;
        if (liste.Count() > 0 || tous) {
            if (OnProgressionChargeTarif) {
                OnProgressionChargeTarif(codeArticle, QString(), QString());
                OnProgressionChargeTarif(codeArticle, code, t.Catar->AsString());
            }
            AjouterLigneTarif(Propositions, versPropositions, codeArticle);
            if (LigneBase(t)) {
                // Its new code is settled in the second pass.
            } else if (liste.Count() == 0) {
                p.NouveauTVACode->SetAsString(correspondance->nouveauCode);
                p.NouveauTVATaux->SetAsVariant(correspondance->nouveauTaux);
                Calculer(p, Mode, correspondance->nouveauTaux.isNull() ? 0 : correspondance->nouveauTaux.toDouble());
            } else {
                AppliquerCorrespondanceArticle(p, liste, Mode);
            }
            Propositions->Post();
        } else if (ind && article && liste.Count() == 0 && !code.isEmpty()
                   && correspondance == correspondances.constEnd()) {
            // Indirect rows keep their prices; they receive the article's new base price by propagation.
            AjouterLigneTarif(Indirectes, *versIndirectes, codeArticle);
            ind->NouveauTVATaux->SetAsFloat(taux);
            Indirectes->Post();
        }
    }

    // Second pass: the base rows get their new code and prices; their post
    // carries the new base price into the article's other rows.
    for (Propositions->First(); !Propositions->Eof(); Propositions->Next()) {
        if (!LigneBase(p))
            continue;
        const QString codeArticle = p.ArticCode->AsString();
        const QString code = p.AncienTVACode->AsString();
        const double taux = TauxTva(code);
        article = chercherArticle(codeArticle);
        if (article)
            article->FiltrerCorrespondances(code, TCorrespTVAList::ParAncienCode, &liste);
        else
            liste.Clear();
        Propositions->Edit();
        if (liste.Count() == 0) {
            const auto correspondance = correspondances.constFind({taux, UpperCaseKey(code)});
            if (correspondance != correspondances.constEnd() && correspondance->tous) {
                p.NouveauTVACode->SetAsString(correspondance->nouveauCode);
                p.NouveauTVATaux->SetAsVariant(correspondance->nouveauTaux);
                Calculer(p, Mode, correspondance->nouveauTaux.isNull() ? 0 : correspondance->nouveauTaux.toDouble());
            } else {
                p.NouveauTVACode->SetAsString(QString());
                p.NouveauTVATaux->Clear();
                AjouterArticleSansCode(codeArticle);
            }
        } else {
            AppliquerCorrespondanceArticle(p, liste, Mode);
        }
        Propositions->Post();
    }
}
