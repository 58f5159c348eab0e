// Counted references on fields: every kind of referrer counts exactly one
// unit while it points to a field, gives it back when it moves or goes,
// and survives its field going first. Circular references are refused.
#include "reportg/model/support/ReportFieldsFixture.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGRefCustomFields.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace reporttest;

namespace {

// One report object holding one field.
class Referrer
{
public:
    // The cases are held as unique_ptr<Referrer>, so the derived members are freed only because
    // this destructor is virtual.
    virtual ~Referrer() = default;
    virtual void point(TRGCustomField *field) = 0;
    // The referrer goes away (its destructor or its removal from the form).
    virtual void destroy() = 0;
    // The report object's side of a rename; null for a bare hold.
    virtual IRGRefCustomField *referencing() { return nullptr; }
};

// The plainest referrer: a counted reference outside any form. It is no component, so the form
// never frees it and it can outlive the form.
class HandleReferrer : public Referrer
{
public:
    void point(TRGCustomField *field) override { m_handle->Set(field); }
    void destroy() override { m_handle.reset(); }

private:
    // Built without an argument the reference counts its field; passing false, as a later test
    // does, makes it uncounted.
    std::unique_ptr<TRGFieldReference> m_handle = std::make_unique<TRGFieldReference>();
};

class ListReferrer : public Referrer
{
public:
    // The list starts with one item that holds no field, so GetItem(0) is valid the first time
    // point is called.
    ListReferrer() { m_list->Add(static_cast<TRGCustomField *>(nullptr)); }
    // The same item is pointed elsewhere instead of a new one being added; otherwise the former
    // field would keep its unit.
    void point(TRGCustomField *field) override { m_list->GetItem(0)->SetField(field); }
    void destroy() override { m_list.reset(); }

private:
    std::unique_ptr<TRGRefCustomFields> m_list = std::make_unique<TRGRefCustomFields>(true);
};

// Serves the unique and the array field, which both take a return field through
// SetReturnValueFromCustomField. The form owns the field, so this wrapper has no destructor that
// deletes it: a referrer that simply leaves scope leaves its field to the form.
template <class T>
class ReturnValueReferrer : public Referrer
{
public:
    explicit ReturnValueReferrer(ReportFieldsForm &f) : m_field(new T(f.form.get())) {}
    void point(TRGCustomField *field) override { m_field->SetReturnValueFromCustomField(field); }
    IRGRefCustomField *referencing() override { return m_field; }
    void destroy() override
    {
        // Deleting the component also takes it out of its form, so the form does not free it a
        // second time.
        delete m_field;
        m_field = nullptr;
    }

private:
    T *m_field;
};

class ConditionReferrer : public Referrer
{
public:
    explicit ConditionReferrer(ReportFieldsForm &f) : m_control(f.add<TRGCondition>("Condition1")) {}
    void point(TRGCustomField *field) override
    {
        // The link is made through text: the field's reference name goes into the expression, and
        // parsing it finds the field again. For A the text has the form I1.AA > 0, so the field
        // must already have its names and its iteration.
        m_control->Condition()->SetExpression(field->GetReferenceName() + QStringLiteral(" > 0"));
    }
    IRGRefCustomField *referencing() override { return m_control; }
    void destroy() override
    {
        delete m_control;
        m_control = nullptr;
    }

private:
    TRGCondition *m_control;
};

struct ReferrerCase
{
    const char *what;
    // Makes the referrer in the given form. The two referrers that are not components ignore the
    // form.
    std::function<std::unique_ptr<Referrer>(ReportFieldsForm &)> make;
};

// Both table-driven tests below run over these cases, so a new kind of referrer needs only an
// entry here to get the count checks and the destruction checks.
const ReferrerCase referrerCases[] = {
    {"a counted hold", [](ReportFieldsForm &) { return std::make_unique<HandleReferrer>(); }},
    {"an item of a counted list", [](ReportFieldsForm &) { return std::make_unique<ListReferrer>(); }},
    {"a unique field's return field",
     [](ReportFieldsForm &f) { return std::make_unique<ReturnValueReferrer<TRGUniqueField>>(f); }},
    {"an array field's return field",
     [](ReportFieldsForm &f) { return std::make_unique<ReturnValueReferrer<TRGArrayField>>(f); }},
    {"a control's condition", [](ReportFieldsForm &f) { return std::make_unique<ConditionReferrer>(f); }},
};

// Two interchangeable fields of one iteration, so that a referrer can move from one to the other.
// They are created in the constructor, before any referrer a test adds, and the order of
// destruction checked below depends on that.
struct TwoFields : ReportFieldsForm
{
    TwoFields()
    {
        lines = addIteration("I1", QStringLiteral("LIGNES"));
        a = addField<TRGIterateField>("A1", QStringLiteral("AA"), rgdtNumeric, lines);
        b = addField<TRGIterateField>("B1", QStringLiteral("BB"), rgdtNumeric, lines);
    }
    TRGIteration *lines;
    TRGIterateField *a;
    TRGIterateField *b;
};

TEST(TRGFieldReference, CountsAreExactAfterEverySetReplaceAndRemoval)
{
    for (const ReferrerCase &c : referrerCases) {
        SCOPED_TRACE(c.what);
        TwoFields f;
        std::unique_ptr<Referrer> referrer = c.make(f);
        referrer->point(f.a);
        EXPECT_EQ(f.a->RefCount(), 1);
        // Setting the field already held must end at 1. Counting the new unit without giving back
        // the old one would show 2 here.
        referrer->point(f.a);
        EXPECT_EQ(f.a->RefCount(), 1) << "the same field again";
        referrer->point(f.b);
        EXPECT_EQ(f.a->RefCount(), 0);
        EXPECT_EQ(f.b->RefCount(), 1);
        if (IRGRefCustomField *object = referrer->referencing()) {
            // A rename replaces the field in the object.
            EXPECT_EQ(object->CountReferences(), 1);
            // The object points to B at this time, so a request to replace A must report false and
            // leave both counts alone.
            EXPECT_FALSE(object->ReplaceReference(f.a, f.b, 1)) << "A is not referenced";
            EXPECT_TRUE(object->ReplaceReference(f.b, f.a, 1));
            EXPECT_EQ(f.a->RefCount(), 1);
            EXPECT_EQ(f.b->RefCount(), 0);
            // Back to B, so that referrers with and without a referencing object reach destroy in
            // the same state, holding one unit on B.
            referrer->point(f.b);
        }
        referrer->destroy();
        EXPECT_EQ(f.a->RefCount(), 0);
        EXPECT_EQ(f.b->RefCount(), 0);
    }
}

TEST(TRGFieldReference, AReferrerOutlivesItsFieldAndAFormFreesBothInEitherOrder)
{
    for (const ReferrerCase &c : referrerCases) {
        SCOPED_TRACE(c.what);
        {
            TwoFields f;
            std::unique_ptr<Referrer> referrer = c.make(f);
            referrer->point(f.a);
            // The field goes while the referrer still points to it. The next point call would
            // touch freed memory if the referrer had not dropped its pointer by then.
            delete f.a;
            referrer->point(f.b);
            EXPECT_EQ(f.b->RefCount(), 1);
            referrer->destroy();
            EXPECT_EQ(f.b->RefCount(), 0);
        }
        {
            // The form frees its components, last first: the referrer made
            // after the fields goes first here, the fields first below.
            TwoFields f;
            // Declared after the form, the referrer wrapper is destroyed first at the end of the
            // block. A hold or a list gives its unit back then, while a field or control made in
            // the form stays until the form frees it.
            std::unique_ptr<Referrer> referrer = c.make(f);
            referrer->point(f.b);
        }
        {
            auto f = std::make_unique<ReportFieldsForm>();
            // The referrer is made before the iteration and the field, the reverse of the block
            // above, so the form frees the field it points to first.
            std::unique_ptr<Referrer> referrer = c.make(*f);
            TRGIteration *lines = f->addIteration("I1", QStringLiteral("LIGNES"));
            auto *late = f->addField<TRGIterateField>("Late1", QStringLiteral("LATE"), rgdtNumeric, lines);
            referrer->point(late);
            // The form goes before the wrapper. A hold or a list is still alive at this point and
            // must have let go of the field, or its own release on the next line would reach a
            // dead object.
            f.reset();
            referrer.reset();
        }
    }
}

TEST(TRGFieldReference, CountNeverGoesBelowZero)
{
    TwoFields f;
    // A decrement without a matching increment, on a count that is already 0, is absorbed instead
    // of giving -1.
    f.a->DecRefCount();
    EXPECT_EQ(f.a->RefCount(), 0);
    TRGFieldReference uncounted(false);
    uncounted.Set(f.a);
    uncounted.Clear();
    EXPECT_EQ(f.a->RefCount(), 0);
}

TEST(TRGFieldReference, TheReturnFieldKnowsWhereItsValueGoesUntilThatFieldGoes)
{
    TwoFields f;
    auto *unique = new TRGUniqueField(f.form.get());
    unique->SetReturnValueFromCustomField(f.a);
    // The link runs both ways: the unique field holds A, and A knows the unique field. Moving to B
    // must clear A's side as well as set B's.
    EXPECT_EQ(f.a->ReturnValueTo(), unique);
    unique->SetReturnValueFromCustomField(f.b);
    EXPECT_EQ(f.a->ReturnValueTo(), nullptr);
    EXPECT_EQ(f.b->ReturnValueTo(), unique);
    // Deleting the holder must clear the back pointer in B; otherwise ReturnValueTo would answer a
    // deleted field.
    delete unique;
    EXPECT_EQ(f.b->ReturnValueTo(), nullptr);
    EXPECT_EQ(f.b->RefCount(), 0);
}

// A field whose references the test draws.
class LinkedField : public TRGCustomField
{
public:
    LinkedField(TComponent *owner, const char *name) : TRGCustomField(owner) { SetName(QString::fromLatin1(name)); }
    // Announced in this destructor, while m_links still exists. Once the body ends the members go,
    // and virtual calls no longer reach this class.
    ~LinkedField() override { AnnounceRemoval(); }
    void linkTo(TRGCustomField *field) { m_links.Add(field); }
    // A field without links answers null and not an empty list, so a caller has to test the
    // result. The test asks A for its list only after A has been linked.
    TRGRefCustomFields *GetReferencedFields() override { return m_links.Count() ? &m_links : nullptr; }

private:
    // Uncounted, so the links drawn here leave the fields' reference counts alone.
    TRGRefCustomFields m_links{false};
};

TEST(TRGRefCustomFields, ACircularChainIsRefusedAndASharedFieldIsNot)
{
    ReportForm f;
    auto *a = new LinkedField(f.form.get(), "A");
    auto *b = new LinkedField(f.form.get(), "B");
    auto *c = new LinkedField(f.form.get(), "C");
    auto *d = new LinkedField(f.form.get(), "D");
    // The links form a diamond: A to B and C, and both of these to D. D is met twice, but no way
    // leads back to A, so this is not a cycle.
    a->linkTo(b);
    a->linkTo(c);
    b->linkTo(d);
    c->linkTo(d);
    // The path starts with the name of the field whose references are checked, in lower case. A
    // walk that comes back to a name on the path has found a cycle.
    QStringList path{QStringLiteral("a")};
    EXPECT_NO_THROW(a->GetReferencedFields()->CheckCircularReference(&path)) << "D reached along two branches";
    EXPECT_EQ(path, QStringList{QStringLiteral("a")});

    // Closes the loop A, B, D, A. The same check that passed before must now raise.
    d->linkTo(a);
    try {
        a->GetReferencedFields()->CheckCircularReference(&path);
        FAIL() << "accepted";
    } catch (const ERGCircularReferenceError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur de référence circulaire sur un champ calcul"));
    }
    EXPECT_EQ(path, QStringList{QStringLiteral("a")}) << "the path is the caller's again";
    // The cycle is still there, yet without a path to compare against the check lets it pass.
    EXPECT_NO_THROW(a->GetReferencedFields()->CheckCircularReference(nullptr));
}

TEST(TRGRefCustomFields, FindsItemsByObjectNameAndApplicationIdentity)
{
    TwoFields f;
    auto *unique = f.addField<TRGUniqueField>("U1", QStringLiteral("CLIENT"), rgdtAlphanumeric);
    // Has the same application name as A but no iteration, which leaves its application identity
    // incomplete.
    auto *loose = f.addField<TRGIterateField>("Loose1", QStringLiteral("AA"), rgdtNumeric);
    TRGRefCustomFields list(false);
    // The list holds null at 0, A at 1 and the unique field at 2. The null item makes sure that
    // the searches step over an item without a field.
    list.Add(static_cast<TRGCustomField *>(nullptr));
    list.Add(f.a);
    list.Add(unique);
    EXPECT_EQ(list.IndexOf(static_cast<const TRGCustomField *>(unique)), 2);
    // The reference name of an iterate field is the iteration's name, a dot and the application
    // name. Case does not matter here.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("i1.aa")), 1);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("client")), 2);
    EXPECT_EQ(list.IndexOfApplicationField(QStringLiteral("aa"), QStringLiteral("LIGNES"), rgfkIterate), 1);
    EXPECT_EQ(list.IndexOfApplicationField(QStringLiteral("aa"), QStringLiteral("lignes"), rgfkIterate), -1)
        << "the iteration's name is compared exactly";
    // The name matches item 2, but that is a unique field and the search asks for an iterate one:
    // the kind is part of the identity.
    EXPECT_EQ(list.IndexOfApplicationField(QStringLiteral("CLIENT"), QString(), rgfkIterate), -1);

    // A field already present gives back its existing item, so nothing is added by this line or
    // the next.
    EXPECT_EQ(list.AddUnique(f.a, TRGRefCustomFields::ByObject), list.GetItem(1));
    EXPECT_EQ(list.AddUnique(unique, TRGRefCustomFields::ByReferenceName), list.GetItem(2));
    // B is not in the list yet. Its name BB differs from AA in the same iteration, so it is
    // appended as item 3.
    EXPECT_EQ(list.AddUnique(f.b, TRGRefCustomFields::ByApplicationIdentity)->Field(), f.b);
    EXPECT_EQ(list.AddUnique(loose, TRGRefCustomFields::ByApplicationIdentity), nullptr)
        << "an iterate field without iteration is neither found nor added";
    // The three items added by hand plus B. Valid indexes are now 0 to 3, and 4 is the first that
    // raises.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_THROW(list.GetItem(4), EListError);
}

} // namespace
