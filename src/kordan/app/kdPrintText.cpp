#include "kdPrintText.h"

#include "platform/rtl/Exceptions.h"

#include <QFontMetrics>
#include <algorithm>
#include <QPainter>
#include <QPrinter>

namespace {
[[noreturn]] void raisePrintError()
{
    throw EInOutError(QStringLiteral("Erreur d'écriture sur l'imprimante"));
}
} // namespace

void kdPrintText(const QStringList &lines, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        raisePrintError();
    // Courier 10 points: the printer's plain-text font.
    painter.setFont(QFont(QStringLiteral("Courier New"), 10));
    const QRect page = painter.viewport();
    const int lineHeight = std::max(1, painter.fontMetrics().lineSpacing());
    int y = 0;
    for (const QString &line : lines) {
        if (y + lineHeight > page.height() && y > 0) {
            if (!printer.newPage()) {
                painter.end();
                raisePrintError();
            }
            y = 0;
        }
        painter.drawText(QRect(0, y, page.width(), lineHeight), Qt::AlignLeft | Qt::TextSingleLine, line);
        y += lineHeight;
    }
    if (!painter.end())
        raisePrintError();
}
