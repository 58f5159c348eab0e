#include "kordan/QStringPrint.h"
#include "kordan/controls/kdBtnPan.h"
#include "kordan/controls/kdButton.h"
#include "kordan/forms/kdForm.h"
#include "platform/ui/testing/UiTesting.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using UiTesting::Key;

TEST(TKDButton, KindGivesCaptionBitmapModalResultAndDefaults)
{
    struct Case {
        TKDButtonKind kind;
        const char *caption, *bitmap;
        TModalResult modalResult;
        bool isDefault, isCancel;
    } cases[] = {
        {kdbkOK, "OK", "I_OK", mrOk, true, false},
        {kdbkCancel, "Annuler", "I_ANNULER", mrCancel, false, true},
        {kdbkHelp, "Aide", "I_AIDE", mrNone, false, false},
        {kdbkYes, "Oui", "I_OUI", mrYes, false, false},
        {kdbkNo, "Non", "I_NON", mrNo, false, false},
        {kdbkVideo, "Vidéo", "I_VIDEO", mrNone, false, false},
    };
    for (const Case &c : cases) {
        TKDButton button;
        EXPECT_EQ(button.Kind(), kdbkCustom);
        button.SetKind(c.kind);
        EXPECT_EQ(button.text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(button.Glyph()->BitmapName(), QString::fromLatin1(c.bitmap));
        EXPECT_EQ(button.Glyph()->Dll(), kdrKordan);
        EXPECT_EQ(button.ModalResult(), c.modalResult) << c.caption;
        EXPECT_EQ(button.Default(), c.isDefault) << c.caption;
        EXPECT_EQ(button.Cancel(), c.isCancel) << c.caption;
        EXPECT_FALSE(button.icon().isNull()) << c.caption;
    }
}

TEST(TKDButton, NamingAGlyphMakesTheButtonCustom)
{
    TKDButton button;
    button.SetKind(kdbkOK);
    button.Glyph()->SetBitmapName(QStringLiteral("I_IMPRIMER"));
    EXPECT_EQ(button.Kind(), kdbkCustom);
    EXPECT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.ModalResult(), mrOk) << "the kind's other settings stay";
}

TEST(TKDButton, FuchsiaOfTheGlyphIsTransparent)
{
    // Two glyph states side by side: fuchsia around a red and a blue dot.
    QImage bitmap(8, 4, QImage::Format_RGB32);
    bitmap.fill(qRgb(255, 0, 255));
    bitmap.setPixel(1, 1, qRgb(255, 0, 0));
    bitmap.setPixel(5, 1, qRgb(0, 0, 255));
    TKDButton button;
    kdSetButtonGlyph(&button, bitmap, 2);
    const QImage shown = button.icon().pixmap(button.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(4, 4));
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(3, 3)), 0);
    EXPECT_EQ(shown.pixel(1, 1), qRgba(255, 0, 0, 255));

    // A near-fuchsia colour is a colour like any other.
    QImage presque(1, 1, QImage::Format_RGB32);
    presque.fill(qRgb(254, 0, 255));
    EXPECT_EQ(qAlpha(kdGlyphPixmap(presque).toImage().pixel(0, 0)), 255);
    EXPECT_TRUE(kdGlyphPixmap(QImage()).isNull());
}

TEST(TKDButton, VideoButtonOpensOnlyAnExistingFileOfAnExistingFolder)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("demo.avi")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QString path, parameter, expected;
    } cases[] = {
        {dir.path(), QStringLiteral("demo.avi"), dir.path() + QStringLiteral("/demo.avi")},
        {dir.path() + QLatin1Char('/'), QStringLiteral("demo.avi"), dir.path() + QStringLiteral("/demo.avi")},
        {dir.path(), QStringLiteral("absent.avi"), QString()},
        {dir.path(), QStringLiteral("  "), QString()},
        {dir.filePath(QStringLiteral("nope")), QStringLiteral("demo.avi"), QString()},
        {QString(), QStringLiteral("demo.avi"), QString()},
    };
    for (const Case &c : cases) {
        TKDButton button;
        button.SetKind(kdbkVideo);
        button.SetVideoPath(c.path);
        button.SetCommandParameter(c.parameter);
        EXPECT_EQ(button.VideoFile(), c.expected) << c.path.toStdString() << " " << c.parameter.toStdString();
    }
}

TEST(TKDSpeedButton, ClickGivesTheFormItsModalResult)
{
    TKDForm form;
    auto *speed = new TKDSpeedButton(&form);
    speed->setGeometry(10, 10, 40, 20);
    speed->SetModalResult(mrYes);
    int clicks = 0;
    speed->OnClick = [&](QObject *) { ++clicks; };
    UiTesting::activate(&form);
    UiTesting::mouseClick(speed);
    EXPECT_EQ(form.ModalResult(), mrYes);
    EXPECT_EQ(clicks, 1);
}

TEST(TKDButtonPanel, ButtonsStandCentredInARow)
{
    TKDButtonPanel panel;
    panel.resize(300, 35);
    panel.ArrangeControls();
    const QList<QWidget *> buttons = panel.ArrangedControls();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0], panel.Button(kdpbOk));
    EXPECT_EQ(buttons[0]->geometry(), QRect(72, (35 - 25) / 2, 75, 25));
    EXPECT_EQ(buttons[1]->geometry(), QRect(152, (35 - 25) / 2, 75, 25));
    EXPECT_EQ(panel.height(), 2 * 5 + 25) << "a bottom panel is sized to its buttons";
}

TEST(TKDButtonPanel, ButtonSetFreesAndRecreatesInFixedOrder)
{
    TKDButtonPanel panel;
    panel.resize(400, 35);
    QPointer<TKDButton> ok = panel.Button(kdpbOk);
    panel.SetButtons(kdPanelButtons({kdpbCancel, kdpbHelp, kdpbNo}));
    EXPECT_TRUE(ok.isNull());
    panel.SetButtons(kdPanelButtons({kdpbOk, kdpbCancel, kdpbHelp, kdpbNo}));
    ASSERT_NE(panel.Button(kdpbOk), nullptr);
    const QList<QWidget *> order = panel.ArrangedControls();
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order[0], panel.Button(kdpbOk));
    EXPECT_EQ(order[1], panel.Button(kdpbCancel));
    EXPECT_EQ(order[2], panel.Button(kdpbNo));
    EXPECT_EQ(order[3], panel.Button(kdpbHelp));
}

TEST(TKDAlignPanel, ArrangesRowsAndColumnsByAlignment)
{
    struct Case {
        TAlign align;
        TAlignment alignment;
        QPoint first, second;
    } cases[] = {
        // 200 x 100 panel, two controls of 75 x 25, 5 apart.
        {alNone, taLeftJustify, {5, 37}, {85, 37}},
        {alNone, taRightJustify, {40, 37}, {120, 37}},
        {alNone, taCenter, {22, 37}, {102, 37}},
        {alCustom, taCenter, {0, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        TKDAlignPanel panel;
        panel.SetAlign(c.align);
        panel.SetAlignment(c.alignment);
        auto *a = new QLineEdit(&panel);
        a->move(0, 0);
        auto *b = new QLineEdit(&panel);
        b->move(50, 0);
        auto *hidden = new QLineEdit(&panel);
        hidden->hide();
        panel.resize(200, 100);
        panel.ArrangeControls();
        EXPECT_EQ(panel.ArrangedControls().size(), 2) << "hidden controls are left out";
        EXPECT_EQ(a->pos(), c.first) << c.align << " " << c.alignment;
        EXPECT_EQ(b->pos(), c.second) << c.align << " " << c.alignment;
        EXPECT_EQ(a->size(), QSize(75, 25));
    }
}

TEST(TKDAlignPanel, ColumnOnTheLeftIsSizedAndStacked)
{
    TKDAlignPanel panel;
    panel.SetAlign(alLeft);
    panel.SetAlignment(taLeftJustify);
    auto *a = new QLineEdit(&panel);
    auto *b = new QLineEdit(&panel);
    b->move(0, 50);
    panel.resize(10, 200);
    panel.ArrangeControls();
    EXPECT_EQ(panel.width(), 2 * 5 + 75);
    EXPECT_EQ(a->pos(), QPoint(5, 5));
    EXPECT_EQ(b->pos(), QPoint(5, 35));
}

// A dialog as the framework builds it: an edit and an OK/Cancel panel.
class OkCancelDialog : public ::testing::TestWithParam<std::pair<Key, TModalResult>>
{
};

TEST_P(OkCancelDialog, EnterAndEscapeClickThePanelButtons)
{
    TKDForm form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new QLineEdit(&form);
    auto *panel = new TKDButtonPanel(&form);
    layout->addWidget(edit);
    layout->addWidget(panel);
    TKDButton *clicked = nullptr;
    panel->OnButtonClick = [&](QObject *, TKDButton *button) { clicked = button; };
    UiTesting::activate(&form);
    edit->setFocus();
    UiTesting::typeKey(GetParam().first);
    EXPECT_EQ(form.ModalResult(), GetParam().second);
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->ModalResult(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Keys, OkCancelDialog,
                         ::testing::Values(std::pair{Key{Qt::Key_Return, Qt::NoModifier, "\r"}, mrOk},
                                           std::pair{Key{Qt::Key_Escape, Qt::NoModifier, "\x1b"}, mrCancel}));
