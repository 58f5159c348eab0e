#pragma once
// The texts of the report data exchange with the managed host: a message is
// a sequence of pieces joined with "%#&", nothing escaped, so a piece never
// holds the separator. Flags are "y" or "n"; numbers decimal; floats the
// general text with "."; dates "yyyy/mm/dd hh:nn:ss" whatever the user's
// settings, the date 0 an empty piece.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <QString>
#include <QStringView>

class TRGData;
struct TRGInterfaceIteration;

inline constexpr QStringView InteropSeparator = u"%#&";

// A piece that would hold the separator: the message is not sent.
RTL_DECLARE_EXCEPTION(ERGInteropPieceError, Exception)

// Takes the next piece from the front of rest: the text before the first
// separator (rest then starts after it), or the whole rest (rest becomes
// empty). Pieces are not trimmed; after the end a piece is empty. Nothing of
// the rest is copied; the view form copies nothing at all.
QStringView NextPieceView(QStringView &rest);
inline QString NextPiece(QStringView &rest)
{
    return NextPieceView(rest).toString();
}
// Where the first separator starts in text, -1 when there is none.
qsizetype SeparatorAt(QStringView text);
QString YesNo(bool flag);
// Exactly "y".
bool IsYes(QStringView piece);
// Empty for 0.
QString FormatInteropDate(TDateTime date);
// 0 for an empty piece; the framework's conversion errors otherwise.
TDateTime ParseInteropDate(const QString &piece);
// The value piece of a field value by its type: the text or the code (1 and
// 6), the float text (2 and 5), the date text (3), empty (0 and 4).
QString DataValueText(const TRGData &data);

// A request being written: each piece is named, so that a piece holding the
// separator is refused with an error naming the request and the piece.
// Names are only read to make that error.
class TRGInteropMessage
{
public:
    // Written into room's text, whose storage is kept from one request to
    // the next; room gets it back when the message ends. A request made
    // meanwhile (the host asking back) finds room empty and writes into a
    // text of its own.
    explicit TRGInteropMessage(const QString &request, QString *room = nullptr);
    ~TRGInteropMessage();
    TRGInteropMessage(const TRGInteropMessage &) = delete;
    TRGInteropMessage &operator=(const TRGInteropMessage &) = delete;

    TRGInteropMessage &add(QStringView name, QStringView piece)
    {
        // Empty pieces are frequent and need no check.
        if (piece.isEmpty()) {
            startPiece(0);
            return *this;
        }
        return addNamed(name, {}, piece);
    }
    // Numbers and flags never hold the separator.
    TRGInteropMessage &add(QStringView, qint64 number)
    {
        // Most numbers sent are one digit: ids of 0, kinds, types.
        if (quint64(number) < 10) {
            *startPiece(1) = char16_t(u'0' + number);
            return *this;
        }
        return addNumber(number);
    }
    TRGInteropMessage &addFlag(QStringView, bool flag)
    {
        *startPiece(1) = flag ? u'y' : u'n';
        return *this;
    }
    // Description, IterationId and IterationName.
    TRGInteropMessage &addIteration(const TRGInterfaceIteration &iteration);
    // The type number, the value piece and the list-box wording.
    TRGInteropMessage &addData(QStringView name, const TRGData &data);

    // The pieces written so far.
    const QString &text();

private:
    // The piece's name in an error is name followed by suffix, built only
    // then.
    TRGInteropMessage &addNamed(QStringView name, QStringView suffix, QStringView piece);
    TRGInteropMessage &addNumber(qint64 number);
    // Where a piece of size characters is to be written, after the
    // separator when it is not the first.
    char16_t *startPiece(qsizetype size)
    {
        const qsizetype separator = m_pieces ? InteropSeparator.size() : 0;
        const qsizetype end = m_size + separator + size;
        if (end > m_capacity)
            grow(end);
        char16_t *out = m_data + m_size;
        if (m_pieces) {
            out[0] = u'%';
            out[1] = u'#';
            out[2] = u'&';
            out += separator;
        }
        m_pieces = true;
        m_size = end;
        return out;
    }
    // Room for at least size characters, doubled so that a long message is
    // not copied at each piece.
    void grow(qsizetype size);

    QString m_request;
    QString *m_room;
    // Sized to its capacity while pieces are written through m_data, to the
    // pieces when read.
    QString m_text;
    char16_t *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    bool m_pieces = false;
};
