// Expressions of report controls on the report's own fields: identifiers
// resolve through the field look-up, read the values the fields hold, count
// their references, and follow a field's replacement or removal.
#include "reportg/model/support/ReportFieldsFixture.h"
#include "reportg/model/support/ScriptedDesigning.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGRefCustomFields.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Builds a small report form and checks how expressions on a condition, or on the report itself,
// are tied to the form's fields. SetExpression resolves the names and counts a reference on the
// fields found; evaluation later reads what those fields hold at that moment. Replacing a field
// rewrites the expression's text and moves the count, while deleting one leaves the expression
// without a type.
struct ExprForm : ReportFieldsForm
{
    ExprForm()
    {
        // Must come before quantity, which is attached to this iteration. Its name is also the
        // prefix that expressions use, as in I1.QTE.
        lines = addIteration("I1", QStringLiteral("LIGNES"));
        client = addField<TRGUniqueField>("U1", QStringLiteral("CLIENT"), rgdtAlphanumeric);
        quantity = addField<TRGIterateField>("Qte1", QStringLiteral("QTE"), rgdtNumeric, lines);
        condition = add<TRGCondition>("C1");
    }
    TRGIteration *lines;
    TRGUniqueField *client;
    TRGIterateField *quantity;
    TRGCondition *condition;
};

TEST(ExprOnFields, AConditionReadsTheFieldsItNames)
{
    ExprForm f;
    TRGParser *parser = f.condition->Condition();
    parser->SetExpression(QStringLiteral("(CLIENT = \"DUPONT\") and (I1.QTE > 2)"));
    EXPECT_EQ(f.client->RefCount(), 1);
    EXPECT_EQ(f.quantity->RefCount(), 1);
    f.client->SetText(QStringLiteral("DUPONT"));
    // Values are read at evaluation, not at parsing: the same parsed expression is true with 3 and
    // false with 1.
    f.quantity->Value() = TRGData::numeric(3.0L);
    EXPECT_TRUE(parser->EvaluateAsBoolean(nullptr));
    f.quantity->Value() = TRGData::numeric(1.0L);
    EXPECT_FALSE(parser->EvaluateAsBoolean(nullptr));

    // The previous occurrence, while the iteration asks for it.
    f.quantity->PreviousValue() = TRGData::numeric(5.0L);
    // The current value is still 1, so the true result can only come from the previous value, 5.
    f.lines->SetPreviousValues(true);
    EXPECT_TRUE(parser->EvaluateAsBoolean(nullptr));

    EXPECT_EQ(f.condition->CountReferences(), 2);
    TRGRefCustomFields *fields = f.condition->GetReferencedFields();
    ASSERT_EQ(fields->Count(), 2);
    // The list follows the order of the names in the expression, CLIENT before QTE.
    EXPECT_EQ(fields->GetItem(0)->Field(), f.client);
    EXPECT_EQ(fields->GetItem(1)->Field(), f.quantity);

    EXPECT_THROW(parser->SetExpression(QStringLiteral("INCONNU > 1")), ERGUnknownFieldError);
    EXPECT_EQ(f.client->RefCount(), 1) << "a refused text keeps the former references";
}

TEST(ExprOnFields, AReplacedFieldTakesOverTheReferences)
{
    ExprForm f;
    auto *other = f.addField<TRGUniqueField>("U2", QStringLiteral("FOURNISSEUR"), rgdtAlphanumeric);
    f.condition->Condition()->SetExpression(QStringLiteral("CLIENT = \"A\""));
    // The first argument is the field to replace, the second its substitute. The expression does
    // not name other, so the call returns false and CLIENT stays in place for the next one.
    EXPECT_FALSE(f.condition->ReplaceReference(other, f.client, 1)) << "not referenced";
    EXPECT_TRUE(f.condition->ReplaceReference(f.client, other, 1));
    EXPECT_EQ(f.condition->Condition()->Expression(), QStringLiteral("FOURNISSEUR = \"A\""));
    EXPECT_EQ(f.client->RefCount(), 0);
    EXPECT_EQ(other->RefCount(), 1);

    // The report has a condition of its own, which counts and replaces references as a control's
    // does.
    f.report->Condition()->SetExpression(QStringLiteral("FOURNISSEUR <> \"\""));
    EXPECT_EQ(f.report->CountReferences(), 1);
    EXPECT_TRUE(f.report->ReplaceReference(other, f.client, 1));
    EXPECT_EQ(f.report->Condition()->Expression(), QStringLiteral("CLIENT <> \"\""));
}

TEST(ExprOnFields, ARemovedFieldLeavesTheExpressionUntypedAndUncounted)
{
    ExprForm f;
    f.condition->Condition()->SetExpression(QStringLiteral("I1.QTE > 2"));
    // Deleting the field is the only step taken, so the expression has to learn of it from the
    // field's destruction. The pointer in the form dangles from here on and must not be used
    // again.
    delete f.quantity;
    EXPECT_EQ(f.condition->Condition()->ResultType(), rgdtNone);
    EXPECT_EQ(f.condition->CountReferences(), 0);
    EXPECT_TRUE(f.condition->Condition()->EvaluateAsBoolean(nullptr)) << "no tree to evaluate: true";
}

TEST(ExprOnFields, AnApplicationFieldNamedInAnExpressionIsCreatedFromTheDesignInterface)
{
    ExprForm f;
    auto *designing = new ScriptedDesigning(f.form.get());
    f.report->SetInterfaceDesigning(designing);
    designing->addField(rgfkUnique, QStringLiteral("TOTALHT"), rgdtNumeric);
    // No field of the form bears this name, so it is sought in the design interface, which
    // therefore has to be set and filled beforehand.
    f.condition->Condition()->SetExpression(QStringLiteral("TOTALHT > 100"));
    // Looked up by the component name given at creation, not by the application name used in the
    // expression.
    auto *created = dynamic_cast<TRGUniqueField *>(f.form->FindComponent(QStringLiteral("RGUniqueField1")));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->ApplicationName(), QStringLiteral("TOTALHT"));
    EXPECT_EQ(created->RefCount(), 1);
}

} // namespace
