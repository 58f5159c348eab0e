// A form's main menu with its tool items, the tool bar built from them with
// the glyphs in its image list, and the resource image list.
#include "kordan/controls/kdImgLst.h"
#include "kordan/menus/kdMenu.h"
#include "kordan/menus/kdToolBar.h"

#include "kordan/app/kdAppli.h"
#include "kordan/data/kdDB.h"
#include "kordan/forms/kdNavig.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/TForm.h"
#include "kordan/TestAppli.h"

#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Glyphs load once the application object exists.
struct ToolBarFixture : ::testing::Test, kdtest::BareAppli
{
    TComponent owner{nullptr};
    TForm form;
    TKDMenu *menu = nullptr;
    TKDToolBar *toolBar = nullptr;

    void SetUp() override
    {
        owner.SetName(QStringLiteral("fMain"));
        menu = new TKDMenu(&owner);
        menu->SetForm(&form);
        toolBar = new TKDToolBar(&form);
        toolBar->setObjectName(QStringLiteral("kdToolBar"));
        toolBar->resize(400, 24);
    }

    TKDToolButton *button(const QString &name, const QString &bitmap)
    {
        auto *b = new TKDToolButton(&owner);
        b->SetName(name);
        b->Glyph()->SetBitmapName(bitmap);
        b->SetKDMenu(menu);
        return b;
    }
    TKDToolSpace *space(const QString &name)
    {
        auto *s = new TKDToolSpace(&owner);
        s->SetName(name);
        s->SetKDMenu(menu);
        return s;
    }
    QWidget *control(const QString &name) const
    {
        return toolBar->InnerToolBar()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    }
};

TEST_F(ToolBarFixture, ToolBarFollowsTheFormMenuWhenShown)
{
    button(QStringLiteral("tbSave"), QStringLiteral("I_ENREG"));
    EXPECT_EQ(TKDMenu::FormMenu(&form), menu);
    form.show();
    EXPECT_EQ(toolBar->Menu(), menu);
    EXPECT_EQ(menu->ToolBar(), toolBar);
    EXPECT_TRUE(control(QStringLiteral("sbtbSave")));
    EXPECT_EQ(toolBar->InnerToolBar()->objectName(), QStringLiteral("kdToolBarbis"));
}

TEST_F(ToolBarFixture, SpacesThatSeparateNothingAreHidden)
{
    // space, A, space, space, B, space
    TKDToolSpace *s1 = space(QStringLiteral("ts1"));
    TKDToolButton *a = button(QStringLiteral("tbA"), QStringLiteral("I_DEBUT"));
    TKDToolSpace *s2 = space(QStringLiteral("ts2"));
    TKDToolSpace *s3 = space(QStringLiteral("ts3"));
    TKDToolButton *b = button(QStringLiteral("tbB"), QStringLiteral("I_FIN"));
    TKDToolSpace *s4 = space(QStringLiteral("ts4"));
    s2->Width = 12;
    toolBar->FollowFormMenu();

    EXPECT_FALSE(s1->Visible);
    EXPECT_TRUE(s2->Visible);
    EXPECT_FALSE(s3->Visible);
    EXPECT_FALSE(s4->Visible);
    EXPECT_TRUE(a->Visible && b->Visible);
    // Laid out from the left, hidden items taking no room.
    EXPECT_EQ(control(QStringLiteral("sbtbA"))->geometry(), QRect(0, 2, 23, 22));
    EXPECT_EQ(control(QStringLiteral("sbts2"))->geometry(), QRect(23, 2, 12, 22));
    EXPECT_EQ(control(QStringLiteral("sbtbB"))->x(), 35);
    EXPECT_TRUE(control(QStringLiteral("sbts1"))->isHidden());
}

TEST_F(ToolBarFixture, GlyphsGoToTheImageList)
{
    TKDToolButton *enabled = button(QStringLiteral("tbFirst"), QStringLiteral("I_DEBUT"));
    TKDToolButton *disabled = button(QStringLiteral("tbLast"), QStringLiteral("I_FIN"));
    disabled->SetEnabled(false);
    button(QStringLiteral("tbNone"), QString());
    Q_UNUSED(enabled);
    toolBar->FollowFormMenu();

    // Each two-state glyph adds its two 16 x 16 halves.
    EXPECT_EQ(toolBar->Images()->Count(), 4);
    auto *first = static_cast<TKDToolBarButton *>(control(QStringLiteral("sbtbFirst")));
    auto *last = static_cast<TKDToolBarButton *>(control(QStringLiteral("sbtbLast")));
    auto *none = static_cast<TKDToolBarButton *>(control(QStringLiteral("sbtbNone")));
    EXPECT_EQ(first->ImageIndex, 0) << "enabled: its first state";
    EXPECT_EQ(last->ImageIndex, 3) << "disabled: its second state";
    EXPECT_EQ(none->ImageIndex, -1);
    EXPECT_EQ(first->BitmapName, QStringLiteral("I_DEBUT"));
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(last->isEnabled());
    EXPECT_FALSE(first->icon().isNull());

    // A rebuild starts the image list again.
    toolBar->UpdateToolBar(false);
    EXPECT_EQ(toolBar->Images()->Count(), 4);
}

TEST_F(ToolBarFixture, AMissingGlyphFailsTheRebuild)
{
    button(QStringLiteral("tbBad"), QStringLiteral("I_NOPE"));
    EXPECT_THROW(toolBar->FollowFormMenu(), EResNotFound);
    EXPECT_FALSE(toolBar->isRebuilding());
}

TEST_F(ToolBarFixture, AButtonWhoseClickRebuildsSurvivesUntilTheNextRebuild)
{
    TKDToolButton *b = button(QStringLiteral("tbRefresh"), QStringLiteral("I_RAFRAICH"));
    int clicks = 0;
    b->OnClick = [&](QObject *) {
        ++clicks;
        toolBar->UpdateToolBar(false);
    };
    toolBar->FollowFormMenu();
    QPointer<QWidget> clicked = control(QStringLiteral("sbtbRefresh"));
    ASSERT_TRUE(clicked);
    static_cast<TKDToolBarButton *>(clicked.data())->click();
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(clicked) << "the running button is not freed";
    EXPECT_EQ(clicked->objectName(), QLatin1String(TKDToolBar::PendingControlName));
    EXPECT_TRUE(clicked->isHidden());
    EXPECT_NE(control(QStringLiteral("sbtbRefresh")), clicked.data()) << "a new button took its place";
    toolBar->UpdateToolBar(false);
    EXPECT_FALSE(clicked);
}

TEST_F(ToolBarFixture, ItemsKeepTheirIndexInTheMenu)
{
    TKDToolButton *a = button(QStringLiteral("tbA"), QString());
    TKDToolButton *b = button(QStringLiteral("tbB"), QString());
    TKDToolButton *c = button(QStringLiteral("tbC"), QString());
    EXPECT_EQ(c->Index(), 2);
    a->SetIndex(99);
    EXPECT_EQ(menu->ToolItems(), (QList<TKDToolItem *>{b, c, a})) << "moved past the end: last";
    EXPECT_EQ(a->Index(), 2);
    EXPECT_EQ(b->Index(), 0);
    delete c;
    EXPECT_EQ(a->Index(), 1);
    b->SetKDMenu(nullptr);
    EXPECT_EQ(b->Index(), -1);
    EXPECT_EQ(a->Index(), 0);
    b->SetIndex(3);
    EXPECT_EQ(b->Index(), -1) << "outside a menu";
    delete menu;
    menu = nullptr;
    EXPECT_EQ(a->Index(), -1);
    EXPECT_EQ(a->KDMenu(), nullptr);
    EXPECT_EQ(TKDMenu::FormMenu(&form), nullptr);
}

TEST_F(ToolBarFixture, ANavigatorItemDrivesTheMenusNavigatorItems)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftInteger);
    ds.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("Code"))->SetAsInteger(i);
        ds.Post();
    }
    ds.First();
    TKDDataSource source;
    source.SetDataSet(&ds);
    QAction first(QStringLiteral("Premier"));
    QAction last(QStringLiteral("Dernier"));
    menu->NavigatorMenu().ItemFirst = &first;
    menu->NavigatorMenu().ItemLast = &last;
    button(QStringLiteral("tbA"), QString());
    auto *item = new TKDToolNavigator(&owner);
    item->SetName(QStringLiteral("tnNav"));
    item->DataSource = &source;
    item->SetKDMenu(menu);
    toolBar->FollowFormMenu();

    auto *navigator = qobject_cast<TKDNavigator *>(control(QStringLiteral("sbtnNav")));
    ASSERT_TRUE(navigator);
    EXPECT_EQ(navigator->x(), 23);
    EXPECT_EQ(navigator->height(), 22) << "flat 22 x 22 buttons";
    EXPECT_FALSE(first.isEnabled()) << "on the first record";
    EXPECT_TRUE(last.isEnabled());
    navigator->Button(nbLast)->click();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Code"))->AsInteger(), 3);
    EXPECT_TRUE(first.isEnabled());
    EXPECT_FALSE(last.isEnabled());
    item->DataSource = nullptr;
    toolBar->UpdateToolBar(false); // the generated navigator lets the source go
}

TEST(KDNavigator, SizeFollowsTheVisibleButtons)
{
    TKDNavigator navigator;
    EXPECT_EQ(navigator.size(), QSize(8 * 24 + 10, 24));
    navigator.SetReduced(true);
    EXPECT_EQ(navigator.size(), QSize(8 * 22 + 10, 20));
    EXPECT_EQ(navigator.Button(nbFirst)->toolTip(), QStringLiteral("Premier"));
    EXPECT_FALSE(navigator.Button(nbNext)->isEnabled()) << "no data source";
}

TEST_F(ToolBarFixture, AttachedPropertiesAreAnOwnedComponent)
{
    TKDToolButton *b = button(QStringLiteral("tbA"), QString());
    QString s = QStringLiteral("x");
    kdGetAttachedBitmapName(b, s);
    EXPECT_EQ(s, QString());
    auto *attached = new TAttachedProperties(b);
    attached->BitmapName = QStringLiteral("I_OK");
    attached->ActionId = QStringLiteral("actValider");
    kdGetAttachedBitmapName(b, s);
    EXPECT_EQ(s, QStringLiteral("I_OK"));
    kdGetAttachedActionId(b, s);
    EXPECT_EQ(s, QStringLiteral("actValider"));
}

TEST(KDResBmpLoader, FillsTheListAndShowsTheDisabledHalf)
{
    TImageList images;
    TKDResBmpLoader loader(nullptr);
    loader.SetImages(&images);
    TKDResItem &on = loader.Res().Add();
    on.BitmapName = QStringLiteral("I_OK");
    on.DLL = kdrKordan;
    TKDResItem &off = loader.Res().Add();
    off.BitmapName = QStringLiteral("I_OK");
    off.Enabled = false;
    loader.LoadImages();

    ASSERT_EQ(images.Count(), 2) << "one image per item: its first square";
    EXPECT_EQ(images.Width(), 16);
    EXPECT_EQ(images.Height(), 16);
    QImage bitmap;
    kdLoadResGlyph(bitmap, true, QStringLiteral("I_OK"), true, 2);
    ASSERT_EQ(bitmap.size(), QSize(32, 16));
    QImage expectedOff;
    kdLoadResGlyph(expectedOff, true, QStringLiteral("I_OK"), false, 1);
    EXPECT_EQ(expectedOff.size(), QSize(16, 16));
    EXPECT_EQ(expectedOff.convertToFormat(QImage::Format_ARGB32),
              bitmap.copy(16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32))
        << "the disabled half";
    EXPECT_NE(images.Image(0).toImage(), images.Image(1).toImage());

    loader.Res().Items(0).BitmapName = QStringLiteral("I_NOPE");
    EXPECT_THROW(loader.LoadImages(), EResNotFound);
}

} // namespace
