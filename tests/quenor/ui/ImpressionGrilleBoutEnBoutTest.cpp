// The four grids of the wizard printed as the operator prints them, over a
// generated company and the real data module: "Imprimer le tableau" from
// the pop-up menu, then "Imprimer toutes les pages" and "Fermer" in the
// standard preview, the built-in "PDF" printer selected and its file name
// answered by script. The file is read back with the system's PDF tools.
#include "InstallationReelle.h"
#include "RepondeurModal.h"

#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/support/ScriptedPrinterBackend.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "quenor/data/gAssistantQueNorDm.h"
#include "quenor/ui/FormatImpression.h"
#include "quenor/ui/TGrillePage.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/preview/TRGStandardPreview.h"
#include "reportg/services/RGServices.h"
#include "support/ScriptedReportUi.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The report side as the program sets it up, with the printers of a
// machine without any queue: the built-in "PDF" printer alone, selected.
// Its file name is answered by script.
class EtatsVersPdf
{
public:
    explicit EtatsVersPdf(const QString &Fichier) : fichier(Fichier)
    {
        ui.fileName = fichier;
        RGServiceChoices choix;
        choix.printerFactory = [] {
            return std::make_unique<TRGPrinter>(
                std::make_unique<ProgramPrinterBackend>(
                    std::make_unique<ScriptedPrinterBackend>(QStringList(), QString()), true),
                QStringList());
        };
        choix.userInterface = &ui;
        rgInstallServices(std::move(choix));
        dynamic_cast<TRGPrinter &>(rgPrinter()).SetPrinter(QStringLiteral("PDF"));
    }
    ~EtatsVersPdf() { rgRemoveServices(); }
    EtatsVersPdf(const EtatsVersPdf &) = delete;
    EtatsVersPdf &operator=(const EtatsVersPdf &) = delete;

    QString fichier;
    testsupport::ScriptedReportUi ui;
};

// The operator in front of the standard preview: each time one is shown,
// the tool bar buttons named next in the script (by their hint) are
// clicked in turn.
class OperateurApercu
{
public:
    std::deque<QString> boutons;
    int apercus = 0;

    OperateurApercu()
    {
        m_minuterie.setInterval(20);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] { agir(); });
        m_minuterie.start();
    }

private:
    void agir()
    {
        TRGStandardPreview *apercu = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<TRGStandardPreview *>(w); a && a->isVisible())
                apercu = a;
        if (!apercu || boutons.empty())
            return;
        if (apercu != m_dernier) {
            m_dernier = apercu;
            ++apercus;
        }
        for (QToolButton *b : apercu->findChildren<QToolButton *>()) {
            if (b->isVisible() && b->toolTip() == boutons.front()) {
                boutons.pop_front();
                UiTesting::mouseClick(b);
                return;
            }
        }
    }

    QTimer m_minuterie;
    QPointer<TRGStandardPreview> m_dernier;
};

const QString Imprimer = QStringLiteral("Imprimer toutes les pages");
const QString Fermer = QStringLiteral("Fermer");

QString sortie(const QString &Programme, const QStringList &Arguments)
{
    QProcess p;
    p.start(Programme, Arguments);
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A right click in the grid's first cell opens the pop-up menu; "Imprimer
// le tableau" is clicked in it.
void imprimerDepuisLeMenu(TfAssistantQUENor &f, TGrillePage *Grille)
{
    TKDGrid *vue = Grille->Grille();
    const QPoint ou = vue->CellRect(0, 0).center();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, ou, vue->viewport()->mapToGlobal(ou));
    QApplication::sendEvent(vue->viewport(), &clic);
    QApplication::processEvents();
    ASSERT_TRUE(f.pmTravail->isVisible());
    ASSERT_TRUE(f.miImprimerGrid->isVisible());
    UiTesting::mouseClick(f.pmTravail, Qt::LeftButton, f.pmTravail->actionGeometry(f.miImprimerGrid).center());
    QApplication::processEvents();
}

// The text a cell of the current row prints: the display format the
// wizard gives its field, else the field's text.
QString texteImprime(TDataSet *ds, const QString &Champ)
{
    TField *champ = ds->FieldByName(Champ);
    DemandeImpression demande;
    demande.grilleDefinie = true;
    demande.typeChamp = rgfkIterate;
    demande.nomChamp = Champ;
    demande.dataSet = ds;
    demande.symboleMonnaie = QStringLiteral("€");
    ReponseImpression reponse;
    FormatImpression(demande, reponse);
    if (reponse.bProcessed)
        return QString();
    if (!reponse.displayFormat.isEmpty() && !champ->IsNull())
        return FormatFloat(reponse.displayFormat, champ->AsFloat());
    return champ->Text();
}

// Each row's key cells, in dataset order, as one pattern per row (cells
// in order on one line, spaces as the layout leaves them).
QList<QRegularExpression> motifsDesLignes(TDataSet *ds, const QStringList &Cles)
{
    QList<QRegularExpression> motifs;
    ds->First();
    while (!ds->Eof()) {
        QStringList cellules;
        for (const QString &c : Cles) {
            const QString texte = texteImprime(ds, c);
            if (!texte.isEmpty())
                cellules << QRegularExpression::escape(QString(texte).replace(QChar(0x00A0), QLatin1Char(' '))
                                                           .replace(QChar(0x202F), QLatin1Char(' ')))
                                .replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
        }
        motifs << QRegularExpression(QStringLiteral("(^|\\s)") + cellules.join(QStringLiteral("\\s+.*"))
                                     + QStringLiteral("(\\s|$)"));
        ds->Next();
    }
    return motifs;
}

struct CasGrille
{
    int page;
    QString titre;
    // The titles of the grid's visible columns, in order.
    QStringList colonnes;
    // Fields whose cells identify a row on its printed line.
    QStringList cles;
    bool paysage;
    // Patterns the print shows somewhere.
    QStringList montre;
};

void PrintTo(const CasGrille &c, std::ostream *os)
{
    *os << "page " << c.page;
}

const QString Montant = QStringLiteral("\\d,\\d\\d €");

const CasGrille Grilles[] = {
    {2,
     QStringLiteral("Correspondance entre vos taux actuels de VENTE et les nouveaux taux à appliquer"),
     {QStringLiteral("Taux actuels"), QStringLiteral("Nouveaux taux"),
      QStringLiteral("Application à tous/certains articles")},
     {QStringLiteral("AncienTaux"), QStringLiteral("NouveauTaux"), QStringLiteral("ModeApplicationArticles")},
     false,
     {QStringLiteral("19,60 %\\s+20,00 %\\s+Tous")}},
    {3,
     QStringLiteral("Affectation des articles du code V3 - TVA collectée 7 % - Vente (7 %)"),
     {QStringLiteral("Famille"), QStringLiteral("Code article"), QStringLiteral("Libellé article"), QStringLiteral("Pays"),
      QStringLiteral("Nouveau taux TVA"), QStringLiteral("Nouveau code TVA")},
     {QStringLiteral("ArticCode"), QStringLiteral("ArticLib"), QStringLiteral("PaysCode")},
     // Measured in letters of the printed font, the columns pass 20 cm.
     true,
     {}},
    {5,
     QStringLiteral("Aperçu de vos futurs tarifs"),
     {QStringLiteral("Article"), QStringLiteral("Unité"), QStringLiteral("Catég. tarif."), QStringLiteral("Qté mini"),
      QStringLiteral("Prix HT actuel"), QStringLiteral("Nouveau prix HT"), QStringLiteral("Prix TTC actuel"),
      QStringLiteral("Nouveau prix TTC"), QStringLiteral("Code TVA"), QStringLiteral("Taux TVA")},
     {QStringLiteral("ArticCode"), QStringLiteral("Unite"), QStringLiteral("Catar"), QStringLiteral("QtBasse"),
      QStringLiteral("AncienPxVtTtc"), QStringLiteral("PxVtTtc"), QStringLiteral("NouveauTVACode"),
      QStringLiteral("NouveauTVATaux")},
     true,
     {Montant, QStringLiteral("20,00 %")}},
    {6,
     QStringLiteral("Liste des documents non comptabilisés contenant les taux de TVA avant modification"),
     {QStringLiteral("Type"), QStringLiteral("Numéro"), QStringLiteral("Date"), QStringLiteral("Tiers"),
      QStringLiteral("Adresse tiers"), QStringLiteral("Montant HT"), QStringLiteral("Montant TTC"),
      QStringLiteral("Montant restant dû"), QStringLiteral("Référence")},
     {QStringLiteral("Typdoc"), QStringLiteral("Nr"), QStringLiteral("MtHt"), QStringLiteral("MtTtc")},
     true,
     {Montant}},
};

// A company whose 19,6 % articles (every one, with their price rows) go
// to 20 % and whose 7 % articles are assigned one by one.
fixtures::CompanyOptions societe(int Articles)
{
    fixtures::CompanyOptions options = fixtures::CompanyOptions::small(QStringLiteral("DEMO"));
    options.articleCount = Articles;
    options.priceRowsPerArticle = 4;
    options.documentCount = 8;
    options.purchasesManaged = false;
    return options;
}

void ecrireParametrage(const InstallationReelle &Installation, int Etape)
{
    QFile fichier(Installation.fichierParametrage());
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<Dossier NrEtape=")") + QByteArray::number(Etape) + R"(" ModeMajTarifCourant="PrixHT" ModeMajDernierTarifCalcule="None">
    <Correspondances>
        <Correspondance AncienCode="V1" AncienTaux="19,6" NouveauTaux="20" NouveauCode="V6" ModeApplicationArticles="Tous" TypeTva="Vente"/>
        <Correspondance AncienCode="V3" AncienTaux="7" NouveauTaux="10" NouveauCode="V7" ModeApplicationArticles="Certains" TypeTva="Vente"/>
    </Correspondances>
    <Affectations/>
    <Tarifs/>
</Dossier>
)");
}

// The wizard resumed on a page of a generated company, the report side
// printing to the "PDF" printer, the clock at 14/03/2026.
struct AssistantImprimant
{
    InstallationReelle installation;
    EtatsVersPdf etats{installation.tmp.filePath(QStringLiteral("grille.pdf"))};
    // A message box would be answered, and kept.
    RepondeurModal messages;
    std::unique_ptr<TfAssistantQUENor> f;

    AssistantImprimant(int Page, int Articles) : installation({societe(Articles)})
    {
        messages.boutons = {QStringLiteral("OK")};
        ecrireParametrage(installation, Page);
        f = installation.lancer();
        dynamic_cast<TAssistantDonneesDm &>(*f->Donnees()).Module().SetHorloge([] {
            return EncodeDateTime(2026, 3, 14, 10, 30, 0, 0);
        });
    }

    // "Imprimer le tableau", then the preview's buttons of the script; the
    // number of previews shown.
    int imprimer(std::deque<QString> Boutons)
    {
        OperateurApercu operateur;
        operateur.boutons = std::move(Boutons);
        imprimerDepuisLeMenu(*f, f->GrillePage());
        EXPECT_TRUE(operateur.boutons.empty());
        return operateur.apercus;
    }

    QString info() const { return sortie(QStringLiteral("pdfinfo"), {etats.fichier}); }
    QString texte() const
    {
        return sortie(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), etats.fichier, QStringLiteral("-")})
            .replace(QChar(0x00A0), QLatin1Char(' '))
            .replace(QChar(0x202F), QLatin1Char(' '));
    }
};

bool outilsPdf()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

bool paysage(const QString &Info)
{
    const QRegularExpressionMatch taille =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(Info);
    return taille.hasMatch() && taille.captured(1).toDouble() > taille.captured(2).toDouble();
}

// Each page: the title, the company's code and name, the print date and
// its number.
void verifierEntetes(const QStringList &Pages, const QString &Titre, const QString &RaisonSociale)
{
    for (int n = 1; n <= Pages.size(); ++n) {
        SCOPED_TRACE(n);
        const QString &page = Pages.at(n - 1);
        EXPECT_TRUE(page.contains(Titre)) << page.toStdString();
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("DEMO\\s+") + QRegularExpression::escape(RaisonSociale))))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Edition du\\s+14/03/2026")))) << page.toStdString();
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Page\\s+%1\\b").arg(n)))) << page.toStdString();
    }
}

// Every row once, on its own line, in dataset order.
void verifierLignes(const QString &Texte, const QList<QRegularExpression> &Motifs)
{
    const QStringList lignes = Texte.split(QLatin1Char('\n'));
    int suivante = 0;
    for (int r = 0; r < Motifs.size(); ++r) {
        while (suivante < lignes.size() && !lignes.at(suivante).contains(Motifs.at(r)))
            ++suivante;
        ASSERT_LT(suivante, lignes.size()) << "row " << r + 1 << ": " << Motifs.at(r).pattern().toStdString() << "\n"
                                           << Texte.toStdString();
        ++suivante;
    }
    int lignesDeDonnees = 0;
    for (const QString &l : lignes)
        for (const QRegularExpression &m : Motifs)
            if (l.contains(m)) {
                ++lignesDeDonnees;
                break;
            }
    EXPECT_EQ(lignesDeDonnees, Motifs.size()) << Texte.toStdString();
}

class ImpressionGrilleBoutEnBout : public ::testing::TestWithParam<CasGrille>
{
};

TEST_P(ImpressionGrilleBoutEnBout, PrintedFromThePopupMenuToThePDFPrinter)
{
    if (!outilsPdf())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    const CasGrille &cas = GetParam();
    AssistantImprimant a(cas.page, 12);
    ASSERT_EQ(a.f->PageActive(), cas.page) << a.messages.fenetres.join(QLatin1Char('\n')).toStdString();
    TGrillePage *grille = a.f->GrillePage();
    ASSERT_NE(grille, nullptr);
    TDataSet *ds = grille->DataSet();
    ASSERT_GE(ds->RecordCount(), 2);
    QStringList colonnes;
    for (int i = 0; i < grille->Grille()->VisibleColumnCount(); ++i)
        colonnes << grille->Grille()->GetVisibleKDColumn(i)->TitleCaption();
    ASSERT_EQ(colonnes, cas.colonnes);
    const QList<QRegularExpression> motifs = motifsDesLignes(ds, cas.cles);
    // The operator stands on the second row.
    ds->First();
    ds->Next();
    const int ligne = ds->RecNo();

    EXPECT_EQ(a.imprimer({Imprimer, Fermer}), 1);
    EXPECT_EQ(ds->RecNo(), ligne);
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_EQ(a.etats.ui.dialogs.size(), 1);
    EXPECT_TRUE(a.etats.ui.messages.isEmpty()) << a.etats.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(a.messages.fenetres.isEmpty()) << a.messages.fenetres.join(QLatin1Char('\n')).toStdString();

    const QString info = a.info();
    EXPECT_EQ(paysage(info), cas.paysage) << info.toStdString();
    const QString texte = a.texte();
    const QStringList pages = texte.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 1) << texte.toStdString();
    verifierEntetes(pages, cas.titre, a.f->Donnees()->GetRaisonSociale());
    QStringList titres;
    for (const QString &colonne : cas.colonnes)
        titres << QRegularExpression::escape(colonne);
    EXPECT_TRUE(texte.contains(QRegularExpression(titres.join(QStringLiteral("\\s+"))))) << texte.toStdString();
    verifierLignes(texte, motifs);
    for (const QString &motif : cas.montre)
        EXPECT_TRUE(texte.contains(QRegularExpression(motif))) << motif.toStdString() << "\n" << texte.toStdString();
    // A minimum quantity of -1 prints as an empty cell.
    EXPECT_FALSE(texte.contains(QRegularExpression(QStringLiteral("(^|\\s)-1([,\\s]|$)"))));

    // Closed on its first page: nothing printed, the grid as it was.
    EXPECT_EQ(a.imprimer({Fermer}), 1);
    EXPECT_EQ(a.etats.ui.dialogs.size(), 1);
    EXPECT_EQ(ds->RecNo(), ligne);
    EXPECT_FALSE(ds->ControlsDisabled());
}

INSTANTIATE_TEST_SUITE_P(QuatreGrilles, ImpressionGrilleBoutEnBout, ::testing::ValuesIn(Grilles),
                         [](const ::testing::TestParamInfo<CasGrille> &info) {
                             return "Page" + std::to_string(info.param.page);
                         });

// The "Qté mini" column prints the field's value with the wizard's print
// format, two decimals and "0" for zero, where the grid shows the shortest
// form; the base rows (-1) print an empty cell.
TEST(ImpressionGrilleBoutEnBoutPages, MinimumQuantitiesPrintWithTheWizardsFormat)
{
    if (!outilsPdf())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    struct Quantite
    {
        double valeur;
        QString grille;
        QString imprime; // empty: nothing between the unit or category and the price
    };
    const Quantite quantites[] = {
        {-1, QString(), QString()},
        {0, QStringLiteral("0"), QStringLiteral("0")},
        {10, QStringLiteral("10"), QStringLiteral("10,00")},
    };
    AssistantImprimant a(5, 12);
    ASSERT_EQ(a.f->PageActive(), 5);
    TDataSet *ds = a.f->GrillePage()->DataSet();
    ds->First();
    EXPECT_EQ(a.imprimer({Imprimer, Fermer}), 1);
    const QString texte = a.texte();
    const QString prix = QStringLiteral("\\d[\\d ]*,\\d\\d €");
    QSet<double> vues;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const double valeur = ds->FieldByName(QStringLiteral("QtBasse"))->AsFloat();
        const Quantite *q = nullptr;
        for (const Quantite &c : quantites)
            if (c.valeur == valeur)
                q = &c;
        ASSERT_NE(q, nullptr) << valeur;
        vues.insert(valeur);
        SCOPED_TRACE(valeur);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("QtBasse"))->Text(), q->grille);
        QStringList cellules = {ds->FieldByName(QStringLiteral("ArticCode"))->AsString(),
                                ds->FieldByName(QStringLiteral("Unite"))->AsString(),
                                ds->FieldByName(QStringLiteral("Catar"))->AsString(), q->imprime};
        cellules.removeAll(QString());
        for (QString &c : cellules)
            c = QRegularExpression::escape(c);
        const QRegularExpression ligne(QStringLiteral("(^|\\s)") + cellules.join(QStringLiteral("\\s+"))
                                       + QStringLiteral("\\s+") + prix);
        EXPECT_TRUE(texte.contains(ligne)) << ligne.pattern().toStdString() << "\n" << texte.toStdString();
    }
    EXPECT_EQ(vues.size(), 3) << "the company has base rows, category rows and quantity rows";
}

TEST(ImpressionGrilleBoutEnBoutPages, ProposalsOverThreePagesKeepTheirHeaderAndEveryRowOnce)
{
    if (!outilsPdf())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    const CasGrille &cas = Grilles[2];
    AssistantImprimant a(cas.page, 60);
    ASSERT_EQ(a.f->PageActive(), cas.page);
    TDataSet *ds = a.f->GrillePage()->DataSet();
    const QList<QRegularExpression> motifs = motifsDesLignes(ds, cas.cles);
    ds->First();
    EXPECT_EQ(a.imprimer({Imprimer, Fermer}), 1);
    EXPECT_TRUE(paysage(a.info()));
    const QString texte = a.texte();
    const QStringList pages = texte.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3) << texte.toStdString();
    verifierEntetes(pages, cas.titre, a.f->Donnees()->GetRaisonSociale());
    for (const QString &page : pages)
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Article\\s+Unité\\s+Catég"))))
            << page.toStdString();
    verifierLignes(texte, motifs);
}

} // namespace
