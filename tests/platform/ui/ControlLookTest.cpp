#include "platform/ui/ControlLook.h"
#include "platform/ui/TForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class FormLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel = new QWidget(&form);
        label = new QLabel(panel);
        edit = new QLineEdit(&form);
        boxed = new QWidget(&form); // keeps its own colour
        boxedLabel = new QLabel(boxed);
        ControlLook::SetParentColor(panel, true);
        ControlLook::SetParentColor(label, true);
        ControlLook::SetColor(boxed, clBtnFace);
        ControlLook::SetParentColor(boxedLabel, true);
    }

    TForm form;
    QWidget *panel;
    QLabel *label;
    QLineEdit *edit;
    QWidget *boxed;
    QLabel *boxedLabel;
};

} // namespace

TEST_F(FormLook, ChildrenThatFollowTakeTheFormsColour)
{
    EXPECT_EQ(ControlLook::Color(edit), clWindow);
    EXPECT_EQ(ControlLook::Color(label), clBtnFace);

    const TColor light = 0xF8F8F8;
    ControlLook::SetColor(&form, light);
    EXPECT_EQ(ControlLook::Color(panel), light);
    EXPECT_EQ(ControlLook::Color(label), light) << "through its parent that follows too";
    EXPECT_EQ(label->palette().color(label->backgroundRole()), QColor(0xF8, 0xF8, 0xF8));
    EXPECT_EQ(ControlLook::Color(edit), clWindow);
    EXPECT_EQ(ControlLook::Color(boxed), clBtnFace);
    EXPECT_EQ(ControlLook::Color(boxedLabel), clBtnFace) << "follows its own parent, not the form";

    ControlLook::SetColor(panel, clRed);
    EXPECT_FALSE(ControlLook::ParentColor(panel));
    EXPECT_EQ(ControlLook::Color(label), clRed);
    ControlLook::SetColor(&form, clYellow);
    EXPECT_EQ(ControlLook::Color(panel), clRed) << "an own colour ends following";

    ControlLook::SetParentColor(panel, true);
    EXPECT_EQ(ControlLook::Color(panel), clYellow);
    EXPECT_EQ(ControlLook::Color(label), clYellow);

    label->setParent(boxed);
    EXPECT_EQ(ControlLook::Color(label), clBtnFace) << "a follower moved takes its new parent's colour";
}

TEST_F(FormLook, ChildrenKeepTheParentsFontUntilGivenTheirOwn)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    ControlLook::SetFont(&form, arial);
    EXPECT_TRUE(ControlLook::ParentFont(label));
    EXPECT_EQ(ControlLook::Font(label).pixelSize(), 11);

    QFont bold = arial;
    bold.setBold(true);
    ControlLook::SetFont(panel, bold);
    EXPECT_FALSE(ControlLook::ParentFont(panel));
    QFont bigger = arial;
    bigger.setPixelSize(20);
    ControlLook::SetFont(&form, bigger);
    EXPECT_EQ(ControlLook::Font(panel).pixelSize(), 11) << "a whole font of its own";
    EXPECT_EQ(ControlLook::Font(label).pixelSize(), 11);
    EXPECT_TRUE(ControlLook::Font(label).bold());
    EXPECT_EQ(ControlLook::Font(edit).pixelSize(), 20);

    ControlLook::SetParentFont(panel, true);
    EXPECT_EQ(ControlLook::Font(label).pixelSize(), 20);
    EXPECT_FALSE(ControlLook::Font(label).bold());
}

TEST(Colors, SystemColoursResolveAndPlainOnesStay)
{
    EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
    EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), 0x030201);
    EXPECT_FALSE(IsSystemColor(ColorToRGB(clBtnFace)));
    EXPECT_EQ(ToQColor(clWindow), QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
}
