#pragma once
// A generated page as a user gets it on paper: written to a PDF file by the
// printer object, then turned into pixels by poppler's pdftoppm; and where
// the ink lies on those pixels.
#include "platform/print/PageRecord.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGPrinter.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QRect>
#include <QTemporaryDir>

namespace enginetest {

// A page as printed: its pixels, and where pdftotext finds its words.
struct PrintedPage
{
    QImage Pixels;
    // pdftotext's -bbox listing of the page.
    QString Words;
    int Dpi = 0;

    bool isNull() const { return Pixels.isNull(); }
    struct Word
    {
        QString Text;
        QRect Box;
    };
    // Every word pdftotext finds, with its box in pixels.
    QList<Word> words() const
    {
        static const QRegularExpression re(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
        QList<Word> result;
        for (auto it = re.globalMatch(Words); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto px = [this, &m](int i) { return m.captured(i).toDouble() * Dpi / 72; };
            result << Word{m.captured(5), QRectF(QPointF(px(1), px(2)), QPointF(px(3), px(4))).toAlignedRect()};
        }
        return result;
    }
    // The box of the first word equal to word, in pixels; null when none.
    QRect wordBox(const QString &word) const
    {
        const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                   "yMax=\"([\\d.]+)\">%1</word>")
                                        .arg(QRegularExpression::escape(word.toHtmlEscaped())));
        const QRegularExpressionMatch m = re.match(Words);
        if (!m.hasMatch())
            return QRect();
        const auto px = [this, &m](int i) { return m.captured(i).toDouble() * Dpi / 72; };
        return QRectF(QPointF(px(1), px(2)), QPointF(px(3), px(4))).toAlignedRect();
    }
};

// What the program wrote on its output; empty when it failed.
inline QString printedPageRun(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Page n (from 1) of the run, printed into a PDF of its own by printer and
// rendered at dpi; null pixels when a step fails.
inline PrintedPage printedPage(TRGPrint &print, TRGPrinter &printer, int page, int dpi = 150)
{
    QTemporaryDir dir;
    PrintedPage result;
    if (!dir.isValid() || page < 1 || page > print.GetPageInfos()->Count())
        return result;
    const PageRecord &record = print.GetPageInfos()->Items(page - 1)->GetMetafile();
    const QSize size = record.header().PageSize;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    printer.SetPDFMode(true);
    printer.OutputFileName = pdf;
    printer.BeginDoc();
    printer.WritePDFPage(record, QRect(QPoint(0, 0), size), size.width(), size.height(), true);
    printer.EndDoc();
    printer.SetPDFMode(false);
    const QString png = dir.filePath(QStringLiteral("page"));
    printedPageRun(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                                QStringLiteral("-singlefile"), pdf, png});
    result.Pixels = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    result.Words = printedPageRun(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    result.Dpi = dpi;
    return result;
}

// A pixel darker than mid-grey.
inline bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The bounding box of the ink inside within; null when there is none.
inline QRect inkBox(const QImage &image, QRect within = QRect())
{
    within = within.isNull() ? image.rect() : within.intersected(image.rect());
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the pixels that differ between two renderings of
// the same page; null when they are the same.
inline QRect differenceBox(const QImage &a, const QImage &b)
{
    QRect box;
    if (a.size() != b.size())
        return a.rect() | b.rect();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (isInk(a.pixel(x, y)) != isInk(b.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace enginetest
