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
#include <QVarLengthArray>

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
class TRGInteropMessage
{
public:
    explicit TRGInteropMessage(const QString &request) : m_request(request) {}

    TRGInteropMessage &add(const QString &name, const QString &piece) { return addNamed(name, {}, piece); }
    // Numbers and flags never hold the separator.
    TRGInteropMessage &add(const QString &name, qint64 number);
    TRGInteropMessage &addFlag(const QString &name, bool flag);
    // Description, IterationId and IterationName.
    TRGInteropMessage &addIteration(const TRGInterfaceIteration &iteration);
    // The type number, the value piece and the list-box wording.
    TRGInteropMessage &addData(const QString &name, const TRGData &data);

    QString text() const { return QString(reinterpret_cast<const QChar *>(m_text.constData()), m_text.size()); }

private:
    // The piece's name in an error is name followed by suffix, built only
    // then.
    TRGInteropMessage &addNamed(const QString &name, QStringView suffix, QStringView piece);
    // Where a piece of size characters is to be written, after the
    // separator when it is not the first.
    char16_t *startPiece(qsizetype size);

    QString m_request;
    // Written in place, a whole request of short pieces without growing;
    // made a text once, when it is sent.
    QVarLengthArray<char16_t, 256> m_text;
    bool m_empty = true;
};
