// Application fields: their value access, their streamed entries and legacy
// names, the design look-ups behind SetApplicationName and SetIteration,
// the iterate field's previous occurrence, and the misuses they refuse.
#include "reportg/model/support/ReportFieldsFixture.h"
#include "support/RaisedMessage.h"
#include "reportg/model/support/ScriptedDesigning.h"
#include "reportg/model/base/RGExceptions.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// Each accessor answers only for its own data type: the currency getter gives 0 on a numeric field
// and the numeric getter 0 on a currency one, whatever is stored. Null is different, being a
// stored marker that the matching getter hands out unchanged, so callers have to test for it
// before they calculate.
TEST(TRGCustomField, ValuesAreAnsweredByTypeAndNullsAsStored)
{
    ReportFieldsForm f;
    auto *amount = f.addField<TRGUniqueField>("Montant1", QStringLiteral("MONTANT"), rgdtCurrency);
    amount->Value() = TRGData::currency(12.5L);
    EXPECT_EQ(amount->GetAsCurrency(), 12.5L);
    EXPECT_EQ(amount->GetAsNumeric(), 0.0L) << "a currency field has no number";
    amount->SetDataType(rgdtNumeric);
    amount->Value() = TRGData::numeric(3.0L);
    EXPECT_EQ(amount->GetAsCurrency(), 0.0L);
    // Set beforehand so that the reset can be seen to clear it.
    amount->SetChanged(true);
    amount->ResetValue(nullptr);
    EXPECT_FALSE(amount->Changed());
    EXPECT_TRUE(rgIsNullExtended(amount->GetAsNumeric())) << "5e-301, not 0";
    EXPECT_TRUE(rgIsNullData(amount->DataType(), amount->Value()));

    auto *name = f.addField<TRGUniqueField>("Nom1", QStringLiteral("NOM"), rgdtAlphanumeric);
    name->SetText(QStringLiteral("Dupont"));
    EXPECT_EQ(name->GetText(), QStringLiteral("Dupont"));
    name->ResetValue(nullptr);
    EXPECT_EQ(name->GetText(), QString());
    // By now amount is a numeric field, so the text is dropped without an error.
    amount->SetText(QStringLiteral("ignored"));
    EXPECT_EQ(amount->GetText(), QString()) << "only an alphanumeric field takes a text";
}

// A real change of type replaces the display format, custom or not. Setting the same type again
// does nothing, which is what protects a format chosen by the user.
TEST(TRGCustomField, ANewTypeBringsItsDefaultDisplayFormat)
{
    // Without a report: the built-in defaults.
    THeadlessForm bare(nullptr);
    // Declared after its owner so that it is destroyed first; the form would otherwise try to free
    // an object on the stack.
    TRGCustomField loose(&bare);
    loose.SetDataType(rgdtNumeric);
    EXPECT_EQ(loose.GetDisplayFormat(), QStringLiteral("###,###,##0.00;;#"));
    loose.SetDisplayFormat(QStringLiteral("0.0"));
    loose.SetDataType(rgdtNumeric);
    EXPECT_EQ(loose.GetDisplayFormat(), QStringLiteral("0.0")) << "the same type keeps the format";
    loose.SetDataType(rgdtDateTime);
    EXPECT_EQ(loose.GetDisplayFormat(), QStringLiteral("dd/mm/yyyy"));
    loose.SetDataType(rgdtAlphanumeric);
    // An alphanumeric field has no default format, so the date format is cleared and not kept.
    EXPECT_EQ(loose.GetDisplayFormat(), QString());

    // With a report: the report's formats.
    ReportFieldsForm f;
    // Must be set before the type, because the field takes its format at the moment its type
    // changes.
    f.report->SetNumericDisplayFormat(QStringLiteral("# ##0"));
    TRGCustomField held(f.form.get());
    held.SetDataType(rgdtNumeric);
    EXPECT_EQ(held.GetDisplayFormat(), QStringLiteral("# ##0"));
}

// ChangeData saves the current value and installs another; RestoreData puts the saved one back.
// There is room for a single saved value, so the two calls have to alternate, and either one out
// of turn raises.
TEST(TRGCustomField, ChangeDataAndRestoreDataRefuseMisuse)
{
    ReportFieldsForm f;
    auto *field = f.addField<TRGUniqueField>("Qte1", QStringLiteral("QTE"), rgdtNumeric);
    field->Value() = TRGData::numeric(1.0L);
    EXPECT_EQ(raisedMessage<Exception>([&] { field->RestoreData(); }), QStringLiteral("TRGCustomField.RestoreData error"));
    field->ChangeData(TRGData::numeric(2.0L));
    EXPECT_EQ(field->GetAsNumeric(), 2.0L);
    EXPECT_EQ(raisedMessage<Exception>([&] { field->ChangeData(TRGData::numeric(3.0L)); }),
              QStringLiteral("TRGCustomField.ChangeData error"));
    // The check comes before the store, so a refused call leaves 2 in place and the saved 1
    // intact.
    EXPECT_EQ(field->GetAsNumeric(), 2.0L) << "the refused value is not installed";
    field->RestoreData();
    EXPECT_EQ(field->GetAsNumeric(), 1.0L) << "the value from before the first call";
    // The saved value is used up, so a new ChangeData is allowed again.
    EXPECT_FALSE(field->HasSavedValue());
}

// Locks are counted: two calls to LockChanged need two to UnlockChanged before the flag can move
// again.
TEST(TRGCustomField, LockChangedFreezesTheFlag)
{
    ReportFieldsForm f;
    auto *field = f.addField<TRGUniqueField>("Qte1", QStringLiteral("QTE"), rgdtNumeric);
    field->SetChanged(true);
    field->LockChanged();
    field->LockChanged();
    // A reset normally clears the flag too, so it has to respect the lock just as SetChanged does.
    field->ResetValue(nullptr);
    field->SetChanged(false);
    EXPECT_TRUE(field->Changed());
    field->UnlockChanged();
    field->SetChanged(false);
    EXPECT_TRUE(field->Changed()) << "still locked once";
    field->UnlockChanged();
    field->SetChanged(false);
    EXPECT_FALSE(field->Changed());
}

// The four fields share the application name and the type, so the class is the only thing that can
// make a comparison raise.
TEST(TRGApplicationField, ComparingWithAnotherClassRaises)
{
    ReportFieldsForm f;
    auto *unique = f.addField<TRGUniqueField>("U1", QStringLiteral("U"), rgdtNumeric);
    auto *detail = f.addField<TRGDetailField>("D1", QStringLiteral("U"), rgdtNumeric);
    auto *array = f.addField<TRGArrayField>("T1", QStringLiteral("U"), rgdtNumeric);
    auto *iterate = f.addField<TRGIterateField>("It1", QStringLiteral("U"), rgdtNumeric);
    const TRGCustomField *fields[] = {unique, detail, array, iterate};
    for (const TRGCustomField *a : fields)
        for (const TRGCustomField *b : fields) {
            // Of the 16 pairs, the 4 that compare a field with itself are equal and the other 12
            // raise, in both directions.
            if (a == b)
                EXPECT_TRUE(a->IsEqualPublishedProperties(b));
            else
                EXPECT_THROW(a->IsEqualPublishedProperties(b), ERGReportError)
                    << a->Name().toStdString() << " " << b->Name().toStdString();
        }
    TRGCustomField plain(f.form.get());
    // The base class is refused as well, not only the sibling classes.
    EXPECT_THROW(unique->IsEqualPublishedProperties(&plain), ERGReportError);
}

// The component names U1 and U2 stay different, yet the fields compare equal, so the name is not
// among the compared properties.
TEST(TRGApplicationField, AssignCopiesThePublishedProperties)
{
    ReportFieldsForm f;
    auto *source = f.addField<TRGUniqueField>("U1", QStringLiteral("CLIENT"), rgdtAlphanumeric);
    auto *target = f.addField<TRGUniqueField>("U2", QString(), rgdtNone);
    auto *back = f.addField<TRGUniqueField>("U3", QStringLiteral("RETOUR"), rgdtNumeric);
    source->SetEdit(true);
    source->SetRichTextKind(1);
    source->SetSize(30);
    source->SetReturnValueFromCustomField(back);
    target->Assign(source);
    EXPECT_TRUE(target->IsEqualPublishedProperties(source));
    EXPECT_EQ(target->ReturnValueFromCustomField(), back);
    // Source and target each hold a reference on the linked field, so copying the link has to
    // count it as well.
    EXPECT_EQ(back->RefCount(), 2);
}

// Entries left at their defaults must stay out of the stream. The form is written as text to
// inspect the lines, then read back to show that the entries written are enough to restore the
// field.
TEST(TRGApplicationField, TheEntriesAreWrittenOnlyWhenSet)
{
    ReportFieldsForm f;
    f.addField<TRGUniqueField>("Plain1", QStringLiteral("PLAIN"), rgdtAlphanumeric);
    auto *rich = f.addField<TRGUniqueField>("Rich1", QStringLiteral("RICH"), rgdtAlphanumeric);
    rich->SetEdit(true);
    rich->SetRichTextKind(1);
    const QString streamText = text(written(*f.form));
    const QStringList plainLines = propertyLines(streamText, QStringLiteral("Plain1"));
    for (const char *entry : {"Edit", "AllowRichText", "RichTextKind", "RefCount"})
        EXPECT_FALSE(plainLines.join(QLatin1Char('\n')).contains(QLatin1String(entry))) << entry;
    const QStringList richLines = propertyLines(streamText, QStringLiteral("Rich1"));
    EXPECT_TRUE(richLines.contains(QStringLiteral("Edit = True"))) << richLines.join(QLatin1Char('\n')).toStdString();
    // The kind is streamed as a string, although the property is a number.
    EXPECT_TRUE(richLines.contains(QStringLiteral("RichTextKind = '1'")));
    // This entry stays out even for a rich text field; RichTextKind alone carries the setting.
    EXPECT_FALSE(richLines.join(QLatin1Char('\n')).contains(QLatin1String("AllowRichText")));

    std::unique_ptr<TComponent> root = read(written(*f.form));
    auto *readRich = dynamic_cast<TRGUniqueField *>(root->FindComponent(QStringLiteral("Rich1")));
    ASSERT_NE(readRich, nullptr);
    EXPECT_TRUE(readRich->Edit());
    EXPECT_EQ(readRich->RichTextKind(), 1);
    EXPECT_EQ(readRich->ApplicationName(), QStringLiteral("RICH"));
    EXPECT_EQ(readRich->DataType(), rgdtAlphanumeric);
}

// Builds an old stream by renaming the entry in a fresh one, then reads it and writes it again.
// Old reports keep their link this way and move to the new entry name when they are next saved.
TEST(TRGApplicationField, TheLegacyReturnNameIsReadAndWrittenBackUnderTheNewOne)
{
    ReportFieldsForm f;
    auto *target = f.addField<TRGUniqueField>("Cible1", QStringLiteral("CIBLE"), rgdtNumeric);
    auto *source = f.addField<TRGUniqueField>("Source1", QStringLiteral("SOURCE"), rgdtNumeric);
    source->SetReturnValueFromCustomField(target);
    QString streamText = text(written(*f.form));
    // Without this entry the replacement below would change nothing and the test would pass
    // without reading the old name.
    ASSERT_TRUE(streamText.contains(QStringLiteral("ReturnValueFromCustomField = Cible1")));
    EXPECT_FALSE(streamText.contains(QStringLiteral("FinalValueFromCustomField")));
    streamText.replace(QStringLiteral("ReturnValueFromCustomField"), QStringLiteral("FinalValueFromCustomField"));

    std::unique_ptr<TComponent> root = read(binary(streamText));
    auto *readSource = dynamic_cast<TRGUniqueField *>(root->FindComponent(QStringLiteral("Source1")));
    auto *readTarget = dynamic_cast<TRGUniqueField *>(root->FindComponent(QStringLiteral("Cible1")));
    ASSERT_NE(readSource, nullptr);
    EXPECT_EQ(readSource->ReturnValueFromCustomField(), readTarget);
    // Reading the link counts the reference once, and the target also learns which field returns
    // its value.
    EXPECT_EQ(readTarget->RefCount(), 1);
    EXPECT_EQ(readTarget->ReturnValueTo(), readSource);
    const QString again = text(written(*root));
    EXPECT_TRUE(again.contains(QStringLiteral("ReturnValueFromCustomField = Cible1")));
    EXPECT_FALSE(again.contains(QStringLiteral("FinalValueFromCustomField")));
}

// An array field accepts an iterate field or null as its link. The check has to come before the
// old link is released, or a refusal would leave the field without one.
TEST(TRGApplicationField, AnArrayFieldHandsBackOnlyAnIterateField)
{
    ReportFieldsForm f;
    TRGIteration *lines = f.addIteration("I1", QStringLiteral("LIGNES"));
    auto *iterate = f.addField<TRGIterateField>("Qte1", QStringLiteral("QTE"), rgdtNumeric, lines);
    auto *unique = f.addField<TRGUniqueField>("U1", QStringLiteral("U"), rgdtNumeric);
    auto *array = f.addField<TRGArrayField>("T1", QStringLiteral("T"), rgdtNumeric);
    array->SetReturnValueFromCustomField(iterate);
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { array->SetReturnValueFromCustomField(unique); }),
              QStringLiteral("Il faut obligatoirement choisir un champ itération."));
    EXPECT_EQ(array->ReturnValueFromCustomField(), iterate) << "the former link stays";
    // The refused field must not keep a reference, since nothing would ever release it.
    EXPECT_EQ(unique->RefCount(), 0);
    // Clearing the link gives back its reference. It also leaves T1 without such an entry, so the
    // text below can add one.
    array->SetReturnValueFromCustomField(nullptr);
    EXPECT_EQ(iterate->RefCount(), 0);

    // Read from a stream, the same refusal is a read failure, not a crash.
    QString streamText = text(written(*f.form));
    // The forbidden link cannot be set through the setter, so it is written into the text,
    // directly under the object's header line.
    streamText.replace(QStringLiteral("object T1: TRGArrayField\n"),
                       QStringLiteral("object T1: TRGArrayField\n    ReturnValueFromCustomField = U1\n"));
    // Confirms that the header was matched exactly and the entry really went in.
    ASSERT_TRUE(streamText.contains(QStringLiteral("ReturnValueFromCustomField = U1")));
    EXPECT_THROW(read(binary(streamText)), ERGFieldError);
}

// A reference to a missing iteration must stop the read; a field silently left without its
// iteration would answer to a different reference name.
TEST(TRGIterateField, AStreamNamingNoIterationOfTheFormIsAReadError)
{
    ReportFieldsForm f;
    TRGIteration *lines = f.addIteration("I1", QStringLiteral("LIGNES"));
    f.addField<TRGIterateField>("Qte1", QStringLiteral("QTE"), rgdtNumeric, lines);
    QString streamText = text(written(*f.form));
    ASSERT_TRUE(streamText.contains(QStringLiteral("Iteration = I1")));
    streamText.replace(QStringLiteral("Iteration = I1"), QStringLiteral("Iteration = I9"));
    // The message has to name the missing iteration, so that the faulty entry can be found.
    const QString message = raisedMessage<EReadError>([&] { read(binary(streamText)); });
    EXPECT_TRUE(message.contains(QStringLiteral("I9"))) << message.toStdString();
}

// Follows the link between field and iteration through the reference name, a stream round trip and
// the deletion of the iteration.
TEST(TRGIterateField, ItsNameCarriesTheIterationAndItsStreamTheLink)
{
    ReportFieldsForm f;
    TRGIteration *lines = f.addIteration("I1", QStringLiteral("LIGNES"));
    auto *field = f.addField<TRGIterateField>("Qte1", QStringLiteral("QTE"), rgdtNumeric, lines);
    field->SetIterationPath(QStringLiteral("LIGNES"));
    EXPECT_EQ(field->GetReferenceName(), QStringLiteral("I1.QTE"));
    TRGInterfaceIteration iteration;
    field->GetInterfaceIteration(iteration);
    EXPECT_EQ(iteration.IterationId, QStringLiteral("I1"));
    EXPECT_EQ(iteration.IterationName, QStringLiteral("LIGNES"));

    std::unique_ptr<TComponent> root = read(written(*f.form));
    auto *readField = dynamic_cast<TRGIterateField *>(root->FindComponent(QStringLiteral("Qte1")));
    ASSERT_NE(readField, nullptr);
    // The link leads to the iteration of the tree just read, not to the one in the original form.
    EXPECT_EQ(readField->Iteration(), root->FindComponent(QStringLiteral("I1")));
    EXPECT_EQ(readField->IterationPath(), QStringLiteral("LIGNES"));

    // The field has to hear of the deletion and drop its pointer. Its reference name then loses
    // the prefix, going from I1.QTE to QTE.
    delete lines;
    EXPECT_EQ(field->Iteration(), nullptr);
    EXPECT_EQ(field->GetReferenceName(), QStringLiteral("QTE"));
    field->GetInterfaceIteration(iteration);
    // The structure still held I1 from the earlier call, so the id must be overwritten even when
    // there is no iteration.
    EXPECT_EQ(iteration.IterationId, QString());
}

// The switch sits on the iteration, so one call makes its fields answer with the previous value,
// format and currency. The current ones are not touched and are back as soon as the switch is off:
// 9, then 7, then 9 again.
TEST(TRGIterateField, ThePreviousOccurrenceAnswersWhileTheIterationAsks)
{
    ReportFieldsForm f;
    TRGIteration *lines = f.addIteration("I1", QStringLiteral("LIGNES"));
    auto *field = f.addField<TRGIterateField>("Qte1", QStringLiteral("QTE"), rgdtNumeric, lines);
    field->SetDisplayFormat(QStringLiteral("0"));
    field->Value() = TRGData::numeric(9.0L);
    field->PreviousValue() = TRGData::numeric(7.0L);
    field->SetPreviousDisplayFormat(QStringLiteral("0.00"));
    field->SetPreviousCurrencyGeneration(rgfcEuro);
    lines->SetPreviousValues(true);
    EXPECT_EQ(field->GetAsNumeric(), 7.0L);
    EXPECT_EQ(field->GetDisplayFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(field->GetCurrencyGeneration(), rgfcEuro);
    // Asking for the previous occurrence does not get round the type rule: this field is numeric,
    // so its currency is 0.
    EXPECT_EQ(field->GetAsCurrency(), 0.0L) << "the field's type decides";
    lines->SetPreviousValues(false);
    EXPECT_EQ(field->GetAsNumeric(), 9.0L);
    EXPECT_EQ(field->GetDisplayFormat(), QStringLiteral("0"));

    // Given a value first, so that the reset can be seen to clear all the occurrences and not just
    // the current one.
    field->OlderValue() = TRGData::numeric(5.0L);
    field->ResetValue(nullptr);
    EXPECT_TRUE(rgIsNullExtended(field->PreviousValue().Extended));
    EXPECT_TRUE(rgIsNullExtended(field->OlderValue().Extended));

    field->SetDataType(rgdtAlphanumeric);
    field->PreviousValue() = TRGData::alphanumeric(QStringLiteral("avant"));
    lines->SetPreviousValues(true);
    // Texts go through the same switch as numbers.
    EXPECT_EQ(field->GetText(), QStringLiteral("avant"));
}

// The interface knows QTE under LIGNES only and TAUX under TAXES only. A field can thus sit in an
// iteration that does not know its name, which the iterate field test relies on.
struct DesignedFields : ReportFieldsForm
{
    DesignedFields()
    {
        designing = new ScriptedDesigning(form.get());
        report->SetInterfaceDesigning(designing);
        lines = addIteration("I1", QStringLiteral("LIGNES"));
        taxes = addIteration("I2", QStringLiteral("TAXES"));
        designing->addField(rgfkUnique, QStringLiteral("CLIENT"), rgdtAlphanumeric);
        designing->addField(rgfkIterate, QStringLiteral("QTE"), rgdtNumeric, QStringLiteral("LIGNES"));
        designing->addField(rgfkIterate, QStringLiteral("TAUX"), rgdtNumeric, QStringLiteral("TAXES"));
    }
    ScriptedDesigning *designing;
    TRGIteration *lines;
    TRGIteration *taxes;
};

// A new name is looked up in the interface first, and type and description are taken over only if
// the answer suits the field's class. In all other cases the field stays as it was, without an
// exception.
TEST(TRGApplicationField, SetApplicationNameTakesTheDescriptionTheInterfaceKnows)
{
    DesignedFields f;
    auto *unique = new TRGUniqueField(f.form.get());
    unique->SetApplicationName(QStringLiteral("CLIENT"));
    EXPECT_EQ(unique->ApplicationName(), QStringLiteral("CLIENT"));
    EXPECT_EQ(unique->DataType(), rgdtAlphanumeric);
    EXPECT_EQ(unique->Description(), QStringLiteral("Description de CLIENT"));

    unique->SetApplicationName(QStringLiteral("INCONNU"));
    EXPECT_EQ(unique->ApplicationName(), QStringLiteral("CLIENT")) << "an unknown name changes nothing";
    // QTE is known, but as an iterate field, which a unique field cannot become.
    unique->SetApplicationName(QStringLiteral("QTE"));
    EXPECT_EQ(unique->ApplicationName(), QStringLiteral("CLIENT")) << "an answer of another kind is not taken";

    // Stands for a referrer. While the count is above zero the name cannot be cleared, because
    // something still depends on the field.
    unique->IncRefCount();
    unique->SetApplicationName(QString());
    EXPECT_EQ(unique->ApplicationName(), QStringLiteral("CLIENT")) << "a referenced field keeps its name";
    unique->DecRefCount();
    unique->SetApplicationName(QString());
    EXPECT_EQ(unique->ApplicationName(), QString());
    // Clearing the name also drops the type and the description that came with it.
    EXPECT_EQ(unique->DataType(), rgdtNone);
    EXPECT_EQ(unique->Description(), QString());
}

// The field's own iteration is asked first, then the others. When another one knows the name, the
// field moves there, so name, iteration and path always agree.
TEST(TRGIterateField, SetApplicationNameLooksInEveryIterationWhenItsOwnDoesNotKnowIt)
{
    DesignedFields f;
    auto *field = new TRGIterateField(f.form.get());
    // With no application name there is nothing to check against the interface, so the iteration
    // is accepted as given.
    field->SetIteration(f.lines); // no name yet: stored directly
    field->SetApplicationName(QStringLiteral("TAUX"));
    EXPECT_EQ(field->ApplicationName(), QStringLiteral("TAUX"));
    // LIGNES does not know TAUX, so the field has moved from I1 to I2.
    EXPECT_EQ(field->Iteration(), f.taxes);
    EXPECT_EQ(field->IterationPath(), QStringLiteral("TAXES"));

    // Moving it to an iteration that does not know it changes nothing.
    field->SetIteration(f.lines);
    // With a name set, the move is checked: LIGNES still does not know TAUX, so the former link
    // stays.
    EXPECT_EQ(field->Iteration(), f.taxes);
    field->SetApplicationName(QString());
    // An empty name also frees the field from its iteration and empties the path, as if it were
    // new.
    EXPECT_EQ(field->Iteration(), nullptr);
    EXPECT_EQ(field->IterationPath(), QString());
}

} // namespace
