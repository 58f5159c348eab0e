// The wait dialog: values kept while hidden, the gauge's steps, and the
// repaint at each change while no event loop runs.
#include "quenor/ui/TStWaitDialog.h"

#include "kordan/controls/kdButton.h"
#include "platform/rtl/Exception.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget receives.
class CompteurPeinture : public QObject
{
public:
    int peintures = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++peintures;
        return false;
    }
};

} // namespace

TEST(TStWaitDialogTest, TextChangesRepaintAtOnceWithoutTheEventLoop)
{
    TStWaitDialog w;
    w.SetMode(mcbAnimateAuto);
    w.SetProgressTitle(QStringLiteral("Traitement"));
    w.Show();
    ASSERT_TRUE(w.IsShowing());
    CompteurPeinture compteur;
    w.Form()->lGauche->installEventFilter(&compteur);
    for (const char *t : {"Mise à jour CPTAR : Art A1", "Mise à jour CPTAR : Art A2", "Mise à jour CPTAR : Art A3"}) {
        const int avant = compteur.peintures;
        w.SetProgressText(QString::fromUtf8(t));
        // The label was painted with the new text before the call returned.
        EXPECT_GT(compteur.peintures, avant) << t;
        EXPECT_EQ(w.Form()->lGauche->text(), QString::fromUtf8(t));
    }
    w.Form()->lGauche->removeEventFilter(&compteur);
    // A step moves the self-running animation on.
    w.Form()->Animate->installEventFilter(&compteur);
    const int avant = compteur.peintures;
    w.StepIt();
    EXPECT_GT(compteur.peintures, avant);
    w.Form()->Animate->removeEventFilter(&compteur);
    w.Close();
}

// A loop reporting every row: each text is kept and each step taken, but the
// window is repainted at most once per interval, the first call of a burst at once.
TEST(TStWaitDialogTest, RowProgressRepaintsAtMostOncePerInterval)
{
    for (const TStWaitDialogMode mode : {mcbJauge, mcbAnimateAuto}) {
        SCOPED_TRACE(int(mode));
        TStWaitDialog w;
        w.SetMode(mode);
        w.SetProgressMax(1000000);
        w.Show();
        CompteurPeinture compteur;
        w.Form()->lGauche->installEventFilter(&compteur);
        QElapsedTimer duree;
        duree.start();
        // After a full interval without a repaint, the first row shows at once.
        QThread::msleep(TStWaitDialogForm::IntervalleRepeinte + 5);
        w.StepItWithText(QStringLiteral("Charge tarifs : Art \"A0\""));
        EXPECT_GE(compteur.peintures, 1);
        EXPECT_EQ(w.Form()->lGauche->text(), QStringLiteral("Charge tarifs : Art \"A0\""));
        const int position = w.ProgressPos();
        constexpr int Lignes = 2000;
        for (int i = 1; i <= Lignes; ++i)
            w.StepItWithText(QStringLiteral("Charge tarifs : Art \"A%1\"").arg(i));
        const qint64 ecoule = duree.elapsed();
        EXPECT_EQ(w.ProgressText(), QStringLiteral("Charge tarifs : Art \"A%1\"").arg(Lignes));
        if (mode == mcbJauge)
            EXPECT_EQ(w.ProgressPos(), position + Lignes);
        // A repaint may bring the label's own pending update with it: two paints at most each.
        EXPECT_LE(compteur.peintures, 2 * (1 + ecoule / TStWaitDialogForm::IntervalleRepeinte));
        w.Form()->lGauche->removeEventFilter(&compteur);
        w.Close();
    }
}

TEST(TStWaitDialogTest, ValuesSetWhileHiddenShowOnShow)
{
    TStWaitDialog w;
    w.StepIt();
    w.SetProgressText(QStringLiteral("Initialisation..."));
    w.SetProgressTitle(QStringLiteral("Affectation multiple"));
    EXPECT_FALSE(w.IsShowing());
    w.Show();
    EXPECT_EQ(w.Form()->windowTitle(), QStringLiteral("Affectation multiple"));
    EXPECT_EQ(w.Form()->lGauche->text(), QStringLiteral("Initialisation..."));
    EXPECT_EQ(w.Form()->kdbAnnuler->text(), QStringLiteral("Annuler"));
    EXPECT_FALSE(w.Form()->kdbAnnuler->isVisibleTo(w.Form()));
    w.Close();
    w.Close();
    EXPECT_FALSE(w.IsShowing());
}

TEST(TStWaitDialogTest, GaugeWrapsPastItsMaximum)
{
    TStWaitDialog w;
    w.SetMode(mcbJauge);
    w.SetProgressPos(100);
    w.Show();
    EXPECT_EQ(w.ProgressPos(), 100);
    w.StepBy(1);
    EXPECT_EQ(w.ProgressPos(), 2);
    w.StepBy(1);
    EXPECT_EQ(w.ProgressPos(), 3);
    w.Close();
    EXPECT_EQ(w.ProgressPos(), 3);
}

TEST(TStWaitDialogTest, LayoutFollowsTheMode)
{
    struct Cas
    {
        TStWaitDialogMode mode;
        bool jauge, animation;
        int largeur;
    };
    const Cas cas[] = {{mcbJauge, true, false, 434}, {mcbMessage, false, false, 434}, {mcbAnimate, false, true, 339},
                       {mcbAnimateAuto, false, true, 339}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.mode);
        TStWaitDialog w;
        w.SetMode(c.mode);
        w.Show();
        EXPECT_EQ(w.Form()->pbTrait->isVisibleTo(w.Form()), c.jauge);
        EXPECT_EQ(w.Form()->Animate->isVisibleTo(w.Form()), c.animation);
        EXPECT_EQ(w.Form()->width(), c.largeur);
        const int hauteur = w.Form()->height();
        w.SetAllowCancel(true);
        EXPECT_EQ(w.Form()->height(), hauteur + 35);
        w.Close();
    }
}

TEST(TStWaitDialogTest, NegativeProportionIsRefused)
{
    TStWaitDialog w;
    try {
        w.SetProgressProporMax(-1);
        FAIL() << "accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TStWaitDialog.SetProporMax Error"));
    }
    EXPECT_EQ(w.ProgressProporMax(), 10);
}

// A progress text wider than the window loses its middle: its start and
// its end (the row being worked on) stay readable, nothing runs off the edge.
TEST(TStWaitDialogTest, ALongTextIsElidedInTheMiddle)
{
    const QString texte = QStringLiteral("Suppression affectation : V1 - Vente - 20 % - ARTICLE-AU-CODE-TRES-LONG-0001 - "
                                         "FRANCE METROPOLITAINE - SITUATION PARTICULIERE - FIN");
    for (const TStWaitDialogMode mode : {mcbJauge, mcbAnimateAuto}) {
        SCOPED_TRACE(int(mode));
        TStWaitDialog w;
        w.SetMode(mode);
        w.SetProgressText(texte);
        w.Show();
        QLabel *l = w.Form()->lGauche;
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
        EXPECT_TRUE(l->text().startsWith(QStringLiteral("Suppression affectation")));
        EXPECT_TRUE(l->text().endsWith(QStringLiteral("FIN")));
        EXPECT_EQ(w.ProgressText(), texte);
        w.Close();
    }
}
