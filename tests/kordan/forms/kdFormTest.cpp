#include "kordan/QStringPrint.h"
#include "kordan/controls/kdCheckb.h"
#include "kordan/forms/kdForm.h"
#include "kordan/forms/kdFrame.h"
#include "kordan/forms/kdPageC.h"
#include "kordan/controls/kdParentColor.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/testing/UiTesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <gtest/gtest.h>

namespace {

// A framework form built in code, as the program's forms are.
class SampleForm : public TKDForm
{
public:
    explicit SampleForm(TColor color = clBtnFace)
    {
        if (color != clBtnFace)
            ControlLook::SetColor(this, color);
        panel = new QFrame(this);
        panelLabel = new QLabel(QStringLiteral("dans le panneau"), panel);
        label = new QLabel(QStringLiteral("libellé"), this);
        edit = new QLineEdit(this);
        splitter = new QSplitter(this);
        hiddenLabel = new QLabel(splitter);
        frame = new TKDFrame(this);
        checkBox = new TKDCheckBox(frame);
        pages = new TKDPageControl(this);
        page = new TKDTabSheet;
        pages->addTab(page, QStringLiteral("Page"));
        pageLabel = new QLabel(page);
        OnCreate = [this](QObject *) { ++created; };
    }

    QFrame *panel;
    QLabel *panelLabel, *label, *hiddenLabel, *pageLabel;
    QLineEdit *edit;
    QSplitter *splitter;
    TKDFrame *frame;
    TKDCheckBox *checkBox;
    TKDPageControl *pages;
    TKDTabSheet *page;
    int created = 0;
};

} // namespace

TEST(TKDForm, ButtonFaceFormTakesTheFrameworkColourAndItsListedChildrenFollow)
{
    SampleForm form;
    form.ensurePolished();
    EXPECT_EQ(form.created, 1);
    EXPECT_EQ(ControlLook::Color(&form), kdFormColor);
    for (QWidget *w : std::initializer_list<QWidget *>{form.panel, form.panelLabel, form.label, form.frame,
                                                       form.checkBox, form.pages, form.page, form.pageLabel})
        EXPECT_EQ(ControlLook::Color(w), kdFormColor) << kdControlClassName(w).toStdString();
    EXPECT_EQ(ControlLook::Color(form.edit), clWindow) << "an edit keeps the window colour";
    EXPECT_EQ(ControlLook::Color(form.hiddenLabel), clBtnFace) << "not descended into an unlisted container";

    // The followers take later changes of the form's colour, and show it.
    ControlLook::SetColor(&form, clYellow);
    EXPECT_EQ(ControlLook::Color(form.pageLabel), clYellow);
    form.resize(300, 300);
    form.label->setGeometry(10, 10, 80, 20);
    const QImage image = form.label->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(Qt::yellow));

    form.ensurePolished();
    EXPECT_EQ(form.created, 1) << "created once";
}

TEST(TKDForm, FormOfAnotherColourKeepsItAndAppliesNothing)
{
    SampleForm form(clAqua);
    form.ensurePolished();
    EXPECT_EQ(ControlLook::Color(&form), clAqua);
    EXPECT_EQ(ControlLook::Color(form.label), clBtnFace);
    EXPECT_FALSE(ControlLook::ParentColor(form.label));
}

TEST(TKDForm, ParentColorClassRegistryRefusesDuplicates)
{
    EXPECT_THROW(kdRegisterParentColorClass(QStringLiteral("TLabel")), EStringListError);
    QLineEdit edit;
    QFrame panel;
    TKDFrame frame;
    EXPECT_FALSE(kdMatchesParentColorTest(&edit));
    EXPECT_TRUE(kdMatchesParentColorTest(&panel));
    EXPECT_TRUE(kdMatchesParentColorTest(&frame));
}

TEST(TKDForm, HelpKeywordDefaultsToTheFormName)
{
    struct Case {
        QString keyword;
        int context;
        TShiftState shift;
        QString expected;
        bool runs;
    } cases[] = {
        {QString(), 0, {}, QStringLiteral("fSaisie"), true},
        {QString(), 0, ssCtrl, QStringLiteral("fSaisie"), false},
        {QString(), 0, ssShift, QStringLiteral("fSaisie"), false},
        {QStringLiteral("propre"), 0, {}, QStringLiteral("propre"), true},
        {QString(), 12, {}, QString(), true},
    };
    for (const Case &c : cases) {
        TKDForm form;
        form.setObjectName(QStringLiteral("fSaisie"));
        form.SetHelpKeyword(c.keyword);
        form.SetHelpContext(c.context);
        EXPECT_EQ(form.WMHelp(c.shift), c.runs);
        EXPECT_EQ(form.HelpKeyword(), c.expected);
    }
}

TEST(TKDForm, F1OnAControlSetsTheFormKeyword)
{
    TKDForm form;
    form.setObjectName(QStringLiteral("fAide"));
    auto *edit = new QLineEdit(&form);
    UiTesting::activate(&form);
    edit->setFocus();
    UiTesting::typeKey({Qt::Key_F1});
    EXPECT_EQ(form.HelpKeyword(), QStringLiteral("fAide"));
}

TEST(TKDForm, ManagerHearsOfCreationAndNewParameters)
{
    TKDForm form(nullptr, Variant(QStringLiteral("A")));
    int changes = 0;
    form.kdm()->OnWindowParmChange = [&](TKDManager *sender) {
        EXPECT_EQ(sender->Form(), &form);
        ++changes;
    };
    form.ensurePolished();
    EXPECT_EQ(changes, 1);
    form.SetParams(Variant(42));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(form.Params().toInt(), 42);
    EXPECT_EQ(form.ConstraintAnswer(0), 0);
    EXPECT_FALSE(form.IsHosted());
    // Stand-alone the size query answers 0 and the form never scrolls.
    EXPECT_EQ(MessageQueue::Perform(&form, TKDForm::GetConstraintMessage(), 1), 0);
    EXPECT_FALSE(form.AutoScroll());
}
