// Damaged streams and texts, in each reader: a clear error naming the
// record or the property, never a crash, a hang or a leak. The fuzzer runs
// each reader on mutated streams; cases it found are kept at the end.
#include "StreamTestClasses.h"

#include "platform/rtl/Exceptions.h"
#include "support/MutationFuzzer.h"

#include <functional>
#include <gtest/gtest.h>

using namespace streamtest;

namespace {

const QString sampleText = "object Root1: TStreamRoot\n"
                           "  object All1: TStreamAll\n"
                           "    Tag = 7\n"
                           "    Caption = 'Prix '#8364' TTC'\n"
                           "    Number = -70000\n"
                           "    Big = 1099511627776\n"
                           "    Letter = 'x'\n"
                           "    Align = saClient\n"
                           "    Visible = False\n"
                           "    Ratio = 6.55957\n"
                           "    Scale = 1.5s\n"
                           "    Price = 123456789c\n"
                           "    Stamp = 45000.25d\n"
                           "    Cursor = crHourGlass\n"
                           "    Font.Color = clRed\n"
                           "    Font.Style = [soBold, soWide]\n"
                           "    Items = <\n"
                           "      item\n"
                           "        Caption = 'Un'\n"
                           "        Link = Panel1\n"
                           "      end\n"
                           "      item [1]\n"
                           "        Width = 10\n"
                           "      end>\n"
                           "    Link = Panel1\n"
                           "    OnClick = All1Click\n"
                           "    Lines = (\n"
                           "      'a'\n"
                           "      '')\n"
                           "    Data = {0001FE}\n"
                           "  end\n"
                           "  object Panel1: TStreamControl\n"
                           "    object Button1: TStreamControl [0]\n"
                           "      Left = 300\n"
                           "    end\n"
                           "  end\n"
                           "end\n";

// The promised refusals of the component reader, into a created root and
// into one that already holds a component.
void readComponents(const QByteArray &bytes)
{
    try {
        delete readStream(bytes);
    } catch (const EFilerError &) {
    } catch (const EComponentError &) {
    }
    TStreamRoot root(nullptr);
    (new TStreamControl(&root))->SetName("Button1");
    try {
        readStream(bytes, &root);
    } catch (const EFilerError &) {
    } catch (const EComponentError &) {
    }
}

void readAsText(const QByteArray &bytes)
{
    try {
        toText(bytes);
    } catch (const EReadError &) {
    }
}

void readSourceText(const QByteArray &utf8)
{
    try {
        fromText(QString::fromUtf8(utf8));
    } catch (const EParserError &) {
    } catch (const EWriteError &) {
    }
}

class BadStream : public ::testing::Test
{
protected:
    void SetUp() override { registerStreamClasses(); }
};

QByteArray nestedLists(int depth)
{
    QByteArray value;
    for (int i = 0; i < depth; ++i)
        value += char(vaList);
    for (int i = 0; i < depth; ++i)
        value += char(vaNull);
    return value;
}

QByteArray nestedRecords(int depth)
{
    QByteArray records = "TPF0";
    for (int i = 0; i < depth; ++i)
    {
        const QByteArray name = "X" + QByteArray::number(i);
        records += QByteArray("\x0ETStreamControl") + char(name.size()) + name + '\0';
    }
    for (int i = 0; i < depth; ++i)
        records += '\0';
    return records;
}

// A stream whose All1 record holds one property, name then value bytes.
QByteArray withProperty(const QByteArray &name, const QByteArray &value)
{
    return QByteArray("TPF0\x0BTStreamRoot\x05Root1") + '\0' + "\x0ATStreamAll\x04" "All1" + char(name.size()) + name
           + value + '\0' + '\0' + '\0';
}

} // namespace

TEST_F(BadStream, EveryTruncationIsAClearError)
{
    const QByteArray whole = fromText(sampleText);
    delete readStream(whole); // whole, it reads
    for (qsizetype n = 0; n < whole.size(); ++n) {
        const QByteArray cut = whole.left(n);
        EXPECT_THROW(delete readStream(cut), EReadError) << n;
        EXPECT_THROW(toText(cut), EReadError) << n;
    }
}

TEST_F(BadStream, DamagedValuesNameTheirProperty)
{
    struct Case
    {
        const char *what;
        QByteArray name;
        QByteArray value;
        QString message;
    } cases[] = {
        {"long string past the end", "Caption", QByteArray::fromHex("0CFFFFFF7F616263"), "au-delà de la fin"},
        {"wide string past the end", "Caption", QByteArray::fromHex("12000000406162"), "au-delà de la fin"},
        {"negative length", "Data", QByteArray::fromHex("0A00000080"), "Longueur -2147483648 incorrecte"},
        {"binary past the end", "Data", QByteArray::fromHex("0A100000006162"), "au-delà de la fin"},
        {"unknown value kind", "Number", QByteArray::fromHex("30"), "Type de valeur inconnu (48)"},
        {"deep nesting", "OnClick", nestedLists(5000), "Imbrication trop profonde"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray stream = withProperty(c.name, c.value);
        try {
            delete readStream(stream);
            ADD_FAILURE() << "no error";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains("All1." + QString::fromLatin1(c.name))) << qPrintable(e.Message());
            EXPECT_TRUE(e.Message().contains(c.message)) << qPrintable(e.Message());
        }
        try {
            toText(stream);
            ADD_FAILURE() << "no error in the text form";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains("All1." + QString::fromLatin1(c.name))) << qPrintable(e.Message());
        }
    }
}

// A value out of its place in a damaged stream that a setter refuses is a
// read error of that property, with the setter's reason.
TEST_F(BadStream, ASetterRefusingAValueIsAReadErrorOfItsProperty)
{
    try {
        delete readStream(withProperty("Left", QByteArray::fromHex("04C063FFFF")));
        ADD_FAILURE() << "no error";
    } catch (const EReadError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("All1.Left"))) << qPrintable(e.Message());
        EXPECT_TRUE(e.Message().contains(QStringLiteral("n'a pas de fenêtre parente"))) << qPrintable(e.Message());
    }
    EXPECT_NO_THROW(toText(withProperty("Left", QByteArray::fromHex("04C063FFFF"))));
}

// Bytes of a damaged stream in a name show escaped in the message.
TEST_F(BadStream, DamagedNamesShowEscaped)
{
    const QByteArray name("Cap\x01tion\x7f", 9);
    for (const auto &read : {std::function<void()>([&] { delete readStream(withProperty(name, "\x06\x01x")); }),
                             std::function<void()>([&] { toText(withProperty(name, QByteArray::fromHex("30"))); })}) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Cap\\x01tion"))) << qPrintable(e.Message());
            EXPECT_FALSE(e.Message().contains(QChar(1))) << qPrintable(e.Message());
            EXPECT_FALSE(e.Message().contains(QChar(0x7f))) << qPrintable(e.Message());
        }
    }
}

TEST_F(BadStream, DeepRecordsAndAWrongSignatureAreRefused)
{
    EXPECT_THROW(delete readStream(nestedRecords(5000)), EReadError);
    EXPECT_THROW(toText(nestedRecords(5000)), EReadError);
    delete readStream(nestedRecords(50));
    EXPECT_THROW(delete readStream("TPF1"), EReadError);
    EXPECT_THROW(toText(QByteArray()), EReadError);
}

TEST_F(BadStream, BadTextsNameTheirLine)
{
    struct Case
    {
        QString text;
        QString message;
    } cases[] = {
        {"object A: TStreamRoot\n  Caption = 'open\nend\n", "ligne 2"},
        {"object A: TStreamRoot\n", "Identificateur attendu à la ligne 2"},
        {"object A: TStreamRoot\n  Left 3\nend\n", "'=' attendu à la ligne 2"},
        {"object A: TStreamRoot\n  Data = {0G}\nend\n", "Données binaires incorrectes"},
        {"object A: TStreamRoot\n  Data = {012}\nend\n", "Données binaires incorrectes"},
        {"object A: TStreamRoot\n  Big = 99999999999999999999\nend\n", "Nombre incorrect"},
        {"object A: TStreamRoot\n  S = #70000\nend\n", "Caractère incorrect"},
        {"object A: TStreamRoot\nend\nobject B: TStreamRoot\nend\n", "Fin du texte attendue à la ligne 3"},
        {"object A: TStreamRoot\n  L = " + QString(5000, QLatin1Char('(')) + "\nend\n", "Imbrication trop profonde"},
        {"thing A: TStreamRoot\nend\n", "'object' attendu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.text.left(60)));
        try {
            fromText(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EParserError &e) {
            EXPECT_TRUE(e.Message().contains(c.message)) << qPrintable(e.Message()) << " / " << qPrintable(c.message);
        }
    }
}

TEST_F(BadStream, MutatedStreamsGiveComponentsOrAClearError)
{
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("tpf0");
    target.seeds = {fromText(sampleText), nestedRecords(3),
                    fromText("object Root1: TStreamRoot\n  inherited Button1: TStreamControl [0]\n    Caption = 'x'\n"
                             "  end\n  inline Frame1: TStreamControl\n    Left = 3\n  end\nend\n")};
    target.tokens = {QByteArray(1, '\0'), "\x01", "\x02\x7F", "\x04\xFF\xFF\xFF\x7F", "\x0C\xFF\xFF\x00\x00",
                     "\x12\x05\x00\x00\x00", "\x0E", "\x0B\x06soBold\x00", "\xF7\x02\x01", "\x0ATStreamAll",
                     "\x07\x05Ghost", "\x04Link"};
    target.read = readComponents;
    target.defaultCases = 1500;
    testsupport::runFuzzTarget(target);
}

TEST_F(BadStream, MutatedStreamsGiveATextFormOrAClearError)
{
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("tpf0-text");
    target.seeds = {fromText(sampleText)};
    target.tokens = {QByteArray(1, '\0'), "\x01", "\x0E", "\x05", "\xF3\x02\x05", "\x12\xFF\xFF\xFF\x7F",
                     "\x0A\x40\x00\x00\x00"};
    target.read = readAsText;
    target.defaultCases = 1500;
    testsupport::runFuzzTarget(target);
}

TEST_F(BadStream, MutatedTextsGiveAStreamOrAClearError)
{
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("tpf0-source");
    target.seeds = {sampleText.toUtf8()};
    target.tokens = {"'", "#", "#$", "+", "(", ")", "<", ">", "{", "}", "[", "]", "item", "end", "object ",
                     "inherited ", "=", ".", "-", "$", "1e", "s", "c", "d", "\n"};
    target.read = readSourceText;
    target.defaultCases = 1500;
    testsupport::runFuzzTarget(target);
}
