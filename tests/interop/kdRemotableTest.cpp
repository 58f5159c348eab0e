/*
 * Pins down the exact XML that remotable objects and the TNetRootClass tree produce. The probe
 * classes publish getters without setters because the objects are written here and not read back.
 * ToXML walks the published properties, nests objects and arrays as elements, and raises
 * EKdRemotableError for a kind it cannot write. The last test builds a tree by hand and switches
 * between attributes and child elements. Most checks compare complete strings, so a change in
 * property order or spacing breaks them.
 */
#include "interop/kdNetClass.h"
#include "interop/kdRemotable.h"
#include "platform/component/PropertyPublisher.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

enum TProbeLevel { plWarning, plError };

class TProbeViolation : public TKdRemotable
{
    DECLARE_CLASS(TProbeViolation, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<TProbeViolation> &p)
    {
        p.string("Message", &TProbeViolation::Message);
    }
    // Holds a character that XML must escape, so it appears as "x &lt; y" in the expected texts.
    QString Message() const { return QStringLiteral("x < y"); }
};

class TProbeResult : public TKdRemotable
{
    DECLARE_CLASS(TProbeResult, TKdRemotable)
public:
    // The order of these calls is the order of the elements in the output; moving a line changes
    // the expected text.
    static void PublishProperties(TPropertyPublisher<TProbeResult> &p)
    {
        p.integer("Count", &TProbeResult::Count);
        p.boolean("Active", &TProbeResult::Active);
        // The null setter is passed to reach the name list that follows it. plError has the value
        // 1 and is written as the second name.
        p.enumeration("Level", &TProbeResult::Level, nullptr, {"plWarning", "plError"});
        p.floating("Rate", &TProbeResult::Rate);
        p.floating("When", &TProbeResult::When, nullptr, TFloatType::Date);
        p.string("Name", &TProbeResult::Name);
        p.object("Violation", &TProbeResult::Violation);
        // A null object is left out of the output altogether, unlike a null array item, which
        // still gets an empty element.
        p.object("Missing", &TProbeResult::Missing);
    }
    int Count() const { return -3; }
    bool Active() const { return true; }
    TProbeLevel Level() const { return plError; }
    double Rate() const { return 1234.5; }
    // 42 milliseconds come out as ".042", padded to three digits.
    TDateTime When() const { return EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 42); }
    QString Name() const { return QStringLiteral("Société"); }
    // Lends the member, which stays owned by this object. The cast is needed because the getter is
    // const while the property hands out a non-const pointer.
    TProbeViolation *Violation() const { return const_cast<TProbeViolation *>(&m_violation); }
    TProbeViolation *Missing() const { return nullptr; }

private:
    TProbeViolation m_violation;
};

class TProbeUnsupported : public TKdRemotable
{
    DECLARE_CLASS(TProbeUnsupported, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<TProbeUnsupported> &p)
    {
        p.character("Initiale", &TProbeUnsupported::Initiale);
    }
    QChar Initiale() const { return QLatin1Char('A'); }
};

// Arrays of objects as the host reads them.
class TProbeArrays : public TKdRemotable
{
    DECLARE_CLASS(TProbeArrays, TKdRemotable)
public:
    // Covers owning and borrowed pointers, an empty array of objects, and an array whose items
    // could not be written if it had any.
    static void PublishProperties(TPropertyPublisher<TProbeArrays> &p)
    {
        p.dynArray("Owned", [](const TProbeArrays *a) -> const auto & { return a->owned; });
        p.dynArray("Lent", [](const TProbeArrays *a) -> const auto & { return a->lent; });
        p.dynArray("Empty", [](const TProbeArrays *a) -> const auto & { return a->empty; });
        p.dynArray("NoNumbers", [](const TProbeArrays *a) -> const auto & { return a->noNumbers; });
    }
    std::vector<std::unique_ptr<TProbeViolation>> owned;
    std::vector<TProbeViolation *> lent;
    std::vector<TProbeViolation *> empty;
    // Must stay empty: the writer accepts an empty array of numbers but refuses one with items, as
    // the "numbers" case below shows.
    std::vector<int> noNumbers;
};

// One array property the writer cannot write, by its element type.
template <class Elements>
class TProbeBadArray : public TKdRemotable
{
    DECLARE_CLASS(TProbeBadArray, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<TProbeBadArray> &p)
    {
        p.dynArray("Bad", [](const TProbeBadArray *a) -> const auto & { return a->elements; });
    }
    // The default argument lets a test build the object with no items, to check that the refusal
    // depends on the type for nested arrays.
    explicit TProbeBadArray(Elements e = {}) : elements(std::move(e)) {}
    Elements elements;
};

TEST(Remotable, ArraysOfObjectsAreWrittenOneElementPerItemNamedAfterTheElementClass)
{
    // The null second item becomes <TProbeViolation/>, so the array still shows two items and the
    // position of each is kept.
    TProbeArrays arrays;
    arrays.owned.push_back(std::make_unique<TProbeViolation>());
    arrays.owned.push_back(nullptr);
    // Only borrowed by the array, so it has to live until ToXML has run.
    TProbeViolation lent;
    arrays.lent = {&lent};
    // A nil item keeps its place; an empty array is an empty element, as an
    // empty array of numbers is (nothing of it needs writing).
    EXPECT_EQ(arrays.ToXML(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TProbeArrays>"
                             "<Owned><TProbeViolation><Message>x &lt; y</Message></TProbeViolation>"
                             "<TProbeViolation/></Owned>"
                             "<Lent><TProbeViolation><Message>x &lt; y</Message></TProbeViolation></Lent>"
                             "<Empty/><NoNumbers/></TProbeArrays>\n"));
}

TEST(Remotable, ArraysItCannotWriteAreRefused)
{
    using Grid = std::vector<std::vector<TProbeViolation *>>;
    TProbeViolation violation;
    // Each case is a closure so that its exception is raised inside the try of the loop, not while
    // the table is built. Nested arrays are refused from their type alone, even when empty.
    // Numbers and strings are refused once an item has to be written, and the message then names
    // the item's type, Integer or string, not the property "Bad".
    const struct
    {
        const char *why;
        std::function<QString()> write;
        QString message;
    } cases[] = {
        {"two dimensions, even empty", [] { return TProbeBadArray<Grid>().ToXML(); },
         QStringLiteral("Pas de sérialization des tableaux à plusieurs dimensions pour l'instant")},
        {"two dimensions with items", [&] { return TProbeBadArray<Grid>(Grid{{&violation}}).ToXML(); },
         QStringLiteral("Pas de sérialization des tableaux à plusieurs dimensions pour l'instant")},
        {"numbers", [] { return TProbeBadArray<std::vector<int>>({1, 2}).ToXML(); },
         QStringLiteral("Propriété Integer de type tkInteger non géré : ")},
        {"strings", [] { return TProbeBadArray<std::vector<QString>>({QStringLiteral("a")}).ToXML(); },
         QStringLiteral("Propriété string de type tkLString non géré : ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The write must throw: reaching the line after it counts as a failure. Messages are
        // compared whole, trailing space included.
        try {
            c.write();
            ADD_FAILURE() << "written";
        } catch (const EKdRemotableError &e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// The expected text also shows that the accent in "Société" is written as it is, that booleans are
// lower case and that the null Missing leaves no trace.
TEST(Remotable, ToXmlWritesEveryKindAsElementsWithAPointWhateverTheSettings)
{
    // Under French settings the decimal separator is ",": the host still
    // reads ".".
    EXPECT_EQ(TProbeResult().ToXML(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TProbeResult><Count>-3</Count>"
                             "<Active>true</Active><Level>plError</Level><Rate>1234.5</Rate>"
                             "<When>2024-02-29T13:05:09.042</When><Name>Société</Name>"
                             "<Violation><Message>x &lt; y</Message></Violation></TProbeResult>\n"));
}

TEST(Remotable, AKindItCannotWriteIsRefusedNamingTheProperty)
{
    try {
        TProbeUnsupported().ToXML();
        ADD_FAILURE() << "written";
    } catch (const EKdRemotableError &e) {
        // Here the property itself has the unsupported kind, so the message names "Initiale",
        // which tells a maintainer which publication to look at.
        EXPECT_EQ(e.Message(), QStringLiteral("Propriété Initiale de type tkChar non géré : "));
    }
}

TEST(NetClass, AttributeAndElementModesAndItems)
{
    TNetRootClass root(QStringLiteral("ToolBar"), QStringLiteral("windows-1252"));
    // In attribute mode a written value becomes an attribute of the element, and ReadValue finds
    // it again by name.
    root.SetMode(true);
    root.WriteValue(QStringLiteral("Name"), QStringLiteral("tb"));
    EXPECT_EQ(root.ReadValue(QStringLiteral("Name")), QStringLiteral("tb"));
    // An absent name is not an error; it reads as an empty string.
    EXPECT_EQ(root.ReadValue(QStringLiteral("Absent")), QString());
    // A new item starts in its parent's mode, which is why Button accepts Caption as an attribute
    // without a SetMode call.
    TNetItemClass *button = root.AddItem(QStringLiteral("Button"));
    EXPECT_TRUE(button->AttributeMode());
    button->WriteValue(QStringLiteral("Caption"), QStringLiteral("€"));
    // The switch affects later writes only: Caption stays an attribute, while Hint becomes a child
    // element.
    button->SetMode(false);
    button->WriteValue(QStringLiteral("Hint"), QStringLiteral("h"));
    // Gives an element with text content, although the root itself is still in attribute mode.
    root.AddItemWithValue(QStringLiteral("Text"), QStringLiteral("t"));
    // The declared encoding is just text in the header: the result is a QString and the euro sign
    // stays a plain character.
    EXPECT_EQ(root.SaveToXML(), QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                                               "<ToolBar Name=\"tb\"><Button Caption=\"€\"><Hint>h</Hint></Button>"
                                               "<Text>t</Text></ToolBar>\n"));
}

} // namespace
