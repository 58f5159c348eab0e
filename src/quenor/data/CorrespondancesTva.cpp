#include "CorrespondancesTva.h"

#include "ControlesDesactives.h"
#include "Drapeau.h"
#include "EditionTable.h"
#include "IMemoRcd.h"
#include "ModesApplication.h"
#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

const QString MessageCodeInconnu =
    QStringLiteral("Le code TVA '%0:s' n'existe pas pour l'exercice '%1:d' et la société '%2:s'.");

bool LigneComplete(TDataSet *Table)
{
    return !Vide(Table->FieldByName(QStringLiteral("NouveauTaux")))
        && !Vide(Table->FieldByName(QStringLiteral("NouveauCode")))
        && !Vide(Table->FieldByName(QStringLiteral("ModeApplicationArticles")));
}

const QStringList ChampsMemoire = {QStringLiteral("AncienCode"), QStringLiteral("AncienTaux"),
                                   QStringLiteral("NouveauCode"), QStringLiteral("NouveauTaux"),
                                   QStringLiteral("ModeApplicationArticles")};

} // namespace

void CorrespondancesTva::Brancher()
{
    m_memoireVt = new TIMemoRcd(m_liens.Proprietaire);
    m_memoireAc = new TIMemoRcd(m_liens.Proprietaire);
    BrancherCorrespondances(m_liens.Tables.cdsCorrespTauxTvaVt(), QStringLiteral("ve"), m_memoireVt);
    BrancherCorrespondances(m_liens.Tables.cdsCorrespTauxTvaAc(), QStringLiteral("ac"), m_memoireAc);
}

void CorrespondancesTva::BrancherCorrespondances(TKDClientDataSet *Table, const QString &TypeTva,
                                                  TIMemoRcd *Memoire)
{
    TField *ancienTaux = Table->FieldByName(QStringLiteral("AncienTaux"));
    TField *ancienCode = Table->FieldByName(QStringLiteral("AncienCode"));
    TField *nouveauTaux = Table->FieldByName(QStringLiteral("NouveauTaux"));
    TField *nouveauCode = Table->FieldByName(QStringLiteral("NouveauCode"));

    for (TField *taux : {ancienTaux, nouveauTaux}) {
        taux->OnGetText = [this](TField *champ, QString &texte, bool affichage) {
            if (m_liens.Gardes.EvenementsActifs())
                cdsCorrespTauxGetText(champ, texte, affichage);
        };
        taux->OnSetText = [this](TField *champ, const QString &texte) {
            if (m_liens.Gardes.EvenementsActifs())
                TauxTvaSetText(champ, texte);
        };
        taux->OnValidate = [this](TField *champ) {
            if (m_liens.Gardes.EvenementsActifs())
                ControlerTaux(champ);
        };
    }
    ancienTaux->OnChange = [this, ancienTaux, ancienCode, TypeTva](TField *) {
        if (m_liens.Gardes.EvenementsActifs())
            CodeDepuisTaux(ancienTaux, ancienCode, TypeTva);
    };
    nouveauTaux->OnChange = [this, nouveauTaux, nouveauCode, TypeTva](TField *) {
        if (m_liens.Gardes.EvenementsActifs())
            CodeDepuisTaux(nouveauTaux, nouveauCode, TypeTva);
    };
    ancienCode->OnValidate = [this](TField *champ) {
        if (m_liens.Gardes.EvenementsActifs())
            ControlerAncienCode(champ->AsString());
    };
    ancienCode->OnChange = [this, Table](TField *champ) {
        if (m_liens.Gardes.EvenementsActifs())
            CompleterAncienCode(champ->AsString(), Table);
    };
    nouveauCode->OnValidate = [this, TypeTva](TField *champ) {
        if (m_liens.Gardes.EvenementsActifs() && !champ->AsString().isEmpty())
            ControlerCodeTva(champ->AsString(), TypeTva);
    };
    nouveauCode->OnChange = [this, nouveauTaux, nouveauCode, TypeTva](TField *) {
        if (m_liens.Gardes.EvenementsActifs())
            TauxDepuisCode(nouveauTaux, nouveauCode, TypeTva);
    };

    Table->OnNewRecord = [TypeTva](TDataSet *table) {
        table->FieldByName(QStringLiteral("TypeTVA"))->SetAsString(TypeTva);
    };
    Table->BeforeEdit = [this, Memoire, TypeTva](TDataSet *table) {
        AvantModifCorrespondance(table, Memoire, TypeTva);
    };
    Table->BeforeDelete = [this, Memoire, TypeTva](TDataSet *table) {
        if (!m_liens.Gardes.EnVidage)
            AvantModifCorrespondance(table, Memoire, TypeTva);
    };
    Table->BeforePost = [this](TDataSet *table) { ControlerAvantPost(table); };
    Table->AfterPost = [this, Memoire, TypeTva](TDataSet *table) {
        ApresPostCorrespondance(table, Memoire, TypeTva);
    };
    Table->AfterDelete = [this, Memoire, TypeTva](TDataSet *) { ApresSuppressionCorrespondance(Memoire, TypeTva); };
}

void CorrespondancesTva::cdsCorrespTauxGetText(TField *Sender, QString &Text, bool)
{
    Text = Sender->IsNull() ? QString() : Format(QStringLiteral("%f %%"), {Variant(Sender->AsFloat())});
}

void CorrespondancesTva::TauxTvaSetText(TField *Sender, const QString &Text)
{
    if (Text.isEmpty()) {
        Sender->Clear();
        return;
    }
    QString texte = Text;
    const QString decimal(FormatSettings().DecimalSeparator);
    if (texte.contains(QLatin1Char(',')))
        texte.replace(QLatin1Char(','), decimal);
    else if (texte.contains(QLatin1Char('.')))
        texte.replace(QLatin1Char('.'), decimal);
    const qsizetype pourcent = texte.indexOf(QLatin1Char('%'));
    if (pourcent >= 0)
        texte.remove(pourcent, 1);
    texte = texte.trimmed();
    for (const QChar c : texte) {
        if (!c.isDigit() && c != QLatin1Char('+') && c != QLatin1Char(',') && c != QLatin1Char('-')
            && c != QLatin1Char('.'))
            throw EKDWarning(QStringLiteral("Le taux saisi n'est pas correct"));
    }
    if (texte.isEmpty())
        Sender->Clear();
    else
        Sender->SetAsFloat(static_cast<double>(StrToFloat(texte)));
}

void CorrespondancesTva::ControlerTaux(TField *Champ)
{
    const double taux = Champ->IsNull() ? 0 : Champ->AsFloat();
    if (taux < 0 || taux > 100)
        throw EKDWarning(QStringLiteral("Le taux doit être compris entre 0 et 100"));
}

void CorrespondancesTva::CodeDepuisTaux(TField *ChampTaux, TField *ChampCode, const QString &TypeTva)
{
    if (m_depuisCode || m_liens.Gardes.EnTraitement || m_liens.Gardes.EnChargement)
        return;
    Drapeau depuisTaux(m_depuisTaux);
    if (ChampTaux->IsNull()) {
        ChampCode->Clear();
        return;
    }
    const double taux = ChampTaux->AsFloat();
    const QStringList codes = m_liens.Recherches.CodesDepuisTaux(taux, TypeTva);
    if (codes.size() == 1)
        ChampCode->SetAsString(codes.first());
    else if (codes.isEmpty())
        throw EKDWarning(Format(QStringLiteral("Il n'existe pas de taux à %f %%"), {Variant(taux)}));
    else
        ChampCode->Clear();
}

void CorrespondancesTva::TauxDepuisCode(TField *ChampTaux, TField *ChampCode, const QString &TypeTva)
{
    if (m_depuisTaux || m_liens.Gardes.EnTraitement || m_liens.Gardes.EnChargement)
        return;
    Drapeau depuisCode(m_depuisCode);
    if (ChampCode->IsNull()) {
        ChampTaux->Clear();
        return;
    }
    const QList<double> taux = m_liens.Recherches.TauxDepuisCodeTva(ChampCode->AsString().toUpper(), TypeTva);
    if (taux.size() == 1)
        ChampTaux->SetAsFloat(taux.first());
    else
        ChampCode->Clear();
}

void CorrespondancesTva::ControlerAncienCode(const QString &Code)
{
    if (m_depuisTaux)
        return;
    if (Code.isEmpty())
        throw EKDWarning(QStringLiteral("Le code TVA doit être renseigné"));
    LigneTva ligne;
    if (!m_liens.Recherches.ChercherTva(Code, ligne))
        throw EKDWarning(Format(MessageCodeInconnu, {Code, m_liens.Recherches.GetExercice(), m_liens.Recherches.GetCodeSociete()}));
}

void CorrespondancesTva::CompleterAncienCode(const QString &Code, TDataSet *Table)
{
    if (m_liens.Gardes.EnChargement)
        return;
    Drapeau depuisCode(m_depuisCode);
    TField *typeTva = Table->FieldByName(QStringLiteral("TypeTVA"));
    TField *lib = Table->FieldByName(QStringLiteral("Lib"));
    TField *compte = Table->FieldByName(QStringLiteral("Compte"));
    TField *ancienTaux = Table->FieldByName(QStringLiteral("AncienTaux"));
    if (!Code.isEmpty() && IsEditState(Table->State())) {
        LigneTva ligne;
        if (!m_liens.Recherches.ChercherTva(Code, ligne))
            throw EKDWarning(Format(MessageCodeInconnu, {Code, m_liens.Recherches.GetExercice(), m_liens.Recherches.GetCodeSociete()}));
        typeTva->SetAsString(ligne.TypTva);
        lib->SetAsString(ligne.Lib);
        compte->SetAsString(ligne.Cpte);
        if (!m_depuisTaux)
            ancienTaux->SetAsFloat(ligne.Tx);
    } else {
        // Also reached while a key or range is being set on the table.
        typeTva->Clear();
        lib->Clear();
        compte->Clear();
        if (!m_depuisTaux)
            ancienTaux->Clear();
    }
}

void CorrespondancesTva::ControlerCodeTva(const QString &Code, const QString &TypeTva)
{
    if (TypeTva.isEmpty())
        return;
    LigneTva ligne;
    if (!m_liens.Recherches.ChercherTva(Code, ligne) || ligne.TypTva.compare(TypeTva, Qt::CaseInsensitive) != 0)
        throw EKDWarning(Format(MessageCodeInconnu, {Code, m_liens.Recherches.GetExercice(), m_liens.Recherches.GetCodeSociete()}));
}

void CorrespondancesTva::AvantModifCorrespondance(TDataSet *Table, TIMemoRcd *Memoire, const QString &TypeTva)
{
    if (!m_liens.Gardes.ModifActive())
        return;
    bool continuer = true;
    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    try {
        articles->SetRange({TypeTva, Table->FieldByName(QStringLiteral("AncienCode"))->AsVariant(),
                            Table->FieldByName(QStringLiteral("AncienTaux"))->AsVariant()},
                           {TypeTva, Table->FieldByName(QStringLiteral("AncienCode"))->AsVariant(),
                            Table->FieldByName(QStringLiteral("AncienTaux"))->AsVariant()});
        if (m_liens.Notifications.Evenements()
            && (!articles->IsEmpty() || (m_liens.TarifsPresents && !m_liens.Tables.cdsMajTarifProp()->IsEmpty())))
            m_liens.Notifications.Evenements()->OnConfirmerModifCorrespondance(continuer);
        Memoire->Clear();
        for (const QString &nom : ChampsMemoire)
            Memoire->AddValue(nom, Table->FieldByName(nom)->AsVariant());
    } catch (...) {
        articles->CancelRange();
        throw;
    }
    articles->CancelRange();
    if (!continuer)
        throw EAbort();
}

void CorrespondancesTva::ControlerAvantPost(TDataSet *Table)
{
    if (!m_liens.Gardes.EvenementsActifs())
        return;
    TField *ancienTaux = Table->FieldByName(QStringLiteral("AncienTaux"));
    TField *ancienCode = Table->FieldByName(QStringLiteral("AncienCode"));
    const bool nouveauCode = !Vide(Table->FieldByName(QStringLiteral("NouveauCode")));
    const bool nouveauTaux = !Vide(Table->FieldByName(QStringLiteral("NouveauTaux")));
    const QString mode = Table->FieldByName(QStringLiteral("ModeApplicationArticles"))->AsString();
    if (Vide(ancienTaux))
        throw EKDWarning(QStringLiteral("Le taux de TVA actuel est obligatoire"));
    if (Vide(ancienCode))
        throw EKDWarning(QStringLiteral("Le code de TVA actuel est obligatoire"));
    if (nouveauCode != nouveauTaux)
        throw EKDWarning(QStringLiteral("Le nouveau taux TVA et le nouveau code TVA doivent être renseignés"));
    if (nouveauCode
        && Table->FieldByName(QStringLiteral("NouveauCode"))->AsString().compare(ancienCode->AsString(),
                                                                                  Qt::CaseInsensitive)
               == 0)
        throw EKDWarning(
            QStringLiteral("Le code TVA actuel et le nouveau code TVA ne peuvent pas être identiques"));
    if (!nouveauCode && !mode.isEmpty())
        throw EKDWarning(QStringLiteral(
            "Vous devez renseigner un taux pour toutes les correspondances pour lesquelles un mode "
            "d'application (\"Tous\" ou \"Certains\") est défini"));
    if (nouveauCode && mode.isEmpty())
        throw EKDWarning(QStringLiteral("Veuillez compléter le mode d'application de cette ligne de "
                                        "correspondance par \"Tous\" ou \"Certains\" articles."));
    if (nouveauCode && mode.compare(ModeTous, Qt::CaseInsensitive) != 0
        && mode.compare(ModeCertains, Qt::CaseInsensitive) != 0)
        throw EKDWarning(QStringLiteral("Le mode d'application doit être \"Tous\" ou \"Certains\""));
}

void CorrespondancesTva::ApresPostCorrespondance(TDataSet *Table, TIMemoRcd *Memoire, const QString &TypeTva)
{
    if (!m_liens.Gardes.ModifActive())
        return;
    bool identiques = true;
    for (const QString &nom : ChampsMemoire) {
        if (VarToStr(Memoire->GetValue(nom)) != VarToStr(Table->FieldByName(nom)->AsVariant()))
            identiques = false;
    }
    if (!identiques)
        SupprimerParametrage(TypeTva, Table->FieldByName(QStringLiteral("AncienCode"))->AsString());
}

void CorrespondancesTva::ApresSuppressionCorrespondance(TIMemoRcd *Memoire, const QString &TypeTva)
{
    if (m_liens.Gardes.EnVidage || !m_liens.Gardes.ModifActive())
        return;
    SupprimerParametrage(TypeTva, VarToStr(Memoire->GetValue(QStringLiteral("AncienCode"))));
}

void CorrespondancesTva::SupprimerParametrage(const QString &TypeTva, const QString &AncienCode)
{
    m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnDebutSuppressionParametrage);
    try {
        TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
        articles->SetRange({TypeTva, AncienCode}, {TypeTva, AncienCode});
        try {
            articles->First();
            while (!articles->IsEmpty()) {
                if (m_liens.Notifications.Evenements())
                    m_liens.Notifications.Evenements()->OnProgressionSuppressionAffectation(
                        m_liens.Notifications.Sender(), TypeTva, AncienCode,
                        static_cast<int>(articles->FieldByName(QStringLiteral("AncienTVATaux"))->AsFloat()),
                        articles->FieldByName(QStringLiteral("ArticCode"))->AsString(),
                        articles->FieldByName(QStringLiteral("PaysCode"))->AsString(),
                        articles->FieldByName(QStringLiteral("STvaCode"))->AsString());
                articles->Delete();
            }
        } catch (...) {
            articles->CancelRange();
            throw;
        }
        articles->CancelRange();
        m_liens.SupprimerPropositionTarifs();
        m_liens.SupprimerModifCptar();
    } catch (...) {
        m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnFinSuppression);
        throw;
    }
    m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnFinSuppression);
}

void CorrespondancesTva::ChargerCorrespondances()
{
    if (m_liens.Tables.cdsCorrespTauxTvaVt()->IsEmpty())
        RemplirCorrespondances(m_liens.Tables.cdsCorrespTauxTvaVt(), QStringLiteral("Vt"));
    if (m_liens.AchatsGeres && m_liens.Tables.cdsCorrespTauxTvaAc()->IsEmpty())
        RemplirCorrespondances(m_liens.Tables.cdsCorrespTauxTvaAc(), QStringLiteral("Ac"));
}

void CorrespondancesTva::RemplirCorrespondances(TDataSet *Table, const QString &Cote)
{
    ControlesDesactives controles(Table);
    const QStringList codes = m_liens.Recherches.CodesTvaCptar(Cote);
    for (const QString &code : codes) {
        LigneTva ligne;
        if (!m_liens.Recherches.ChercherTva(code, ligne))
            continue;
        Drapeau traitement(m_liens.Gardes.EnTraitement);
        Table->Append();
        Table->FieldByName(QStringLiteral("AncienCode"))->SetAsString(ligne.Code);
        Table->FieldByName(QStringLiteral("AncienTaux"))->SetAsFloat(ligne.Tx);
        Table->FieldByName(QStringLiteral("TypeTVA"))->SetAsString(ligne.TypTva);
        Table->FieldByName(QStringLiteral("Compte"))->SetAsString(ligne.Cpte);
        Table->FieldByName(QStringLiteral("Lib"))->SetAsString(ligne.Lib);
        Table->Post();
    }
    Table->First();
}

bool CorrespondancesTva::ExisteCorrespondanceComplete(TDataSet *Table)
{
    bool trouve = false;
    for (Table->First(); !Table->Eof() && !trouve; Table->Next())
        trouve = LigneComplete(Table);
    Table->First();
    return trouve;
}

bool CorrespondancesTva::ControlerModesApplication(TMemDataSet *Table)
{
    TKDClientDataSet curseur;
    curseur.CloneCursor(Table, false, false);
    curseur.SetIndexName(Table->IndexName());
    bool avecMode = false;
    for (curseur.First(); !curseur.Eof() && !avecMode; curseur.Next())
        avecMode = !curseur.FieldByName(QStringLiteral("ModeApplicationArticles"))->AsString().isEmpty();

    const QString message = Format(
        QStringLiteral("Pour un taux actuel ayant plusieurs nouveaux taux, le mode d'application doit être \"%s\""),
        {ModeCertains});
    for (Table->First(); !Table->Eof(); Table->Next()) {
        const Variant taux = Table->FieldByName(QStringLiteral("AncienTaux"))->AsVariant();
        const Variant code = Table->FieldByName(QStringLiteral("AncienCode"))->AsVariant();
        curseur.SetRange({taux, code}, {taux, code});
        if (curseur.RecordCount() > 1) {
            for (curseur.First(); !curseur.Eof(); curseur.Next()) {
                if (!Vide(curseur.FieldByName(QStringLiteral("NouveauTaux")))
                    && curseur.FieldByName(QStringLiteral("ModeApplicationArticles"))->AsString() != ModeCertains) {
                    Table->First();
                    throw EKDWarning(message);
                }
            }
        }
        curseur.CancelRange();
    }
    Table->First();
    return avecMode;
}

bool CorrespondancesTva::ControlerCorrespondances()
{
    PosterSiEdition(m_liens.Tables.cdsCorrespTauxTvaVt());
    PosterSiEdition(m_liens.Tables.cdsCorrespTauxTvaAc());
    if (!ExisteCorrespondanceComplete(m_liens.Tables.cdsCorrespTauxTvaVt())
        && (!m_liens.AchatsGeres || !ExisteCorrespondanceComplete(m_liens.Tables.cdsCorrespTauxTvaAc())))
        throw EKDWarning(QStringLiteral("Vous devez renseigner au moins une correspondance"));
    // Both tables' modes are checked: a purchase row split wrongly is refused
    // even when some sales row has a mode.
    const bool venteAvecMode = ControlerModesApplication(m_liens.Tables.cdsCorrespTauxTvaVt());
    const bool achatAvecMode = m_liens.AchatsGeres && ControlerModesApplication(m_liens.Tables.cdsCorrespTauxTvaAc());
    return venteAvecMode || achatAvecMode;
}
