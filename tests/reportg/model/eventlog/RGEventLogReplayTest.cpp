/*
 * Reads event logs held in memory back through the rgReplay functions and checks the answers, the
 * output values and the position left in the log. All the readers called in a test draw on one
 * TRGEventLogReader, so each call starts where the last one stopped and the order of calls
 * matters. A line of the wrong kind is either skipped or pushed back for the next reader,
 * depending on who asks. Malformed numbers in field lines raise EInOutError, and a last test feeds
 * mutated logs to the readers in rotation.
 */
#include "reportg/model/eventlog/RGEventLogReplay.h"
#include "reportg/model/eventlog/TRGEventLogReader.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/text/RGNumberFormat.h"
#include "platform/rtl/Exceptions.h"
#include "support/MutationFuzzer.h"

#include <gtest/gtest.h>

namespace {

TRGEventLogReader replayLogOf(const char *text)
{
    return TRGEventLogReader(QStringLiteral("RGEvent.log"), QByteArray(text));
}

} // namespace

TEST(RGEventLogReplay, ArrayAndIterationReadersSkipToTheirOwnLine)
{
    auto log = replayLogOf("A|A\r\nstray|x|0|0\r\nA|F\r\n1|0\r\n0|2\r\n");
    EXPECT_TRUE(rgReplayArray(log));
    EXPECT_FALSE(rgReplayArray(log)); // drops the stray line
    TRGIGAIterationParams params;
    // Both the stray line and A|F are behind the reader by now, so this answer comes from 1|0.
    EXPECT_TRUE(rgReplayIteration(log, params));
    EXPECT_EQ(params.OccurrenceCurrency, rgrcNational);
    EXPECT_FALSE(rgReplayIteration(log, params));
    // The national currency of the previous line is gone: params is overwritten even when the
    // answer is false.
    EXPECT_EQ(params.OccurrenceCurrency, rgrcNone);
    // The log is used up; both readers answer false at its end and do not raise.
    EXPECT_FALSE(rgReplayArray(log));
    EXPECT_FALSE(rgReplayIteration(log, params));
}

TEST(RGEventLogReplay, ADetailWordingThatLooksLikeAnIterationIsPushedBack)
{
    // Read as a detail this would be a yes with the wording "1", but it has the shape of an
    // iteration line with currency 1.
    auto log = replayLogOf("1|1\n");
    QString wording = "avant";
    EXPECT_FALSE(rgReplayDetail(log, wording));
    EXPECT_TRUE(wording.isEmpty());
    TRGIGAIterationParams params;
    EXPECT_TRUE(rgReplayIteration(log, params)); // the pushed-back line
    EXPECT_EQ(params.OccurrenceCurrency, rgrcEuro);
    // The line was taken twice but counts once, so a push-back also takes back the count.
    EXPECT_EQ(log.LineCount(), 1);
}

TEST(RGEventLogReplay, DetailLines)
{
    // A detail line is a flag, a bar and an escaped wording, where #& stands for a line break and
    // #! for a bar. A line without a bar answers false with an empty wording.
    const struct
    {
        const char *line;
        bool result;
        QString wording;
    } cases[] = {
        {"1|Frais#&de port", true, "Frais\r\nde port"},
        {"0|", false, ""},
        // The host said yes without wording: replayed the same.
        {"1|", true, ""},
        {"1|a#!b", true, "a|b"},
        {"sansbarre", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        auto log = replayLogOf(c.line);
        QString wording;
        EXPECT_EQ(rgReplayDetail(log, wording), c.result);
        EXPECT_EQ(wording, c.wording);
    }
}

TEST(RGEventLogReplay, FieldLinesByDataType)
{
    // The columns are value, format, currency code, number of decimals and an optional EA. A list
    // box line has one more, the wording, between the code and the format.
    auto log = replayLogOf("Ligne#&suite|!|0|0|EA\n"
                     "12.5|# ##0,00|1|2\n"
                     "45000.25||0|0\n"
                     "C1|Code#!un|fmt|3|0\n"
                     "|img|0|0\n");
    TRGData data;
    QString format;
    TRGIGAFieldParams params;
    ASSERT_TRUE(rgReplayField(log, rgdtAlphanumeric, data, format, params));
    EXPECT_EQ(data.text(), "Ligne\r\nsuite");
    EXPECT_EQ(format, "!");
    EXPECT_TRUE(params.EditAllowed);

    ASSERT_TRUE(rgReplayField(log, rgdtNumeric, data, format, params));
    EXPECT_EQ(data.DataType, rgdtNumeric);
    EXPECT_EQ(data.Extended, 12.5L);
    // Unescaping turns the pair ## into a single #, while the first # is followed by a space and
    // stays. So # ##0,00 in the log reads as # #0,00.
    EXPECT_EQ(format, "# #0,00");
    EXPECT_EQ(params.CurrencyGeneration, rgfcAntiReportCurrency);
    EXPECT_EQ(params.DecimalNumber, 2);
    // The same params object held true after the first line; a line without EA sets it back to
    // false.
    EXPECT_FALSE(params.EditAllowed);

    ASSERT_TRUE(rgReplayField(log, rgdtDateTime, data, format, params));
    EXPECT_DOUBLE_EQ(data.DateTime, 45000.25);

    ASSERT_TRUE(rgReplayField(log, rgdtListBox, data, format, params));
    EXPECT_EQ(data.Code, QString("C1"));
    EXPECT_EQ(data.Wording, QString("Code|un"));
    EXPECT_EQ(format, "fmt");
    EXPECT_EQ(params.CurrencyGeneration, rgfcEuro);

    // The value column of an image line is empty, so only the type and the format are checked.
    TRGData image = TRGData::null(rgdtImage);
    ASSERT_TRUE(rgReplayField(log, rgdtImage, image, format, params));
    EXPECT_EQ(image.DataType, rgdtImage);
    EXPECT_EQ(format, "img");
}

TEST(RGEventLogReplay, NullNumbersComeBackNull)
{
    // The null number goes in as the text the formatter gives it, so the test depends on the round
    // trip and not on particular digits.
    const QByteArray text = (rgFloatToStrPoint(rgNullExtended()) + "||0|0\n").toLatin1();
    TRGEventLogReader log("RGEvent.log", text);
    TRGData data;
    QString format;
    TRGIGAFieldParams params;
    ASSERT_TRUE(rgReplayField(log, rgdtNumeric, data, format, params));
    EXPECT_TRUE(rgIsNullExtended(data.Extended));
}

TEST(RGEventLogReplay, AFieldReaderLeavesTheValueOnAnotherLine)
{
    auto log = replayLogOf("A|A\n");
    TRGData data = TRGData::alphanumeric(QString("garde"));
    QString format = "f";
    TRGIGAFieldParams params;
    // An array line is no field: the outputs stay as they were and the line is pushed back, which
    // the array read below confirms.
    EXPECT_FALSE(rgReplayField(log, rgdtAlphanumeric, data, format, params));
    EXPECT_EQ(data.text(), "garde");
    EXPECT_EQ(format, "f");
    EXPECT_TRUE(rgReplayArray(log));
    // The end of the log leaves the value alone in the same way.
    EXPECT_FALSE(rgReplayField(log, rgdtAlphanumeric, data, format, params));
    EXPECT_EQ(data.text(), "garde");
}

TEST(RGEventLogReplay, ABadNumberNamesTheFileAndTheLine)
{
    for (const char *text : {"1|0\nabc||0|0\n", "1|0\n1.5||9|0\n", "1|0\n1.5||0|x\n"}) {
        SCOPED_TRACE(text);
        auto log = replayLogOf(text);
        TRGIGAIterationParams iteration;
        ASSERT_TRUE(rgReplayIteration(log, iteration));
        TRGData data = TRGData::numeric(3);
        QString format = "garde";
        TRGIGAFieldParams params;
        try {
            rgReplayField(log, rgdtNumeric, data, format, params);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError &e) {
            EXPECT_TRUE(e.Message().contains("RGEvent.log")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("ligne 2")) << e.Message().toStdString();
        }
        // Data and format still hold their earlier contents even when the bad column is the last
        // one, so nothing is stored until the whole line has been parsed.
        EXPECT_EQ(data.Extended, 3);
        EXPECT_EQ(format, "garde");
    }
}

TEST(RGEventLogReplay, ALogCutMidLineReadsWhatItHolds)
{
    // The last line has neither a line end nor a bar. What is there becomes the value, and the
    // format, whose column is absent, keeps its earlier text.
    auto log = replayLogOf("1|0\r\nPar");
    TRGIGAIterationParams iteration;
    EXPECT_TRUE(rgReplayIteration(log, iteration));
    TRGData data;
    QString format = "garde";
    TRGIGAFieldParams params;
    EXPECT_TRUE(rgReplayField(log, rgdtAlphanumeric, data, format, params));
    EXPECT_EQ(data.text(), "Par");
    EXPECT_EQ(format, "garde");
    EXPECT_FALSE(rgReplayField(log, rgdtAlphanumeric, data, format, params));
    EXPECT_FALSE(rgReplayIteration(log, iteration));
}

TEST(RGEventLogReplay, StyleLines)
{
    auto log = replayLogOf("D|T|# ##0,00|Montant#!euros\n"
                     "D|F||\n"
                     "GS|T|Rouge|Fond rouge|1;255;;65535;12\n"
                     "GS|T|Faux|x|1;abc;;;\n"
                     "GS|F|||\n"
                     "1|0\n");
    QString style, label;
    EXPECT_TRUE(rgReplayDisplayFormatStyle(log, style, label));
    EXPECT_EQ(style, "# #0,00");
    EXPECT_EQ(label, "Montant|euros");
    EXPECT_FALSE(rgReplayDisplayFormatStyle(log, style, label));

    TRGGraphicStyle red(nullptr);
    ASSERT_TRUE(rgReplayGraphicStyle(log, &red));
    EXPECT_EQ(red.Id(), "Rouge");
    EXPECT_EQ(red.Label(), "Fond rouge");
    EXPECT_TRUE(red.isLineStyleAssigned());
    EXPECT_EQ(red.LineStyle(), psDash);
    EXPECT_EQ(red.LineColor(), 255);
    // The third part of 1;255;;65535;12 is empty, which leaves the shape style unassigned without
    // shifting the parts after it.
    EXPECT_FALSE(red.isShapeStyleAssigned());
    EXPECT_EQ(red.ShapeColor(), 65535);
    EXPECT_EQ(red.ShapeCornerCurve(), 12);

    TRGGraphicStyle wrong(nullptr);
    // The colour abc spoils the whole line. Not even the identifier or the valid line style 1
    // before it reaches the object.
    EXPECT_FALSE(rgReplayGraphicStyle(log, &wrong));
    EXPECT_FALSE(wrong.isLineStyleAssigned());
    EXPECT_TRUE(wrong.Id().isEmpty());
    TRGGraphicStyle refused(nullptr);
    EXPECT_FALSE(rgReplayGraphicStyle(log, &refused));
    // Not a style line: pushed back for the next question.
    EXPECT_FALSE(rgReplayGraphicStyle(log, &refused));
    EXPECT_FALSE(rgReplayDisplayFormatStyle(log, style, label));
    TRGIGAIterationParams params;
    EXPECT_TRUE(rgReplayIteration(log, params));
    EXPECT_FALSE(rgReplayGraphicStyle(log, &refused));
}

TEST(RGEventLogReplay, FuzzedLogsAnswerOrFailCleanly)
{
    testsupport::FuzzTarget target;
    target.name = "eventlog";
    target.seeds = {QByteArray("1|0\r\nLigne#&un|fmt|0|2|EA\r\n12.5||1|0\r\n1|Frais\r\nA|A\r\nA|F\r\n0|2\r\n"),
                    QByteArray("D|T|# ##0,00|lib\r\nGS|T|Rouge|r|1;255;0;65535;12\r\nGS|F|||\r\nC1|Code|f|3|0\r\n")};
    target.tokens = {"|", "#", "#&", "##", "#!", "\r\n", "\n", "A|A", "1|0", "D|T|", "GS|T|", ";", "EA", "1e999",
                     "-", "."};
    target.read = [](const QByteArray &bytes) {
        TRGEventLogReader log("fuzz.log", bytes);
        const TRGDataType types[] = {rgdtAlphanumeric, rgdtNumeric, rgdtDateTime, rgdtCurrency, rgdtListBox,
                                     rgdtImage, rgdtNone};
        // Two limits are needed: the line count ends the loop once the log is read through, and
        // the step count ends it when push-backs keep the line count from growing.
        for (int step = 0; step < 400 && log.LineCount() < bytes.count('\n') + 2; ++step) {
            // EInOutError is an accepted answer to a damaged log, and the loop goes on with the
            // next reader. Other exceptions leave the lambda.
            try {
                TRGData data;
                QString a, b;
                TRGIGAFieldParams field;
                TRGIGAIterationParams iteration;
                TRGGraphicStyle style(nullptr);
                switch (step % 7) {
                case 0: rgReplayIteration(log, iteration); break;
                // The index is always 1 here, so this case reads numbers. The default case goes
                // through the whole table, one type per round of seven: step 6 takes types[0],
                // step 13 takes types[1].
                case 1: rgReplayField(log, types[step % 7], data, a, field); break;
                case 2: rgReplayDetail(log, a); break;
                case 3: rgReplayArray(log); break;
                case 4: rgReplayDisplayFormatStyle(log, a, b); break;
                case 5: rgReplayGraphicStyle(log, &style); break;
                default: rgReplayField(log, types[(step / 7) % 7], data, a, field); break;
                }
            } catch (const EInOutError &) {
            }
        }
    };
    testsupport::runFuzzTarget(target);
}
