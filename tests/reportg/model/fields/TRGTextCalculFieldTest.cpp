// Text and calculated fields: the references a text's placeholders hold,
// the cycles refused as a text or a formula changes or is read, and what a
// calculation changes.
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/support/ReportTestForm.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// Builds text and calculated fields that refer to each other by name, then follows the references
// through edits, renames, deletions and a stream. A text refers to a field by a placeholder
// between <| and |>, a calculated field by a name in its formula or its condition. Both sides feed
// the same reference counts and the same check for cycles. A field must exist under its name
// before another one mentions it, so the tests create the referenced field first. The last tests
// step a calculated field and compare its current and previous values.
struct TextCalcForm : ReportForm
{
    TRGTextField *textField(const char *name, const char *text = "")
    {
        auto *field = new TRGTextField(form.get());
        field->SetName(QString::fromLatin1(name));
        field->SetText(QString::fromUtf8(text));
        return field;
    }
    TRGCalculField *calcField(const char *name, const char *formula)
    {
        auto *field = new TRGCalculField(form.get());
        field->SetName(QString::fromLatin1(name));
        field->Formula()->SetExpression(QString::fromUtf8(formula));
        return field;
    }
};

TEST(TRGTextField, PlaceholdersGiveReferences)
{
    TextCalcForm f;
    TRGCalculField *price = f.calcField("Prix", "2 + 3");
    struct Case {
        const char *text;
        int count;       // CountReferences: every pair
        int referenced;  // GetReferencedFields: the resolved ones
        int refCount;    // what the text's counted list holds on Prix
    } cases[] = {
        {"sans champ", 0, 0, 0},
        {"<|Prix|> et <|prix|>", 2, 2, 2},
        {"<|Inconnu|>", 1, 0, 0},
        {"<|Prix|> puis <|", 1, 1, 1},
        {"<||>", 1, 0, 0},
    };
    TRGTextField *text = f.textField("Texte");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Setting the text parses it again and replaces all former references. Both spellings of
        // Prix resolve, since case does not matter, and each holds a unit, giving 2. An unknown or
        // empty name still counts as a pair but resolves to nothing, and an opening mark that is
        // never closed is no pair.
        text->SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(text->CountReferences(), c.count);
        EXPECT_EQ(text->GetReferencedFields()->Count(), c.referenced);
        EXPECT_EQ(price->RefCount(), c.refCount);
    }
    delete price;
    EXPECT_EQ(text->PlaceholderFields()->Count(), 0) << "a field that goes leaves the list";
}

TEST(TRGTextField, ACycleThroughACalculatedFieldIsRefused)
{
    TextCalcForm f;
    TRGTextField *text = f.textField("Texte", "abc");
    // The formula is just the text field's name, which gives Texte its one unit and the first half
    // of the cycle.
    TRGCalculField *calc = f.calcField("Calcul", "Texte");
    EXPECT_EQ(text->RefCount(), 1);

    const QString message =
        raisedMessage<ERGCircularReferenceError>([&] { text->SetText(QStringLiteral("<|Calcul|>")); });
    EXPECT_EQ(message, QStringLiteral("Erreur de référence circulaire sur un champ calcul"));
    EXPECT_EQ(text->Text(), QStringLiteral("<|Calcul|>")) << "the text stays set";
    // Only the text survives the refusal. The placeholder list is emptied, so Calcul gets its unit
    // back and the cycle does not exist as links.
    EXPECT_EQ(text->PlaceholderFields()->Count(), 0);
    EXPECT_EQ(calc->RefCount(), 0);

    // The formula side refuses as well and keeps its former text.
    text->SetText(QStringLiteral("abc"));
    // Legal, because Texte is plain again: Autre leads to Calcul, Calcul to Texte, and there it
    // ends.
    TRGTextField *other = f.textField("Autre", "<|Calcul|>");
    EXPECT_FALSE(raisedMessage<ERGCircularReferenceError>([&] {
                     calc->Formula()->SetShowErrors(false);
                     // Would close the loop Calcul, Autre, Calcul. Unlike the text field, the
                     // formula goes back to its former expression.
                     calc->Formula()->SetExpression(QStringLiteral("Autre"));
                 }).isEmpty());
    EXPECT_EQ(calc->Formula()->Expression(), QStringLiteral("Texte"));
    EXPECT_EQ(other->PlaceholderFields()->Count(), 1);
}

TEST(TRGTextField, ACycleReadFromAStreamIsRaisedByLoaded)
{
    TextCalcForm f;
    f.textField("Texte", "abc");
    f.calcField("Calcul", "Texte");
    QString streamText = text(written(*f.form));
    // The replacement below does nothing if the literal is not found, so the test stops here in
    // that case.
    ASSERT_TRUE(streamText.contains(QStringLiteral("'abc'")));
    // Puts the cycle into the streamed text itself, so that it first appears when the form is read
    // and not through a call to SetText on live fields.
    streamText.replace(QStringLiteral("'abc'"), QStringLiteral("'<|Calcul|>'"));
    EXPECT_FALSE(raisedMessage<ERGCircularReferenceError>([&] { read(binary(streamText)); }).isEmpty());
}

TEST(TRGTextField, ReplaceReferenceRewritesEveryPlaceholder)
{
    TextCalcForm f;
    TRGCalculField *a = f.calcField("Ancien", "1");
    TRGCalculField *b = f.calcField("Nouveau", "2");
    TRGTextField *text = f.textField("Texte", "<|ancien|>, <|ANCIEN|> et <|Autre|>");
    // Both spellings of Ancien are rewritten with the new field's own name. Autre names no field
    // here and stays as it is.
    EXPECT_TRUE(text->ReplaceReference(a, b, 1));
    EXPECT_EQ(text->Text(), QStringLiteral("<|Nouveau|>, <|Nouveau|> et <|Autre|>"));
    EXPECT_EQ(a->RefCount(), 0);
    EXPECT_EQ(b->RefCount(), 2) << "parsed again";
    // No placeholder names Ancien any more, so a second replacement finds nothing to do.
    EXPECT_FALSE(text->ReplaceReference(a, b, 1));
}

TEST(TRGCalculField, CalculateChangesOnlyWhatItShould)
{
    TextCalcForm f;
    TRGCalculField *calc = f.calcField("Calcul", "2 + 3");
    calc->Calculate(nullptr);
    EXPECT_EQ(calc->DataType(), rgdtNumeric);
    EXPECT_EQ(calc->GetAsNumeric(), 5);
    // The first value, 5, replaces a null one, and that counts as a change.
    EXPECT_TRUE(calc->Changed());

    calc->Calculate(nullptr);
    EXPECT_FALSE(calc->Changed()) << "the same value twice";
    EXPECT_EQ(calc->PreviousValue().Extended, 5);

    calc->Formula()->SetExpression(QStringLiteral("7"));
    // The formula would now give 7, so a value that stays at 5 shows that the condition was tested
    // before the formula was used.
    calc->CalculateCondition()->SetExpression(QStringLiteral("1 > 2"));
    calc->Calculate(nullptr);
    EXPECT_EQ(calc->GetAsNumeric(), 5) << "a false condition changes nothing";
    EXPECT_FALSE(calc->Changed());

    // The false condition is removed first, so that the empty formula alone is what keeps the
    // value.
    calc->CalculateCondition()->SetExpression(QString());
    calc->Formula()->SetExpression(QString());
    calc->Calculate(nullptr);
    EXPECT_EQ(calc->Value().Extended, 5) << "an empty formula keeps the value";

    calc->ResetValue(nullptr);
    // Null is a marker value with its own test and is not the same as 0. A reset clears the
    // previous value too, unlike the reset of a total field.
    EXPECT_TRUE(rgIsNullExtended(calc->Value().Extended));
    EXPECT_TRUE(rgIsNullExtended(calc->PreviousValue().Extended));
}

TEST(TRGCalculField, ReferencesOfBothExpressions)
{
    TextCalcForm f;
    TRGCalculField *a = f.calcField("A", "1");
    TRGCalculField *b = f.calcField("B", "2");
    TRGCalculField *c = f.calcField("C", "A + B");
    c->CalculateCondition()->SetExpression(QStringLiteral("A > 0"));
    // Counted by occurrence over both expressions: A and B in the formula, A again in the
    // condition. The list of referenced fields below names A once and so has 2 entries.
    EXPECT_EQ(c->CountReferences(), 3);
    EXPECT_EQ(c->GetReferencedFields()->Count(), 2);
    // Each expression holds its own unit on A, one for the formula and one for the condition.
    EXPECT_EQ(a->RefCount(), 2);

    delete b;
    EXPECT_EQ(c->GetReferencedFields()->Count(), 1) << "a field that goes is forgotten";
    // Only the link to B is dropped. The formula's text still names it.
    EXPECT_EQ(c->Formula()->Expression(), QStringLiteral("A + B"));
}

} // namespace
