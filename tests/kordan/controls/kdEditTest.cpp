// The framework's data-aware edit typed into with real key events, bound to
// each field type of an in-memory dataset.
#include "kordan/ScriptedAppliUi.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdEdit.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TFloatField.h"
#include "platform/data/TIntegerField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Beep.h"
#include "platform/ui/EditMaskError.h"
#include "platform/ui/testing/UiTesting.h"
#include "kordan/TestAppli.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using UiTesting::Key;

namespace {

// Types Text as a keyboard would, one key per character.
struct EditFixture : ::testing::Test
{
    TMemDataSet ds;
    TDataSource source;
    QWidget window;
    TKDEdit *edit = nullptr;
    TKDEdit *other = nullptr;

    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("Nom"), ftString, 8);
        ds.FieldDefs().Add(QStringLiteral("Qte"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("Montant"), ftCurrency);
        ds.FieldDefs().Add(QStringLiteral("Jour"), ftDate);
        ds.FieldDefs().Add(QStringLiteral("Heure"), ftTime);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("Nom"))->SetAsString(QStringLiteral("avant"));
        ds.FieldByName(QStringLiteral("Qte"))->SetAsInteger(7);
        ds.Post();
        source.SetDataSet(&ds);

        auto *layout = new QVBoxLayout(&window);
        edit = new TKDEdit(&window);
        other = new TKDEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetDataSource(&source);
        UiTesting::activate(&window);
    }

    // Binds the edit to Field and gives it the focus, the caret at the start.
    void enter(const QString &field)
    {
        edit->SetDataField(field);
        edit->setFocus();
        QApplication::processEvents();
        edit->setCursorPosition(0);
        if (edit->EditMask().isEmpty())
            edit->selectAll();
    }

    TField *field(const QString &name) { return ds.FieldByName(name); }
};

struct TypingCase
{
    const char *field;
    const char *typed;
    const char *shown;  // the edit's text after typing
    const char *posted; // the field's AsString after the commit
    int beeps;
};

// Refused characters of the numeric and date set ("," in an integer, a second
// separator) beep; letters in a numeric or date edit, the exponent included,
// are dropped silently.
const TypingCase typingCases[] = {
    {"Nom", "Abc", "Abc", "Abc", 0},
    {"Qte", "12", "12", "12", 0},
    {"Qte", "1a2", "12", "12", 0},
    {"Qte", "1,5", "15", "15", 1},
    {"Qte", "-3", "-3", "-3", 0},
    {"Prix", "12,5", "12,5", "12,5", 0},
    {"Prix", "1,2,3", "1,23", "1,23", 1},
    {"Prix", "1.5", "15", "15", 1},
    {"Prix", "2e3", "23", "23", 0},
    {"Montant", "3,25", "3,25", "3,25", 0},
    {"Jour", "14122026", "14/12/2026", "14/12/2026", 0},
    {"Jour", "1x4122026", "14/12/2026", "14/12/2026", 0},
    {"Heure", "1030", "10:30", nullptr, 0}, // checked as a time: its text follows the time format
};

TEST_F(EditFixture, TypingIntoEachFieldTypeShowsAndPostsTheValue)
{
    for (const TypingCase &c : typingCases) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(c.field, c.typed).toStdString());
        ds.First();
        enter(QString::fromLatin1(c.field));
        EXPECT_TRUE(edit->isReadOnly()) << "read-only until the link edits";
        const int beepsBefore = BeepCount();
        UiTesting::typeText(QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(BeepCount() - beepsBefore, c.beeps);
        EXPECT_EQ(ds.State(), dsEdit);
        edit->UpdateRecord();
        ds.Post();
        if (c.posted)
            EXPECT_EQ(field(QString::fromLatin1(c.field))->AsString(), QString::fromLatin1(c.posted));
        else
            EXPECT_DOUBLE_EQ(field(QString::fromLatin1(c.field))->AsDateTime(), 10.5 / 24);
        ds.Cancel();
        edit->clearFocus();
    }
}

TEST_F(EditFixture, DateAndTimeFieldsGetTheirDefaultMasks)
{
    enter(QStringLiteral("Jour"));
    EXPECT_EQ(edit->EditMask(), QStringLiteral("!99/99/9999;1;_"));
    EXPECT_EQ(edit->EditText(), QStringLiteral("__/__/____"));
    enter(QStringLiteral("Heure"));
    EXPECT_EQ(edit->EditMask(), QStringLiteral("!99:99;1;_"));
    enter(QStringLiteral("Nom"));
    EXPECT_EQ(edit->EditMask(), QString());
    EXPECT_EQ(edit->Text(), QStringLiteral("avant"));
}

TEST_F(EditFixture, NumericPadDecimalKeyTypesTheSettingsSeparator)
{
    enter(QStringLiteral("Prix"));
    UiTesting::typeText(QStringLiteral("1"));
    UiTesting::typeKey({Qt::Key_Period, Qt::KeypadModifier, QStringLiteral(".")});
    UiTesting::typeText(QStringLiteral("5"));
    EXPECT_EQ(edit->Text(), QStringLiteral("1,5"));
}

TEST_F(EditFixture, AnIncompleteDateFailsTheMaskValidationAndKeepsTheRecord)
{
    enter(QStringLiteral("Jour"));
    UiTesting::typeText(QStringLiteral("1412"));
    // "9" places are optional: the mask lets the text through, the field refuses it.
    EXPECT_THROW(edit->UpdateRecord(), EConvertError);
    EXPECT_TRUE(field(QStringLiteral("Jour"))->IsNull());
    EXPECT_EQ(edit->Text(), QStringLiteral("14/12/    "));
}

struct RangeCase
{
    const char *field;
    double minValue, maxValue;
    const char *typed;
    const char *message; // empty: accepted
};

// A bound of 0 is no bound.
const RangeCase rangeCases[] = {
    {"Qte", 0, 100, "101", "La valeur doit être comprise entre 0 et 100"},
    {"Qte", 0, 100, "100", ""},
    {"Qte", 10, 20, "9", "La valeur doit être comprise entre 10 et 20"},
    {"Prix", 1.5, 2.5, "3", "La valeur doit être comprise entre 1,5 et 2,5"},
    {"Prix", 1.5, 2.5, "2,5", ""},
    {"Montant", 0, 10, "10,01", "La valeur doit être comprise entre 0 et 10"},
};

TEST_F(EditFixture, TheFieldBoundsAreCheckedOnTheWayToTheRecord)
{
    for (const RangeCase &c : rangeCases) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(c.field, c.typed).toStdString());
        TField *f = field(QString::fromLatin1(c.field));
        if (auto *i = dynamic_cast<TIntegerField *>(f)) {
            i->SetMinValue(static_cast<int>(c.minValue));
            i->SetMaxValue(static_cast<int>(c.maxValue));
        } else {
            auto *d = dynamic_cast<TFloatField *>(f);
            ASSERT_NE(d, nullptr);
            d->SetMinValue(c.minValue);
            d->SetMaxValue(c.maxValue);
        }
        ds.First();
        enter(QString::fromLatin1(c.field));
        const QString before = f->AsString();
        UiTesting::typeText(QString::fromLatin1(c.typed));
        if (*c.message) {
            try {
                edit->UpdateRecord();
                ADD_FAILURE() << "accepted";
            } catch (const EKDWarning &e) {
                // The application's message table may end the text with a full stop.
                EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.message))) << e.Message().toStdString();
            }
            EXPECT_EQ(f->AsString(), before) << "the record keeps its value";
            EXPECT_EQ(edit->Text(), QString::fromLatin1(c.typed)) << "the edit keeps the text";
        } else {
            edit->UpdateRecord();
            EXPECT_EQ(f->AsFloat(), QString::fromLatin1(c.typed).replace(',', '.').toDouble());
        }
        ds.Cancel();
        edit->clearFocus();
    }
}

TEST_F(EditFixture, ALoneSignCommitsZero)
{
    for (const char *sign : {"-", "+"}) {
        ds.First();
        enter(QStringLiteral("Qte"));
        // Typed, "+" would open the calculator.
        edit->DataLink()->Edit();
        edit->SetText(QString::fromLatin1(sign));
        edit->UpdateRecord();
        EXPECT_EQ(field(QStringLiteral("Qte"))->AsInteger(), 0) << sign;
        ds.Cancel();
        edit->clearFocus();
    }
}

TEST_F(EditFixture, EscapeBringsBackTheFieldValue)
{
    enter(QStringLiteral("Qte"));
    UiTesting::typeText(QStringLiteral("99"));
    UiTesting::typeKey({Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")});
    EXPECT_EQ(edit->Text(), QStringLiteral("7"));
    EXPECT_FALSE(edit->DataLink()->IsModified());
}

TEST_F(EditFixture, TheUpdateErrorHandlerDecides)
{
    auto *qte = dynamic_cast<TIntegerField *>(field(QStringLiteral("Qte")));
    qte->SetMaxValue(10);
    struct Case
    {
        TKDErrorAction action;
        bool raises;
        bool aborts;
    };
    for (Case c : {Case{kdeaDone, false, false}, Case{kdeaFail, true, false}, Case{kdeaAbort, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        ds.First();
        enter(QStringLiteral("Qte"));
        UiTesting::typeText(QStringLiteral("11"));
        int calls = 0;
        edit->OnUpdateRecordError = [&](QObject *, const std::exception &e, TKDErrorAction &action) {
            ++calls;
            EXPECT_EQ(action, kdeaFail);
            EXPECT_NE(dynamic_cast<const EKDWarning *>(&e), nullptr);
            action = c.action;
        };
        bool raised = false, aborted = false;
        try {
            edit->UpdateRecord();
        } catch (const EAbort &) {
            raised = aborted = true;
        } catch (const EKDWarning &) {
            raised = true;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(aborted, c.aborts);
        EXPECT_EQ(qte->AsInteger(), 7);
        edit->OnUpdateRecordError = nullptr;
        ds.Cancel();
        edit->clearFocus();
    }
}

TEST_F(EditFixture, AStringLeftEmptyIsClearedToNull)
{
    enter(QStringLiteral("Nom"));
    UiTesting::typeKey({Qt::Key_Delete, Qt::NoModifier});
    EXPECT_EQ(edit->Text(), QString());
    edit->UpdateRecord();
    EXPECT_TRUE(field(QStringLiteral("Nom"))->IsNull());
}

TEST_F(EditFixture, PasteRefusedByTheFieldTypeRaisesAndChangesNothing)
{
    struct Case
    {
        const char *field;
        const char *pasted;
    };
    for (Case c : {Case{"Qte", "1 234"}, Case{"Qte", "abc"}, Case{"Jour", "32/13/2026"}, Case{"Prix", "1,2,3"}}) {
        SCOPED_TRACE(c.pasted);
        ds.First();
        enter(QString::fromLatin1(c.field));
        const QString before = edit->EditText();
        try {
            edit->PasteText(QString::fromLatin1(c.pasted));
            ADD_FAILURE() << "pasted";
        } catch (const EKDWarning &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Impossible de coller dans le champ spécifié. Les données sont incompatibles."));
        }
        EXPECT_EQ(edit->EditText(), before);
        EXPECT_EQ(ds.State(), dsBrowse);
        edit->clearFocus();
    }
}

TEST_F(EditFixture, PasteWithThousandSeparatorsIntoAFloat)
{
    enter(QStringLiteral("Prix"));
    edit->PasteText(QStringLiteral("1") + FormatSettings().ThousandSeparator + QStringLiteral("234,5"));
    edit->UpdateRecord();
    EXPECT_EQ(field(QStringLiteral("Prix"))->AsFloat(), 1234.5);
}

TEST_F(EditFixture, CtrlVRefusedByTheMaskOrTheFilterBeepsAndChangesNothing)
{
    struct Case
    {
        const char *mask;
        const char *filter;
        const char *pasted;
    };
    for (Case c : {Case{"", "AB", "AC"}, Case{"000;0;_", "", "12a"}}) {
        SCOPED_TRACE(c.pasted);
        ds.First();
        field(QStringLiteral("Nom"))->SetEditMask(QString::fromLatin1(c.mask));
        edit->FilterChars = QString::fromLatin1(c.filter);
        enter(QStringLiteral("Nom"));
        const QString before = edit->EditText();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        const int beeps = BeepCount();
        UiTesting::typeKey({Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")});
        EXPECT_EQ(BeepCount() - beeps, 1);
        EXPECT_EQ(edit->EditText(), before);
        EXPECT_EQ(field(QStringLiteral("Nom"))->AsString(), QStringLiteral("avant"));
        ds.Cancel();
        edit->clearFocus();
    }
}

// Ctrl+V of a text that the field's type refuses: the application warns, and
// neither the edit nor the record changes.
TEST_F(EditFixture, CtrlVRefusedByTheFieldTypeWarnsAndChangesNothing)
{
    kdtest::TestAppli<> application;
    ASSERT_TRUE(application.dir.isValid());
    ScriptedAppliUi &ui = application.ui;
    application.appli->DisableExceptionTrace();
    for (const char *field : {"Qte", "Prix", "Jour"}) {
        SCOPED_TRACE(field);
        ui.warnings.clear();
        ds.First();
        enter(QString::fromLatin1(field));
        const QString before = edit->EditText();
        QApplication::clipboard()->setText(QStringLiteral("douze"));
        UiTesting::typeKey({Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")});
        ASSERT_EQ(ui.warnings.size(), 1);
        EXPECT_TRUE(ui.warnings.first().startsWith(
            QStringLiteral("Impossible de coller dans le champ spécifié. Les données sont incompatibles.")));
        EXPECT_EQ(edit->EditText(), before);
        EXPECT_EQ(ds.State(), dsBrowse);
        edit->clearFocus();
    }
}

TEST_F(EditFixture, UnlinkedEditEscapeBringsBackTheTextBeforeTyping)
{
    edit->SetLinkActive(false);
    edit->SetDataType(ftInteger);
    edit->SetText(QStringLiteral("42"));
    edit->setFocus();
    edit->setCursorPosition(2);
    EXPECT_FALSE(edit->isReadOnly());
    UiTesting::typeText(QStringLiteral("5"));
    EXPECT_EQ(edit->Text(), QStringLiteral("425"));
    UiTesting::typeKey({Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")});
    EXPECT_EQ(edit->Text(), QStringLiteral("42"));
}

TEST_F(EditFixture, UnlinkedFloatEditShowsItsFormattedValueOnExit)
{
    edit->SetLinkActive(false);
    edit->SetDataType(ftFloat);
    edit->SetDisplayFormat(QStringLiteral("0.00"));
    edit->setFocus();
    UiTesting::typeText(QStringLiteral("3,5"));
    int validations = 0;
    edit->OnValidate = [&](QObject *) { ++validations; };
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->Text(), QStringLiteral("3,50"));
    EXPECT_EQ(validations, 1);
}

TEST_F(EditFixture, EmptyOrSignReadsZero)
{
    edit->SetLinkActive(false);
    edit->SetDataType(ftFloat);
    for (const char *text : {"", "-", "+"}) {
        edit->SetText(QString::fromLatin1(text));
        EXPECT_EQ(edit->GetAsFloat(), 0) << text;
    }
    for (const char *text : {"", "-"}) {
        edit->SetText(QString::fromLatin1(text));
        EXPECT_EQ(edit->GetAsInteger(), 0) << text;
    }
}

TEST_F(EditFixture, FixedDecimalsRefuseAThirdDecimal)
{
    edit->SetLinkActive(false);
    edit->SetDataType(ftFloat);
    edit->SetDisplayFormat(QStringLiteral("0.00"));
    edit->FixedDecimals = true;
    edit->setFocus();
    const int beeps = BeepCount();
    UiTesting::typeText(QStringLiteral("1,234"));
    EXPECT_EQ(edit->Text(), QStringLiteral("1,23"));
    EXPECT_EQ(BeepCount() - beeps, 1);
}

TEST_F(EditFixture, IncrementKeysMoveDates)
{
    enter(QStringLiteral("Jour"));
    UiTesting::typeKey({Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier});
    EXPECT_EQ(edit->Text(), QStringLiteral("01/01/1960")) << "an empty date starts the two-digit-year window";

    edit->Increment = 1;
    edit->IncrementDateKind = TKDIncrementDate::kdidMonth;
    edit->SetText(QStringLiteral("31/01/2026"));
    UiTesting::typeKey({Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier});
    EXPECT_EQ(edit->Text(), QStringLiteral("28/02/2026"));
    EXPECT_EQ(edit->selectionStart(), 3) << "the month is selected";
    edit->UpdateRecord();
    EXPECT_EQ(field(QStringLiteral("Jour"))->AsDateTime(), EncodeDate(2026, 2, 28));
}

TEST_F(EditFixture, ListKeysOpenTheListOrTheCalendar)
{
    struct Case
    {
        const char *field;
        Key key;
        bool calendar;
    };
    const Case cases[] = {
        {"Nom", {Qt::Key_F4}, false},
        {"Nom", {Qt::Key_Down, Qt::AltModifier}, false},
        {"Qte", {Qt::Key_Up, Qt::AltModifier}, false},
        {"Jour", {Qt::Key_F4}, true},
        {"Jour", {Qt::Key_Down, Qt::AltModifier}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        int lists = 0, calendars = 0;
        edit->OnList = nullptr;
        edit->OnCalendar = [&](QObject *, TDateTime &) { ++calendars; };
        enter(QString::fromLatin1(c.field));
        if (!c.calendar)
            edit->OnList = [&](QObject *) { ++lists; };
        UiTesting::typeKey(c.key);
        EXPECT_EQ(lists, c.calendar ? 0 : 1);
        EXPECT_EQ(calendars, c.calendar ? 1 : 0);
    }
}

} // namespace

namespace {

// Without the focus an unlinked currency edit paints its formatted value, as
// a plain line edit holding that text would; with the focus, its own text.
TEST(EditPainting, WithoutFocusTheDisplayTextIsPainted)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new TKDEdit(&window);
    auto *reference = new QLineEdit(&window);
    auto *other = new TKDEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(reference);
    layout->addWidget(other);
    edit->SetLinkActive(false);
    edit->SetDataType(ftCurrency);
    edit->SetText(QStringLiteral("3,25"));
    reference->setFixedHeight(edit->height());
    UiTesting::activate(&window);
    other->setFocus();
    ASSERT_EQ(edit->GetDisplayText(), QStringLiteral("3,25 ") + FormatSettings().CurrencyString);
    ASSERT_EQ(edit->size(), reference->size());

    reference->setText(edit->GetDisplayText());
    EXPECT_EQ(edit->grab().toImage(), reference->grab().toImage());
    reference->setText(edit->EditText());
    EXPECT_NE(edit->grab().toImage(), reference->grab().toImage());
}

} // namespace
