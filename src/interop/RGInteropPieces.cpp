#include "RGInteropPieces.h"

#include "kdHostFormatSettings.h"

#include "kordan/utils/kdDateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/text/RGNumberFormat.h"

namespace {

// The separators quoted: written and read as they stand, whatever the
// user's settings.
const QString InteropDateFormat = QStringLiteral("yyyy'/'mm'/'dd hh':'nn':'ss");

} // namespace

QString NextPiece(QStringView &rest)
{
    const qsizetype at = rest.indexOf(InteropSeparator);
    if (at < 0) {
        const QString piece = rest.toString();
        rest = QStringView();
        return piece;
    }
    const QString piece = rest.left(at).toString();
    rest = rest.mid(at + InteropSeparator.size());
    return piece;
}

QString YesNo(bool flag)
{
    return flag ? QStringLiteral("y") : QStringLiteral("n");
}

bool IsYes(QStringView piece)
{
    return piece == u"y";
}

QString FormatInteropDate(TDateTime date)
{
    if (double(date) == 0)
        return QString();
    return FormatDateTime(InteropDateFormat, date, HostFormatSettings());
}

TDateTime ParseInteropDate(const QString &piece)
{
    if (piece.isEmpty())
        return 0;
    return kdStrToDateTime(piece, InteropDateFormat);
}

QString DataValueText(const TRGData &data)
{
    switch (data.DataType) {
    case rgdtAlphanumeric:
        return data.text();
    case rgdtListBox:
        return data.Code.value_or(QString());
    case rgdtNumeric:
    case rgdtCurrency:
        return rgFloatToStrPoint(data.Extended);
    case rgdtDateTime:
        return FormatInteropDate(data.DateTime);
    default:
        return QString();
    }
}

TRGInteropMessage &TRGInteropMessage::add(const QString &name, const QString &piece)
{
    if (piece.contains(InteropSeparator))
        throw ERGInteropPieceError(
            QStringLiteral("La demande \"%1\" n'est pas envoyée à l'application hôte : la valeur de %2 contient "
                           "\"%#&\", qui sépare les éléments du message.")
                .arg(m_request, name));
    if (!m_empty)
        m_text += InteropSeparator;
    m_text += piece;
    m_empty = false;
    return *this;
}

TRGInteropMessage &TRGInteropMessage::addIteration(const TRGInterfaceIteration &iteration)
{
    return add(QStringLiteral("Description"), iteration.Description)
        .add(QStringLiteral("IterationId"), iteration.IterationId)
        .add(QStringLiteral("IterationName"), iteration.IterationName);
}

TRGInteropMessage &TRGInteropMessage::addData(const QString &name, const TRGData &data)
{
    return add(name + QStringLiteral(" (type)"), qint64(data.DataType))
        .add(name, DataValueText(data))
        .add(name + QStringLiteral(" (libellé)"),
             data.DataType == rgdtListBox ? data.Wording.value_or(QString()) : QString());
}
