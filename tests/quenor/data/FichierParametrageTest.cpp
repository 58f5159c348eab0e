// The parameter file: every table written and read back, a file written by
// hand, the empty file, a write refused after the file was opened, and
// files that cannot be read.
#include "ScriptedCompanyDm.h"
#include "support/RaisedMessage.h"

#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "quenor/data/FichierParametrage.h"
#include "support/MutationFuzzer.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstring>
#include <iostream>
#include <iterator>

#include <gtest/gtest.h>

namespace {

class FichierParametrageTest : public ::testing::Test
{
protected:
    ScriptedDmFolder folder;
    QString chemin = folder.dir.filePath(QStringLiteral("QUENorParam_SDEMO.KPX.xml"));

    void script(ScriptedCompanyDm &dm)
    {
        dm.setAchats(true);
        dm.tva = {{QStringLiteral("V1"), 19.6, QStringLiteral("ve"), QStringLiteral("Normal"), QStringLiteral("445710")},
                  {QStringLiteral("V2"), 5.5, QStringLiteral("ve"), QStringLiteral("Réduit"), QStringLiteral("445711")},
                  {QStringLiteral("A1"), 19.6, QStringLiteral("ac"), QStringLiteral("Achats"), QStringLiteral("445660")}};
        dm.artic[QStringLiteral("ART1")] = {QStringLiteral("F1"), QStringLiteral("Vis"), QStringLiteral("Quincaillerie")};
        dm.artic[QStringLiteral("ART2")] = {QStringLiteral("F1"), QStringLiteral("Clou"), QStringLiteral("Quincaillerie")};
    }

    static void set(TDataSet *t, const char *name, const Variant &v)
    {
        t->FieldByName(QString::fromLatin1(name))->SetValue(v);
    }

    // Every table a file holds, filled as a reader would find them again.
    void fill(ScriptedCompanyDm &dm)
    {
        dm.sansRegles([&] {
            TDataSet *vt = dm.cdsCorrespTauxTvaVt();
            vt->AppendRecord({19.6, QStringLiteral("V1"), 20.0, QStringLiteral("V4"), QStringLiteral("ve"),
                              QStringLiteral("Normal"), QStringLiteral("445710"), QStringLiteral("Certains")});
            // The same old code split: one Affectation only.
            vt->AppendRecord({19.6, QStringLiteral("V1"), 10.0, QStringLiteral("V5"), QStringLiteral("ve"),
                              QStringLiteral("Normal"), QStringLiteral("445710"), QStringLiteral("Certains")});
            vt->AppendRecord({5.5, QStringLiteral("V2"), Variant::Null(), Variant::Null(), QStringLiteral("ve"),
                              QStringLiteral("Réduit"), QStringLiteral("445711"), Variant::Null()});
            dm.cdsCorrespTauxTvaAc()->AppendRecord({19.6, QStringLiteral("A1"), 20.0, QStringLiteral("A4"),
                                                   QStringLiteral("ac"), QStringLiteral("Achats"),
                                                   QStringLiteral("445660"), QStringLiteral("Tous")});
            // Article rows come from the module only: the operator cannot add any.
            TDataSet *a = dm.cdsAffectArtic();
            a->AppendRecord({QStringLiteral("ve"), QStringLiteral("V1"), 19.6, QStringLiteral("F1"),
                             QStringLiteral("Quincaillerie"), QStringLiteral("ART1"), QStringLiteral("Vis"),
                             QStringLiteral("FR"), QStringLiteral("N"), QStringLiteral("707100"),
                             QStringLiteral("707200"), QStringLiteral("V4"), 20.0});
            a->AppendRecord({QStringLiteral("ve"), QStringLiteral("V1"), 19.6, QStringLiteral("F1"),
                             QStringLiteral("Quincaillerie"), QStringLiteral("ART2"), QStringLiteral("Clou"),
                             Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(),
                             Variant::Null()});
        });
        // Proposals are the module's own rows: the operator cannot add one.
        dm.sansRegles([&] {
            TDataSet *p = dm.cdsMajTarifProp();
            p->Append();
            set(p, "ArticCode", QStringLiteral("ART1"));
            set(p, "ArticLib", QStringLiteral("Vis"));
            set(p, "AncienTVACode", QStringLiteral("V1"));
            set(p, "Unite", QStringLiteral("U"));
            set(p, "DtDeb", EncodeDate(2026, 1, 31));
            set(p, "Catar", QStringLiteral("C1"));
            set(p, "PxBaseHt", 10.25);
            set(p, "PxBaseTtc", 12.259);
            set(p, "PxVtHt", 10.25);
            set(p, "PxVtTtc", 12.3);
            set(p, "NouveauTVACode", QStringLiteral("V4"));
            set(p, "NouveauTVATaux", 20.0);
            set(p, "AncienPxVtTtc", 12.26);
            p->Post();
        });
        TDataSet *i = dm.cdsMajTarifBaseIndirecte();
        i->Append();
        set(i, "ArticCode", QStringLiteral("ART2"));
        set(i, "ArticLib", QStringLiteral("Clou"));
        set(i, "AncienTVACode", QStringLiteral("V1"));
        set(i, "PxBaseHt", 1.5);
        set(i, "PxBaseTtc", 1.79);
        set(i, "PxVtHt", 1.5);
        set(i, "PxVtTtc", 1.8);
        set(i, "QtBasse", 10.0);
        set(i, "Devise", QStringLiteral("EUR"));
        i->Post();
    }

    static QString dump(TDataSet *t)
    {
        QString text;
        kdDataSetToText(t, true, {}, QString(), QString(), false, text);
        return text;
    }

    static QStringList dumpAll(ScriptedCompanyDm &dm)
    {
        return {dump(dm.cdsCorrespTauxTvaVt()), dump(dm.cdsCorrespTauxTvaAc()), dump(dm.cdsAffectArtic()),
                dump(dm.cdsMajTarifProp()), dump(dm.cdsMajTarifBaseIndirecte())};
    }

    static bool allEmpty(ScriptedCompanyDm &dm)
    {
        return dm.cdsCorrespTauxTvaVt()->IsEmpty() && dm.cdsCorrespTauxTvaAc()->IsEmpty()
            && dm.cdsAffectArtic()->IsEmpty() && dm.cdsMajTarifProp()->IsEmpty()
            && dm.cdsMajTarifBaseIndirecte()->IsEmpty();
    }
};

} // namespace

TEST_F(FichierParametrageTest, EveryTableIsWrittenAndReadBack)
{
    ScriptedCompanyDm source(folder.settings);
    script(source);
    fill(source);
    source.setEtape(3);
    source.SetModeTarif(2);
    source.SetModeTarifCalcule(1);
    FichierParametrage(source).Ecrire(chemin);
    EXPECT_EQ(source.EtapeEnregistree(), 0);

    const QString xml = QString::fromUtf8(testsupport::readAll(chemin));
    EXPECT_TRUE(xml.contains(QStringLiteral("NrEtape=\"3\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("AncienTaux=\"19,6\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("NouveauTaux=\"_\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("DtDeb=\"31/01/2026\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("DtDeb=\"_\"")));
    EXPECT_EQ(xml.count(QStringLiteral("<Affectation ")), 1);
    EXPECT_FALSE(xml.contains(QStringLiteral("xmlns")));

    ScriptedCompanyDm lu(folder.settings);
    script(lu);
    FichierParametrage(lu).Lire(chemin);
    EXPECT_EQ(lu.EtapeEnregistree(), 3);
    EXPECT_EQ(lu.ModeTarif(), 2);
    EXPECT_EQ(lu.ModeTarifCalcule(), 1);
    EXPECT_EQ(dumpAll(lu), dumpAll(source));
    EXPECT_FALSE(lu.EnChargement());

    // Written again over an existing file: the backup is the previous file.
    const QByteArray previous = testsupport::readAll(chemin);
    lu.setEtape(4);
    FichierParametrage(lu).Ecrire(chemin);
    EXPECT_EQ(testsupport::readAll(chemin + QStringLiteral(".sav")), previous);
}

TEST_F(FichierParametrageTest, AFileWrittenByHandIsRead)
{
    testsupport::writeAll(chemin, R"(<?xml version="1.0" encoding="UTF-8"?>
<Dossier NrEtape="_" ModeMajTarifCourant="prixttc" ModeMajDernierTarifCalcule="autre">
  <Correspondances>
    <Correspondance AncienCode="V2" AncienTaux="5,5" NouveauTaux="_" NouveauCode="_" ModeApplicationArticles="_" TypeTva="Vente"/>
  </Correspondances>
  <Affectations>
    <Affectation AncienTVACode="V2" AncienTVATaux="0" TypeTva="Vente">
      <ArticleTVA AncienTVACode="XX" AncienTVATaux="5,5" CodeArticle="ART9" PaysCode="_" SituationTVA="E" AncienCompte="_" NouveauCompte="_" NouveauTVACode="_" NouveauTVATaux="_"/>
    </Affectation>
  </Affectations>
  <Tarifs>
    <Tarif CodeArticle="ART1" AncienTVACode="V1" PxBaseHt="" PxBaseTTC="2" PxVtHt="3" PxVtTtc="4" Visible="FALSE"/>
  </Tarifs>
</Dossier>
)");
    ScriptedCompanyDm dm(folder.settings);
    script(dm);
    dm.setEtape(7);
    FichierParametrage(dm).Lire(chemin);
    EXPECT_EQ(dm.EtapeEnregistree(), 0);
    EXPECT_EQ(dm.ModeTarif(), 2);
    EXPECT_EQ(dm.ModeTarifCalcule(), 3);
    TDataSet *vt = dm.cdsCorrespTauxTvaVt();
    ASSERT_EQ(vt->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(vt->FieldByName(QStringLiteral("AncienTaux"))->AsFloat(), 5.5);
    EXPECT_EQ(vt->FieldByName(QStringLiteral("Lib"))->AsString(), QStringLiteral("Réduit"));
    EXPECT_TRUE(vt->FieldByName(QStringLiteral("NouveauCode"))->IsNull());
    TDataSet *a = dm.cdsAffectArtic();
    ASSERT_EQ(a->RecordCount(), 1);
    // The enclosing element's code wins; an unknown article keeps no label.
    EXPECT_EQ(a->FieldByName(QStringLiteral("AncienTVACode"))->AsString(), QStringLiteral("V2"));
    EXPECT_EQ(a->FieldByName(QStringLiteral("STvaCode"))->AsString(), QStringLiteral("E"));
    EXPECT_TRUE(a->FieldByName(QStringLiteral("ArticLib"))->IsNull());
    EXPECT_TRUE(dm.cdsMajTarifProp()->IsEmpty());
    TDataSet *i = dm.cdsMajTarifBaseIndirecte();
    ASSERT_EQ(i->RecordCount(), 1);
    EXPECT_EQ(i->FieldByName(QStringLiteral("ArticLib"))->AsString(), QStringLiteral("Vis"));
    EXPECT_TRUE(i->FieldByName(QStringLiteral("PxBaseHt"))->IsNull());
    EXPECT_DOUBLE_EQ(i->FieldByName(QStringLiteral("PxVtTtc"))->AsFloat(), 4);
}

TEST_F(FichierParametrageTest, AFileUnder128BytesCountsAsEmpty)
{
    const QByteArray petit = "<Dossier NrEtape=\"4\"><Correspondances/></Dossier>";
    ASSERT_LT(petit.size(), 128);
    testsupport::writeAll(chemin, petit);
    ScriptedCompanyDm dm(folder.settings);
    script(dm);
    fill(dm);
    dm.setEtape(5);
    FichierParametrage(dm).Lire(chemin);
    EXPECT_TRUE(allEmpty(dm));
    // Nothing recorded: no step to resume at.
    EXPECT_EQ(dm.EtapeEnregistree(), 0);
}

TEST_F(FichierParametrageTest, AWriteRefusedAfterTheFileWasOpenedLeavesThePreviousFileWhole)
{
    ScriptedCompanyDm dm(folder.settings);
    script(dm);
    fill(dm);
    FichierParametrage(dm).Ecrire(chemin);
    const QByteArray previous = testsupport::readAll(chemin);

    dm.cdsCorrespTauxTvaVt()->Append(); // no old rate: refused when posted
    EXPECT_EQ(testsupport::raisedMessage<EKDWarning>([&] { FichierParametrage(dm).Ecrire(chemin); }),
              QStringLiteral("Le taux de TVA actuel est obligatoire"));
    EXPECT_EQ(testsupport::readAll(chemin), previous);
    EXPECT_EQ(testsupport::readAll(chemin + QStringLiteral(".sav")), previous);
    EXPECT_EQ(QDir(folder.dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
}

TEST_F(FichierParametrageTest, AFileThatCannotBeReadIsReportedAndNeverWrittenBackOver)
{
    ScriptedCompanyDm valide(folder.settings);
    script(valide);
    fill(valide);
    FichierParametrage(valide).Ecrire(chemin);
    const QByteArray complet = testsupport::readAll(chemin);
    const QByteArray tete = "<?xml version=\"1.0\"?>\n";
    const QByteArray correspondance =
        "<Correspondance AncienCode=\"V1\" AncienTaux=\"19,6\" NouveauTaux=\"_\" NouveauCode=\"_\" "
        "ModeApplicationArticles=\"_\" TypeTva=\"Vente\"/>";

    struct Case
    {
        const char *name;
        QByteArray content;
        const char *reason; // end of the message
    };
    const Case cases[] = {
        {"truncated", complet.left(complet.size() * 2 / 3), ""},
        {"not XML at all", QByteArray(200, '\x01'), ""},
        {"entity declarations",
         tete + "<!DOCTYPE Dossier [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>\n<Dossier NrEtape=\"&b;\"><Correspondances>"
             + correspondance + "</Correspondances></Dossier>",
         "déclaration de type de document refusée"},
        {"external entity",
         tete + "<!DOCTYPE Dossier SYSTEM \"file:///etc/passwd\">\n<Dossier NrEtape=\"1\">" + correspondance
             + "</Dossier>",
         "déclaration de type de document refusée"},
        {"huge attribute",
         tete + "<Dossier NrEtape=\"1\">" + correspondance + "<Correspondance AncienCode=\""
             + QByteArray(5000, 'A') + "\"/></Dossier>",
         "valeur trop longue pour l'attribut AncienCode"},
        {"wrong root", tete + "<Parametres NrEtape=\"1\">" + correspondance + "</Parametres>",
         "élément racine Parametres inattendu"},
        {"wrong VAT type",
         tete + "<Dossier NrEtape=\"1\">" + correspondance + QByteArray(correspondance).replace("Vente", "Autre") + "</Dossier>",
         "Type tva non gérée (ligne 2)"},
        {"nested record",
         tete + "<Dossier NrEtape=\"1\">\n" + QByteArray(correspondance).replace("/>", ">\n") + correspondance
             + "\n</Correspondance></Dossier>",
         "élément Correspondance dans un élément Correspondance (ligne 4)"},
        {"step not a number", tete + "<Dossier NrEtape=\"deux\">" + correspondance + "</Dossier>" + QByteArray(60, ' '),
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeAll(chemin, c.content);
        ScriptedCompanyDm dm(folder.settings);
        script(dm);
        dm.fichierReel = true;
        dm.SetCheminDonnees(folder.dir.path());
        const QString warning = testsupport::raisedMessage<EKDWarning>([&] { dm.OuvrirDossier(QStringLiteral("SDEMO.KPX")); });
        EXPECT_TRUE(warning.startsWith(QStringLiteral("Le fichier de paramétrage \"%1\" ne peut pas être lu : ").arg(chemin)))
            << warning.toStdString();
        EXPECT_TRUE(warning.endsWith(QString::fromUtf8(c.reason))) << warning.toStdString();
        EXPECT_TRUE(allEmpty(dm));
        EXPECT_FALSE(dm.EnChargement());
        EXPECT_TRUE(dm.NomFichierParametrage().isEmpty());
        // The next move of the wizard writes nothing over the file.
        dm.EtapeSuivante(7, false);
        EXPECT_EQ(testsupport::readAll(chemin), c.content);
    }
}

// Files too large, elements with too many attributes or nested too deep are
// refused before they cost minutes or gigabytes; what is well-formed and
// within the format is read whatever else the file holds.
TEST_F(FichierParametrageTest, HostileFilesAreRefusedQuicklyAndKept)
{
    const QByteArray tete = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dossier NrEtape=\"1\">\n";
    const QByteArray correspondance =
        "<Correspondance AncienCode=\"V1\" AncienTaux=\"19,6\" NouveauTaux=\"_\" NouveauCode=\"_\" "
        "ModeApplicationArticles=\"_\" TypeTva=\"Vente\"/>\n";
    const QByteArray fin = "</Dossier>\n";
    QByteArray tarif23 = "<Tarif CodeArticle=\"A=B\" Visible='x=y'";
    for (int i = 0; i < 21; ++i)
        tarif23 += " A" + QByteArray::number(i) + "=\"=\"";
    tarif23 += "/>\n";
    QByteArray tarif24 = tarif23;
    tarif24.replace("/>", " Autre=\"1\"/>");
    QByteArray tarif300000 = "<Tarif";
    for (int i = 0; i < 300000; ++i)
        tarif300000 += " a" + QByteArray::number(i) + "=\"1\"";
    tarif300000 += "/>";
    const auto utf16 = [](const QString &text) {
        return "\xFF\xFE" + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    // "<" and "=" in UTF-7 are "+ADw-" and "+AD0-": no byte of them shows.
    QByteArray tarifUtf7 = "+ADw-Tarif";
    for (int i = 0; i < 80000; ++i)
        tarifUtf7 += " a" + QByteArray::number(i) + "+AD0-+ACI-1+ACI-";
    tarifUtf7 += "/+AD4-";

    struct Case
    {
        const char *name;
        QByteArray content;
        const char *reason; // end of the message; empty: the file is read
        qint64 maximum = 64LL * 1024 * 1024;
    };
    const Case cases[] = {
        {"larger than the setting", tete + correspondance + fin + QByteArray(5000, ' '),
         "document trop volumineux (plus de 4096 octets)", 4096},
        {"within the setting", tete + correspondance + fin, "", 4096},
        {"more attributes than the format has", tete + correspondance + tarif24 + fin,
         "élément de plus de 23 attributs (ligne 4)"},
        {"as many attributes as the format has, \"=\" in values and comments",
         tete + "<!-- a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 j=10 k=11 l=12 m=13 n=14 o=15 p=16 q=17 r=18 s=19 t=20 "
                "u=21 v=22 w=23 x=24 -->\n" + correspondance + tarif23 + fin,
         ""},
        {"300,000 attributes", tete + tarif300000 + fin, "élément de plus de 23 attributs (ligne 3)"},
        {"10,000 nested elements", tete + QByteArray("<X>").repeated(10000) + QByteArray("</X>").repeated(10000) + fin,
         "éléments imbriqués sur plus de 32 niveaux (ligne 3)"},
        {"a line of 1 MB", tete + "<!--" + QByteArray(1 << 20, '-').replace("--", "-a") + "-->\n" + correspondance + fin, ""},
        {"invalid UTF-8", tete + QByteArray(correspondance).replace("V1", "V\xff") + fin,
         "texte UTF-8 incorrect (ligne 3)"},
        {"CP1252 bytes", tete + QByteArray(correspondance).replace("V1", "V\xe9\x80") + fin,
         "texte UTF-8 incorrect (ligne 3)"},
        {"another encoding declared",
         QByteArray(tete).replace("UTF-8", "ISO-8859-1") + QByteArray(correspondance).replace("V1", "V\xe9") + fin,
         "encodage « ISO-8859-1 » non pris en charge (UTF-8 seulement)"},
        {"80,000 attributes in UTF-7", QByteArray(tete).replace("UTF-8", "utf-7") + tarifUtf7 + fin,
         "encodage « utf-7 » non pris en charge (UTF-8 seulement)"},
        {"UTF-16", utf16(QString::fromUtf8(tete + correspondance + fin)), "encodage « UTF-16LE » non pris en charge (UTF-8 seulement)"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + tete + correspondance + fin, ""},
        {"UTF-8 named in small letters", QByteArray(tete).replace("UTF-8", "utf-8") + correspondance + fin, ""},
        {"a NUL", tete + QByteArray(correspondance).replace("V1", QByteArray("V\0", 2)) + fin,
         "fichier incomplet ou mal formé (ligne 3, colonne 30)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeAll(chemin, c.content);
        WizardDataSettings settings = folder.settings;
        settings.tailleMaximaleParametrage = c.maximum;
        ScriptedCompanyDm dm(settings);
        script(dm);
        const QString warning = testsupport::raisedMessage<EKDWarning>([&] { FichierParametrage(dm).Lire(chemin); });
        if (*c.reason) {
            EXPECT_EQ(warning.toStdString(), QStringLiteral("Le fichier de paramétrage \"%1\" ne peut pas être lu : %2")
                                                 .arg(chemin, QString::fromUtf8(c.reason))
                                                 .toStdString());
            EXPECT_TRUE(allEmpty(dm));
        } else {
            EXPECT_EQ(warning.toStdString(), "");
            EXPECT_EQ(dm.cdsCorrespTauxTvaVt()->RecordCount(), 1);
        }
        EXPECT_FALSE(dm.EnChargement());
        EXPECT_EQ(testsupport::readAll(chemin), c.content);
    }
}

namespace {

// The encoding names the system's converter knows ("iconv -l"), with the
// usual ones when it cannot be asked; only those a declaration can hold.
QStringList encodingNames()
{
    QStringList names = {"UTF-16", "UTF-16LE", "UTF-16BE", "UTF-32", "UCS-2", "UCS-4", "UTF-7", "US-ASCII", "ASCII",
                         "ISO-8859-1", "ISO-8859-15", "latin1", "windows-1252", "cp1252", "HTML", "IBM037", "EBCDIC-US",
                         "Shift_JIS", "EUC-JP", "ISO-2022-JP", "GB18030", "Big5", "KOI8-R", "x-inconnu", "UTF-9"};
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-l")});
    if (iconv.waitForFinished(10000)) {
        for (QString name : QString::fromLatin1(iconv.readAllStandardOutput()).split(QRegularExpression("[,\\s]+")))
            names << name.remove(QStringLiteral("//"));
    }
    static const QRegularExpression encName(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
    names = names.filter(encName);
    names.removeDuplicates();
    return names;
}

bool isUtf8Name(const QString &name)
{
    return name.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0
        || name.compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The attribute limit holds whatever leads up to the element that passes
// it: two declarations or two encodings, instructions, comments and values
// holding what opens a comment, a section or a quoted text, byte-order
// marks, any encoding named. Each file is refused, by the limit when it is
// read as UTF-8, else by its encoding or as malformed; 300,000 attributes as
// promptly as 24 (the time of each is printed).
TEST_F(FichierParametrageTest, TheAttributeLimitHoldsWhateverLeadsUpToTheElement)
{
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const auto tag = [](int attributes, const char *name) {
        QByteArray tarif = "<Tarif";
        tarif.reserve(attributes * 12);
        for (int i = 0; i < attributes; ++i)
            tarif += " " + QByteArray(name) + QByteArray::number(i) + "=\"1\"";
        return tarif + "/>";
    };
    const QString limit = QStringLiteral("élément de plus de 23 attributs (ligne %1)");
    const QString malformed = QStringLiteral("fichier incomplet ou mal formé (ligne ");
    const QString encoding = QStringLiteral("encodage « %1 » non pris en charge (UTF-8 seulement)");

    struct Case
    {
        const char *name;
        QByteArray before; // the file up to the root's start tag
        QByteArray inside; // between the root's start tag and the Tarif
        QString reason;    // %1: the Tarif's line; a prefix when it ends with "ligne "
    };
    const Case cases[] = {
        {"a declaration", declaration, "", limit},
        {"no declaration", "", "", limit},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + declaration, "", limit},
        {"UTF8 named in small letters", "<?xml version=\"1.0\" encoding=\"utf8\"?>\n", "", limit},
        {"an instruction holding a comment opener", declaration + "<?pi <!-- ?>\n", "<?pi <!-- ?>\n", limit},
        {"an instruction holding a section opener", declaration + "<?pi <![CDATA[ ?>\n", "<?pi <![CDATA[ ?>\n", limit},
        {"an instruction holding a tag and a quote", declaration + "<?pi <x ' ?>\n", "<?pi <x \" ?>\n", limit},
        {"a comment holding an instruction and quotes", declaration + "<!-- <?pi ' \" <x -->\n", "<!-- ' -->\n", limit},
        {"a section holding openers", declaration, "<![CDATA[<!-- <?pi ' <x ]]>\n", limit},
        {"values holding openers", declaration, "<Affectations A=\"'&lt;!--\" B='\"&lt;![CDATA[' C=\"&lt;x '\"/>\n", limit},
        {"two declarations", declaration + "<?xml version=\"1.0\" encoding=\"utf-7\"?>\n", "", malformed},
        {"two encodings, UTF-8 first", "<?xml version=\"1.0\" encoding=\"utf-8\" encoding=\"utf-7\"?>\n", "", malformed},
        {"two encodings, UTF-7 first", "<?xml version=\"1.0\" encoding=\"utf-7\" encoding=\"utf-8\"?>\n", "",
         encoding.arg("utf-7")},
        {"UTF-16 declared over UTF-8 bytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n", "", encoding.arg("UTF-16")},
        {"a UTF-16 byte-order mark", "\xFF\xFE", "", encoding.arg("UTF-16LE")},
        {"a UTF-16 big-endian byte-order mark", "\xFE\xFF", "", encoding.arg("UTF-16BE")},
    };
    const struct
    {
        int attributes;
        const char *name;
        QByteArray tag;
    } tarifs[] = {{24, "A", tag(24, "A")}, {300000, "A", tag(300000, "A")}, {300000, "xmlns:p", tag(300000, "xmlns:p")}};
    QElapsedTimer clock;
    for (const Case &c : cases) {
        for (const auto &[attributes, name, tarif] : tarifs) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(attributes) + " " + name);
            const QByteArray head = c.before + "<Dossier NrEtape=\"1\">\n" + c.inside;
            const QByteArray content = head + tarif + "\n</Dossier>\n";
            testsupport::writeAll(chemin, content);
            ScriptedCompanyDm dm(folder.settings);
            script(dm);
            clock.start();
            const QString warning = testsupport::raisedMessage<EKDWarning>([&] { FichierParametrage(dm).Lire(chemin); });
            const qint64 ms = clock.elapsed();
            if (attributes > 24)
                std::cout << "[ timing   ] " << c.name << ", " << attributes << " " << name << ": " << ms << " ms\n";
            const QString reason = c.reason.contains(QStringLiteral("%1")) ? c.reason.arg(head.count('\n') + 1) : c.reason;
            const QString prefix = QStringLiteral("Le fichier de paramétrage \"%1\" ne peut pas être lu : ").arg(chemin);
            if (reason.endsWith(QStringLiteral("ligne ")))
                EXPECT_TRUE(warning.startsWith(prefix + reason)) << warning.toStdString();
            else
                EXPECT_EQ(warning.toStdString(), (prefix + reason).toStdString());
            EXPECT_TRUE(allEmpty(dm));
        }
    }

    // Every encoding a declaration can name: only UTF-8 is read, and then
    // the limit refuses the element.
    ScriptedCompanyDm dm(folder.settings);
    script(dm);
    for (const QString &name : encodingNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray content = "<?xml version=\"1.0\" encoding=\"" + name.toLatin1() + "\"?>\n<Dossier NrEtape=\"1\">\n"
            + tarifs[0].tag + "\n</Dossier>\n";
        testsupport::writeAll(chemin, content);
        const QString warning = testsupport::raisedMessage<EKDWarning>([&] { FichierParametrage(dm).Lire(chemin); });
        EXPECT_TRUE(warning.endsWith(isUtf8Name(name) ? limit.arg(3) : encoding.arg(name.left(40))))
            << warning.toStdString();
        EXPECT_TRUE(allEmpty(dm));
    }
}

TEST_F(FichierParametrageTest, TheFirstOpeningCreatesAnEmptyFileInTheDataRoot)
{
    ScriptedCompanyDm dm(folder.settings);
    script(dm);
    dm.SetCheminDonnees(folder.dir.path());
    dm.OuvrirDossier(QStringLiteral("SDEMO.KPX"));
    EXPECT_EQ(dm.NomFichierParametrage(), chemin);
    EXPECT_TRUE(QFileInfo::exists(chemin));
    EXPECT_EQ(dm.EtapeEnregistree(), 0);
}

namespace {

class FichierParametrageFuzz : public FichierParametrageTest
{
};

} // namespace

// The reader under the mutation fuzzer: any bytes give the tables or the
// warning naming the file, and never a crash or a hang.
TEST_F(FichierParametrageFuzz, MutatedFilesAreReadOrRefused)
{
    ScriptedCompanyDm ecrit(folder.settings);
    script(ecrit);
    fill(ecrit);
    FichierParametrage(ecrit).Ecrire(chemin);

    testsupport::FuzzTarget target;
    target.name = QStringLiteral("parametrage");
    target.seeds = {testsupport::readAll(chemin),
                    "<?xml version=\"1.0\"?>\n<Dossier NrEtape=\"_\" ModeMajTarifCourant=\"prixttc\">"
                    "<Tarifs><Tarif CodeArticle=\"ART1\" AncienTVACode=\"V1\" PxBaseHt=\"\" PxBaseTTC=\"2\" "
                    "PxVtHt=\"3\" PxVtTtc=\"4\" Visible=\"FALSE\"/></Tarifs></Dossier>\n"};
    target.tokens = {"<", ">", "/>", "</Dossier>", "=", "\"", "'", " a=\"1\"", "<!--", "-->", "<![CDATA[", "]]>",
                     "<!DOCTYPE", "&amp;", "&a;", "<Correspondance ", "<Tarif ", "<ArticleTVA ", "Vente", "Achat",
                     "_", "\xff", "\xc3"};
    ScriptedCompanyDm dm(folder.settings);
    script(dm);
    target.read = [&](const QByteArray &bytes) {
        testsupport::writeAll(chemin, bytes);
        testsupport::raisedMessage<EKDWarning>([&] { FichierParametrage(dm).Lire(chemin); });
    };
    target.defaultCases = 1000;
    testsupport::runFuzzTarget(target);
}

// A resumed update computes with what the file gives back: every double must
// come back bit for bit, whatever its last digits.
TEST_F(FichierParametrageTest, DoublesComeBackBitForBit)
{
    const double valeurs[] = {
        0.1 + 0.2,            // 0.30000000000000004: 17 digits
        95.55 / 1.1,          // a computed price excluding tax
        100.0 / 3.0 * 0.196,  // a computed discount rate
        12.259,
        1e-20,                // far below a cent, written without exponent
        123456789012.3456,
        -7.0000000000000009,
        0.0,
    };
    ScriptedCompanyDm source(folder.settings);
    script(source);
    source.sansRegles([&] {
        TDataSet *p = source.cdsMajTarifProp();
        for (double v : valeurs) {
            p->Append();
            set(p, "ArticCode", QStringLiteral("ART1"));
            set(p, "AncienTVACode", QStringLiteral("V1"));
            for (const char *champ : {"TxRem", "PxBaseHt", "PxBaseTtc", "PxVtHt", "PxVtTtc", "CoefPr", "MtRem"})
                set(p, champ, v);
            p->Post();
        }
    });
    FichierParametrage(source).Ecrire(chemin);
    const QString xml = QString::fromUtf8(testsupport::readAll(chemin));
    EXPECT_TRUE(xml.contains(QStringLiteral("TxRem=\"0,30000000000000004\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("PxVtHt=\"0,00000000000000000001\"")));

    ScriptedCompanyDm lu(folder.settings);
    script(lu);
    FichierParametrage(lu).Lire(chemin);
    TDataSet *p = lu.cdsMajTarifProp();
    ASSERT_EQ(p->RecordCount(), int(std::size(valeurs)));
    int i = 0;
    for (p->First(); !p->Eof(); p->Next(), ++i)
        for (const char *champ : {"TxRem", "PxBaseHt", "PxBaseTtc", "PxVtHt", "PxVtTtc", "CoefPr", "MtRem"}) {
            const double v = p->FieldByName(QString::fromLatin1(champ))->AsFloat();
            EXPECT_EQ(std::memcmp(&v, &valeurs[i], sizeof v), 0) << champ << " " << i;
        }
}

// Numbers the file may hold from elsewhere: many digits and exponents are
// read to the nearest double; anything else is refused, naming the value.
TEST_F(FichierParametrageTest, NumbersWithManyDigitsOrAnExponentAreReadOthersRefused)
{
    const auto fichier = [](const char *taux) {
        return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<Dossier NrEtape="2" ModeMajTarifCourant="None" ModeMajDernierTarifCalcule="None">
  <Correspondances>
    <Correspondance AncienCode="V1" AncienTaux=")") + taux + R"(" NouveauTaux="_" NouveauCode="_" ModeApplicationArticles="_" TypeTva="Vente"/>
  </Correspondances>
</Dossier>
)";
    };
    const struct
    {
        const char *texte;
        double attendu;
    } lisibles[] = {
        {"19,600000000000000000001", 19.6},
        {"0,30000000000000004441", 0.1 + 0.2},
        {"1,96E1", 19.6},
        {"196e-1", 19.6},
        {"+5,5", 5.5},
    };
    for (const auto &c : lisibles) {
        SCOPED_TRACE(c.texte);
        testsupport::writeAll(chemin, fichier(c.texte));
        ScriptedCompanyDm dm(folder.settings);
        script(dm);
        FichierParametrage(dm).Lire(chemin);
        TDataSet *vt = dm.cdsCorrespTauxTvaVt();
        ASSERT_EQ(vt->RecordCount(), 1);
        const double v = vt->FieldByName(QStringLiteral("AncienTaux"))->AsFloat();
        EXPECT_EQ(std::memcmp(&v, &c.attendu, sizeof v), 0) << v;
    }
    for (const char *illisible : {"19.6", "19,6,0", "1,9e", "dix-neuf"}) {
        SCOPED_TRACE(illisible);
        testsupport::writeAll(chemin, fichier(illisible));
        ScriptedCompanyDm dm(folder.settings);
        script(dm);
        const QString message =
            testsupport::raisedMessage<EKDWarning>([&] { FichierParametrage(dm).Lire(chemin); });
        EXPECT_TRUE(message.endsWith(
            QStringLiteral("la valeur \"%1\" de l'attribut AncienTaux n'est pas un nombre").arg(QString::fromUtf8(illisible))))
            << message.toStdString();
        EXPECT_TRUE(allEmpty(dm));
        EXPECT_EQ(testsupport::readAll(chemin), fichier(illisible));
    }
}
