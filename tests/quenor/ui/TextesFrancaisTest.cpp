// What the toolkit draws itself speaks French (the folder browser, an edit's
// context menu), the folder browser opens where the company folders are,
// a window's title is its caption alone, and a dialog opens over the middle
// of the wizard.
#include "InstallationReelle.h"
#include "RepondeurModal.h"

#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridLookup.h"
#include "kordan/controls/kdLookup.h"
#include "platform/ui/TApplication.h"
#include "quenor/ui/TGrillePage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace textes_francais {

// Runs Action once on the first widget of type W that shows up modal (or as
// a popup), from inside its own event loop.
template <class W>
class AuPassage
{
public:
    explicit AuPassage(std::function<void(W &)> Action) : m_action(std::move(Action))
    {
        m_minuterie.setInterval(5);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activePopupWidget();
            if (!w)
                w = QApplication::activeModalWidget();
            auto *cible = qobject_cast<W *>(w);
            if (!cible || !cible->isVisible() || !m_action)
                return;
            const auto action = std::move(m_action);
            m_action = nullptr;
            ++vus;
            action(*cible);
        });
        m_minuterie.start();
    }
    int vus = 0;

private:
    std::function<void(W &)> m_action;
    QTimer m_minuterie;
};

QStringList textesVisibles(QWidget &Fenetre)
{
    QStringList textes;
    for (QLabel *l : Fenetre.findChildren<QLabel *>())
        if (l->isVisible())
            textes << l->text();
    for (QAbstractButton *b : Fenetre.findChildren<QAbstractButton *>())
        if (b->isVisible())
            textes << b->text();
    return textes;
}

// The pop-up menu open now, once the events that open it ran.
QMenu *popupOuvert()
{
    for (int essai = 0; essai < 20 && !QApplication::activePopupWidget(); ++essai) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The English texts of the toolkit that the operator met.
const QStringList Anglais = {QStringLiteral("Look in:"),    QStringLiteral("Files of type:"),
                             QStringLiteral("Directory:"),  QStringLiteral("&Choose"),
                             QStringLiteral("Choose"),      QStringLiteral("Cancel"),
                             QStringLiteral("&Undo"),       QStringLiteral("&Redo"),
                             QStringLiteral("Cu&t"),        QStringLiteral("&Copy"),
                             QStringLiteral("&Paste"),      QStringLiteral("Delete"),
                             QStringLiteral("Select All")};


TEST(TextesFrancais, TheFolderBrowserSpeaksFrenchAndOpensOnTheDataRoot)
{
    InstallationReelle poste({InstallationReelle::optionsParDefaut(),
                              InstallationReelle::optionsParDefaut(QStringLiteral("ZETA"))});
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    cliquerBouton(f->kdbSuivant);
    ASSERT_EQ(f->PageActive(), 1);
    QStringList textes;
    QString dossier;
    AuPassage<QFileDialog> operateur([&](QFileDialog &d) {
        textes = textesVisibles(d);
        dossier = d.directory().absolutePath();
        d.reject();
    });
    cliquerBouton(f->bParcourirDossierApplication);
    ASSERT_EQ(operateur.vus, 1);
    EXPECT_EQ(QDir(dossier), QDir(poste.disposition.dataRoot));
    for (const QString &anglais : Anglais)
        EXPECT_FALSE(textes.contains(anglais)) << anglais.toStdString() << " in " << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Annuler"))) << textes.join(u'|').toStdString();
    // Nothing chosen: the page keeps its folder.
    EXPECT_EQ(QDir(f->lCheminDossier->text()), QDir(poste.disposition.dataRoot));
}

TEST(TextesFrancais, AGridEditorsContextMenuSpeaksFrench)
{
    InstallationReelle poste;
    poste.ecrireParametrage(2);
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    ASSERT_EQ(f->PageActive(), 2);
    UiTesting::activate(f.get());
    TKDGrid *g = f->kdgCorrespTvaVt->Grille();
    int colonne = -1;
    for (int i = 0; i < g->VisibleColumnCount(); ++i)
        if (g->GetVisibleKDColumn(i)->FieldName() == QStringLiteral("NouveauTaux"))
            colonne = i;
    ASSERT_GE(colonne, 0);
    TKDLookup *saisie = nullptr;
    for (int clic = 0; clic < 2 && !saisie; ++clic) {
        UiTesting::mouseClick(g->viewport(), Qt::LeftButton, g->CellRect(colonne, 0).center());
        QApplication::processEvents();
        auto *editeur = dynamic_cast<TKDGridLookup *>(g->CurrentEditor());
        if (editeur && QApplication::focusWidget() == editeur->GetLookup())
            saisie = editeur->GetLookup();
    }
    ASSERT_NE(saisie, nullptr);

    // The window system's request for the menu that a right click makes.
    const QPoint point = saisie->rect().center();
    QContextMenuEvent clicDroit(QContextMenuEvent::Mouse, point, saisie->mapToGlobal(point));
    QApplication::sendEvent(saisie, &clicDroit);
    QMenu *menu = popupOuvert();
    ASSERT_NE(menu, nullptr) << saisie->contextMenuPolicy();
    QStringList actions;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            actions << a->text().section(QLatin1Char('\t'), 0, 0);
    menu->close();
    ASSERT_FALSE(actions.isEmpty());
    for (const QString &anglais : Anglais)
        EXPECT_FALSE(actions.contains(anglais)) << anglais.toStdString() << " in " << actions.join(u'|').toStdString();
    EXPECT_TRUE(actions.contains(QStringLiteral("Tout sélectionner"))) << actions.join(u'|').toStdString();
}

// The application's title is no longer handed to the toolkit, which would
// append it to every window's caption: each title holds it at most once,
// and a dialog opens over the middle of the wizard.
TEST(TextesFrancais, TitlesHoldTheProgramsTitleOnceAndDialogsOpenOverTheWizard)
{
    const AssistantReglages reglages;
    TApplication::SetTitle(reglages.titre);
    EXPECT_NE(QGuiApplication::applicationDisplayName(), reglages.titre);
    InstallationReelle poste;
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    EXPECT_EQ(f->windowTitle().count(reglages.titre), 1) << f->windowTitle().toStdString();

    QPoint centreDialogue;
    QString titreDialogue;
    AuPassage<QWidget> mesure([&](QWidget &w) {
        centreDialogue = w.geometry().center();
        titreDialogue = w.windowTitle();
        operateur.boutons = {QStringLiteral("Oui, continuer")};
    });
    cliquerBouton(f->kdbSuivant);
    cliquerBouton(f->kdbSuivant);
    ASSERT_EQ(operateur.fenetres, QStringList{QStringLiteral("Paramétrage comptable")});
    ASSERT_EQ(mesure.vus, 1);
    EXPECT_EQ(titreDialogue, QStringLiteral("Paramétrage comptable"));
    EXPECT_LE((centreDialogue - f->geometry().center()).manhattanLength(), 10)
        << centreDialogue.x() << "," << centreDialogue.y();
    EXPECT_EQ(f->windowTitle().count(reglages.titre), 1) << f->windowTitle().toStdString();
    TApplication::SetTitle(QString());
}

} // namespace textes_francais
