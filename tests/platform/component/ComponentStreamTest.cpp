// Components through the binary form format and its text form: values of
// every kind, nested persistents, collections, named entries, references
// and record flags.
#include "StreamTestClasses.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace streamtest;

namespace {

// Registration has to come before any read, since the reader finds classes by name. The shared
// event log is emptied as well.
class ComponentStream : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerStreamClasses();
        events().clear();
    }
};

// Root1 holds All1 (every kind set) and Panel1, which holds Button1.
std::unique_ptr<TStreamRoot> makeSample()
{
    // The root owns all the components made below, so the plain new calls need no delete:
    // releasing the root releases them.
    auto root = std::make_unique<TStreamRoot>(nullptr);
    root->SetName("Root1");
    auto *all = new TStreamAll(root.get());
    all->SetName("All1");
    auto *panel = new TStreamControl(root.get());
    panel->SetName("Panel1");
    auto *button = new TStreamControl(root.get());
    button->SetName("Button1");
    // Changes the parent but not the owner. Button1 is therefore written inside Panel1's record,
    // while the root still counts it among its three components.
    button->SetParentComponent(panel);
    button->setLeft(300);
    button->setCaption(QStringLiteral("Prix € TTC"));

    all->SetTag(7);
    // Below -32768, so a 16-bit integer cannot hold it; the next value needs more than 32 bits.
    // Together they make the writer use its wider integer kinds.
    all->setNumber(-70000);
    all->setBig(qint64(1) << 40);
    all->setLetter(QChar(u'é'));
    all->setAlign(saClient);
    all->setVisible(false);
    all->setRatio(6.55957L);
    all->setScale(1.5f);
    all->setPrice(Currency::fromRaw(123456789));
    all->setStamp(45000.25);
    all->setCursor(-11);
    // The omega has no place in CP1252, unlike the euro sign in Button1's caption, so the two
    // captions take different string kinds.
    all->setCaption(QStringLiteral("Ωmega"));
    all->font()->setColor(0x0000FF);
    all->font()->setSize(12);
    all->font()->setStyle(soBold | soWide);
    all->font()->setName(QString());
    auto *first = static_cast<TStreamItem *>(all->items()->Add());
    first->setCaption("Un");
    // A reference from inside a collection item to a component nested in another one, which is
    // written later than All1: a forward reference for the reader.
    first->setLink(button);
    auto *second = static_cast<TStreamItem *>(all->items()->Add());
    second->setWidth(10);
    all->setLink(panel);
    // The empty second line checks that an empty string inside a list is kept.
    all->lines = QStringList{"a", QString()};
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    all->m_data = QByteArray("\x00\x01\xFE", 3);
    return root;
}

} // namespace

TEST_F(ComponentStream, EveryValueKindComesBack)
{
    const auto sample = makeSample();
    // The sample stays alive beside the copy, so the pointer comparisons below also prove that
    // references lead to the copy's own components and not back to the sample's.
    const std::unique_ptr<TComponent> read(readStream(writeStream(sample.get())));

    ASSERT_EQ(read->ClassType(), TStreamRoot::StaticClass());
    EXPECT_EQ(read->Name(), "Root1");
    ASSERT_EQ(read->ComponentCount(), 3);
    auto *all = static_cast<TStreamAll *>(read->FindComponent("All1"));
    auto *panel = static_cast<TStreamControl *>(read->FindComponent("Panel1"));
    auto *button = static_cast<TStreamControl *>(read->FindComponent("Button1"));
    ASSERT_TRUE(all && panel && button);
    EXPECT_EQ(all->Tag(), 7);
    EXPECT_EQ(all->number(), -70000);
    EXPECT_EQ(all->big(), qint64(1) << 40);
    EXPECT_EQ(all->letter(), QChar(u'é'));
    EXPECT_EQ(all->align(), saClient);
    EXPECT_FALSE(all->visible());
    EXPECT_EQ(all->ratio(), 6.55957L);
    EXPECT_EQ(all->scale(), 1.5f);
    EXPECT_EQ(all->price().raw(), 123456789);
    EXPECT_EQ(all->stamp(), 45000.25);
    EXPECT_EQ(all->cursor(), -11);
    EXPECT_EQ(all->caption(), QStringLiteral("Ωmega"));
    EXPECT_EQ(all->font()->color(), 0x0000FF);
    EXPECT_EQ(all->font()->size(), 12);
    EXPECT_EQ(all->font()->style(), soBold | soWide);
    // An empty string is not written: the constructor's value stays.
    EXPECT_EQ(all->font()->name(), "Arial");
    ASSERT_EQ(all->items()->Count(), 2);
    const auto *first = static_cast<TStreamItem *>(all->items()->Items(0));
    const auto *second = static_cast<TStreamItem *>(all->items()->Items(1));
    EXPECT_EQ(first->caption(), "Un");
    // Never set in the sample: 64 is the item's initial width, and the second item shows that a
    // changed one travels.
    EXPECT_EQ(first->width(), 64);
    EXPECT_EQ(first->link(), button);
    EXPECT_EQ(second->width(), 10);
    EXPECT_EQ(second->link(), nullptr);
    EXPECT_EQ(all->link(), panel);
    EXPECT_EQ(all->lines, QStringList({"a", ""}));
    EXPECT_EQ(all->m_data, QByteArray("\x00\x01\xFE", 3));
    EXPECT_EQ(button->GetParentComponent(), panel);
    EXPECT_EQ(button->left(), 300);
    EXPECT_EQ(button->caption(), QStringLiteral("Prix € TTC"));
    // All1 lies directly under the root, and this gives no parent component, unlike Button1 with
    // Panel1.
    EXPECT_EQ(all->GetParentComponent(), nullptr);
    EXPECT_FALSE(all->ComponentState().testFlag(csLoading));
}

TEST_F(ComponentStream, WritesTheRealFormatByteForByte)
{
    // The setters run in the order Left, Caption, Tag, but the bytes below have Tag, Left,
    // Caption: the order of writing does not follow the order of setting.
    TStreamRoot root(nullptr);
    root.SetName("R");
    auto *button = new TStreamControl(&root);
    button->SetName("B");
    // One more than a signed byte can hold, so it takes two bytes, 80 00, low byte first.
    button->setLeft(128);
    button->setCaption(QStringLiteral("é€"));
    // One below the 16-bit minimum, so it takes four bytes: FF 7F FF FF is 0xFFFF7FFF, low byte
    // first.
    button->SetTag(-32769);
    // Names carry a length byte: 0x0B is the 11 characters of TStreamRoot, 0x0E the 14 of
    // TStreamControl. Zero bytes are added as single characters because appending a C string would
    // stop at them. Two literals are split, before B and before Caption, because those letters are
    // hex digits and would be taken into the escape.
    const QByteArray expected = QByteArray("TPF0") + "\x0BTStreamRoot\x01R" + '\0' // no properties
                                + "\x0ETStreamControl\x01" "B"
                                + "\x03Tag\x04\xFF\x7F\xFF\xFF" // Int32
                                + "\x04Left\x03\x80" + '\0' // Int16
                                + "\x07" "Caption\x06\x02\xE9\x80" // CP1252: "€" is 0x80
                                + '\0' + '\0' // end of B's properties, of its children
                                + '\0'; // end of R's children
    // Compared as spaced hex, so a mismatch prints readable bytes.
    EXPECT_EQ(writeStream(&root).toHex(' '), expected.toHex(' '));
}

TEST_F(ComponentStream, IntegersTakeTheSmallestKind)
{
    // Values at the edges of the ranges: 127 and -128 still fit one byte, 128 needs two, -32769
    // needs four, and 2 to the power 31 needs eight. The first byte names the kind and the value
    // follows, low byte first. Sizes are explicit where the literal contains zero bytes.
    struct Case
    {
        qint64 value;
        QByteArray bytes;
    } cases[] = {
        {127, QByteArray("\x02\x7F")},
        {-128, QByteArray("\x02\x80")},
        {128, QByteArray("\x03\x80\x00", 3)},
        {-32769, QByteArray("\x04\xFF\x7F\xFF\xFF")},
        {qint64(1) << 31, QByteArray("\x13\x00\x00\x00\x80\x00\x00\x00\x00", 9)},
    };
    for (const Case &c : cases) {
        TMemoryStream stream;
        TWriter(stream).WriteInteger(c.value);
        EXPECT_EQ(stream.Bytes().toHex(), c.bytes.toHex()) << c.value;
        // Writing leaves the position at the end, so it must go back before the same bytes can be
        // read.
        stream.SetPosition(0);
        EXPECT_EQ(TReader(stream).ReadInt64(), c.value);
    }
}

TEST_F(ComponentStream, ATextCp1252CannotHoldTravelsWide)
{
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteString(QStringLiteral("€uro"));
    writer.WriteString(QStringLiteral("Ω"));
    // 300 characters do not fit a one-byte length, which ends at 255, so this text needs the long
    // form although CP1252 can hold it.
    writer.WriteString(QString(300, QLatin1Char('x')));
    // Kind, length 4, then four bytes: 1 + 1 + 4 = 6, which is where the next string starts.
    EXPECT_EQ(stream.Bytes().left(6), QByteArray("\x06\x04\x80uro"));
    // Kind, a four-byte count of 1, then A9 03, the UTF-16 unit 0x03A9 with its low byte first.
    // The count is in characters, not bytes. These 7 bytes put the third string at 13.
    EXPECT_EQ(stream.Bytes().mid(6, 7), QByteArray("\x12\x01\x00\x00\x00\xA9\x03", 7));
    // 2C 01 00 00 is 0x012C, the length 300 in four bytes.
    EXPECT_EQ(stream.Bytes().mid(13, 5), QByteArray("\x0C\x2C\x01\x00\x00", 5));
    stream.SetPosition(0);
    TReader reader(stream);
    // One read method takes all three kinds, so a caller need not know which form the writer
    // chose.
    EXPECT_EQ(reader.ReadString(), QStringLiteral("€uro"));
    EXPECT_EQ(reader.ReadString(), QStringLiteral("Ω"));
    EXPECT_EQ(reader.ReadString(), QString(300, QLatin1Char('x')));
}

TEST_F(ComponentStream, DefaultsAndStoredTestsKeepValuesOut)
{
    TStreamRoot root(nullptr);
    root.SetName("Root1");
    auto *all = new TStreamAll(&root);
    all->SetName("All1");
    all->setCaption("not written: Hidden is never stored");
    const QString text = toText(writeStream(&root));
    // Tag, Align, Visible and Font.Size are among those left out, being unchanged. Font.Name,
    // Font.Style and Items are untouched too but do appear, so an unset value is not by itself
    // enough to keep an entry out.
    EXPECT_EQ(text, "object Root1: TStreamRoot\n"
                    "  object All1: TStreamAll\n"
                    "    Caption = 'not written: Hidden is never stored'\n"
                    "    Number = 0\n" // no declared default: always written
                    "    Font.Name = 'Arial'\n"
                    "    Font.Style = []\n"
                    "    Items = <>\n"
                    "  end\n"
                    "end\n");
}

TEST_F(ComponentStream, TheTextFormMatchesTheGoldenOne)
{
    const auto sample = makeSample();
    // Numbers with a known name are shown by it: cursor -11 as crHourGlass, colour 0x0000FF as
    // clRed. The letters s, c and d after a number mark its kind, and the price is shown as its
    // raw integer. The omega is written as its code, 937, while the é and the euro sign stay
    // inside the quotes.
    const QString golden = "object Root1: TStreamRoot\n"
                           "  object All1: TStreamAll\n"
                           "    Tag = 7\n"
                           "    Caption = #937'mega'\n"
                           "    Number = -70000\n"
                           "    Big = 1099511627776\n"
                           "    Letter = '\u00e9'\n"
                           "    Align = saClient\n"
                           "    Visible = False\n"
                           "    Ratio = 6.55957\n"
                           "    Scale = 1.5s\n"
                           "    Price = 123456789c\n"
                           "    Stamp = 45000.25d\n"
                           "    Cursor = crHourGlass\n"
                           "    Font.Color = clRed\n"
                           "    Font.Size = 12\n"
                           "    Font.Style = [soBold, soWide]\n"
                           "    Items = <\n"
                           "      item\n"
                           "        Caption = 'Un'\n"
                           "        Link = Button1\n"
                           "      end\n"
                           "      item\n"
                           "        Width = 10\n"
                           "      end>\n"
                           "    Link = Panel1\n"
                           "    Lines = (\n"
                           "      'a'\n"
                           "      '')\n"
                           "    Data = {0001FE}\n"
                           "  end\n"
                           "  object Panel1: TStreamControl\n"
                           "    object Button1: TStreamControl\n"
                           "      Left = 300\n"
                           "      Caption = 'Prix \u20ac TTC'\n"
                           "    end\n"
                           "  end\n"
                           "end\n";
    const QByteArray binary = writeStream(sample.get());
    // Three directions: components to text, text through binary and back, and text to binary. The
    // last is the strictest, since two values of different kinds could look alike in text but not
    // in bytes.
    EXPECT_EQ(toText(binary), golden);
    EXPECT_EQ(toText(fromText(golden)), golden);
    EXPECT_EQ(fromText(golden), binary);
}

TEST_F(ComponentStream, TheTextFormShowsEveryValueKindAndReadsBack)
{
    // Kinds the writer of components does not make itself, as a file made
    // elsewhere may hold them: record flags, a long text, a long binary, a
    // nil, an ordered collection item.
    const QString golden = "inherited Form1: TForm1\n"
                           "  Value = 1e+300\n"
                           "  Plain = 2.0\n"
                           "  Ref = nil\n"
                           "  Quote = 'l'#39'app'#13#10'suite'\n"
                           "  Long = \n"
                           "    'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +\n"
                           "    'bbbb'\n"
                           "  Bytes = {\n"
                           "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
                           "    20}\n"
                           "  Empty = []\n"
                           "  Ordered = <\n"
                           "    item [3]\n"
                           "    end>\n"
                           "  inline Frame1: TFrame1 [2]\n"
                           "    object TLabel\n"
                           "    end\n"
                           "  end\n"
                           "end\n";
    // Only the conversion is tested: readStream is not called, so no component is built from
    // TForm1 or TLabel. Bytes holds 33 values, 00 to 20 in hex, one more than a full row of 32,
    // which forces the second row.
    EXPECT_EQ(toText(fromText(golden)), golden);
}

namespace {

// Owns a sub-component written nested; its getter sees the writing state.
class TStreamProbe : public TComponent
{
    DECLARE_CLASS(TStreamProbe, TComponent)
public:
    explicit TStreamProbe(TComponent *owner) : TComponent(owner)
    {
        // Owned by the probe, so it is deleted with it and m_condition needs no cleanup. It exists
        // before any property is read, which lets a reader fill it in place.
        m_condition = new TStreamControl(this);
        m_condition->SetName("Condition");
        // Without this mark the component would be written as a reference by name and not as
        // nested properties.
        m_condition->SetSubComponent(true);
    }
    static void PublishProperties(TPropertyPublisher<TStreamProbe> &p)
    {
        p.string("Context", &TStreamProbe::context, &TStreamProbe::setContext);
        // No setter is given, which makes the property read-only.
        p.object("Condition", &TStreamProbe::condition);
        // Gives the same object as Condition, so the caption appears twice in the text below, once
        // under each property name.
        p.object("Other", &TStreamProbe::other, &TStreamProbe::setOther);
    }
    // "<Empty>" stands for an explicit empty value in streams only.
    QString context() const
    {
        // An empty string is normally left out of a stream. The marker lets an empty context be
        // written explicitly, while callers outside a write still get the plain empty string.
        return m_context.isEmpty() && ComponentState().testFlag(csWriting) ? QStringLiteral("<Empty>") : m_context;
    }
    // The reverse of the getter: the marker is turned back into an empty string here, so m_context
    // does not keep it.
    void setContext(const QString &c) { m_context = c == "<Empty>" ? QString() : c; }
    TStreamControl *condition() const { return m_condition; }
    TStreamControl *other() const { return m_condition; }
    void setOther(TStreamControl *) {}

private:
    QString m_context;
    TStreamControl *m_condition;
};

} // namespace

TEST_F(ComponentStream, GettersSeeTheWritingStateAndSubComponentsAreNested)
{
    // The fixture does not register this local class, and the reader below must find it by name.
    RegisterClass<TStreamProbe>();
    TStreamRoot root(nullptr);
    root.SetName("Root1");
    auto *probe = new TStreamProbe(&root);
    probe->SetName("Probe1");
    probe->condition()->setCaption("x > 1");
    // One integer packs two 16-bit halves, 40 in the high one and 16 in the low one. The stream
    // shows them as Top = 40 and Left = 16, although the class publishes neither.
    probe->SetDesignInfo((40 << 16) | 16);
    // Condition is read-only, yet written: it gives a sub-component, and
    // every property giving one writes it nested.
    const QString text = toText(writeStream(&root));
    EXPECT_EQ(text, "object Root1: TStreamRoot\n"
                    "  object Probe1: TStreamProbe\n"
                    "    Context = '<Empty>'\n"
                    "    Condition.Caption = 'x > 1'\n"
                    "    Other.Caption = 'x > 1'\n"
                    "    Left = 16\n"
                    "    Top = 40\n"
                    "  end\n"
                    "end\n");
    // The flag must not outlast the write, or the getter would go on returning the marker.
    EXPECT_FALSE(probe->ComponentState().testFlag(csWriting));
    EXPECT_EQ(probe->context(), QString());

    const std::unique_ptr<TComponent> read(readStream(fromText(text)));
    auto *copy = static_cast<TStreamProbe *>(read->FindComponent("Probe1"));
    // The value landed in the sub-component that the copy's own constructor made.
    EXPECT_EQ(copy->condition()->caption(), "x > 1");
    // Read as two separate entries and packed again, so the second one must not wipe out the half
    // set by the first.
    EXPECT_EQ(copy->DesignInfo(), (40 << 16) | 16);
    EXPECT_EQ(copy->context(), QString());
}
