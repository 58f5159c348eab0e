/*
 * Checks the text protocol between a report run and its managed host, in which requests and
 * answers are pieces joined by "%#&". The first tests take the piece reader, the message writer
 * and the date form on their own. The codec tests then send whole requests through an exchange
 * whose host call is scripted, and compare the argument sent and the outputs read from the answer;
 * one goes the other way, with the host asking for sort fields. The last test goes through the
 * real bridge and a scripted host callback, to show that a run asks its counterpart before its own
 * event.
 */
#include "ScriptedHost.h"
#include "interop/RGInterop.h"
#include "interop/RGInteropPieces.h"
#include "kordan/interop/kdInteropIds.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/base/TRGIGAParams.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGDisplayFormatOverload.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>
#include <limits>
#include <memory>

namespace {

// The exchange with its host call scripted: it records what it sends and
// answers the text given.
class ScriptedExchange : public TRGInteropObject
{
public:
    // The two names just satisfy the base constructor; no expectation reads them.
    ScriptedExchange() : TRGInteropObject(QStringLiteral("Assembly"), QStringLiteral("Classe")) {}
    // Returned unchanged for every command until a test replaces it, so a request made from inside
    // another one gets the same text.
    QString answer;
    // Filled together, one entry per call, so the same index in both lists is the same request.
    // Both stay empty when a message is refused while it is being written.
    QStringList commands;
    QStringList arguments;

protected:
    QString CallHost(const QString &command, const QString &argument) override
    {
        commands << command;
        arguments << argument;
        return answer;
    }
};

// No separator follows the last piece, so pieces({y, y}) is "y%#&y" and a shorter list scripts an
// answer that ends early. An empty string in the list gives two separators in a row.
QString pieces(const QStringList &list)
{
    return list.join(InteropSeparator);
}

TEST(RGInteropPieces, PiecesAreTakenFromTheFrontAsTheyStand)
{
    const QString message = QStringLiteral("a%#& b %#&%#&c");
    // A view into message, which must outlive it. NextPiece moves its start past the piece and the
    // separator, so the four calls below use it up: "a", " b " with its spaces, an empty piece,
    // "c".
    QStringView rest = message;
    EXPECT_EQ(NextPiece(rest), QStringLiteral("a"));
    EXPECT_EQ(NextPiece(rest), QStringLiteral(" b "));
    EXPECT_EQ(NextPiece(rest), QString());
    EXPECT_EQ(NextPiece(rest), QStringLiteral("c"));
    EXPECT_TRUE(rest.isEmpty());
    // The codec cases rely on this: an answer that stops early reads as empty pieces, and it is
    // the conversion of such a piece, not its absence, that may raise.
    EXPECT_EQ(NextPiece(rest), QString()) << "after the end a piece is empty";
    // The match is exact: neither case nor surrounding spaces are forgiven.
    EXPECT_TRUE(IsYes(u"y"));
    for (QStringView no : {u"Y", u"yes", u"", u" y"})
        EXPECT_FALSE(IsYes(no));
}

// Numbers and flags are written in place; a message longer than its first
// room grows without losing a piece; a refused piece is named with its
// part of the field value.
TEST(RGInteropPieces, MessagesAreWrittenPieceByPiece)
{
    // The request's name and the label given with each piece serve error messages; none of them
    // shows in the text expected below.
    TRGInteropMessage message(QStringLiteral("Demande"));
    const QString longPiece(300, u'a');
    message.add(QStringLiteral("Zéro"), qint64(0))
        .add(QStringLiteral("Négatif"), qint64(-5))
        .add(QStringLiteral("Plus petit"), std::numeric_limits<qint64>::min())
        .add(QStringLiteral("Plus grand"), std::numeric_limits<qint64>::max())
        .addFlag(QStringLiteral("Oui"), true)
        .addFlag(QStringLiteral("Non"), false)
        .add(QStringLiteral("Vide"), QString())
        .add(QStringLiteral("Long"), longPiece)
        .add(QStringLiteral("Presque"), QStringLiteral("%#%&#&"));
    // The last piece, "%#%&#&", holds the separator's characters but never the sequence "%#&", so
    // it must be accepted and sent as it is. The two 64-bit limits check that the sign and all 19
    // digits are written.
    EXPECT_EQ(message.text(), pieces({QStringLiteral("0"), QStringLiteral("-5"),
                                      QStringLiteral("-9223372036854775808"), QStringLiteral("9223372036854775807"),
                                      QStringLiteral("y"), QStringLiteral("n"), QString(), longPiece,
                                      QStringLiteral("%#%&#&")}));

    // A list box value is written as a code and a wording. The separator is put in the wording
    // alone, so the error must name that part, not just "Champ".
    TRGData listed;
    listed.DataType = rgdtListBox;
    listed.Code = QStringLiteral("C1");
    listed.Wording = QStringLiteral("un %#& deux");
    try {
        TRGInteropMessage(QStringLiteral("Demande")).addData(QStringLiteral("Champ"), listed);
        ADD_FAILURE() << "written";
    } catch (const ERGInteropPieceError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Champ (libellé)"))) << e.Message().toStdString();
    }
}

// Each request is written where the last one was: a request the host kept,
// and one it is still answering when it asks again, stay as they were sent.
TEST(RGInteropPieces, RequestsTheHostKeepsStayAsSent)
{
    class AskingBackExchange : public ScriptedExchange
    {
    public:
        QString keptWhileAskingBack;

    protected:
        QString CallHost(const QString &command, const QString &argument) override
        {
            // The nested request comes back through this override under its own command; without
            // the test on the command it would ask again without end.
            if (command == u"NeedBackground") {
                bool accept = false;
                QString style;
                QString libelle;
                NeedDisplayFormatStyle(rgdtCurrency, 3, accept, style, libelle);
                // Copied after the nested request was written and answered. Had that request been
                // written over the outer one, argument would by now read "5%#&3" instead of the
                // background request.
                keptWhileAskingBack = argument;
            }
            // The outer call is recorded here, after the nested one has returned, so the nested
            // request stands first in the lists.
            return ScriptedExchange::CallHost(command, argument);
        }
    } exchange;
    exchange.answer = QStringLiteral("y");

    TRGIGABackGroundImage image{QString(300, u'a')};
    exchange.NeedBackGround(nullptr, 2, image);
    // A null interface goes as 0, then come the index 2 and the file name. The 300 characters make
    // this request far longer than the ones written after it.
    const QString first = QStringLiteral("0%#&2%#&") + QString(300, u'a');
    EXPECT_EQ(exchange.arguments, (QStringList{QStringLiteral("5%#&3"), first}));
    EXPECT_EQ(exchange.keptWhileAskingBack, exchange.arguments.last());
    image.FileName = QStringLiteral("suivant.png");
    exchange.NeedBackGround(nullptr, 1, image);
    // The second round adds its two requests behind the first two, which must be unchanged.
    // QString copies share their characters until one is written to, so a writer reusing its room
    // in place must not touch what the host still holds.
    EXPECT_EQ(exchange.arguments,
              (QStringList{QStringLiteral("5%#&3"), first, QStringLiteral("5%#&3"),
                           QStringLiteral("0%#&1%#&suivant.png")}));
}

TEST(RGInteropPieces, DatesUseTheirOwnSeparatorsAndZeroIsEmpty)
{
    // A leap day, with a month, minutes and seconds below ten, shows the zero padding as well as
    // the order year, month, day.
    const TDateTime date = EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 0);
    EXPECT_EQ(FormatInteropDate(date), QStringLiteral("2024/02/29 13:05:09"));
    EXPECT_EQ(FormatInteropDate(0), QString());
    EXPECT_DOUBLE_EQ(double(ParseInteropDate(QStringLiteral("2024/02/29 13:05:09"))), double(date));
    // An empty text is the counterpart of FormatInteropDate(0), so a zero date survives the round
    // trip instead of raising a conversion error.
    EXPECT_EQ(double(ParseInteropDate(QString())), 0.0);
}

// One request and its answer: what goes out and what comes back.
struct CodecCase
{
    const char *name;
    // The answer in place when run starts. A case that makes a second request sets x.answer
    // itself.
    QString answer;
    // Runs the request on the exchange; checks the outputs.
    std::function<void(ScriptedExchange &)> run;
};

TEST(RGInteropCodec, AnswersOfTheCounterpart)
{
    const QString y = QStringLiteral("y");
    const CodecCase cases[] = {
        {"y, y to NeedIteration: Result true, then the missing currency piece fails to convert",
         pieces({y, y}),
         [y](ScriptedExchange &x) {
             // The first "y" accepts, the second is the result, and the currency piece after them
             // reads as empty, which is no integer. The result is stored before that conversion,
             // so a caller that catches the error finds result already changed.
             bool result = false;
             TRGIGAIterationParams params;
             EXPECT_THROW(x.NeedIteration(nullptr, nullptr, TRGInterfaceIteration(), 1, result, params), EConvertError);
             EXPECT_TRUE(result);
         }},
        {"a capital Y is a refusal", QStringLiteral("Y%#&y%#&0"),
         [y](ScriptedExchange &x) {
             // The rest of the answer would set the result to true and the currency to 0. Refused
             // by its first piece, it must not be read any further.
             bool result = false;
             TRGIGAIterationParams params;
             EXPECT_FALSE(x.NeedIteration(nullptr, nullptr, TRGInterfaceIteration(), 1, result, params));
             EXPECT_FALSE(result);
         }},
        {"an empty answer is a refusal", QString(),
         [y](ScriptedExchange &x) {
             // Starts as true so that a refusal that wrote false would show.
             bool result = true;
             EXPECT_FALSE(x.NeedArray(nullptr, nullptr, 1, result));
             EXPECT_TRUE(result) << "outputs untouched";
         }},
        {"iteration: pieces out in order, result and currency back", pieces({y, y, QStringLiteral("1")}),
         [y](ScriptedExchange &x) {
             TRGInterfaceIteration iteration;
             iteration.Description = QStringLiteral("Lignes");
             iteration.IterationId = QStringLiteral("It1");
             iteration.IterationName = QStringLiteral("LIGNES");
             bool result = false;
             TRGIGAIterationParams params;
             // Expected in the request as 2, while Input, being 1, goes as the flag "y". Ahead of
             // them stand 0 for each null pointer, the iteration's three texts and the index 7.
             params.OccurrenceCurrency = rgrcNone;
             params.Input = 1;
             EXPECT_TRUE(x.NeedIteration(nullptr, nullptr, iteration, 7, result, params));
             EXPECT_TRUE(result);
             EXPECT_EQ(params.OccurrenceCurrency, rgrcEuro);
             EXPECT_EQ(x.arguments.last(), QStringLiteral("0%#&0%#&Lignes%#&It1%#&LIGNES%#&7%#&2%#&y"));
         }},
        {"a date 0 goes as an empty piece; an empty date piece reads as the null date",
         pieces({y, QStringLiteral("3"), QString(), QStringLiteral("ignoré"), QStringLiteral("dd/mm/yy"),
                 QStringLiteral("1"), QStringLiteral("2"), y}),
         [y](ScriptedExchange &x) {
             // The answer reads: accepted, data type 3, an empty value, a second text that a date
             // does not use ("ignoré"), the display format, currency generation 1, 2 decimals,
             // editing allowed. The outgoing data follows the same order, from the type 3 after
             // the field's size to the final "n".
             TRGInterfaceField field;
             field.DataType = rgdtDateTime;
             field.Name = QStringLiteral("Date");
             field.Size = 8;
             TRGData data = TRGData::dateTime(0);
             QString format = QStringLiteral("dd/mm/yyyy");
             TRGIGAFieldParams params;
             EXPECT_TRUE(x.NeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), field, data, format, params));
             EXPECT_EQ(x.arguments.last(),
                       QStringLiteral("0%#&0%#&%#&%#&%#&3%#&%#&%#&n%#&n%#&0%#&Date%#&8%#&3%#&%#&%#&dd/mm/yyyy%#&0%#&0%#&n"));
             EXPECT_EQ(double(data.DateTime), double(rgNullDateTime()));
             EXPECT_EQ(format, QStringLiteral("dd/mm/yy"));
             EXPECT_EQ(params.CurrencyGeneration, rgfcAntiReportCurrency);
             EXPECT_EQ(params.DecimalNumber, 2);
             EXPECT_TRUE(params.EditAllowed);
         }},
        {"numbers with a point; an empty number piece is the null number",
         pieces({y, QStringLiteral("2"), QStringLiteral("-1234.5"), QString(), QString(), QStringLiteral("0"),
                 QStringLiteral("0"), QStringLiteral("n")}),
         [y](ScriptedExchange &x) {
             // Data type 2 carries its value in the first text piece and leaves the second empty,
             // hence the two separators after 0.25. The point is expected whatever the display
             // format says.
             TRGData data = TRGData::numeric(0.25L);
             QString format;
             TRGIGAFieldParams params;
             EXPECT_TRUE(x.NeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), TRGInterfaceField(), data, format,
                                         params));
             EXPECT_TRUE(x.arguments.last().contains(QStringLiteral("%#&2%#&0.25%#&%#&")));
             EXPECT_EQ(data.Extended, -1234.5L);
             // Same request with data type 5 and an empty value. Here the empty piece gives the
             // null number, neither 0 nor an error, unlike the empty currency piece of an
             // iteration, which raises.
             x.answer = pieces({y, QStringLiteral("5"), QString(), QString(), QString(), QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("n")});
             EXPECT_TRUE(x.NeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), TRGInterfaceField(), data, format,
                                         params));
             EXPECT_EQ(data.Extended, rgNullExtended());
         }},
        {"a list box takes its code and wording",
         pieces({y, QStringLiteral("6"), QStringLiteral("C1"), QStringLiteral("Premier"), QString(),
                 QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("n")}),
         [y](ScriptedExchange &x) {
             // Type 6 is the one that uses both text pieces: the first becomes the code, the
             // second the wording. The default data starts without them, so both must come from
             // the answer.
             TRGData data;
             QString format;
             TRGIGAFieldParams params;
             EXPECT_TRUE(x.NeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), TRGInterfaceField(), data, format,
                                         params));
             EXPECT_EQ(data.DataType, rgdtListBox);
             EXPECT_EQ(data.Code, QStringLiteral("C1"));
             EXPECT_EQ(data.Wording, QStringLiteral("Premier"));
         }},
        {"an image file that cannot be loaded raises the picture error",
         pieces({y, QStringLiteral("4"), QStringLiteral("/nulle/part.png"), QString(), QString(), QStringLiteral("0"),
                 QStringLiteral("0"), QStringLiteral("n")}),
         [y](ScriptedExchange &x) {
             // For data type 4 the first text piece is a file name, and the image is loaded while
             // the answer is read. The check accepts an exception of any type.
             TRGData data;
             QString format;
             TRGIGAFieldParams params;
             EXPECT_ANY_THROW(x.NeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), TRGInterfaceField(), data,
                                              format, params));
         }},
        {"overloads 2, 3+5+16, 0.00: data type 2, kinds 3 and 5",
         pieces({y, QStringLiteral("2"), QStringLiteral("3+5+16"), QStringLiteral("0.00"), QStringLiteral("1"),
                 QString(), QStringLiteral("@")}),
         [y](ScriptedExchange &x) {
             // The answer is read in groups of three pieces, type, kinds and format, until it is
             // used up: six pieces after the "y" give two overloads. The caller owns the objects,
             // hence qDeleteAll at the end.
             const QList<TRGDisplayFormatOverload *> list = x.DisplayFormatOverloads();
             ASSERT_EQ(list.size(), 2);
             EXPECT_EQ(list[0]->DataType, rgdtNumeric);
             // Kind n is bit n, so "3+5" gives 8 + 32 = 40. The 16 in the answer leaves no bit and
             // raises no error.
             EXPECT_EQ(list[0]->Kinds, TRGDisplayFormatOverload::TKinds((1u << 3) | (1u << 5)));
             EXPECT_EQ(list[0]->DisplayFormat, QStringLiteral("0.00"));
             EXPECT_EQ(list[1]->Kinds, 0) << "an empty piece gives no kind";
             EXPECT_EQ(x.commands.last(), QStringLiteral("NeedDisplayFormatOverload"));
             EXPECT_EQ(x.arguments.last(), QString());
             qDeleteAll(list);
         }},
        {"start sides Current, Recto and any other: 0, 1, 2",
         pieces({y, y, QStringLiteral("a.rgf"), y, QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("Current"),
                 QStringLiteral("a.pdf"), QStringLiteral("n"), QStringLiteral("Xml")}),
         [y](ScriptedExchange &x) {
             // Pieces 4 and 5 of the answer are followed by no check here; the others are read
             // into HasNext, the report file, TwoPass, the start side, the PDF file, NoFileSplit
             // and the export kind, where "Xml" gives 1.
             TRGNextReportParams params;
             EXPECT_TRUE(x.NextReport(params));
             EXPECT_TRUE(params.HasNext);
             EXPECT_EQ(params.ReportFileName, QStringLiteral("a.rgf"));
             EXPECT_TRUE(params.TwoPass);
             EXPECT_EQ(params.StartSide, 0);
             EXPECT_EQ(params.PDFFileName, QStringLiteral("a.pdf"));
             EXPECT_FALSE(params.NoFileSplit);
             EXPECT_EQ(params.ExportKind, 1);
             // The side is compared with its case: "recto" falls among the others and gives 2, as
             // an empty piece does.
             for (const auto &[side, expected] : {std::pair{"Recto", 1}, std::pair{"recto", 2}, std::pair{"", 2}}) {
                 // This answer stops at the side, so the PDF file, split and export pieces read as
                 // empty and must not raise. The same params are used again, so HasNext has to go
                 // from true back to false.
                 x.answer = pieces({y, QStringLiteral("n"), QString(), QStringLiteral("n"), QStringLiteral("0"),
                                    QStringLiteral("0"), QString::fromLatin1(side)});
                 EXPECT_TRUE(x.NextReport(params));
                 EXPECT_FALSE(params.HasNext);
                 EXPECT_EQ(params.StartSide, expected) << side;
             }
         }},
        {"graphic styles: empty pieces leave their element alone",
         pieces({y, y, QStringLiteral("S1"), QStringLiteral("Style un"), QString(), QStringLiteral("255"), QString(),
                 QString(), QStringLiteral("12")}),
         [y](ScriptedExchange &x) {
             TRGGraphicStyle style(nullptr);
             // Taken before the request, so the checks hold whatever the defaults of a new style
             // are. An empty number piece must leave these alone rather than become 0.
             const TPenStyle lineStyle = style.LineStyle();
             const TColor shapeColor = style.ShapeColor();
             bool accept = false;
             EXPECT_TRUE(x.NeedGraphicStyle(accept, &style));
             EXPECT_TRUE(accept);
             EXPECT_EQ(style.Id(), QStringLiteral("S1"));
             EXPECT_EQ(style.Label(), QStringLiteral("Style un"));
             EXPECT_EQ(style.LineStyle(), lineStyle);
             EXPECT_EQ(style.LineColor(), TColor(255));
             EXPECT_EQ(style.ShapeColor(), shapeColor);
             EXPECT_EQ(style.ShapeCornerCurve(), 12);
         }},
        {"graphic styles: an identifier already set is refused", pieces({y, y, QStringLiteral("S2")}),
         [y](ScriptedExchange &x) {
             // The style already carries "S1" and the answer brings "S2". The exact message is
             // compared because the exception is caught by its base type, which would let an
             // unrelated error through.
             TRGGraphicStyle style(nullptr);
             style.SetId(QStringLiteral("S1"));
             bool accept = false;
             try {
                 x.NeedGraphicStyle(accept, &style);
                 ADD_FAILURE() << "no refusal";
             } catch (const Exception &e) {
                 EXPECT_EQ(e.Message(), QStringLiteral("Identifiant non modifiable"));
             }
         }},
        {"background and display-format style", pieces({y, QStringLiteral("/images/fond.png")}),
         [y](ScriptedExchange &x) {
             // The current file name goes out as the last piece and the answer's second piece
             // replaces it.
             TRGIGABackGroundImage image{QStringLiteral("ancien.png")};
             EXPECT_TRUE(x.NeedBackGround(nullptr, 2, image));
             EXPECT_EQ(x.arguments.last(), QStringLiteral("0%#&2%#&ancien.png"));
             EXPECT_EQ(x.commands.last(), QStringLiteral("NeedBackground"));
             EXPECT_EQ(image.FileName, QStringLiteral("/images/fond.png"));
             // Two flags come first: one accepts the answer, the other fills accept. The format
             // "#,##0" holds a "#" without being split, since only the whole sequence "%#&"
             // separates.
             x.answer = pieces({y, y, QStringLiteral("#,##0"), QStringLiteral("Milliers")});
             bool accept = false;
             QString style;
             QString libelle;
             EXPECT_TRUE(x.NeedDisplayFormatStyle(rgdtCurrency, 3, accept, style, libelle));
             EXPECT_EQ(x.arguments.last(), QStringLiteral("5%#&3"));
             EXPECT_TRUE(accept);
             EXPECT_EQ(style, QStringLiteral("#,##0"));
             EXPECT_EQ(libelle, QStringLiteral("Milliers"));
         }},
        {"a piece holding the separator is refused naming the request and the piece; nothing is sent", QString(),
         [y](ScriptedExchange &x) {
             TRGInterfaceField field;
             field.Name = QStringLiteral("Libellé");
             TRGData data = TRGData::alphanumeric(QStringLiteral("50 %#& plus"));
             QString format;
             TRGIGAFieldParams params;
             try {
                 x.NeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), field, data, format, params);
                 ADD_FAILURE() << "sent";
             } catch (const ERGInteropPieceError &e) {
                 EXPECT_TRUE(e.Message().contains(QStringLiteral("\"NeedFieldData\""))) << e.Message().toStdString();
                 EXPECT_TRUE(e.Message().contains(QStringLiteral("Libellé"))) << e.Message().toStdString();
             }
             // The message is refused while being written, before CallHost, so the host never sees
             // half a request.
             EXPECT_TRUE(x.commands.isEmpty());
         }},
        {"numbers beyond 32 bits are conversion errors", pieces({y, y, QStringLiteral("4294967296")}),
         [y](ScriptedExchange &x) {
             // 4294967296 is 2^32: cut to 32 bits it would be 0, which looks like a valid
             // currency. It must raise instead.
             bool result = false;
             TRGIGAIterationParams params;
             EXPECT_THROW(x.NeedIteration(nullptr, nullptr, TRGInterfaceIteration(), 1, result, params), EConvertError);
         }},
    };
    // A new exchange for each case keeps the recorded calls apart; the trace adds the case's name
    // to a failure reported from inside its lambda.
    for (const CodecCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedExchange exchange;
        exchange.answer = c.answer;
        c.run(exchange);
    }
}

// The array and detail requests describe the control the layout engine
// asks about, closed by the reserved 0.
TEST(RGInteropCodec, ArrayAndDetailRequestsDescribeTheEngineControl)
{
    THeadlessForm form(nullptr);
    auto *report = new TRGReport(&form);
    // The using declarations let the test construct the field and call SetFieldKind directly.
    struct KindField : TRGCustomField
    {
        using TRGCustomField::TRGCustomField;
        using TRGCustomField::SetFieldKind;
    };
    auto *field = new KindField(&form);
    field->SetName(QStringLiteral("Montant"));
    field->SetDataType(rgdtNumeric);
    field->SetFieldKind(3);
    auto *control = new TRGField(&form);
    control->SetCustomField(field);
    // Of the four bounds just the left one, 40, is expected in the request. The others have
    // different values, so sending the wrong one would show.
    control->SetBounds(40, 10, 80, 20);
    // Declared after the form, so it is destroyed before the form and the report it was given.
    TRGPrint print(report, TRGGenerateParams());

    ScriptedExchange exchange;
    exchange.answer = QStringLiteral("y%#&y");
    bool result = false;
    EXPECT_TRUE(exchange.NeedArray(nullptr, &print, 3, result));
    EXPECT_EQ(exchange.arguments.last(), QStringLiteral("0%#&1%#&3")) << "no array being asked: no description";
    // From here the request gains a description after the index 3: data type 2, field kind 3, the
    // name, the left position 40 and the closing 0.
    print.SetCurrentArrayColumn(control);
    EXPECT_TRUE(exchange.NeedArray(nullptr, &print, 3, result));
    EXPECT_TRUE(result);
    EXPECT_EQ(exchange.arguments.last().toStdString(), "0%#&1%#&3%#&2%#&3%#&Montant%#&40%#&0");

    // For a detail the current wording goes out between the index and the description. In the
    // answer the new wording comes before the result, and result starts as true so that the "n"
    // has to change it.
    print.SetCurrentDetailField(control);
    exchange.answer = QStringLiteral("y%#&Ligne 2%#&n");
    QString wording = QStringLiteral("Ligne 1");
    result = true;
    EXPECT_TRUE(exchange.NeedDetail(nullptr, &print, 2, wording, result));
    EXPECT_EQ(exchange.arguments.last().toStdString(), "0%#&1%#&2%#&Ligne 1%#&2%#&3%#&Montant%#&40%#&0");
    EXPECT_EQ(wording, QStringLiteral("Ligne 2"));
    EXPECT_FALSE(result);
}

class SortingInterface : public TRGInterfaceGenerating
{
public:
    using TRGInterfaceGenerating::TRGInterfaceGenerating;
    // Index 1 gives a plain name and index 2 says there is no field. Any other index gives a name
    // holding the separator, which the test asks for with 3.
    bool GetIterationSortField(const TRGInterfaceIteration &iteration, int index, TRGSortFieldKind &kind,
                               QString &name) override
    {
        if (iteration.IterationName != u"LIGNES" || index == 2)
            return false;
        name = index == 1 ? QStringLiteral("Name") : QStringLiteral("Nom%#&Prix");
        kind = rgsfkDescending;
        return true;
    }
};

TEST(RGInteropCodec, TheCounterpartAsksSortFieldsByTheInterfaceId)
{
    ScriptedExchange exchange;
    auto generating = std::make_unique<SortingInterface>(nullptr);
    // The number the host would send back to name this interface; the command finds the object
    // through it.
    const std::int32_t id = TKDInteropIds::Instance().IdOf(generating.get());
    // The result starts with a text no answer uses, so "n" proves that the command answered.
    // QString::arg fills "%1" and leaves the separator alone, as "%#" is not a place marker.
    const auto ask = [&](const QString &argument) {
        QString result = QStringLiteral("inchangé");
        exchange.ExecuteCommand(nullptr, QStringLiteral("GetIterationSortField"), argument, result);
        return result;
    };
    // The trailing 1 is the descending kind set by the interface.
    EXPECT_EQ(ask(QStringLiteral("%1%#&Lignes%#&It1%#&LIGNES%#&1").arg(id)), QStringLiteral("y%#&Name%#&1"));
    EXPECT_EQ(ask(QStringLiteral("%1%#&Lignes%#&It1%#&LIGNES%#&2").arg(id)), QStringLiteral("n"));
    EXPECT_EQ(ask(QStringLiteral("0%#&Lignes%#&It1%#&LIGNES%#&1")), QStringLiteral("n"));
    EXPECT_EQ(ask(QStringLiteral("999999%#&Lignes%#&It1%#&LIGNES%#&1")), QStringLiteral("n"));
    // Text that is no number answers "n" like an unknown identifier; the host's request does not
    // raise here, whereas a bad number in the host's answer does.
    EXPECT_EQ(ask(QStringLiteral("abc")), QStringLiteral("n"));
    // A name holding the separator would shift the kind at the host: refused,
    // naming the command, and the answer stays "n".
    QString refused = QStringLiteral("n");
    try {
        exchange.ExecuteCommand(nullptr, QStringLiteral("GetIterationSortField"),
                                QStringLiteral("%1%#&Lignes%#&It1%#&LIGNES%#&3").arg(id), refused);
        ADD_FAILURE() << "answered " << refused.toStdString();
    } catch (const ERGInteropPieceError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"GetIterationSortField\""))) << e.Message().toStdString();
    }
    EXPECT_EQ(refused, QStringLiteral("n"));
    // Once the interface is destroyed its identifier must find nothing, so a host that asks late
    // gets "n" and not a dead object.
    generating.reset();
    EXPECT_EQ(ask(QStringLiteral("%1%#&Lignes%#&It1%#&LIGNES%#&1").arg(id)), QStringLiteral("n")) << "freed";
    // A command the exchange does not know leaves the result as it was, not even setting "n".
    QString other = QStringLiteral("inchangé");
    exchange.ExecuteCommand(nullptr, QStringLiteral("Autre"), QString(), other);
    EXPECT_EQ(other, QStringLiteral("inchangé"));
}

// Random answers either apply or raise the platform's errors; no crash.
TEST(RGInteropCodec, FuzzedAnswersApplyOrRaise)
{
    // The fixed seed gives the same 2000 answers on each run, so a failure can be repeated.
    QRandomGenerator random(145);
    // Mixes whole separators with a cut one ("%#"), valid flags, numbers and dates, a lone sign or
    // point, and 99999999999, which does not fit in 32 bits.
    const QStringList alphabet{QStringLiteral("y"), QStringLiteral("n"), QStringLiteral("%#&"), QStringLiteral("%#"),
                               QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("3+5"), QStringLiteral("."),
                               QStringLiteral("2024/01/02 03:04:05"), QStringLiteral("99999999999"),
                               QStringLiteral("6"), QStringLiteral("")};
    for (int round = 0; round < 2000; ++round) {
        ScriptedExchange exchange;
        // The leading "y" gets past the refusal, so the random part is really read. Up to 11
        // entries follow, often fewer than a request reads.
        exchange.answer = QStringLiteral("y%#&");
        const int count = int(random.bounded(12));
        for (int i = 0; i < count; ++i)
            exchange.answer += alphabet.at(int(random.bounded(alphabet.size())));
        // Each request has its own try, so an error in one does not keep the others from reading
        // the same answer. An exception not derived from Exception would escape and fail the test.
        try {
            TRGData data;
            QString format;
            TRGIGAFieldParams fieldParams;
            exchange.NeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), TRGInterfaceField(), data, format,
                                   fieldParams);
        } catch (const Exception &) {
        }
        try {
            qDeleteAll(exchange.DisplayFormatOverloads());
        } catch (const Exception &) {
        }
        try {
            TRGGraphicStyle style(nullptr);
            bool accept = false;
            exchange.NeedGraphicStyle(accept, &style);
        } catch (const Exception &) {
        }
        try {
            TRGNextReportParams next;
            exchange.NextReport(next);
        } catch (const Exception &) {
        }
    }
}

// A hosted run: the run makes the exchange through the factory the library
// installs, and its field request reaches the counterpart before the run's
// event.
TEST(RGInteropHosted, AHostedRunAsksTheCounterpartFirst)
{
    // Declared before the run, so the run is destroyed first, while the object factory that the
    // fixture's destructor frees still exists.
    interoptest::ManagerFixture fixture;
    // The answer is the managed object's identifier, 9, then the address of its callback as a
    // decimal number. Giving the same static callback sends the object's later commands to this
    // host too.
    fixture.host().answers["CreateManagedObject"] =
        "9;" + std::to_string(reinterpret_cast<std::uintptr_t>(&interoptest::ScriptedHost::callback));
    // Texts cross the bridge in CP1252.
    fixture.host().answers["NeedFieldData"] = "y%#&1%#&de l'h\xf4te%#&%#&%#&0%#&0%#&n";
    // Must come before the run is asked for its exchange, as the run gets it from the installed
    // factory.
    InstallRunInterop();
    TRGRun run(nullptr);
    run.ManagedAssemblyName = QStringLiteral("Etats");
    run.ManagedClassName = QStringLiteral("Etats.Donnees");
    int eventCalls = 0;
    // Counts its calls and changes nothing, so the text checked below can come from the host
    // alone.
    run.OnNeedFieldData = [&](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                              const TRGInterfaceField &, TRGData &, QString &, TRGIGAFieldParams &) { ++eventCalls; };
    ASSERT_NE(run.GetInteropObject(), nullptr);
    TRGData data;
    QString format;
    TRGIGAFieldParams params;
    run.DispatchNeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), TRGInterfaceField(), data, format, params);
    // The byte F4 is "ô" in CP1252; read as UTF-8 the text would not match.
    EXPECT_EQ(data.text(), QStringLiteral("de l'hôte"));
    EXPECT_EQ(eventCalls, 0);
    // GetInteropObject and the dispatch share one managed object; a second creation would be
    // recorded here as well.
    EXPECT_EQ(fixture.host().argumentsOf("CreateManagedObject").size(), 1u);
    // rfind with position 0 tests the start of the text: assembly, then class. What follows them
    // is left open.
    EXPECT_TRUE(fixture.host().argumentsOf("CreateManagedObject").front().rfind("Etats;Etats.Donnees;", 0) == 0);
    EXPECT_EQ(fixture.host().argumentsOf("NeedFieldData").size(), 1u);

    // A refusal goes to the run's event.
    fixture.host().answers["NeedFieldData"] = "n";
    // The host looks its table up at each call, so the new answer applies to the same run and the
    // same managed object. The refusal leaves the data to the event, whose count goes from 0 to 1.
    run.DispatchNeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), TRGInterfaceField(), data, format, params);
    EXPECT_EQ(eventCalls, 1);
    // Undoes InstallRunInterop, whose effect is not tied to this run and would otherwise last
    // beyond the test.
    RemoveRunInterop();
}

} // namespace
