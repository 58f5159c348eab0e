/*
 * Round-trips remotable objects through their XML: a test fills an object, writes it with ToXML,
 * reads the text back with FromXML and compares the fields, then the two texts. The probe classes
 * publish accessors under names that serve as XML element names, and the fixture registers those
 * classes before a test so that the reader can find them by name. Other tests feed the reader
 * handwritten or randomly damaged documents and expect an ESaxException with a French message, or
 * a correct value. The helpers readDocument and readError turn a text into a typed document or
 * into the message of its failure.
 */
#include "interop/kdInteropBusinessResult.h"
#include "interop/kdNetSerializer.h"
#include "interop/kdXSGuid.h"
#include "platform/component/PropertyPublisher.h"
#include "platform/component/RemotableClassRegistry.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <memory>
#include <vector>

namespace {

// The values run from 0 to 2 in the same order as the names passed to p.enumeration below.
// Reordering one list without the other would pair a colour with the wrong text.
enum TLeafColour { lcRed, lcGreen, lcBlue };

// Serves both as a single nested object (Leaf) and as an array item (Leaves). In an array its
// class name becomes the item's element name.
class TReadLeaf : public TKdRemotable
{
    DECLARE_CLASS(TReadLeaf, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<TReadLeaf> &p)
    {
        p.string("Name", [](const TReadLeaf *l) { return l->Name; }, [](TReadLeaf *l, const QString &s) { l->Name = s; });
        p.enumeration("Colour", [](const TReadLeaf *l) { return l->Colour; },
                      [](TReadLeaf *l, TLeafColour c) { l->Colour = c; }, {"lcRed", "lcGreen", "lcBlue"});
    }
    QString Name;
    TLeafColour Colour = lcRed;
};

// Every kind the reader fills.
class TReadDocument : public TKdRemotable
{
    DECLARE_CLASS(TReadDocument, TKdRemotable)
public:
    // The getter feeds ToXML and the setter feeds FromXML, so both must treat the same field.
    // Leaves has no setter here: its items arrive one by one through AppendArrayElement.
    static void PublishProperties(TPropertyPublisher<TReadDocument> &p)
    {
        using D = TReadDocument;
        p.integer("Number", [](const D *d) { return d->Number; }, [](D *d, int v) { d->Number = v; });
        p.int64("Big", [](const D *d) { return d->Big; }, [](D *d, qint64 v) { d->Big = v; });
        p.boolean("Flag", [](const D *d) { return d->Flag; }, [](D *d, bool v) { d->Flag = v; });
        p.floating("Ratio", [](const D *d) { return d->Ratio; }, [](D *d, double v) { d->Ratio = v; });
        // The field is a plain double, and TFloatType::Date is what makes its text an ISO date and
        // time. Without it the round trip would carry a bare number, and the bad-date cases in
        // ReaderErrors would give another message.
        p.floating("When", [](const D *d) { return d->When; }, [](D *d, double v) { d->When = v; },
                   TFloatType::Date);
        p.string("Title", [](const D *d) { return d->Title; }, [](D *d, const QString &v) { d->Title = v; });
        // The setter takes ownership: reset deletes a leaf set earlier and keeps the new one. The
        // getter merely lends its pointer.
        p.object("Leaf", [](const D *d) { return d->Leaf.get(); }, [](D *d, TReadLeaf *v) { d->Leaf.reset(v); });
        p.object("Id", [](const D *d) { return d->Id.get(); }, [](D *d, TXSGuid *v) { d->Id.reset(v); });
        // The explicit reference return type is needed: a deduced return would copy the vector,
        // which cannot compile with unique_ptr items.
        p.dynArray("Leaves", [](const D *d) -> const auto & { return d->Leaves; });
    }
    // Returning true means the element now belongs to Leaves. Returning false means nothing was
    // stored, either because the class does not fit or because the property is another one. For
    // <Leaves><TReadDocument/></Leaves> the cast gives null, so the answer is false and the reader
    // raises "Impossible d'ajouter un objet".
    bool AppendArrayElement(const QString &property, TKdRemotable *element) override
    {
        auto *leaf = dynamic_cast<TReadLeaf *>(element);
        if (!leaf || property != QLatin1String("Leaves"))
            return false;
        Leaves.emplace_back(leaf);
        return true;
    }
    // These defaults differ from the values the round-trip test assigns, so a property the reader
    // skipped would show up as a mismatch there.
    int Number = 0;
    qint64 Big = 0;
    bool Flag = false;
    double Ratio = 0;
    double When = 0;
    QString Title;
    std::unique_ptr<TReadLeaf> Leaf;
    std::unique_ptr<TXSGuid> Id;
    std::vector<std::unique_ptr<TReadLeaf>> Leaves;
};

// Kinds the reader takes and the writer does not.
class TReadOdd : public TKdRemotable
{
    DECLARE_CLASS(TReadOdd, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<TReadOdd> &p)
    {
        p.dynArray("Grid", [](const TReadOdd *d) -> const auto & { return d->Grid; });
        p.character("Initial", [](const TReadOdd *d) { return d->Initial; }, [](TReadOdd *d, QChar c) { d->Initial = c; });
    }
    // Two dimensions exist here to be refused: an empty <Grid/> is already enough to raise the
    // error.
    std::vector<std::vector<std::unique_ptr<TReadLeaf>>> Grid;
    QChar Initial;
};

class NetSerializerTest : public ::testing::Test
{
protected:
    // The two library registrations have no counterpart in TearDown, so they run again before the
    // next test and have to accept repeated calls.
    void SetUp() override
    {
        RegisterBusinessResultClasses();
        RegisterXSGuidClass();
        for (const TClass *cls : {TReadDocument::StaticClass(), TReadLeaf::StaticClass(), TReadOdd::StaticClass()})
            RegisterRemotableClass(cls, QLatin1String(KorInteropNamespace));
    }
    void TearDown() override
    {
        // Must list the same classes and namespace as SetUp, or a probe class would stay
        // registered after the test.
        for (const TClass *cls : {TReadDocument::StaticClass(), TReadLeaf::StaticClass(), TReadOdd::StaticClass()})
            UnRegisterRemotableClass(cls, QLatin1String(KorInteropNamespace));
    }
    // Returns null when the root is of another class. A reading error is not caught here and
    // reaches the test as an exception.
    static std::unique_ptr<TReadDocument> readDocument(const QString &xml)
    {
        std::unique_ptr<TKdRemotable> object = TKdRemotable::FromXML(xml);
        // The cast comes before the release, so an object of the wrong class is still owned by
        // "object" and is deleted on the early return. After release, the returned pointer is the
        // sole owner.
        auto *document = dynamic_cast<TReadDocument *>(object.get());
        if (!document)
            return nullptr;
        (void)object.release();
        return std::unique_ptr<TReadDocument>(document);
    }
    // The message of the ESaxException reading xml raises; empty when none.
    static QString readError(const QString &xml)
    {
        // Only ESaxException is turned into text; another exception type escapes and fails the
        // test. A document that reads without error gives an empty message, which cannot start
        // with any of the expected errors.
        try {
            (void)TKdRemotable::FromXML(xml);
        } catch (const ESaxException &e) {
            return e.Message();
        }
        return QString();
    }
};

// Braced and in capitals, the form NativeToXS returns. It has 38 characters: 36 for the GUID and
// two braces.
const QString kGuidText = QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}");

TEST_F(NetSerializerTest, ABusinessResultWithTwoViolationsComesBackWhole)
{
    InteropBusinessResult result;
    // The message mixes accents, a percent sign and an ampersand, so it covers both escaping and
    // non-ASCII text.
    result.AddViolation(QStringLiteral("E1"), ibvError, QStringLiteral("Taux « 5,5 % » & co"));
    result.AddViolation(QStringLiteral("W2"), ibvWarning, QStringLiteral("Société"));

    std::unique_ptr<TKdRemotable> read = TKdRemotable::FromXML(result.ToXML());
    // Only a view: "read" keeps ownership and must outlive "back" and the references taken from
    // it.
    auto *back = dynamic_cast<InteropBusinessResult *>(read.get());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Container()->Items.size(), 2u);
    const InteropBusinessViolation &first = *back->Container()->Items[0];
    const InteropBusinessViolation &second = *back->Container()->Items[1];
    EXPECT_EQ(first.ViolationError, QStringLiteral("E1"));
    EXPECT_EQ(first.Level, ibvError);
    EXPECT_EQ(first.Message, QStringLiteral("Taux « 5,5 % » & co"));
    EXPECT_EQ(second.ViolationError, QStringLiteral("W2"));
    EXPECT_EQ(second.Level, ibvWarning);
    EXPECT_EQ(second.Message, QStringLiteral("Société"));
    // Comparing the whole texts also covers whatever the field checks above do not name.
    EXPECT_EQ(back->ToXML(), result.ToXML());
}

TEST_F(NetSerializerTest, NestedObjectsArraysDatesAndEnumerationsComeBack)
{
    TReadDocument document;
    // The lowest 32-bit int. It is written as a subtraction because 2147483648 does not fit an
    // int, so its negation would have a wider type.
    document.Number = -2147483647 - 1;
    // The highest 64-bit value; one more is among the numbers ReaderErrors expects to be refused.
    document.Big = 9223372036854775807LL;
    document.Flag = true;
    document.Ratio = 1234.5;
    // A leap day plus a fraction of a day, down to 42 milliseconds.
    document.When = EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 42);
    document.Title = QStringLiteral("a < b & \"c\"");
    document.Leaf = std::make_unique<TReadLeaf>();
    document.Leaf->Name = QStringLiteral("feuille");
    document.Leaf->Colour = lcBlue;
    document.Id = std::make_unique<TXSGuid>();
    document.Id->XSToNative(kGuidText);
    // Green before red is the reverse of the enum's order, so the checks below prove that items
    // keep their place in the array.
    for (TLeafColour colour : {lcGreen, lcRed}) {
        document.Leaves.push_back(std::make_unique<TReadLeaf>());
        document.Leaves.back()->Colour = colour;
    }

    const std::unique_ptr<TReadDocument> back = readDocument(document.ToXML());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Number, document.Number);
    EXPECT_EQ(back->Big, document.Big);
    EXPECT_TRUE(back->Flag);
    // 1234.5 has an exact binary form, so strict equality holds. The date is a sum of days and a
    // day fraction, hence the tolerance: 1e-9 day is about 0.09 ms, well under the millisecond
    // being checked.
    EXPECT_EQ(back->Ratio, 1234.5);
    EXPECT_NEAR(back->When, document.When, 1e-9);
    EXPECT_EQ(back->Title, document.Title);
    ASSERT_NE(back->Leaf, nullptr);
    EXPECT_EQ(back->Leaf->Name, QStringLiteral("feuille"));
    EXPECT_EQ(back->Leaf->Colour, lcBlue);
    ASSERT_NE(back->Id, nullptr);
    EXPECT_EQ(back->Id->NativeToXS(), kGuidText);
    ASSERT_EQ(back->Leaves.size(), 2u);
    EXPECT_EQ(back->Leaves[0]->Colour, lcGreen);
    EXPECT_EQ(back->Leaves[1]->Colour, lcRed);
    EXPECT_EQ(back->ToXML(), document.ToXML());
}

TEST_F(NetSerializerTest, AGuidReadsTheSameWithAndWithoutBraces)
{
    // Skips the opening brace and takes the 36 characters before the closing one.
    const QString bare = kGuidText.mid(1, 36).toLower();
    for (const QString &text : {kGuidText, bare, QStringLiteral("{") + bare + QStringLiteral("}")}) {
        const std::unique_ptr<TReadDocument> back =
            readDocument(QStringLiteral("<TReadDocument><Id>%1</Id></TReadDocument>").arg(text));
        ASSERT_NE(back, nullptr) << text.toStdString();
        ASSERT_NE(back->Id, nullptr);
        EXPECT_EQ(back->Id->NativeToXS(), kGuidText) << text.toStdString();
    }
    TXSGuid guid;
    guid.XSToNative(kGuidText);
    guid.XSToNative(QString());
    EXPECT_EQ(guid.NativeToXS(), kGuidText) << "an empty text leaves the GUID as it is";
}

TEST_F(NetSerializerTest, ReaderErrors)
{
    // Fully expanded, a is 10 characters, b 60, c 420 and d 3360, and the title would hold 11
    // times d, that is 36960 characters.
    const QString bomb = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE TReadDocument [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<TReadDocument><Title>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</Title></TReadDocument>");
    // Errors are compared by their start, so an entry may give just the quoted value, as "'1,5'"
    // does. The numeric cases sit on the limits: 2147483648 is one above the highest int, and
    // 4294967296 would turn into 0 if it were cut to its low 32 bits.
    const struct
    {
        const char *xml;
        const char *error; // the start of the message
    } cases[] = {
        {"<Nulle/>", "Classe non trouvée: Nulle"},
        {"<TReadDocument><Manque>1</Manque></TReadDocument>", "L'objet Manque n'a pu être créé"},
        // Text of a scalar property holds no element.
        {"<TReadDocument><Title><Name/></Title></TReadDocument>", "L'objet Name n'a pu être créé"},
        {"<TReadDocument><Leaves><TReadDocument/></Leaves></TReadDocument>",
         "Impossible d'ajouter un objet de type TReadDocument au tableau Leaves qui attend des objets de type: "
         "TReadLeaf"},
        {"<TReadDocument><Leaves><Nulle/></Leaves></TReadDocument>", "Classe non trouvée: Nulle"},
        {"<TReadOdd><Grid/></TReadOdd>", "Tableau multi-dimensionnel non géré."},
        {"<TReadDocument><Title>x</TReadDocument>", "Document XML incorrect"},
        {"<TReadDocument><Title>x</Title>", "Document XML incorrect"},
        {"", "Document XML incorrect"},
        // Numbers beyond 32 bits, and beyond 64.
        {"<TReadDocument><Number>4294967296</Number></TReadDocument>",
         "'4294967296' n'est pas une valeur entière correcte"},
        {"<TReadDocument><Number>2147483648</Number></TReadDocument>",
         "'2147483648' n'est pas une valeur entière correcte"},
        {"<TReadDocument><Big>9223372036854775808</Big></TReadDocument>",
         "'9223372036854775808' n'est pas une valeur entière correcte"},
        {"<TReadDocument><Number>1.5</Number></TReadDocument>", "'1.5' n'est pas une valeur entière correcte"},
        {"<TReadDocument><Ratio>1,5</Ratio></TReadDocument>", "'1,5'"},
        {"<TReadDocument><When>29/02/2024</When></TReadDocument>", "'29/02/2024' n'est pas une date et heure correcte"},
        {"<TReadDocument><When>2023-02-29T00:00:00</When></TReadDocument>", "'2023-02-29T00:00:00'"},
        {"<TReadDocument><Leaf><Colour>lcPink</Colour></Leaf></TReadDocument>",
         "'lcPink' n'est pas une valeur correcte de la propriété Colour"},
        {"<TReadDocument><Id>{3F2504E0-4F89-11D3-9A0C}</Id></TReadDocument>",
         "'{3F2504E0-4F89-11D3-9A0C}' n'est pas un GUID correct"},
        {"<TReadDocument><Id>3F2504E0-4F89-11D3-9A0C-0305E82C330G</Id></TReadDocument>",
         "'3F2504E0-4F89-11D3-9A0C-0305E82C330G' n'est pas un GUID correct"},
        {"<TReadOdd><Initial>ab</Initial></TReadOdd>", "'ab' n'est pas un caractère"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(readError(QString::fromUtf8(c.xml)).startsWith(QString::fromUtf8(c.error)))
            << c.xml << "\n  gives: " << readError(QString::fromUtf8(c.xml)).toStdString();
    // An entity bomb is refused without being expanded.
    EXPECT_TRUE(readError(bomb).startsWith(QLatin1String("Document XML incorrect"))) << readError(bomb).toStdString();
}

TEST_F(NetSerializerTest, TextInPiecesIsReadAsOneValue)
{
    // The parser hands references and CDATA sections over apart: "1" and
    // "2" make 12, not 3.
    const std::unique_ptr<TReadDocument> back = readDocument(QStringLiteral(
        "<TReadDocument><Number>1&#50;</Number><Big>-4<![CDATA[2]]></Big><Title>a&amp;b<![CDATA[<c>]]></Title>"
        "<Ratio>0&#46;25</Ratio><Flag>T&#82;ue</Flag></TReadDocument>"));
    ASSERT_NE(back, nullptr);
    // &#50; is the character "2". Likewise &#46; below is the decimal point and &#82; is "R", so
    // the flag's text is "TRue" and the reader must ignore case.
    EXPECT_EQ(back->Number, 12);
    EXPECT_EQ(back->Big, -42);
    EXPECT_EQ(back->Title, QStringLiteral("a&b<c>"));
    EXPECT_EQ(back->Ratio, 0.25);
    EXPECT_TRUE(back->Flag);
    const std::unique_ptr<TKdRemotable> odd =
        TKdRemotable::FromXML(QStringLiteral("<TReadOdd><Initial>&#233;</Initial></TReadOdd>"));
    ASSERT_NE(dynamic_cast<TReadOdd *>(odd.get()), nullptr);
    // Reference 233 is 0xE9, "é": one character after decoding, although its source is six
    // characters long.
    EXPECT_EQ(static_cast<TReadOdd *>(odd.get())->Initial, QChar(0xE9));
}

TEST_F(NetSerializerTest, TenMegabytesOfTextAreReadWhole)
{
    // 10485760 characters in a single text. The sizes are compared rather than the texts, which
    // keeps a failure message short.
    const QString text(10 * 1024 * 1024, QLatin1Char('x'));
    const std::unique_ptr<TReadDocument> back =
        readDocument(QStringLiteral("<TReadDocument><Title>") + text + QStringLiteral("</Title></TReadDocument>"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Title.size(), text.size());
}

TEST_F(NetSerializerTest, ADeclaredSingleByteDocumentKeepsItsAccents)
{
    // The text is already a decoded QString, so the declared encoding must not be applied to it a
    // second time. The euro sign makes the check stricter than accents alone, as Latin-1 lacks it.
    const std::unique_ptr<TReadDocument> back = readDocument(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><TReadDocument><Title>Société 5 €</Title></TReadDocument>"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Title, QStringLiteral("Société 5 €"));
}

// Mutated documents either read or raise ESaxException; nothing else, and
// nothing leaks (the sanitizer watches).
TEST_F(NetSerializerTest, FuzzedDocumentsReadOrRaise)
{
    TReadDocument document;
    document.Number = 7;
    document.Title = QStringLiteral("titre");
    document.Leaf = std::make_unique<TReadLeaf>();
    document.Id = std::make_unique<TXSGuid>();
    for (int i = 0; i < 3; ++i)
        document.Leaves.push_back(std::make_unique<TReadLeaf>());
    const QString valid = document.ToXML();
    // The fixed seed repeats the same 3000 documents on each run, so a failure can be reproduced.
    QRandomGenerator random(83);
    // Markup characters, digits and letters of the class names, so that many edits land close to
    // valid XML instead of being plain noise.
    const QString alphabet = QStringLiteral("<>/&;#x0-9\"= TReadLeafNumber{}]!");
    for (int round = 0; round < 3000; ++round) {
        QString text = valid;
        const int edits = 1 + int(random.bounded(4));
        // One to four edits. A deletion can empty the text, and the next edit would then have no
        // position to draw.
        for (int e = 0; e < edits && !text.isEmpty(); ++e) {
            // The position lies between 0 and size - 1. A deletion running past the end is cut
            // short by QString::remove.
            const int at = int(random.bounded(text.size()));
            switch (random.bounded(3)) {
            case 0:
                text.remove(at, 1 + int(random.bounded(8)));
                break;
            case 1:
                text.insert(at, alphabet.at(int(random.bounded(alphabet.size()))));
                break;
            default:
                text[at] = alphabet.at(int(random.bounded(alphabet.size())));
            }
        }
        try {
            (void)TKdRemotable::FromXML(text);
        } catch (const ESaxException &) {
        }
    }
}

} // namespace
