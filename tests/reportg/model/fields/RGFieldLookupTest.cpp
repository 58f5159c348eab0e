// The field look-up by the name expressions use: iteration prefixes, kinds,
// letter case, component order, the design pass and the kind choice.
#include "reportg/model/support/ReportFieldsFixture.h"
#include "reportg/model/support/ScriptedDesigning.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/fields/RGFieldLookup.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

struct LookupForm : ReportFieldsForm
{
    LookupForm()
    {
        lines = addIteration("I1", QStringLiteral("LIGNES"));
        taxes = addIteration("I2", QStringLiteral("TAXES"));
        client = addField<TRGUniqueField>("Client1", QStringLiteral("CLIENT"), rgdtAlphanumeric);
        detail = addField<TRGDetailField>("Detail1", QStringLiteral("DETAIL"), rgdtAlphanumeric);
        array = addField<TRGArrayField>("Tableau1", QStringLiteral("TABLEAU"), rgdtNumeric);
        lineQuantity = addField<TRGIterateField>("Qte1", QStringLiteral("QTE"), rgdtNumeric, lines);
        taxQuantity = addField<TRGIterateField>("Qte2", QStringLiteral("QTE"), rgdtCurrency, taxes);
    }

    TRGIteration *lines;
    TRGIteration *taxes;
    TRGUniqueField *client;
    TRGDetailField *detail;
    TRGArrayField *array;
    TRGIterateField *lineQuantity;
    TRGIterateField *taxQuantity;
};

struct LookupCase
{
    const char *name;
    TRGFieldKind kind;
    TRGDataType expectedType;
    // A null pointer turns into a null QString, which equals the QString() used when no field is
    // found, so misses need no separate branch.
    const char *expectedField; // component name, or nullptr for none
};

// Runs every case against one form. That works because these look-ups neither count references nor
// create components, so no case affects the next.
TEST(RGFieldLookup, LocalPassFollowsPrefixKindAndCase)
{
    const LookupCase cases[] = {
        {"I1.QTE", 0, rgdtNumeric, "Qte1"},
        {"i2.qte", 0, rgdtCurrency, "Qte2"},
        {" I2 .QTE", 0, rgdtCurrency, "Qte2"}, // the iteration part is trimmed
        // I9 is no iteration: the whole text is the field name.
        {"I9.QTE", 0, rgdtNone, nullptr},
        // Client1 is no iteration either, so no unique field is split off.
        {"Client1.CLIENT", 0, rgdtNone, nullptr},
        // A prefix allows iterate fields only.
        {"I1.CLIENT", 0, rgdtNone, nullptr},
        {"client", 0, rgdtAlphanumeric, "Client1"},
        // Kind 4 also finds detail and array fields; kind 5 only iterate ones.
        {"DETAIL", rgfkUnique, rgdtAlphanumeric, "Detail1"},
        {"TABLEAU", rgfkUnique, rgdtNumeric, "Tableau1"},
        {"TABLEAU", rgfkDetail, rgdtNone, nullptr},
        {"CLIENT", rgfkIterate, rgdtNone, nullptr},
        {"QTE", rgfkIterate, rgdtNumeric, "Qte1"},
        {"QTE", rgfkUnique, rgdtNone, nullptr},
        // Application fields answer to their application name only.
        {"Qte1", 0, rgdtNone, nullptr},
        {"", 0, rgdtNone, nullptr},
    };
    LookupForm f;
    for (const LookupCase &c : cases) {
        SCOPED_TRACE(c.name);
        TRGCustomField *field = nullptr;
        // The third argument asks for the field itself, the fourth limits the search to the form,
        // and the fifth counts a reference on the result. With no design interface on this form, a
        // miss ends the search.
        const TRGDataType type = rgFindCustomField(f.form.get(), QString::fromUtf8(c.name), true, false, false, false,
                                                   field, c.kind, true);
        EXPECT_EQ(type, c.expectedType);
        // Compares component names because Qte1 and Qte2 share the application name QTE.
        EXPECT_EQ(field ? field->Name() : QString(), QString::fromLatin1(c.expectedField));
    }
}

// Both fields answer to "montant" in any letter case: the plain one through its component name
// Montant, the unique one through its application name MONTANT. Their different types show which
// one won.
TEST(RGFieldLookup, StopAtFirstTakesTheEarlierComponentWhateverItsKind)
{
    for (bool plainFirst : {true, false}) {
        SCOPED_TRACE(plainFirst ? "plain field first" : "unique field first");
        ReportFieldsForm f;
        TRGCustomField *plain = nullptr;
        TRGUniqueField *unique = nullptr;
        auto addPlain = [&] {
            plain = new TRGCustomField(f.form.get());
            plain->SetName(QStringLiteral("Montant"));
            plain->SetDataType(rgdtNumeric);
        };
        // Components are searched in the order they were created, so the moment at which addPlain
        // runs is the only thing that differs between the two rounds.
        if (plainFirst)
            addPlain();
        unique = f.addField<TRGUniqueField>("Unique1", QStringLiteral("MONTANT"), rgdtCurrency);
        if (!plainFirst)
            addPlain();
        TRGCustomField *field = nullptr;
        const TRGDataType type =
            rgFindCustomField(f.form.get(), QStringLiteral("montant"), true, false, false, false, field, 0, true);
        EXPECT_EQ(field, plainFirst ? static_cast<TRGCustomField *>(plain) : unique);
        EXPECT_EQ(type, plainFirst ? rgdtNumeric : rgdtCurrency);
    }
}

// The type is answered whether or not the caller wants the field. A reference is counted only when
// the field is really handed out, since a caller without a pointer could not give it back.
TEST(RGFieldLookup, ReturnFieldAndIncRefDecideWhatTheCallerGets)
{
    LookupForm f;
    TRGCustomField *field = nullptr;
    EXPECT_EQ(rgFindCustomField(f.form.get(), QStringLiteral("CLIENT"), false, false, true, false, field, 0, true),
              rgdtAlphanumeric);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(f.client->RefCount(), 0) << "no field handed out, nothing counted";
    rgFindCustomField(f.form.get(), QStringLiteral("CLIENT"), true, false, true, false, field, 0, true);
    EXPECT_EQ(field, f.client);
    EXPECT_EQ(f.client->RefCount(), 1);
    // The caller holds the reference counted by the look-up and has to release it.
    f.client->DecRefCount();
}

TEST(RGFieldLookup, NothingFoundWithoutDesignInterfaceLeavesEverythingAlone)
{
    LookupForm f;
    const int components = f.form->ComponentCount();
    // Starting from a valid pointer proves that a failed look-up writes null and does not leave
    // the caller with an old field.
    TRGCustomField *field = f.client; // overwritten with null
    EXPECT_EQ(rgFindCustomField(f.form.get(), QStringLiteral("INCONNU"), true, false, true, false, field, 0, true),
              rgdtNone);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(f.form->ComponentCount(), components);
    // A null root counts as nothing found and does not raise.
    EXPECT_EQ(rgFindCustomField(nullptr, QStringLiteral("CLIENT"), true, false, true, false, field, 0, true), rgdtNone);
}

// Adds a design interface that knows two fields the form does not have yet. NOUVEAU needs no
// iteration, while PRIX is known under TAXES only, so finding it depends on asking the right
// iteration.
struct DesignForm : LookupForm
{
    DesignForm()
    {
        designing = new ScriptedDesigning(form.get());
        report->SetInterfaceDesigning(designing);
        designing->addField(rgfkUnique, QStringLiteral("NOUVEAU"), rgdtDateTime);
        designing->addField(rgfkIterate, QStringLiteral("PRIX"), rgdtCurrency, QStringLiteral("TAXES"));
    }
    ScriptedDesigning *designing;
};

// Follows a name from a local miss to a created component, then checks that the next look-up stops
// at the local pass.
TEST(RGFieldLookup, TheDesignPassCreatesTheFieldTheInterfaceDescribes)
{
    DesignForm f;
    TRGCustomField *field = nullptr;
    EXPECT_EQ(rgFindCustomField(f.form.get(), QStringLiteral("Nouveau"), true, false, true, false, field, 0, true),
              rgdtDateTime);
    auto *unique = dynamic_cast<TRGUniqueField *>(field);
    ASSERT_NE(unique, nullptr);
    // The component name is numbered from the class. Client1 is a unique field too, but its name
    // does not use that prefix, so the number 1 is still free.
    EXPECT_EQ(unique->Name(), QStringLiteral("RGUniqueField1"));
    // The application name is spelled as the interface has it, not as the caller typed it.
    EXPECT_EQ(unique->ApplicationName(), QStringLiteral("NOUVEAU"));
    // The fixture passed only a name and a type, so the format and the size come from the
    // description that the interface hands over.
    EXPECT_EQ(unique->GetDisplayFormat(), QStringLiteral("fmt-NOUVEAU"));
    EXPECT_EQ(unique->Size(), 12u);
    EXPECT_EQ(unique->RefCount(), 1);

    // An iterate field is looked for in the form's iterations in turn.
    EXPECT_EQ(rgFindCustomField(f.form.get(), QStringLiteral("PRIX"), true, false, false, false, field, 0, true),
              rgdtCurrency);
    auto *iterate = dynamic_cast<TRGIterateField *>(field);
    ASSERT_NE(iterate, nullptr);
    // LIGNES comes first but does not know PRIX, so the search goes on to TAXES, which is I2. The
    // reference name I2.PRIX follows from that link.
    EXPECT_EQ(iterate->Iteration(), f.taxes);
    EXPECT_EQ(iterate->GetReferenceName(), QStringLiteral("I2.PRIX"));
    EXPECT_EQ(iterate->Name(), QStringLiteral("RGIterateField1"));
    // Found locally from now on: not created twice.
    const int components = f.form->ComponentCount();
    EXPECT_EQ(rgFindCustomField(f.form.get(), QStringLiteral("i2.prix"), true, false, false, false, field, 0, true),
              rgdtCurrency);
    // The same object comes back, this time through its prefix and in lower case.
    EXPECT_EQ(field, iterate);
    EXPECT_EQ(f.form->ComponentCount(), components);
}

// The interface does know NOUVEAU, so the miss is due to the fourth argument alone.
TEST(RGFieldLookup, LocalOnlySkipsTheDesignPass)
{
    DesignForm f;
    const int components = f.form->ComponentCount();
    TRGCustomField *field = nullptr;
    EXPECT_EQ(rgFindCustomField(f.form.get(), QStringLiteral("NOUVEAU"), true, true, false, false, field, 0, true),
              rgdtNone);
    EXPECT_EQ(f.form->ComponentCount(), components);
    // Shows that the interface was not even consulted, which the unchanged component count could
    // not prove by itself.
    EXPECT_TRUE(f.designing->asked.isEmpty());
}

// When the form and the interface both offer a field of the same name, the user's choice settles
// it. The created candidate already exists by then, so each answer must leave the form with
// exactly the components that the choice calls for.
TEST(RGFieldLookup, TheKindChoiceDecidesBetweenLocalAndCreatedCandidates)
{
    struct ChoiceCase
    {
        const char *what;
        // Position in the offered list: 0 is the local field, 1 the created one, and -1 stands for
        // a cancelled choice.
        int answer;
        bool createdKept;
        TRGDataType expectedType;
    };
    const ChoiceCase cases[] = {
        {"the created iterate field chosen", 1, true, rgdtCurrency},
        {"the local field chosen: the created one is freed", 0, false, rgdtNone},
        {"cancelled: the created one is freed", -1, false, rgdtNone},
    };
    for (const ChoiceCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own form, because a created field that is kept would be found
        // locally in the next round.
        DesignForm f;
        // A local unique field of that name without type: the design pass runs too.
        TRGUniqueField *local = f.addField<TRGUniqueField>("Prix1", QStringLiteral("PRIX"), rgdtNone);
        // Taken after the local field is added, so only the created candidate can change the
        // count.
        const int components = f.form->ComponentCount();
        // It is not passed to the look-up, which consults it all the same, so it has to exist
        // before the call and stay alive during it.
        ScriptedKindChoice choice(c.answer);
        TRGCustomField *field = nullptr;
        const TRGDataType type =
            rgFindCustomField(f.form.get(), QStringLiteral("PRIX"), true, false, true, false, field, 0, true);
        // Must stop the test on failure, since the next line reads the list's first entry.
        ASSERT_EQ(choice.offeredKinds.size(), 2);
        EXPECT_EQ(choice.offeredKinds.at(0), local);
        EXPECT_EQ(type, c.expectedType);
        // Keeping the created field gives one component more. In the other two cases it was freed
        // and the count is back where it began.
        EXPECT_EQ(f.form->ComponentCount(), components + (c.createdKept ? 1 : 0));
        if (c.answer < 0) {
            EXPECT_EQ(field, nullptr);
            EXPECT_EQ(local->RefCount(), 0);
        } else {
            ASSERT_NE(field, nullptr);
            // The reference goes to the chosen field only, whichever of the two it is.
            EXPECT_EQ(field->RefCount(), 1);
            EXPECT_EQ(field == local, c.answer == 0);
            field->DecRefCount();
        }
    }
}

// Creation fails in two ways: kinds 0, text and sort field are not made as application fields, and
// the iterate kind is refused because its iteration id names no iteration.
TEST(RGFieldLookup, AFieldThatCannotBeCreatedLeavesNoField)
{
    DesignForm f;
    const int components = f.form->ComponentCount();
    TRGInterfaceField description;
    description.Name = QStringLiteral("FANTOME");
    TRGInterfaceIteration iteration;
    for (TRGFieldKind kind : {TRGFieldKind(0), rgfkText, rgfkSortField, rgfkIterate}) {
        SCOPED_TRACE(kind);
        description.FieldKind = kind;
        // Client1 does exist on the form but is a unique field, so a component of that name is not
        // enough.
        iteration.IterationId = QStringLiteral("Client1"); // no iteration
        try {
            rgCreateApplicationField(f.form.get(), iteration, description);
            // Reached only when nothing was thrown; it records the failure and leaves the test.
            FAIL() << "created";
        } catch (const ERGFieldError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Erreur lors de la création du champ de l'application : FANTOME"));
        }
        // No half-built component may stay behind in the form after the exception.
        EXPECT_EQ(f.form->ComponentCount(), components);
    }
}

} // namespace
