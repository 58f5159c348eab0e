// The form reader: the report's iterations depth first from its body, only
// the current one and those enclosing it when one is current, and its text,
// calculated and total fields by filter.
#include "support/RaisedMessage.h"
#include "reportg/model/support/ReportFieldsFixture.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/design/TRGFormReader.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// Body: I1 (holding I2), a band holding I3 (met depth first), I4.
struct FormReaderIterations : ReportFieldsForm
{
    // The tree is built so that nesting of components and nesting of iterations differ: I3 sits
    // one component deeper than I4, yet no iteration encloses either of them.
    FormReaderIterations()
    {
        body = add<TRGStructure>("Corps");
        // The reader starts from the report's body structure, so creating the component is not
        // enough; it must also be set as the body.
        report->SetStructure(TRGReport::BodyIndex, body);
        i1 = addIteration("I1", QStringLiteral("CLIENTS"), body);
        i2 = addIteration("I2", QStringLiteral("FACTURES"), i1);
        // A band is a structure and not an iteration, so it adds a step to the walk without
        // becoming a parent in the listing.
        auto *band = add<TRGStructure>("Bande", body);
        i3 = addIteration("I3", QStringLiteral("LIGNES"), band);
        i4 = addIteration("I4", QStringLiteral("TAXES"), body);
    }

    TRGStructure *body = nullptr;
    TRGIteration *i1 = nullptr;
    TRGIteration *i2 = nullptr;
    TRGIteration *i3 = nullptr;
    TRGIteration *i4 = nullptr;
};

// Selects the parent, then runs the cursor to its end, giving "id=name" for each iteration met.
// Selecting again restarts the listing, which lets one reader serve several calls.
QStringList formReaderListed(TRGReaderDesigning &reader, const QString &parent)
{
    reader.SelectParentIteration(parent);
    QStringList ids;
    while (reader.NextIteration())
        ids << reader.CurrentIteration().IterationId + QLatin1Char('=') + reader.CurrentIteration().IterationName;
    return ids;
}

TEST(TRGFormReader, ListsIterationsDepthFirst)
{
    FormReaderIterations f;
    TRGFormReader reader(nullptr);
    reader.SetForm(f.form.get());
    // I2 is missing because its parent is I1, while I3 is present because the band around it does
    // not count as a parent. I3 comes before I4 since the band is walked before the next sibling.
    EXPECT_EQ(formReaderListed(reader, QString()), (QStringList{"I1=CLIENTS", "I3=LIGNES", "I4=TAXES"}));
    // For a form this parent gives the same three as the empty one: I2 still has to be asked for
    // through I1.
    EXPECT_EQ(formReaderListed(reader, rgEveryIterationParent), (QStringList{"I1=CLIENTS", "I3=LIGNES", "I4=TAXES"}));
    EXPECT_EQ(formReaderListed(reader, QStringLiteral("I1")), QStringList{"I2=FACTURES"});

    // With a current iteration: it and those enclosing it only.
    reader.SetIteration(f.i2);
    EXPECT_EQ(reader.GetIteration(), f.i2);
    // The chain from I2 upwards is I2, then I1. Only I1 has no enclosing iteration, so it is the
    // sole top-level entry, and I3 and I4 drop out.
    EXPECT_EQ(formReaderListed(reader, QString()), QStringList{"I1=CLIENTS"});
    EXPECT_EQ(formReaderListed(reader, QStringLiteral("I1")), QStringList{"I2=FACTURES"});
    reader.SetIteration(f.i3);
    // I3 has no enclosing iteration, only the band, so its chain is I3 alone and I1 disappears
    // from the top level.
    EXPECT_EQ(formReaderListed(reader, QString()), QStringList{"I3=LIGNES"});

    // The selection dialog's reader goes by the iteration's component name.
    TRGInterfaceIteration parent;
    parent.IterationId = QStringLiteral("I1");
    TRGInterfaceIteration child;
    bool result = false;
    // Clearing the current iteration lifts the restriction left by I3, under which I1 would not be
    // listed.
    reader.SetIteration(nullptr);
    // The child goes in as well as out: empty, it asks for the first child of I1; handed back
    // holding I2, it asks for the one after, and there is none.
    reader.ReadChildIteration(result, parent, child);
    EXPECT_TRUE(result);
    EXPECT_EQ(child.IterationId, QStringLiteral("I2"));
    reader.ReadChildIteration(result, parent, child);
    EXPECT_FALSE(result);
}

TEST(TRGFormReader, RefusesCallsNeverMade)
{
    FormReaderIterations f;
    // A second form with the same component names. Its I1 is refused further down, which shows
    // that belonging is judged by the form and not by the name.
    FormReaderIterations other;
    TRGFormReader reader(nullptr);
    // No form has been set yet, so even a valid iteration is refused. This check must stay ahead
    // of SetForm.
    EXPECT_EQ(raisedMessage<Exception>([&] { reader.SetIteration(f.i1); }),
              QStringLiteral("TRGFormReader.SetIteration error"));
    reader.SetForm(f.form.get());
    EXPECT_EQ(raisedMessage<Exception>([&] { reader.SetIteration(other.i1); }),
              QStringLiteral("TRGFormReader.SetIteration error"));
    // Corps does exist in the form, but it is a structure, so finding a component by that name is
    // not enough.
    EXPECT_EQ(raisedMessage<Exception>([&] { reader.SelectParentIteration(QStringLiteral("Corps")); }),
              QStringLiteral("TRGFormReader.SetParentIteration error"))
        << "a component that is no iteration";
    // This form has no body structure, so there is nothing to walk and even the empty parent,
    // accepted elsewhere, raises the error.
    ReportFieldsForm withoutBody;
    reader.SetForm(withoutBody.form.get());
    EXPECT_EQ(raisedMessage<Exception>([&] { reader.SelectParentIteration(QString()); }),
              QStringLiteral("TRGFormReader.SetParentIteration error"));
}

TEST(TRGFormReader, ForgetsAFormThatIsFreed)
{
    TRGFormReader reader(nullptr);
    {
        // The inner scope frees the form while the reader lives on. The reader must drop both the
        // form and the current iteration, or the two getters below would return dangling pointers.
        FormReaderIterations f;
        reader.SetForm(f.form.get());
        reader.SetIteration(f.i2);
    }
    EXPECT_EQ(reader.Form(), nullptr);
    EXPECT_EQ(reader.GetIteration(), nullptr);
}

TEST(TRGFormReader, ListsTheFormsFieldsByFilter)
{
    FormReaderIterations f;
    // These fields are created with the form as owner, which also frees them; none is placed
    // inside an iteration.
    auto *text = new TRGTextField(f.form.get());
    text->SetName(QStringLiteral("Titre"));
    text->SetDescription(QStringLiteral("Le titre"));
    auto *calc = new TRGCalculField(f.form.get());
    calc->SetName(QStringLiteral("Prix"));
    calc->SetDataType(rgdtNumeric);
    auto *total = new TRGTotalField(f.form.get());
    total->SetName(QStringLiteral("Somme"));
    // A unique field, which none of the filters below asks for. The count of one in the loop
    // therefore also shows that it is left out.
    f.addField<TRGUniqueField>("Societe", QStringLiteral("SOCIETE"), rgdtAlphanumeric);

    TRGFormReader reader(nullptr);
    reader.SetForm(f.form.get());
    struct Case
    {
        std::uint8_t filter;
        QString name;
        TRGFieldKind kind;
    };
    // The filter is a set of bits. In the last case both the text and total bits are set, and the
    // expected listing is still the single field Titre, without Somme.
    const Case cases[] = {{rgrfTextFields, "Titre", rgfkText},
                          {rgrfCalculatedFields, "Prix", rgfkCalculated},
                          {rgrfTotalFields, "Somme", rgfkTotal},
                          {rgrfTextFields | rgrfTotalFields, "Titre", rgfkText}};
    for (const Case &c : cases) {
        // The reader is reused from case to case, so the filter is set first and the parent
        // selected again to start a new listing under it.
        reader.SetFilter(c.filter);
        reader.SelectParentIteration(QString());
        // Fields are read for a current iteration, so the cursor must be moved onto one before
        // NextField is called.
        ASSERT_TRUE(reader.NextIteration());
        QList<TRGInterfaceField> fields;
        // NextField only moves the cursor; GetField then copies the field it stands on into the
        // caller's record.
        while (reader.NextField()) {
            TRGInterfaceField field;
            reader.GetField(field);
            fields << field;
        }
        ASSERT_EQ(fields.size(), 1) << int(c.filter);
        EXPECT_EQ(fields[0].Name, c.name);
        EXPECT_EQ(fields[0].FieldKind, c.kind);
    }
    TRGInterfaceField described;
    TRGReaderDesigning::FieldToInterfaceField(text, described);
    EXPECT_EQ(described.Description, QStringLiteral("Le titre"));
    EXPECT_EQ(described.Name, QStringLiteral("Titre"));
    // The record still holds the description of Titre. The calculated field was given none, so the
    // empty description checked below shows that the conversion overwrites what was there.
    TRGReaderDesigning::FieldToInterfaceField(calc, described);
    EXPECT_EQ(described.DataType, rgdtNumeric);
    EXPECT_TRUE(described.Description.isEmpty());
}

} // namespace
