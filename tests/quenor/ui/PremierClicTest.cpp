// The first click in a page's grid after a modal dialog closed lands on the
// cell clicked, and what is typed next goes there, never into the row's
// current rate.
#include "InstallationReelle.h"
#include "RepondeurModal.h"

#include "kordan/controls/kdButton.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "quenor/ui/TGrillePage.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {


int colonneVisible(TKDGrid *g, const QString &champ)
{
    for (int i = 0; i < g->VisibleColumnCount(); ++i)
        if (g->GetVisibleKDColumn(i)->FieldName().compare(champ, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ligne(TDataSet *ds)
{
    QStringList valeurs;
    for (const char *champ : {"AncienCode", "AncienTaux", "NouveauTaux", "NouveauCode"})
        valeurs << ds->FieldByName(QString::fromLatin1(champ))->AsString();
    return valeurs.join(QLatin1Char(' '));
}

} // namespace

TEST(PremierClic, AfterTheAccountingDialogTheClickedCellTakesTheTyping)
{
    InstallationReelle poste({InstallationReelle::optionsParDefaut(),
                              InstallationReelle::optionsParDefaut(QStringLiteral("ZETA"))});
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    cliquerBouton(f->kdbSuivant);
    operateur.boutons = {QStringLiteral("Oui, continuer")};
    cliquerBouton(f->kdbSuivant);
    ASSERT_EQ(f->PageActive(), 2);
    ASSERT_EQ(operateur.fenetres, QStringList{QStringLiteral("Paramétrage comptable")});

    TKDGrid *g = f->kdgCorrespTvaVt->Grille();
    TDataSet *ventes = g->DataSet();
    ASSERT_EQ(ventes->RecordCount(), 2);
    ventes->First();
    const QString premiere = ligne(ventes);
    ventes->Last();
    const QString seconde = ligne(ventes);
    ventes->First();

    // One click on the second row's new rate, then the operator types.
    const int colonne = colonneVisible(g, QStringLiteral("NouveauTaux"));
    ASSERT_GE(colonne, 0);
    UiTesting::mouseClick(g->viewport(), Qt::LeftButton, g->CellRect(colonne, 1).center());
    QApplication::processEvents();
    // The window system gives the window back its activation.
    UiTesting::activate(f.get());
    QApplication::processEvents();
    EXPECT_EQ(ventes->RecNo(), 2);
    EXPECT_EQ(g->GetSelectedKDColumn()->FieldName(), QStringLiteral("NouveauTaux"));
    UiTesting::typeText(QStringLiteral("10"));
    QApplication::processEvents();
    // The typing is in the clicked cell's editor, on the second row.
    auto *saisie = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(saisie, nullptr);
    EXPECT_TRUE(g->CurrentEditor()->isAncestorOf(saisie));
    EXPECT_EQ(saisie->text(), QStringLiteral("10"));
    EXPECT_EQ(ventes->RecNo(), 2);
    EXPECT_EQ(g->GetSelectedKDColumn()->FieldName(), QStringLiteral("NouveauTaux"));
    UiTesting::typeKey(UiTesting::Key{Qt::Key_Escape});
    UiTesting::typeKey(UiTesting::Key{Qt::Key_Escape});
    QApplication::processEvents();

    ventes->First();
    EXPECT_EQ(ligne(ventes), premiere);
    ventes->Last();
    EXPECT_EQ(ligne(ventes), seconde);
}
