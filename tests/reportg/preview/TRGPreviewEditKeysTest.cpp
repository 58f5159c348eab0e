// An edit-mode page used from the keyboard, as a user does: keys typed into
// the focused editor, Tab and Shift+Tab between the editors, the window
// closed, and what reaches the host then.
#include "support/EditPageFixture.h"
#include "support/ModalSteps.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers its amounts as doubles, as a managed host hands them over, and
// records every value it is given back.
class AmountsHost : public rgfixtures::TableHost
{
public:
    using TableHost::TableHost;
    // Amounts are looked up by application name and answered as numbers. A field missing from the
    // hash, such as LIB, falls back to the table host and its setUnique value.
    bool NeedFieldData(IRGPrint *print, const TRGInterfaceIteration &iteration, TRGCustomField *field) override
    {
        if (!amounts.contains(field->ApplicationName()))
            return TableHost::NeedFieldData(print, iteration, field);
        field->Value() = TRGData::numeric(amounts.value(field->ApplicationName()));
        return true;
    }
    void ProvideFieldData(IRGPrint *, const TRGInterfaceIteration &, TRGCustomField *field) override
    {
        const TRGData &value = field->Value();
        // QString::number writes a point whatever the locale, so 7,5 typed in the editor is
        // recorded as "MT2=7.5".
        provided << field->ApplicationName() + QLatin1Char('=')
                        + (value.DataType == rgdtNumeric ? QString::number(double(value.Extended)) : value.text());
    }
    QHash<QString, double> amounts;
    QStringList provided;
};

// One page of editable fields, top to bottom: three amounts, a text, a
// fourth amount.
class EditKeys : public testing::Test, public previewtest::EditPageFixture<AmountsHost>
{
protected:
    // Host values and fields must be in place before showFirstPage generates the page. The tops
    // increase from 20 to 140, which gives the order the Tab test expects.
    EditKeys()
    {
        addAmount(QStringLiteral("Montant1"), QStringLiteral("MT1"), 399.35, 20);
        addAmount(QStringLiteral("Montant2"), QStringLiteral("MT2"), 12.1, 50);
        addAmount(QStringLiteral("Montant3"), QStringLiteral("MT3"), 0.3, 80);
        addEditableField(QStringLiteral("Libelle"), QStringLiteral("LIB"), rgdtAlphanumeric, 110);
        host->setUnique(QStringLiteral("LIB"), QStringLiteral("Bonjour"));
        addAmount(QStringLiteral("Montant4"), QStringLiteral("MT4"), 1234.56, 140);
        showFirstPage();
        // QApplication::focusWidget answers only for an active window, so the window is activated
        // first. The repaint then makes the editors, and processing events lets the focus settle
        // on the first one.
        view.window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view.window));
        view.preview->PageControl()->repaint();
        QApplication::processEvents();
    }
    void addAmount(const QString &name, const QString &application, double amount, int top)
    {
        // The amount is keyed by application name, the name NeedFieldData looks up, not by the
        // control's own name.
        host->amounts[application] = amount;
        addEditableField(name, application, rgdtNumeric, top)->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // The field whose editor holds the focus.
    QString focusedField()
    {
        QWidget *focus = QApplication::focusWidget();
        TRGComponentInfos *areas = f.print->GetComponentInfos();
        for (int i = 0; focus && i < areas->Count(); ++i) {
            QWidget *editor = areas->Items(i)->GetEditControl();
            // The focus may sit on a child widget inside the editor, so an ancestor counts as a
            // match too. With no focus, or a focus outside the editors, the result is an empty
            // string.
            if (editor && (editor == focus || editor->isAncestorOf(focus)))
                return dynamic_cast<TComponent *>(areas->Items(i)->FieldControl)->Name();
        }
        return QString();
    }
    void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Closes the window; a question asked is recorded and answered with
    // the button of that caption.
    void closeAnswering(const QString &answer)
    {
        // The steps run against the modal question that closing the window brings up. When nothing
        // is asked, questions stays empty, which is how the tests recognise a silent close.
        testsupport::runWithModalSteps(qApp,
                                       {[this, answer] {
                                           QWidget *modal = QApplication::activeModalWidget();
                                           for (QLabel *label : modal->findChildren<QLabel *>())
                                               questions << label->text();
                                           // Captions are compared as Qt stores them, accelerator
                                           // mark included, so the answer must be passed as "&Oui"
                                           // and not "Oui".
                                           for (QPushButton *button : modal->findChildren<QPushButton *>())
                                               if (button->text() == answer)
                                                   button->click();
                                       }},
                                       [this] { view.window.close(); });
    }

    QStringList questions;
};

// Opening the page and giving an editor the focus must not count as an edit. The answer passed
// here would accept the changes, so an unwanted question would also show up in what the host
// received.
TEST_F(EditKeys, ClosedWithoutTypingAsksNothingAndSendsNothing)
{
    ASSERT_EQ(focusedField(), QStringLiteral("Montant1"));
    closeAnswering(QStringLiteral("&Oui"));
    EXPECT_EQ(questions, QStringList());
    EXPECT_EQ(host->provided, QStringList());
    EXPECT_EQ(ui.messages, QStringList());
    EXPECT_FALSE(view.window.isVisible());
}

TEST_F(EditKeys, TypedTabbedTypedSendsTheTwoValuesOnly)
{
    ASSERT_EQ(focusedField(), QStringLiteral("Montant1"));
    // The single key replaces the amount shown instead of adding to it: the host receives 5, not a
    // mix of 5 and 399,35.
    type(QStringLiteral("5"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedField(), QStringLiteral("Montant2"));
    type(QStringLiteral("7,5"));
    closeAnswering(QStringLiteral("&Oui"));
    EXPECT_EQ(questions, QStringList({QStringLiteral("Voulez vous enregistrer les modifications ?")}));
    // Only the two edited fields of the five are sent, in page order. The second is still being
    // edited when the window closes, so closing must also pick up the editor that holds the focus.
    EXPECT_EQ(host->provided, QStringList({QStringLiteral("MT1=5"), QStringLiteral("MT2=7.5")}));
}

// 399.35 and 12.1 have no exact binary form, so the double from the host and the number parsed
// from the text may differ in their last bits. That, or a trailing zero as in "399,350", must not
// pass for a change.
TEST_F(EditKeys, RetypingTheShownAmountIsNoChange)
{
    type(QStringLiteral("399,350"));
    press(Qt::Key_Tab);
    type(QStringLiteral("12,10"));
    closeAnswering(QStringLiteral("&Oui"));
    EXPECT_EQ(questions, QStringList());
    EXPECT_EQ(host->provided, QStringList());
}

TEST_F(EditKeys, TabAndShiftTabWalkTheEditorsInThePageOrder)
{
    const QStringList order = {QStringLiteral("Montant1"), QStringLiteral("Montant2"), QStringLiteral("Montant3"),
                               QStringLiteral("Libelle"), QStringLiteral("Montant4")};
    QStringList forward{focusedField()};
    // Four moves for five editors: the start is already in the list, and a fifth Tab would leave
    // the last editor and the page.
    for (int i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        forward << focusedField();
    }
    EXPECT_EQ(forward, order);
    QStringList backward{focusedField()};
    for (int i = 1; i < order.size(); ++i) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab, so the test
        // sends that form.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << focusedField();
    }
    // The walk back starts on Montant4, so the list is turned round before it is compared with the
    // same order.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, order);
    EXPECT_EQ(view.preview->AbsolutePage(), 1);
    EXPECT_EQ(host->provided, QStringList()) << "moving types nothing";
}

} // namespace
