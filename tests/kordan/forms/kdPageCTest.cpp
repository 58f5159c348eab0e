#include "kordan/QStringPrint.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/controls/IKDRecordControl.h"
#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdColor.h"
#include "kordan/forms/kdForm.h"
#include "kordan/forms/kdPageC.h"
#include "platform/ui/testing/UiTesting.h"
#include "kordan/TestAppli.h"

#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// An edit whose pending value the record takes or refuses.
class CommittingEdit : public QLineEdit, public IKDRecordControl
{
public:
    using QLineEdit::QLineEdit;
    void UpdateRecord() override
    {
        ++commits;
        if (refuse)
            throw EKDWarning(QStringLiteral("Valeur refusée"));
    }
    bool refuse = false;
    int commits = 0;
};

class PageChange : public ::testing::Test, protected kdtest::TestAppli<>
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&form);
        pages = new TKDPageControl(&form);
        layout->addWidget(pages);
        first = new TKDTabSheet;
        second = new TKDTabSheet;
        pages->addTab(first, QStringLiteral("Général"));
        pages->addTab(second, QStringLiteral("Détail"));
        edit = new CommittingEdit(first);
        form.resize(400, 300);
        UiTesting::activate(&form);
        edit->setFocus();
    }

    void clickTab(int index)
    {
        UiTesting::mouseClick(pages->tabBar(), Qt::LeftButton, pages->tabBar()->tabRect(index).center());
    }

    TKDForm form;
    TKDPageControl *pages = nullptr;
    TKDTabSheet *first = nullptr;
    TKDTabSheet *second = nullptr;
    CommittingEdit *edit = nullptr;
};

} // namespace

TEST_F(PageChange, RefusedCommitKeepsThePage)
{
    edit->refuse = true;
    clickTab(1);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(edit->commits, 1);
    // Another test may leave messages ending with a full stop.
    ASSERT_EQ(ui.warnings.size(), 1);
    EXPECT_TRUE(ui.warnings[0].startsWith(QStringLiteral("Valeur refusée")));
    EXPECT_TRUE(edit->hasFocus());

    edit->refuse = false;
    clickTab(1);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(edit->commits, 2);
}

TEST_F(PageChange, OnChangingDecidesAfterTheCommit)
{
    bool allow = false;
    int asked = 0;
    pages->OnChanging = [&](QObject *, bool &allowChange) {
        ++asked;
        allowChange = allow;
    };
    clickTab(1);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(edit->commits, 1);
    allow = true;
    clickTab(1);
    EXPECT_EQ(pages->currentIndex(), 1);
    clickTab(1);
    EXPECT_EQ(asked, 2) << "a click on the current tab changes nothing";
}

TEST_F(PageChange, NoCommitWhenTheFocusedControlHoldsNoField)
{
    auto *plain = new QLineEdit(first);
    plain->show();
    plain->setFocus();
    edit->refuse = true;
    clickTab(1);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(edit->commits, 0);
}

TEST(TKDPageControl, LargestPageFontSetsTheTabFontInBold)
{
    TKDPageControl pages;
    for (int size : {8, 10, 9}) {
        auto *page = new TKDTabSheet;
        pages.addTab(page, QString::number(size));
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(size);
        page->SetTabFont(font);
        EXPECT_FALSE(page->ParentTabFont());
    }
    EXPECT_EQ(pages.WindowTabFont().pointSize(), 10);
    EXPECT_TRUE(pages.WindowTabFont().bold());

    // Pages back on the control's font follow it.
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(14);
    for (int i = 0; i < pages.count(); ++i)
        static_cast<TKDTabSheet *>(pages.widget(i))->SetParentTabFont(true);
    pages.SetTabFont(big);
    EXPECT_EQ(pages.WindowTabFont().pointSize(), 14);
    EXPECT_EQ(static_cast<TKDTabSheet *>(pages.widget(2))->TabFont().pointSize(), 14);
}

TEST(TKDPageControl, AGlyphPageMakesRoomForGlyphs)
{
    TKDPageControl pages;
    auto *first = new TKDTabSheet;
    auto *second = new TKDTabSheet;
    pages.addTab(first, QStringLiteral("Un"));
    pages.addTab(second, QStringLiteral("Deux"));
    EXPECT_FALSE(pages.HasSpacingImages());
    second->Glyph()->SetBitmapName(QStringLiteral("I_OK"));
    EXPECT_TRUE(kdHasTabGlyphs(&pages));
    EXPECT_TRUE(pages.HasSpacingImages());
    EXPECT_FALSE(pages.tabIcon(1).isNull());
    EXPECT_EQ(pages.AddGlyph(*second->Glyph()), pages.AddGlyph(*second->Glyph())) << "loaded once";
    second->Glyph()->SetBitmapName(QString());
    EXPECT_FALSE(pages.HasSpacingImages());
    EXPECT_TRUE(pages.tabIcon(1).isNull());
}

TEST(TKDPageControl, TabsArePaintedInTheirPageColour)
{
    TKDPageControl pages;
    auto *first = new TKDTabSheet;
    auto *second = new TKDTabSheet;
    pages.addTab(first, QStringLiteral("Rouge"));
    pages.addTab(second, QStringLiteral("Bouton"));
    first->SetTabColor(clRed);
    int drawn = 0;
    pages.OnDrawTab = [&](QWidget *control, int visible, int general, const QRect &, TOwnerDrawState) {
        EXPECT_EQ(control, &pages);
        EXPECT_EQ(visible, general);
        ++drawn;
    };
    pages.resize(300, 200);
    const QImage image = pages.grab().toImage();
    EXPECT_EQ(drawn, 2);
    const QRect red = pages.tabBar()->tabRect(0).translated(pages.tabBar()->pos());
    const QColor expected = ToQColor(kdAdjustColor(clRed, 213, 213));
    EXPECT_EQ(image.pixelColor(red.left() + 4, red.top() + 1), expected);
}

TEST(TKDPageControl, ImagesOfItsOwnDrawEachPagesImageAndReplaceTheSpacingList)
{
    TImageList images;
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    blue.setPixelColor(0, 15, Qt::white); // the transparent colour, bottom left
    ASSERT_EQ(images.AddMasked(blue, Qt::white), 0);

    TKDPageControl pages;
    auto *first = new TKDTabSheet;
    auto *second = new TKDTabSheet;
    pages.addTab(first, QStringLiteral("Image"));
    pages.addTab(second, QStringLiteral("Glyphe"));
    first->SetImageIndex(0);
    EXPECT_EQ(pages.Images(), nullptr) << "no list: the index draws nothing";
    EXPECT_TRUE(pages.tabIcon(0).isNull());

    second->Glyph()->SetBitmapName(QStringLiteral("I_OK"));
    TImageList *spacing = pages.Images();
    ASSERT_NE(spacing, nullptr) << "a glyph page sets the spacing list";

    pages.SetImages(&images);
    EXPECT_EQ(pages.Images(), &images);
    EXPECT_TRUE(pages.HasOwnImages());
    EXPECT_FALSE(kdHasTabGlyphs(&pages)) << "the control's own list wins";
    EXPECT_FALSE(pages.tabIcon(0).isNull());
    EXPECT_FALSE(pages.tabIcon(1).isNull()) << "the glyph still goes on its page";

    pages.resize(300, 200);
    const QImage image = pages.grab().toImage();
    const QRect tab = pages.tabBar()->tabRect(0).translated(pages.tabBar()->pos());
    int bluePixels = 0;
    for (int y = tab.top(); y <= tab.bottom(); ++y)
        for (int x = tab.left(); x <= tab.right(); ++x)
            bluePixels += image.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_GE(bluePixels, 15 * 15);

    // An index outside the list draws nothing; taking the list back gives
    // the tabs back to the glyph pages.
    first->SetImageIndex(3);
    EXPECT_TRUE(pages.tabIcon(0).isNull());
    pages.SetImages(nullptr);
    EXPECT_EQ(pages.Images(), spacing);
    second->Glyph()->SetBitmapName(QString());
    EXPECT_EQ(pages.Images(), nullptr);
}

TEST(TKDPageControl, FoundFromAControlOnAPageAndSwitchedOverHiddenTabs)
{
    TKDForm form;
    auto *layout = new QVBoxLayout(&form);
    auto *outside = new QLineEdit(&form);
    auto *pages = new TKDPageControl(&form);
    layout->addWidget(outside);
    layout->addWidget(pages);
    QWidget *page[4];
    for (int i = 0; i < 4; ++i) {
        page[i] = new TKDTabSheet;
        pages->addTab(page[i], QStringLiteral("Page %1").arg(i));
    }
    auto *edit = new QLineEdit(page[1]);

    EXPECT_EQ(kdFindPageControl(&form, edit), pages);
    EXPECT_EQ(kdFindPageControl(&form, pages), pages);
    EXPECT_EQ(kdFindPageControl(&form, outside), nullptr);
    EXPECT_EQ(kdFindPageControl(&form, nullptr), nullptr);
    EXPECT_EQ(kdFindPageControl(page[1], edit), nullptr) << "the walk stops at root";

    pages->setTabVisible(2, false);
    pages->setCurrentIndex(1);
    kdSelectNextPage(pages, true);
    EXPECT_EQ(pages->currentIndex(), 3);
    kdSelectNextPage(pages, true);
    EXPECT_EQ(pages->currentIndex(), 0) << "wraps around";
    kdSelectNextPage(pages, false);
    EXPECT_EQ(pages->currentIndex(), 3);
    kdSelectNextPage(pages, false);
    EXPECT_EQ(pages->currentIndex(), 1);
}
