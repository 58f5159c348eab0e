// The popup calculator of the framework edit, opened and driven by real keys.
#include "kordan/controls/kdEdit.h"
#include "kordan/controls/kdEditCalculator.h"
#include "kordan/controls/kdEditCalculatorEdit.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Beep.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using UiTesting::Key;

namespace {

const Key Enter{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
const Key Tab{Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")};
const Key Escape{Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")};
const Key F3{Qt::Key_F3};

struct CalculatorFixture : ::testing::Test
{
    QWidget window;
    TKDEdit *edit = nullptr;
    TKDEdit *other = nullptr;
    QStringList errors;

    void SetUp() override
    {
        TApplication::SetOnException([this](QObject *, const Exception &e) { errors << e.Message(); });
        auto *layout = new QVBoxLayout(&window);
        edit = new TKDEdit(&window);
        other = new TKDEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetLinkActive(false);
        edit->SetDataType(ftFloat);
        edit->SetText(QStringLiteral("12"));
        UiTesting::activate(&window);
        edit->setFocus();
        edit->setCursorPosition(2);
    }

    void TearDown() override { TApplication::SetOnException(nullptr); }

    TKDCalculator *calculator() const { return edit->Calculator(); }

    // Types into whatever has the focus once the windows have settled.
    static void type(const QString &text)
    {
        QApplication::processEvents();
        UiTesting::typeText(text);
    }
    static void press(const Key &key)
    {
        QApplication::processEvents();
        UiTesting::typeKey(key);
        QApplication::processEvents();
    }
};

TEST_F(CalculatorFixture, PlusOpensOnTheEditsValueAndEnterShowsTheTotal)
{
    type(QStringLiteral("+"));
    QApplication::processEvents();
    ASSERT_NE(calculator(), nullptr);
    EXPECT_TRUE(calculator()->isShown());
    EXPECT_EQ(edit->Text(), QStringLiteral("12")) << "the operator is not typed into the edit";
    EXPECT_EQ(calculator()->Display()->Text(), QString()) << "12 is the first operand, + pending";
    ASSERT_EQ(QApplication::focusWidget(), calculator()->Display());

    type(QStringLiteral("30"));
    press(Enter);
    EXPECT_EQ(calculator()->TotalText(), QStringLiteral("42"));
    EXPECT_EQ(calculator()->Display()->Text(), QStringLiteral("42"));
    EXPECT_EQ(calculator()->Display()->selectedText(), QStringLiteral("42"));
    const QList<TKDCalcTapeLine> tape{{QStringLiteral("+"), QStringLiteral("12")},
                                      {QStringLiteral("="), QStringLiteral("30")},
                                      {QString(), QStringLiteral("42")}};
    EXPECT_EQ(calculator()->Engine().LastTapeLines(), tape);
}

TEST_F(CalculatorFixture, TabAndF3WriteTheResultEscapeDoesNot)
{
    struct Case
    {
        Key closing;
        const char *editAfter;
    };
    const Case cases[] = {{Tab, "36"}, {F3, "36"}, {Escape, "12"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closing.qtKey);
        edit->SetText(QStringLiteral("12"));
        edit->setFocus();
        edit->setCursorPosition(2);
        type(QStringLiteral("*"));
        type(QStringLiteral("3"));
        press(c.closing);
        EXPECT_FALSE(calculator()->isShown());
        EXPECT_FALSE(calculator()->isVisible());
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.editAfter));
        EXPECT_TRUE(edit->hasFocus()) << "the focus goes back to the edit";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(CalculatorFixture, F3OpensWithTheValueInTheDisplayAndNothingPending)
{
    press(F3);
    ASSERT_NE(calculator(), nullptr);
    EXPECT_EQ(calculator()->Display()->Text(), QStringLiteral("12"));
    type(QStringLiteral("/"));
    type(QStringLiteral("4"));
    press(Enter);
    EXPECT_EQ(calculator()->TotalText(), QStringLiteral("3"));
}

// The arithmetic refuses a division by zero as an error instead of answering 0:
// the display keeps the divisor so it can be corrected, and the edit keeps its value.
TEST_F(CalculatorFixture, DivisionByZeroIsAnErrorAndChangesNothing)
{
    type(QStringLiteral("/"));
    type(QStringLiteral("0"));
    press(Enter);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Division par zéro"))) << errors.first().toStdString();
    EXPECT_EQ(calculator()->Display()->Text(), QStringLiteral("0"));
    EXPECT_EQ(calculator()->Engine().Accumulator(), 12);

    press(Tab);
    EXPECT_EQ(errors.size(), 2) << "validating divides by zero again";
    EXPECT_EQ(edit->Text(), QStringLiteral("12"));

    // Corrected, the same calculation goes through.
    edit->setFocus();
    edit->setCursorPosition(2);
    type(QStringLiteral("/"));
    type(QStringLiteral("4"));
    press(Tab);
    EXPECT_EQ(edit->Text(), QStringLiteral("3"));
}

TEST_F(CalculatorFixture, AWideTotalWidensTheCalculator)
{
    press(F3);
    EXPECT_EQ(calculator()->size(), QSize(67, 93));
    type(QStringLiteral("*"));
    type(QStringLiteral("123456789"));
    press(Enter);
    const int textWidth = calculator()->Display()->fontMetrics().horizontalAdvance(calculator()->TotalText());
    ASSERT_GT(textWidth, 50);
    EXPECT_EQ(calculator()->width(), 67 + textWidth - 50);
    EXPECT_EQ(calculator()->Display()->width(), textWidth);
}

TEST_F(CalculatorFixture, TheDisplayRefusesLettersWithABeep)
{
    press(F3);
    const int beeps = BeepCount();
    type(QStringLiteral("a"));
    EXPECT_EQ(BeepCount() - beeps, 1);
    EXPECT_EQ(calculator()->Display()->Text(), QStringLiteral("12"));
}

TEST_F(CalculatorFixture, PlusOnAnEmptyEditTypesTheSign)
{
    edit->SetText(QString());
    type(QStringLiteral("-"));
    EXPECT_EQ(calculator(), nullptr);
    EXPECT_EQ(edit->Text(), QStringLiteral("-"));
}

TEST(CalculatorLinked, TabWritesTheResultToTheField)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("Prix"))->SetAsFloat(12);
    ds.Post();
    TDataSource source;
    source.SetDataSet(&ds);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new TKDEdit(&window);
    layout->addWidget(edit);
    edit->SetDataSource(&source);
    edit->SetDataField(QStringLiteral("Prix"));
    UiTesting::activate(&window);
    edit->setFocus();
    QApplication::processEvents();

    UiTesting::typeKey({Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*")});
    QApplication::processEvents();
    ASSERT_NE(edit->Calculator(), nullptr);
    UiTesting::typeText(QStringLiteral("3"));
    UiTesting::typeKey(Tab);
    QApplication::processEvents();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Prix"))->AsFloat(), 36);
    EXPECT_EQ(ds.State(), dsEdit);
}

} // namespace
