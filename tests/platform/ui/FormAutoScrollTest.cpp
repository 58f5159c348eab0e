// Automatic scroll bars of a form: which bars a size needs, the ranges that
// reach the content (never less than the form's own constraint answer), and
// a form that fits left as it was.
#include "platform/ui/AutoScrollGeometry.h"
#include "platform/ui/RegisteredMessages.h"
#include "platform/ui/TForm.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

constexpr int Bar = 16;

TEST(AutoScrollGeometry, BarsShownAndTheClientTheyLeave)
{
    struct Case {
        const char *why;
        QSize size;
        QSize range;
        bool horizontal;
        bool vertical;
        QSize client;
    };
    const Case cases[] = {
        {"content that fits exactly shows no bar", {300, 200}, {300, 200}, false, false, {300, 200}},
        {"no content", {300, 200}, {0, 0}, false, false, {300, 200}},
        {"too wide only", {300, 200}, {400, 100}, true, false, {300, 184}},
        {"too tall only", {300, 200}, {100, 400}, false, true, {284, 200}},
        {"the horizontal bar hides the last rows: vertical too", {300, 200}, {400, 190}, true, true, {284, 184}},
        {"the vertical bar hides the last columns: horizontal too", {300, 200}, {290, 400}, true, true, {284, 184}},
        {"one pixel less than the bar leaves room", {300, 200}, {284, 400}, false, true, {284, 200}},
        {"a form smaller than its bars keeps an empty client", {10, 10}, {100, 100}, true, true, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const AutoScrollFit fit = FitScrollBars(c.size, c.range, Bar, Bar);
        EXPECT_EQ(fit.horizontal, c.horizontal);
        EXPECT_EQ(fit.vertical, c.vertical);
        EXPECT_EQ(fit.client, c.client);
    }
}

TEST(AutoScrollGeometry, TheRangeIsTheContentAtLeastTheAnswerPlusTheMargin)
{
    struct Case {
        const char *why;
        int extent, answer, margin, range;
    };
    const Case cases[] = {
        {"no answer: the content", 310, 0, 0, 310},
        {"an answer beyond the content wins", 310, 636, 0, 636},
        {"content beyond the answer wins", 700, 636, 0, 700},
        {"the margin comes on top of either", 100, 400, 8, 408},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(AutoScrollRange(c.extent, c.answer, c.margin), c.range);
    }
    EXPECT_EQ(MaxScrollPosition(636, 284), 352);
    EXPECT_EQ(MaxScrollPosition(200, 284), 0);
}

TEST(RegisteredMessages, OneNumberPerNameWhateverItsCase)
{
    const unsigned a = RegisterWindowMessage(QStringLiteral("Essai.Premier"));
    const unsigned b = RegisterWindowMessage(QStringLiteral("Essai.Second"));
    EXPECT_GE(a, FirstRegisteredMessage);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessage(QStringLiteral("ESSAI.PREMIER")), a);
    EXPECT_EQ(RegisterWindowMessage(QString()), 0u);
    EXPECT_EQ(kdGetConstraintMessage(), RegisterWindowMessage(QStringLiteral("velmor.idmessageformanageconstraint")));
}

// A form that says how small its content may get, as a hosted form does.
class TConstrainedForm : public TForm
{
public:
    QSize least;
    void WndProc(TMessage &Message) override
    {
        if (Message.Msg == kdGetConstraintMessage()) {
            Message.Result = Message.WParam != 0 ? least.height() : least.width();
            return;
        }
        TForm::WndProc(Message);
    }
};

// Controls placed by position, the farthest ending at 310 x 270.
class PositionedForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wide = new QLabel(QStringLiteral("large"), &form);
        wide->setGeometry(10, 10, 300, 50);
        low = new QLabel(QStringLiteral("bas"), &form);
        low->setGeometry(0, 250, 50, 20);
        form.resize(200, 150);
        form.show();
    }
    TConstrainedForm form;
    QLabel *wide = nullptr;
    QLabel *low = nullptr;
};

TEST_F(PositionedForm, NothingScrollsUnlessAsked)
{
    EXPECT_FALSE(form.AutoScroll());
    EXPECT_EQ(form.HorzScrollBar()->Range(), 0);
    EXPECT_FALSE(form.VertScrollBar()->IsScrollBarVisible());
    EXPECT_TRUE(form.findChildren<QScrollBar *>().isEmpty());
    EXPECT_EQ(low->pos(), QPoint(0, 250));
}

TEST_F(PositionedForm, RangesReachTheFarthestControlAndScrollingMovesThem)
{
    form.SetAutoScroll(true);
    TControlScrollBar &horz = *form.HorzScrollBar();
    TControlScrollBar &vert = *form.VertScrollBar();
    EXPECT_EQ(horz.Range(), 310);
    EXPECT_EQ(vert.Range(), 270);
    ASSERT_TRUE(horz.IsScrollBarVisible());
    ASSERT_TRUE(vert.IsScrollBarVisible());

    vert.SetPosition(100);
    EXPECT_EQ(vert.Position(), 100);
    EXPECT_EQ(low->pos(), QPoint(0, 150));
    EXPECT_EQ(wide->pos(), QPoint(10, -90));
    // At the far end the last control's edge meets the client's.
    vert.SetPosition(10000);
    const int clientHeight = form.height() - form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &form);
    EXPECT_EQ(low->geometry().bottom() + 1, clientHeight);
    horz.SetPosition(10000);
    const int clientWidth = form.width() - form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &form);
    EXPECT_EQ(wide->geometry().right() + 1, clientWidth);
    // A control moved meanwhile counts where it stands, unscrolled.
    low->move(low->x(), low->y() + 100);
    EXPECT_EQ(vert.Range(), 370);

    form.resize(600, 500);
    EXPECT_FALSE(horz.IsScrollBarVisible());
    EXPECT_FALSE(vert.IsScrollBarVisible());
    EXPECT_EQ(horz.Position(), 0);
    EXPECT_EQ(wide->pos(), QPoint(10, 10)) << "back where it was placed";
    EXPECT_EQ(low->pos(), QPoint(0, 350));
}

TEST_F(PositionedForm, SwitchedOffTheControlsGoBackAndTheBarsGo)
{
    form.SetAutoScroll(true);
    form.VertScrollBar()->SetPosition(60);
    form.HorzScrollBar()->SetPosition(40);
    form.SetAutoScroll(false);
    EXPECT_EQ(wide->pos(), QPoint(10, 10));
    EXPECT_EQ(low->pos(), QPoint(0, 250));
    EXPECT_TRUE(form.findChildren<QScrollBar *>().isEmpty());
    EXPECT_EQ(form.VertScrollBar()->Range(), 0);
}

TEST_F(PositionedForm, TheConstraintAnswerAndTheMarginWidenTheRanges)
{
    form.least = QSize(636, 400);
    form.SetAutoScroll(true);
    EXPECT_EQ(form.HorzScrollBar()->Range(), 636);
    EXPECT_EQ(form.VertScrollBar()->Range(), 400);
    form.VertScrollBar()->SetMargin(8);
    EXPECT_EQ(form.VertScrollBar()->Range(), 408);
    form.resize(700, 500);
    EXPECT_FALSE(form.HorzScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(form.VertScrollBar()->IsScrollBarVisible());
}

TEST_F(PositionedForm, AControlAddedLaterWidensTheRange)
{
    form.SetAutoScroll(true);
    auto *far = new QLabel(QStringLiteral("loin"), &form);
    far->setGeometry(500, 0, 40, 20);
    far->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.HorzScrollBar()->Range(), 540);
    // The bars stay above what was added.
    const QObjectList children = form.children();
    EXPECT_LT(children.indexOf(far), children.indexOf(form.findChildren<QScrollBar *>().constFirst()));
}

TEST_F(PositionedForm, TheWheelScrollsTheForm)
{
    form.SetAutoScroll(true);
    QWheelEvent wheel(QPointF(50, 50), form.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &wheel);
    EXPECT_GT(form.VertScrollBar()->Position(), 0);
    EXPECT_LT(low->y(), 250);
}

// A layout's controls keep their least size: the content, not they, shrinks
// out of sight.
TEST(FormAutoScroll, ALayoutIsLaidOutOnTheWholeContent)
{
    TConstrainedForm form;
    auto *layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QLabel(QStringLiteral("panneau"), &form);
    panel->setMinimumSize(300, 200);
    layout->addWidget(panel);
    form.SetAutoScroll(true);
    form.show();
    form.resize(150, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(150, 100)) << "the layout no longer holds the form to its minimum";
    EXPECT_EQ(form.HorzScrollBar()->Range(), 300);
    EXPECT_EQ(form.VertScrollBar()->Range(), 200);
    EXPECT_EQ(panel->size(), QSize(300, 200));
    form.VertScrollBar()->SetPosition(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->pos(), QPoint(0, -50));

    form.resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 500, 400)) << "fills the form again";
    form.SetAutoScroll(false);
    EXPECT_EQ(layout->sizeConstraint(), QLayout::SetDefaultConstraint);
    EXPECT_EQ(form.contentsMargins(), QMargins());
}

} // namespace
