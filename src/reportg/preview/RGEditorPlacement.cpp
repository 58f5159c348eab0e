/*
 * Computes editor rectangles and minimum widths from the numbers passed in, keeping no state;
 * fonts are reached only through the textWidth callback.
 */
#include "RGEditorPlacement.h"

#include "platform/rtl/MulDiv.h"

#include <algorithm>

QRect rgEditorBounds(const TRGEditorBoundsInput &input)
{
    const auto s = [&input](int v) { return MulDiv(v, input.Zoom, 100); };
    const QRect &a = input.Area;
    // The offset and the area are in design pixels and are added before scaling; X0 and Y0 are
    // already control pixels and come after it.
    const int left = s(input.AlignmentOffset + a.left()) + input.X0;
    const int top = s(a.top()) + input.Y0;
    switch (input.Kind) {
    case TRGEditorBoundsKind::CheckBoxKeepSize:
    case TRGEditorBoundsKind::ListBoxKeepSize:
        return QRect(left - 1, top - 1, s(a.width()), s(a.height()));
    case TRGEditorBoundsKind::CheckBox:
        // The shift of 2 is not scaled but the added size is: at zoom 200 a width of 10 becomes
        // 24, still moved by 2.
        return QRect(left - 2, top - 2, s(a.width() + 2), s(a.height() + 2));
    case TRGEditorBoundsKind::Grid:
        return QRect(left, top, s(a.width()), s(a.height()));
    case TRGEditorBoundsKind::Other:
        break;
    }
    return QRect(left, top, s(a.width() - input.ButtonWidth), s(a.height()));
}

QString rgMaskSpecialChars(const QString &mask)
{
    static const QString special = QStringLiteral("!;<>\\_");
    QString result;
    for (const QChar c : mask)
        if (special.contains(c))
            result += c;
    return result;
}

int rgNumericEditorWidth(int width, const QString &displayFormat, const TRGTextWidth &textWidth)
{
    return std::max(width, textWidth(QString(displayFormat.size(), QLatin1Char('0'))));
}

int rgDateEditorWidth(int width, const QString &editMask, const TRGTextWidth &textWidth)
{
    const int special = int(rgMaskSpecialChars(editMask).size());
    // The mask "99/99/0000;1;_" has 14 characters, 3 of them special, so the area must hold the
    // width of 11 zeros.
    return std::max(width, textWidth(QString(editMask.size(), QLatin1Char('0')))
                               - textWidth(QString(special, QLatin1Char('0'))));
}
