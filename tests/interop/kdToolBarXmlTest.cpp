// Tool-bar descriptions as the host reads them: parsed and compared as trees.
#include "XmlTree.h"

#include "interop/kdToolBarXml.h"

#include "kordan/TestAppli.h"
#include "kordan/interop/kdInteropIds.h"
#include "kordan/menus/kdToolBar.h"

#include <gtest/gtest.h>

using interoptest::xmlTree;

namespace {

TEST(ToolBarXml, SelectionByApplicationModelAndFormType)
{
    struct Case
    {
        int model;
        int formType;
        bool contextual;
        bool selected;
    } const cases[] = {
        {0, 1, true, true},   {0, 1, false, true},  // all
        {1, 1, true, true},   {1, 1, false, false}, // contextual only
        {0, 0, true, false},  {0, 0, false, true},  // non-contextual only
        {1, 0, true, false},  {1, 0, false, false}, // the initial state: none
        {2, 1, true, false},  {0, 2, false, false}, {1, 2, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsToolBarItemSelected(std::uint8_t(c.model), std::uint8_t(c.formType), c.contextual), c.selected)
            << c.model << "," << c.formType << "," << c.contextual;
}

struct ToolBarXmlFixture : ::testing::Test, kdtest::BareAppli
{
    TKDToolBar toolBar;
    TKDToolBarButton *open = nullptr;
    TKDToolBarSpace *space = nullptr;
    TKDToolBarNavigator *navigator = nullptr;
    TToolBarReferences references;

    void SetUp() override
    {
        toolBar.setObjectName(QStringLiteral("kdToolBar"));
        open = new TKDToolBarButton(toolBar.InnerToolBar());
        open->setObjectName(QStringLiteral("sbOuvrir"));
        open->BitmapName = QStringLiteral("I_OUVRIR");
        open->setToolTip(QStringLiteral("Ouvrir|Ouvre un dossier"));
        open->Contextual = false;
        space = new TKDToolBarSpace(toolBar.InnerToolBar());
        space->setObjectName(QStringLiteral("sbEspace"));
        navigator = new TKDToolBarNavigator(toolBar.InnerToolBar(), nullptr);
        navigator->setObjectName(QStringLiteral("sbNavig"));
        navigator->SetVisibleButtons(navigateButton(nbFirst) | navigateButton(nbLast));
        navigator->SetHints({QStringLiteral("Premier|Va au premier")});
    }

    QString describe(int model, int formType)
    {
        QString s;
        BuildToolBarXml(&toolBar, QStringLiteral("kdToolBar"), std::uint8_t(model), std::uint8_t(formType),
                        references, s);
        return s;
    }
    QString referenceId(size_t i) const
    {
        return QString::number(TKDInteropIds::Instance().IdOf(references.at(i).get()));
    }
};

TEST_F(ToolBarXmlFixture, EveryItemWithItsAttributesInOrder)
{
    const QString s = describe(0, 1);
    EXPECT_TRUE(s.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>"))) << s.toStdString();
    ASSERT_EQ(references.size(), 3u) << "one for the button, one per navigator button";
    EXPECT_EQ(references[0]->Component(), open);
    EXPECT_EQ(references[1]->Component(), navigator);
    const QString spaceId = QString::number(TKDInteropIds::Instance().IdOf(space));
    const QString nav = navigator->Button(nbLast)->isEnabledTo(navigator) ? QStringLiteral("true") : QStringLiteral("false");
    const QString first = navigator->Button(nbFirst)->isEnabledTo(navigator) ? QStringLiteral("true") : QStringLiteral("false");
    EXPECT_EQ(xmlTree(s),
              QStringLiteral("ToolBar(Items("
                             "ToolBarButton{Name=sbOuvrir,Enabled=true,Visible=true,Hint=Ouvrir,AddressOfControl=%1,"
                             "BitmapName=I_OUVRIR,Command=-1} "
                             "ToolBarSpace{Name=sbEspace,Enabled=true,Visible=true,Hint=,AddressOfControl=%2} "
                             "ToolBarButton{Name=nbFirst,Enabled=%5,Visible=true,Hint=Premier,AddressOfControl=%3,"
                             "BitmapName=I_DEBUT,Command=0} "
                             "ToolBarButton{Name=nbLast,Enabled=%6,Visible=true,Hint=%7,AddressOfControl=%4,"
                             "BitmapName=I_FIN,Command=3}))")
                  .arg(referenceId(0), spaceId, referenceId(1), referenceId(2), first, nav,
                       navigator->Button(nbLast)->toolTip()));
}

TEST_F(ToolBarXmlFixture, SelectionHiddenControlsAndHiddenNavigator)
{
    EXPECT_EQ(xmlTree(describe(1, 0)), QStringLiteral("ToolBar(Items)")) << "the initial state describes nothing";
    EXPECT_TRUE(references.empty());

    // Model 0, type 0: the non-contextual button only.
    EXPECT_EQ(xmlTree(describe(0, 0)).count(QStringLiteral("ToolBarButton")), 1);

    navigator->hide();
    space->hide();
    const QString tree = xmlTree(describe(0, 1));
    EXPECT_FALSE(tree.contains(QStringLiteral("Command=0"))) << "a hidden navigator has no buttons";
    EXPECT_FALSE(tree.contains(QStringLiteral("ToolBarSpace")));
    EXPECT_TRUE(tree.contains(QStringLiteral("Name=sbOuvrir")));
}

TEST_F(ToolBarXmlFixture, MissingInnerBarLeavesTheTextAndFreesTheOldReferences)
{
    describe(0, 1);
    const std::int32_t oldId = TKDInteropIds::Instance().IdOf(references[0].get());
    QString s = QStringLiteral("unchanged");
    BuildToolBarXml(&toolBar, QStringLiteral("autreBarre"), 0, 1, references, s);
    EXPECT_EQ(s, QStringLiteral("unchanged"));
    EXPECT_TRUE(references.empty());
    EXPECT_EQ(TKDInteropIds::Instance().FindComponent(oldId), nullptr) << "the host's old ids name nothing";
}

} // namespace
