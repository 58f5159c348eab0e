/*
 * Builds trace lines of name=value parts joined by "#Eot", each from the arguments alone. Array,
 * detail, iteration and style lines end with the result as True or False; a field line has none.
 */
#include "RGEventTraceLines.h"

#include "RGEventLogText.h"
#include "reportg/model/base/TRGGraphicStyle.h"

namespace {

QString rgetlResult(bool result)
{
    return result ? QStringLiteral("True") : QStringLiteral("False");
}

// An element that is not set is traced as -1, where the log line leaves it empty.
QString rgetlElement(bool assigned, qint64 value)
{
    return QString::number(assigned ? value : -1);
}

} // namespace

QString rgTraceArrayLine(int Left, int Top, std::uint32_t ArrayLine, bool Result)
{
    return QStringLiteral("LeftArray=%1#EotTopArray=%2#EotArrayLine=%3#Eotresult=%4")
        .arg(Left)
        .arg(Top)
        .arg(ArrayLine)
        .arg(rgetlResult(Result));
}

QString rgTraceDetailLine(int Top, std::uint32_t DetailLine, const QString &Wording, bool Result)
{
    // A negative answer leaves out the wording part altogether, even when Wording holds a text.
    if (!Result)
        return QStringLiteral("TopDetail=%1#EotDetailLine=%2#Eotresult=False").arg(Top).arg(DetailLine);
    // The wording is appended after the arg calls, so a "%1" inside it stays plain text.
    return QStringLiteral("TopDetail=%1#EotDetailLine=%2#EotWording=").arg(Top).arg(DetailLine) + rgEventLogEscape(Wording) +
           QStringLiteral("#Eotresult=True");
}

QString rgTraceFieldLine(const TRGInterfaceField &Field, const QString &ValueText)
{
    // ValueText is inserted as received, so escaping is up to the caller; rgLogFieldValueText
    // returns its texts already escaped.
    return QStringLiteral("FieldName=") + Field.Name + QStringLiteral("#EotFieldKind=") +
           QString::number(Field.FieldKind) + QStringLiteral("#EotFieldType=") + QString::number(int(Field.DataType)) +
           QStringLiteral("#EotFieldValue=") + ValueText;
}

QString rgTraceIterationLine(const TRGInterfaceIteration &Iteration, std::uint32_t OccurrenceNumber, bool Result)
{
    QString id = Iteration.IterationId;
    const QString cut = QStringLiteral("#Toeot");
    const qsizetype at = id.indexOf(cut);
    // Keeps what follows the first "#Toeot": "12#Toeot34" is traced as "34", and an identifier
    // without that mark is traced whole.
    if (at >= 0)
        id = id.mid(at + cut.size());
    return QStringLiteral("IterationName=") + Iteration.IterationName + QStringLiteral("#EotIterationId=") + id +
           QStringLiteral("#EotIterationLine=") + QString::number(OccurrenceNumber) + QStringLiteral("#Eotresult=") +
           rgetlResult(Result);
}

QString rgTraceDisplayFormatStyleLine(TRGDataType DataType, bool Accept, const QString &Style, const QString &Libelle)
{
    // The label goes under DisplayFormat; the style itself appears as EotValue, and only when the
    // format is accepted.
    const QString head = QStringLiteral("DisplayFormat=") + rgEventLogEscape(Libelle) + QStringLiteral("#EotType=") +
                         QString::number(int(DataType));
    if (!Accept)
        return head + QStringLiteral("#Eotresult=False");
    return head + QStringLiteral("#EotValue=") + rgEventLogEscape(Style) + QStringLiteral("#Eotresult=True");
}

QString rgTraceGraphicStyleLine(const TRGGraphicStyle *Style)
{
    // No style gives a short line with an empty identifier and none of the elements. With a style,
    // all five are written in a fixed order, set or not.
    if (!Style)
        return QStringLiteral("GraphicStyleId=#Eotresult=False");
    return QStringLiteral("GraphicStyleId=") + Style->Id() + QStringLiteral("#EotLabel=") + rgEventLogEscape(Style->Label()) +
           QStringLiteral("#EotLineStyle=") + rgetlElement(Style->isLineStyleAssigned(), Style->LineStyle()) +
           QStringLiteral("#EotLineColor=") + rgetlElement(Style->isLineColorAssigned(), Style->LineColor()) +
           QStringLiteral("#EotShapeStyle=") + rgetlElement(Style->isShapeStyleAssigned(), Style->ShapeStyle()) +
           QStringLiteral("#EotShapeColor=") + rgetlElement(Style->isShapeColorAssigned(), Style->ShapeColor()) +
           QStringLiteral("#EotShapeCornerCurve=") +
           rgetlElement(Style->isShapeCornerCurveAssigned(), Style->ShapeCornerCurve()) +
           QStringLiteral("#Eotresult=True");
}
