#include "kordan/ScriptedAppliUi.h"
#include "kordan/app/kdAppli.h"
#include "kordan/forms/kdWelcomeForm.h"
#include "platform/ui/FakeTimerClock.h"
#include "platform/ui/testing/UiTesting.h"
#include "kordan/TestAppli.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {
void deleteReleasedForms()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

TEST(TKDWelcomeForm, BorderlessStayOnTopPictureOfItsSize)
{
    FakeTimerClock clock;
    TKDWelcomeForm form;
    EXPECT_EQ(form.size(), QSize(434, 278));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.Timer1.Interval(), 2000);
    EXPECT_LE(form.lNotice->maximumWidth(), form.width());
    EXPECT_FALSE(form.DelayElapsed());
    EXPECT_FALSE(form.CloseRequested());
    UiTesting::activate(&form);
    EXPECT_FALSE(form.grab().isNull());
    form.hide();
}

// The splash closes at the later of its delay and the application's request,
// whichever comes first.
TEST(TKDWelcomeForm, ClosesAtTheLaterOfTheDelayAndTheRequest)
{
    {
        SCOPED_TRACE("request first");
        FakeTimerClock clock;
        QPointer<TKDWelcomeForm> form = new TKDWelcomeForm;
        form->show();
        form->RequestClose();
        clock.advance(1999);
        deleteReleasedForms();
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->CloseRequested());
        clock.advance(1);
        deleteReleasedForms();
        EXPECT_TRUE(form.isNull());
    }
    {
        SCOPED_TRACE("delay first");
        FakeTimerClock clock;
        QPointer<TKDWelcomeForm> form = new TKDWelcomeForm;
        form->show();
        clock.advance(5000);
        deleteReleasedForms();
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->DelayElapsed());
        form->RequestClose();
        deleteReleasedForms();
        EXPECT_TRUE(form.isNull());
    }
}

TEST(TKDWelcomeForm, TheApplicationObjectAsksItToClose)
{
    kdtest::BareAppli application;
    ASSERT_TRUE(application.dir.isValid());
    TKDAppli &appli = application.appli;
    appli.CloseWelcomeForm(); // none yet: nothing happens
    FakeTimerClock clock;
    QPointer<TKDWelcomeForm> form = new TKDWelcomeForm;
    appli.SetWelcomeForm(form);
    form->show();
    clock.advance(2000);
    appli.CloseWelcomeForm();
    deleteReleasedForms();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(appli.WelcomeForm(), nullptr);
}
