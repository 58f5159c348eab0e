/*
 * Answers a report's questions from a recorded log, through one shared TRGEventLogReader whose
 * position moves with each call. The detail, field and style readers take one line and push it
 * back when its shape belongs to another question, while the array and iteration readers skip
 * ahead to their own. Detail and field lines carry no mark of their own, so the questions must
 * come in the order in which they were recorded. Lines are split on "|" first and texts unescaped
 * afterwards, since an unescaped text may hold that character.
 */
#include "RGEventLogReplay.h"
#include "platform/graphics/TPen.h"
#include "platform/graphics/TBrush.h"

#include "RGEventLogText.h"
#include "TRGEventLogReader.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/text/RGNumberFormat.h"

#include <optional>

namespace {

bool rgelrIsArrayLine(const QString &line)
{
    return line == QLatin1String("A|A") || line == QLatin1String("A|F");
}

// The text after the first "|", empty when there is none.
QString rgelrRest(const QString &line)
{
    const qsizetype bar = line.indexOf(u'|');
    return bar < 0 ? QString() : line.mid(bar + 1);
}

bool rgelrIsOccurrenceAnswer(const QString &text)
{
    return text == QLatin1String("0") || text == QLatin1String("1") || text == QLatin1String("2");
}

// Detail and field lines: neither an iteration answer nor an array line.
bool rgelrIsValueLine(const QString &line)
{
    // "1|2" therefore counts as an iteration answer, not as a detail worded "2", while "1|Paris"
    // and "12.5||0|2" are value lines.
    return !rgelrIsOccurrenceAnswer(rgelrRest(line)) && !rgelrIsArrayLine(line);
}

[[noreturn]] void rgelrBadLine(const TRGEventLogReader &log, const QString &what, const QString &text)
{
    throw EInOutError(QStringLiteral("Journal d'événements %1, ligne %2 : %3 incorrect \"%4\"")
                          .arg(log.FileName())
                          .arg(log.LineCount())
                          .arg(what, text));
}

long double rgelrNumber(const TRGEventLogReader &log, const QString &text)
{
    // A null value is written with fewer digits than it holds: its text
    // stands for the null itself.
    if (text == rgFloatToStrPoint(rgNullExtended()))
        return rgNullExtended();
    // A conversion error is turned into an EInOutError that names the log file and the line.
    try {
        return rgStrToFloatPoint(text);
    } catch (const EConvertError &) {
        rgelrBadLine(log, QStringLiteral("nombre"), text);
    }
}

TDateTime rgelrDate(const TRGEventLogReader &log, const QString &text)
{
    // The null date is matched by its text before any parsing, as the null number is, so that it
    // comes back exactly.
    if (text == rgFloatToStrPoint(static_cast<long double>(rgNullDateTime())))
        return rgNullDateTime();
    return static_cast<TDateTime>(rgelrNumber(log, text));
}

// Both bounds are included; a number outside them raises the same error as a text that is no
// number.
int rgelrInteger(const TRGEventLogReader &log, const QString &text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        rgelrBadLine(log, QStringLiteral("nombre"), text);
    return value;
}

// Empty means not set and leaves ok alone. A bad number turns ok false and nothing here turns it
// back, so one flag can cover several calls; the value returned with it must then be ignored.
std::optional<int> rgelrStyleNumber(const QString &text, int lowest, int highest, bool &ok)
{
    if (text.isEmpty())
        return std::nullopt;
    bool parsed = false;
    const int value = text.toInt(&parsed);
    if (!parsed || value < lowest || value > highest)
        ok = false;
    return value;
}

} // namespace

bool rgReplayArray(TRGEventLogReader &Log)
{
    QString line;
    while (Log.NextLine(line)) {
        if (rgelrIsArrayLine(line))
            return line == QLatin1String("A|A");
    }
    // The end of the log gives the same answer as "A|F".
    return false;
}

bool rgReplayIteration(TRGEventLogReader &Log, TRGIGAIterationParams &Params)
{
    QString line;
    while (Log.NextLine(line)) {
        const qsizetype bar = line.indexOf(u'|');
        const QString first = line.left(bar);
        const QString rest = rgelrRest(line);
        if (bar > 0 && (first == QLatin1String("0") || first == QLatin1String("1")) && rgelrIsOccurrenceAnswer(rest)) {
            // The currency is stored for a negative answer too: "0|2" sets it to 2 and returns
            // false.
            Params.OccurrenceCurrency = TRGReportCurrency(rest.toInt());
            return first == QLatin1String("1");
        }
    }
    return false;
}

bool rgReplayDetail(TRGEventLogReader &Log, QString &Wording)
{
    // Cleared before the first exit, so the end of the log or a line pushed back gives an empty
    // wording, not the caller's old one.
    Wording.clear();
    QString line;
    if (!Log.NextLine(line))
        return false;
    if (!rgelrIsValueLine(line)) {
        Log.PushBack(line);
        return false;
    }
    const qsizetype bar = line.indexOf(u'|');
    if (bar < 0)
        return false;
    // "1|" is a line that exists without wording.
    Wording = rgEventLogUnescape(line.mid(bar + 1));
    return line.left(bar) == QLatin1String("1");
}

bool rgReplayField(TRGEventLogReader &Log, TRGDataType DataType, TRGData &Data, QString &DisplayFormat,
                   TRGIGAFieldParams &Params)
{
    QString line;
    if (!Log.NextLine(line))
        return false;
    if (!rgelrIsValueLine(line)) {
        Log.PushBack(line);
        return false;
    }
    // Everything is read before anything is stored, so that a bad number
    // leaves the value as it was.
    const QStringList fields = line.split(u'|');
    // Index of the display format, 1 unless the value takes two fields. For the list-box line
    // "A|Paris||0|2|EA" it becomes 2: the format is empty, the currency generation 0, the decimals
    // 2, and "EA" is the sixth and last field.
    qsizetype next = 1;
    const QString &value = fields.at(0);
    TRGData read;
    switch (DataType) {
    case rgdtAlphanumeric:
        read = TRGData::alphanumeric(rgEventLogUnescape(value));
        break;
    case rgdtNumeric:
        read = TRGData::numeric(rgelrNumber(Log, value));
        break;
    case rgdtCurrency:
        read = TRGData::currency(rgelrNumber(Log, value));
        break;
    case rgdtDateTime:
        read = TRGData::dateTime(rgelrDate(Log, value));
        break;
    case rgdtListBox:
        read = TRGData::listBox(rgEventLogUnescape(value),
                                rgEventLogUnescape(fields.size() > 1 ? fields.at(1) : QString()));
        next = 2;
        break;
    default:
        break;
    }
    // A copy of the caller's parameters, so a line that stops early keeps their currency
    // generation and decimals, and a number that raises leaves them all untouched.
    TRGIGAFieldParams params = Params;
    if (fields.size() > next + 1)
        params.CurrencyGeneration = TRGFieldCurrency(rgelrInteger(Log, fields.at(next + 1), 0, rgfcEuro));
    if (fields.size() > next + 2)
        params.DecimalNumber = rgelrInteger(Log, fields.at(next + 2), INT_MIN, INT_MAX);
    // Not kept from the caller: a line without "EA" in exactly this last place sets it to false.
    params.EditAllowed = fields.size() == next + 4 && fields.at(next + 3) == QLatin1String("EA");
    // Data is replaced only when a typed value was read; the format and the parameters are taken
    // either way.
    if (read.DataType != rgdtNone)
        Data = std::move(read);
    if (fields.size() > next)
        DisplayFormat = rgEventLogUnescape(fields.at(next));
    Params = params;
    return true;
}

bool rgReplayDisplayFormatStyle(TRGEventLogReader &Log, QString &Style, QString &Libelle)
{
    QString line;
    if (!Log.NextLine(line))
        return false;
    if (!(line.startsWith(QLatin1String("D|T|")) || line.startsWith(QLatin1String("D|F|")))) {
        Log.PushBack(line);
        return false;
    }
    // Skips the four characters of "D|T|" or "D|F|". Without a further "|", left(-1) returns the
    // whole rest as the style.
    const QString rest = line.mid(4);
    const qsizetype bar = rest.indexOf(u'|');
    Style = rgEventLogUnescape(rest.left(bar));
    Libelle = bar < 0 ? QString() : rgEventLogUnescape(rest.mid(bar + 1));
    // Style and label are filled for a refused format as well; only the answer differs.
    return line.at(2) == u'T';
}

bool rgReplayGraphicStyle(TRGEventLogReader &Log, TRGGraphicStyle *Style)
{
    if (!Style)
        return false;
    // Cleared before the log is read, so the false answers below leave no element from an earlier
    // use.
    Style->Clear();
    QString line;
    if (!Log.NextLine(line))
        return false;
    if (!(line.startsWith(QLatin1String("GS|T|")) || line.startsWith(QLatin1String("GS|F|")))) {
        Log.PushBack(line);
        return false;
    }
    const QStringList fields = line.mid(5).split(u'|');
    const QString id = rgEventLogUnescape(fields.at(0));
    if (line.at(3) != u'T' || id.isEmpty())
        return false;
    const QStringList numbers = fields.size() > 2 ? fields.at(2).split(u';') : QStringList();
    // Missing places read as empty, hence not set: "1;;" gives a line style alone.
    auto number = [&numbers](int index) { return index < numbers.size() ? numbers.at(index) : QString(); };
    bool ok = numbers.size() <= 5;
    // All five numbers are checked before any is stored, so one bad number cannot leave a
    // half-filled style. The bounds also keep the pen and brush casts below within their
    // enumerations.
    const auto lineStyle = rgelrStyleNumber(number(0), psSolid, psInsideFrame, ok);
    const auto lineColor = rgelrStyleNumber(number(1), INT_MIN, INT_MAX, ok);
    const auto shapeStyle = rgelrStyleNumber(number(2), bsSolid, bsDiagCross, ok);
    const auto shapeColor = rgelrStyleNumber(number(3), INT_MIN, INT_MAX, ok);
    const auto cornerCurve = rgelrStyleNumber(number(4), INT_MIN, INT_MAX, ok);
    if (!ok)
        return false;
    // A style without identifier takes the logged one; a style that has another identifier refuses
    // the line before anything is set.
    if (Style->Id().isEmpty())
        Style->SetId(id);
    else if (Style->Id() != id)
        return false;
    Style->SetLabel(fields.size() > 1 ? rgEventLogUnescape(fields.at(1)) : QString());
    if (lineStyle)
        Style->SetLineStyle(TPenStyle(*lineStyle));
    if (lineColor)
        Style->SetLineColor(*lineColor);
    if (shapeStyle)
        Style->SetShapeStyle(TBrushStyle(*shapeStyle));
    if (shapeColor)
        Style->SetShapeColor(*shapeColor);
    if (cornerCurve)
        Style->SetShapeCornerCurve(*cornerCurve);
    return true;
}
