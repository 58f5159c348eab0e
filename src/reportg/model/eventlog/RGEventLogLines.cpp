/*
 * Builds the recorded lines as text, without opening a file or keeping state. The order of the
 * fields is the one the readers of RGEventLogReplay.cpp split, so both sides must change together.
 * Texts are escaped so that a "|" or a line break inside them cannot pass for a separator.
 */
#include "RGEventLogLines.h"

#include "RGEventLogText.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/text/RGNumberFormat.h"

namespace {

QString rgellBit(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Empty and "0" differ: zero is a value that was set, while an empty place leaves the element
// unset on replay.
QString rgellNumberIf(bool assigned, qint64 value)
{
    return assigned ? QString::number(value) : QString();
}

} // namespace

QString rgLogArrayLine(bool Result)
{
    return Result ? QStringLiteral("A|A") : QStringLiteral("A|F");
}

QString rgLogDetailLine(bool Result, const QString &Wording)
{
    return rgellBit(Result) + u'|' + rgEventLogEscape(Wording);
}

QString rgLogIterationLine(bool Result, TRGReportCurrency Currency)
{
    return rgellBit(Result) + u'|' + QString::number(int(Currency));
}

QString rgLogFieldValueText(const TRGData &Data)
{
    switch (Data.DataType) {
    case rgdtAlphanumeric:
        return rgEventLogEscape(Data.text());
    case rgdtNumeric:
    case rgdtCurrency:
        return rgFloatToStrPoint(Data.Extended);
    case rgdtDateTime:
        return rgFloatToStrPoint(static_cast<long double>(Data.DateTime));
    // The one value that fills two fields, which moves the rest of a field line by one;
    // rgReplayField allows for it. A missing code or wording is written as empty.
    case rgdtListBox:
        return rgEventLogEscape(Data.Code.value_or(QString())) + u'|' +
               rgEventLogEscape(Data.Wording.value_or(QString()));
    default:
        return QString();
    }
}

QString rgLogFieldLine(const TRGData &Data, const QString &DisplayFormat, const TRGIGAFieldParams &Params)
{
    // A numeric 12.5 with an empty format, currency generation 0 and 2 decimals gives "12.5||0|2",
    // then "|EA" when editing is allowed.
    QString line = rgLogFieldValueText(Data) + u'|' + rgEventLogEscape(DisplayFormat) + u'|' +
                   QString::number(int(Params.CurrencyGeneration)) + u'|' + QString::number(Params.DecimalNumber);
    if (Params.EditAllowed)
        line += QStringLiteral("|EA");
    return line;
}

QString rgLogDisplayFormatStyleLine(bool Accept, const QString &Style, const QString &Libelle)
{
    return QStringLiteral("D|") + (Accept ? u'T' : u'F') + u'|' + rgEventLogEscape(Style) + u'|' +
           rgEventLogEscape(Libelle);
}

QString rgLogGraphicStyleLine(const TRGGraphicStyle *Style)
{
    if (!Style)
        return QStringLiteral("GS|F|||");
    // The four ";" are written whatever is set, because the reader knows an element by its
    // position: line style 1 and shape colour 255 alone give "1;;;255;".
    return QStringLiteral("GS|T|") + rgEventLogEscape(Style->Id()) + u'|' + rgEventLogEscape(Style->Label()) + u'|' +
           rgellNumberIf(Style->isLineStyleAssigned(), Style->LineStyle()) + u';' +
           rgellNumberIf(Style->isLineColorAssigned(), Style->LineColor()) + u';' +
           rgellNumberIf(Style->isShapeStyleAssigned(), Style->ShapeStyle()) + u';' +
           rgellNumberIf(Style->isShapeColorAssigned(), Style->ShapeColor()) + u';' +
           rgellNumberIf(Style->isShapeCornerCurveAssigned(), Style->ShapeCornerCurve());
}
