/*
 * Cuts received messages into pieces at "%#&" and builds requests out of pieces, with the
 * conversions of flags, dates and field values they carry. Reading keeps no state but the caller's
 * view, which shrinks at each piece. Writing fills one buffer kept larger than its content, so the
 * size of m_text is the real end only once text() has cut it. Non-empty text pieces are searched
 * for the separator before they are written, which keeps the number of pieces in a message true.
 */
#include "RGInteropPieces.h"

#include "kdHostFormatSettings.h"

#include "kordan/utils/kdDateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/text/RGNumberFormat.h"

#include <algorithm>
#include <charconv>

namespace {

// The separators quoted: written and read as they stand, whatever the
// user's settings.
const QString InteropDateFormat = QStringLiteral("yyyy'/'mm'/'dd hh':'nn':'ss");

} // namespace

qsizetype SeparatorAt(QStringView text)
{
    // A plain scan: pieces are short, and the library's general search costs
    // more to set up than such a piece takes to read.
    const char16_t *chars = text.utf16();
    // Negative for a text shorter than the separator, so the loop does not run and no character is
    // read. For "ab%#&c", 6 characters, last is 3 and the match is found at 2.
    const qsizetype last = text.size() - InteropSeparator.size();
    for (qsizetype at = 0; at <= last; ++at)
        if (chars[at] == u'%' && chars[at + 1] == u'#' && chars[at + 2] == u'&')
            return at;
    return -1;
}

QStringView NextPieceView(QStringView &rest)
{
    const qsizetype at = SeparatorAt(rest);
    if (at < 0) {
        const QStringView piece = rest;
        rest = QStringView();
        return piece;
    }
    const QStringView piece = rest.first(at);
    // For "a%#&b" the separator is at 1 and rest starts again at 4. When the text ends with the
    // separator rest is empty, and the next call gives an empty piece just as a call past the end
    // does.
    rest = rest.sliced(at + InteropSeparator.size());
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
    // Only exactly 0 stands for no date: a value such as 0.5 is still written out.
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
        // A list box without a code gives the same empty piece as one whose code is empty.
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

namespace {

// Most requests fit without growing.
constexpr qsizetype FirstRoom = 256;

} // namespace

TRGInteropMessage::TRGInteropMessage(const QString &request, QString *room) : m_request(request), m_room(room)
{
    if (room)
        m_text = std::move(*room);
    const qsizetype capacity = std::max(m_text.capacity(), FirstRoom);
    // A buffer held by this message alone is stretched over its whole capacity, so pieces go in
    // through m_data without a change of size. Resizing a shared one would copy old characters
    // only to overwrite them.
    if (m_text.isDetached())
        m_text.resize(capacity);
    else
        // Still shared with a request already sent: written anew.
        m_text = QString(capacity, Qt::Uninitialized);
    m_data = reinterpret_cast<char16_t *>(m_text.data());
    m_capacity = m_text.size();
}

TRGInteropMessage::~TRGInteropMessage()
{
    // Replaces whatever text room received meanwhile, for instance from a message made and ended
    // during this one.
    if (m_room)
        *m_room = std::move(m_text);
}

void TRGInteropMessage::grow(qsizetype size)
{
    // With room for 256, a need of 300 gives 512 and a need of 1000 gives 1000. The resize keeps
    // the pieces written but may move them, so m_data has to be taken again.
    m_text.resize(std::max(2 * m_capacity, size));
    m_data = reinterpret_cast<char16_t *>(m_text.data());
    m_capacity = m_text.size();
}

const QString &TRGInteropMessage::text()
{
    // With m_capacity lowered to m_size, the next character added goes through grow, whose resize
    // detaches from copies taken of this text. Without that, m_data could write into such a copy.
    m_text.resize(m_size);
    // A piece added after this grows the text again.
    m_capacity = m_size;
    return m_text;
}

TRGInteropMessage &TRGInteropMessage::addNamed(QStringView name, QStringView suffix, QStringView piece)
{
    // Checking the piece alone is enough, since no end of "%#&" is also its beginning: a piece
    // ending in "%#" gives "%#%#&", first matched at 2, where the real separator starts. The check
    // precedes startPiece, so a refused piece leaves the message as it was.
    if (SeparatorAt(piece) >= 0)
        throw ERGInteropPieceError(
            QStringLiteral("La demande \"%1\" n'est pas envoyée à l'application hôte : la valeur de %2 contient "
                           "\"%#&\", qui sépare les éléments du message.")
                .arg(m_request, name.toString().append(suffix)));
    std::copy_n(piece.utf16(), piece.size(), startPiece(piece.size()));
    return *this;
}

TRGInteropMessage &TRGInteropMessage::addNumber(qint64 number)
{
    // Written in place: no text made for each number.
    char digits[24];
    // The longest qint64 takes 20 characters with its sign, so 24 are enough and the error code
    // needs no look.
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    std::copy(digits, written.ptr, startPiece(written.ptr - digits));
    return *this;
}

TRGInteropMessage &TRGInteropMessage::addIteration(const TRGInterfaceIteration &iteration)
{
    return add(u"Description", iteration.Description)
        .add(u"IterationId", iteration.IterationId)
        .add(u"IterationName", iteration.IterationName);
}

TRGInteropMessage &TRGInteropMessage::addData(QStringView name, const TRGData &data)
{
    // Three pieces are written whatever the type, so what follows keeps its position; the third is
    // empty unless a list box has a wording.
    add(name, qint64(data.DataType));
    addNamed(name, {}, DataValueText(data));
    if (data.DataType == rgdtListBox && data.Wording)
        return addNamed(name, u" (libellé)", *data.Wording);
    return addNamed(name, u" (libellé)", QStringView());
}
