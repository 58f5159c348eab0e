// The pick lists and drop-downs of the correspondence page driven by keys
// and clicks, with the real windows: the code list opens on the cell's code
// and what is typed right after F4 replaces its search text; after a list
// closed, the window is active again and F4 works on the next cell; the
// mode's drop-down opens on the first click of its button.
#include "InstallationReelle.h"

#include "kordan/controls/kdEditSideButtons.h"
#include "kordan/controls/kdListLookup.h"
#include "kordan/controls/kdLookup.h"
#include "kordan/forms/kdListForm.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridLookup.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/ui/FakeTimerClock.h"
#include "quenor/ui/TGrillePage.h"
#include "quenor/ui/gAssistantListeCodesTauxTVA.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace listes_au_clavier {

using UiTesting::Key;

// What the operator does in the next pick list that opens, run from inside
// its modal loop; the lists seen are counted.
class DansLaListe
{
public:
    std::function<void(TKDListForm &)> script;
    int listes = 0;

    DansLaListe()
    {
        m_minuterie.setInterval(5);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] {
            auto *liste = qobject_cast<TKDListForm *>(QApplication::activeModalWidget());
            if (!liste || !liste->isVisible() || liste == m_derniere)
                return;
            // The operator types once the list's window is active; a list
            // that never gets the activation fails the test below.
            if (!liste->isActiveWindow() && ++m_attente < 100)
                return;
            m_attente = 0;
            m_derniere = liste;
            ++listes;
            EXPECT_TRUE(liste->isActiveWindow());
            if (script)
                script(*liste);
            else
                UiTesting::typeKey(Key{Qt::Key_Escape});
            // A list the keys did not close does not hang the test.
            QTimer::singleShot(500, liste, [liste] {
                if (liste->isVisible() && liste->ModalResult() == mrNone)
                    liste->SetModalResult(mrAbort);
            });
        });
        m_minuterie.start();
    }

private:
    QTimer m_minuterie;
    QPointer<TKDListForm> m_derniere;
    int m_attente = 0;
};

int colonneVisible(TKDGrid *g, const QString &champ)
{
    for (int i = 0; i < g->VisibleColumnCount(); ++i)
        if (g->GetVisibleKDColumn(i)->FieldName().compare(champ, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TKDLookup *lookupCourant(TKDGrid *g)
{
    auto *editeur = dynamic_cast<TKDGridLookup *>(g->CurrentEditor());
    return editeur ? editeur->GetLookup() : nullptr;
}

// A click in a cell of the row on screen (from 0); a second one when the
// first only selected the column.
void cliquerCellule(TKDGrid *g, const QString &champ, int ligne)
{
    const int c = colonneVisible(g, champ);
    ASSERT_GE(c, 0) << champ.toStdString();
    const auto ouverte = [g, &champ] {
        return QApplication::focusWidget() == lookupCourant(g) && g->GetSelectedKDColumn()
               && g->GetSelectedKDColumn()->FieldName() == champ;
    };
    for (int clic = 0; clic < 2 && !ouverte(); ++clic) {
        UiTesting::mouseClick(g->viewport(), Qt::LeftButton, g->CellRect(c, ligne).center());
        QApplication::processEvents();
    }
    ASSERT_NE(lookupCourant(g), nullptr)
        << ligne << " " << (g->CurrentEditor() ? g->CurrentEditor()->metaObject()->className() : "none") << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus") << " "
        << g->DataSet()->RecNo() << " " << (g->GetSelectedKDColumn() ? g->GetSelectedKDColumn()->FieldName().toStdString() : "");
    ASSERT_EQ(QApplication::focusWidget(), lookupCourant(g));
}

void touche(int qtKey, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    UiTesting::typeKey(Key{qtKey, modificateurs, QString()});
    QApplication::processEvents();
}

// The company resumed on the correspondence page, with the row of 7 %
// (V3, becoming 10 % with V7) current.
struct PageCorrespondances
{
    InstallationReelle poste;
    std::unique_ptr<TfAssistantQUENor> f;
    TKDGrid *g = nullptr;
    TDataSet *ventes = nullptr;
    int ligneV3 = -1;

    PageCorrespondances()
    {
        poste.ecrireParametrage(2);
        f = poste.lancer();
        // The resume walk's wait dialog took the activation; the window
        // system gives it back.
        UiTesting::activate(f.get());
        g = f->kdgCorrespTvaVt->Grille();
        ventes = g->DataSet();
        int ligne = 0;
        for (ventes->First(); !ventes->Eof(); ventes->Next(), ++ligne)
            if (ventes->FieldByName(QStringLiteral("AncienCode"))->AsString() == QStringLiteral("V3"))
                ligneV3 = ligne;
        ventes->First();
    }
    QString champ(const char *nom) const { return ventes->FieldByName(QString::fromLatin1(nom))->AsString(); }
};


// F4, then "V3" typed at once: the list opened on the cell's code V7, the
// first key replaced the search text, and V3 is chosen (not "V7V3", which
// the search would have thrown back to V7).
TEST(ListesAuClavier, TypingRightAfterF4SearchesFromTheCellsCode)
{
    PageCorrespondances page;
    ASSERT_EQ(page.f->PageActive(), 2);
    ASSERT_GE(page.ligneV3, 0);
    cliquerCellule(page.g, QStringLiteral("NouveauTaux"), page.ligneV3);
    ASSERT_EQ(page.champ("NouveauCode"), QStringLiteral("V7"));

    FakeTimerClock horloge;
    DansLaListe operateur;
    QString ouverteSur, texteOuverture, cherche, texteCherche;
    QPoint centre;
    operateur.script = [&](TKDListForm &liste) {
        centre = liste.geometry().center();
        ouverteSur = static_cast<TListeCodeTauxTVA &>(liste).GetCode();
        texteOuverture = liste.kdllIncSearch->Text();
        EXPECT_EQ(QApplication::focusWidget(), liste.kdllIncSearch);
        UiTesting::typeText(QStringLiteral("V3"));
        horloge.advance(1000);
        QApplication::processEvents();
        cherche = static_cast<TListeCodeTauxTVA &>(liste).GetCode();
        texteCherche = liste.kdllIncSearch->Text();
        UiTesting::typeKey(Key{Qt::Key_Return});
    };
    touche(Qt::Key_F4);
    ASSERT_EQ(operateur.listes, 1);
    // Over the middle of the wizard, window manager or not.
    EXPECT_LE((centre - page.f->geometry().center()).manhattanLength(), 10) << centre.x() << "," << centre.y();
    EXPECT_EQ(ouverteSur, QStringLiteral("V7"));
    EXPECT_EQ(texteOuverture, QStringLiteral("V7"));
    EXPECT_EQ(texteCherche, QStringLiteral("V3"));
    EXPECT_EQ(cherche, QStringLiteral("V3"));
    EXPECT_EQ(page.champ("NouveauCode"), QStringLiteral("V3"));
    EXPECT_EQ(page.ventes->FieldByName(QStringLiteral("NouveauTaux"))->AsFloat(), 7.0);
}

// After a pick list chose a code, the main window is active again without
// help: Tab then F4 opens the mode's drop-down, and back on the rate F4
// opens the pick list again.
TEST(ListesAuClavier, F4OpensTheNextCellsListAfterAListClosed)
{
    PageCorrespondances page;
    ASSERT_GE(page.ligneV3, 0);
    cliquerCellule(page.g, QStringLiteral("NouveauTaux"), page.ligneV3);
    DansLaListe operateur;
    operateur.script = [](TKDListForm &) { UiTesting::typeKey(Key{Qt::Key_Return}); };
    touche(Qt::Key_F4);
    ASSERT_EQ(operateur.listes, 1);
    EXPECT_TRUE(page.f->isActiveWindow());

    touche(Qt::Key_Tab);
    ASSERT_EQ(page.g->GetSelectedKDColumn()->FieldName(), QStringLiteral("ModeApplicationArticles"));
    TKDLookup *mode = lookupCourant(page.g);
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), mode);
    touche(Qt::Key_F4);
    EXPECT_TRUE(mode->isListShown());
    touche(Qt::Key_Escape);
    EXPECT_FALSE(mode->isListShown());

    touche(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(page.g->GetSelectedKDColumn()->FieldName(), QStringLiteral("NouveauTaux"));
    operateur.script = nullptr;
    touche(Qt::Key_F4);
    EXPECT_EQ(operateur.listes, 2);
}

// The mode's list button opens the drop-down on its first click, also when
// the click comes right after a pick list closed.
TEST(ListesAuClavier, TheModesDropDownOpensOnTheFirstClick)
{
    PageCorrespondances page;
    ASSERT_GE(page.ligneV3, 0);
    cliquerCellule(page.g, QStringLiteral("NouveauTaux"), page.ligneV3);
    DansLaListe operateur;
    touche(Qt::Key_F4);
    ASSERT_EQ(operateur.listes, 1);

    cliquerCellule(page.g, QStringLiteral("ModeApplicationArticles"), page.ligneV3);
    TKDLookup *mode = lookupCourant(page.g);
    ASSERT_NE(mode, nullptr);
    TKDEditSideButtons *boutons = mode->SideButtons();
    ASSERT_TRUE(boutons && boutons->ListButton() && boutons->ListButton()->isVisible())
        << (boutons ? 1 : 0) << (boutons && boutons->ListButton() ? 1 : 0) << mode->DropDown << mode->isVisible()
        << page.g->GetSelectedKDColumn()->FieldName().toStdString();
    UiTesting::mouseClick(boutons->ListButton());
    QApplication::processEvents();
    EXPECT_TRUE(mode->isListShown());
}

} // namespace listes_au_clavier
