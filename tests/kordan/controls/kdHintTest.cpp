#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdHint.h"
#include "platform/ui/HintController.h"
#include "platform/ui/testing/UiTesting.h"
#include "kordan/TestAppli.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(TKDHintControl, WithoutApplicationObjectArialOfAtLeastTwelvePoints)
{
    ASSERT_EQ(g_Appli, nullptr);
    TKDHintControl hint;
    EXPECT_EQ(hint.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(hint.font().pointSize(), 12);
    // Measured and painted with its own font.
    hint.CalcHintRect(300, QStringLiteral("Premier"));
    EXPECT_EQ(hint.CanvasFont().pointSize(), 12);
}

TEST(TKDHintControl, TheApplicationObjectMakesItTheHintWindowWithItsFont)
{
    {
        kdtest::BareAppli application({QStringLiteral("/UNDEBUG")});
        ASSERT_TRUE(application.dir.isValid());
        TKDAppli &appli = application.appli;
        appli.Start();
        EXPECT_TRUE(HintController::ShowHint());
        // No user INI file: hints stay one minute.
        EXPECT_EQ(HintController::HintHidePause(), 60000);
        EXPECT_GE(appli.HintFont().pointSize(), 12);
        EXPECT_EQ(appli.HintFont().family(), appli.BaseHintFont().family());
        EXPECT_EQ(appli.NormalLookHintFont(), appli.HintFont());

        QPushButton button(QStringLiteral("Suivant"));
        button.setToolTip(QStringLiteral("Suivant|"));
        UiTesting::activate(&button);
        const QPoint pos = button.rect().center();
        QHelpEvent event(QEvent::ToolTip, pos, button.mapToGlobal(pos));
        QApplication::sendEvent(&button, &event);
        auto *hint = dynamic_cast<TKDHintControl *>(HintController::HintWindow());
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->Hint(), QStringLiteral("Suivant"));
        EXPECT_EQ(hint->font(), appli.HintFont());
        EXPECT_FALSE(hint->grab().isNull());
        EXPECT_EQ(hint->CanvasFont(), appli.HintFont());
    }
    // The application's hint settings are put back with the object.
    EXPECT_FALSE(HintController::ShowHint());
    EXPECT_EQ(HintController::HintWindow(), nullptr);
    EXPECT_EQ(HintController::HintHidePause(), 2500);
}
