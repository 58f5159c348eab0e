#include "kdRichText.h"

#include "platform/rtf/RtfBookmarkTable.h"
#include "platform/rtf/RtfPlainText.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtl/CodePage.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

bool sameAttributes(const QTextCharFormat &format, const QFont &defaultFont, const QFont &font,
                    const QColor &color)
{
    const QFont f = format.font().resolve(defaultFont);
    const QColor c = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : color;
    return f.family() == font.family() && qFuzzyCompare(f.pointSizeF(), font.pointSizeF())
        && f.bold() == font.bold() && f.italic() == font.italic() && f.underline() == font.underline()
        && f.strikeOut() == font.strikeOut() && c == color;
}

bool isFormattedText(const QByteArray &bytes, QTextDocument &document)
{
    if (!RtfReader::isRtf(bytes))
        return false;
    document.setDefaultFont(QGuiApplication::font());
    RtfReader::read(bytes, document);
    return kdHasFormatting(document, QGuiApplication::font(), Qt::black, Qt::AlignLeft);
}

} // namespace

QByteArray kdRichTextBytes(const QString &text)
{
    return CodePage::cp1252().encode(text);
}

QString kdRichTextString(const QByteArray &bytes)
{
    return CodePage::cp1252().decode(bytes);
}

void kdLoadRichText(QTextDocument &document, const QByteArray &bytes)
{
    if (RtfReader::isRtf(bytes)) {
        RtfReader::read(bytes, document);
        return;
    }
    QString text = kdRichTextString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document.setPlainText(text);
}

QString kdDocumentText(const QTextDocument &document)
{
    return RtfPlainText::fromDocument(document);
}

bool kdHasFormatting(const QTextDocument &document, const QFont &font, const QColor &color,
                     Qt::Alignment alignment)
{
    if (document.isEmpty())
        return false;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat f = block.blockFormat();
        // A block without an alignment of its own is left-aligned.
        const Qt::Alignment blockAlignment =
            f.hasProperty(QTextFormat::BlockAlignment) ? f.alignment() & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
        if (blockAlignment != horizontal || f.lineHeightType() != QTextBlockFormat::SingleHeight || block.textList())
            return true;
    }
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && !sameAttributes(fragment.charFormat(), defaultFont, font, color))
                return true;
        }
    }
    return false;
}

void kdRtfToText(const QString &RTF, QString &Text)
{
    QTextDocument document;
    kdLoadRichText(document, kdRichTextBytes(RTF));
    Text = kdDocumentText(document);
}

void kdJoinRichText(const QString &A, const QString &B, QString &Result)
{
    QTextDocument a;
    QTextDocument b;
    const bool aFormatted = isFormattedText(kdRichTextBytes(A), a);
    const bool bFormatted = isFormattedText(kdRichTextBytes(B), b);
    // The text of a plain one, whether it came as RTF or not.
    const auto plainText = [](const QString &text) {
        QString plain;
        kdRtfToText(text, plain);
        return plain;
    };
    if (aFormatted) {
        QTextCursor end(&a);
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        if (bFormatted)
            RtfBookmarkTable::insertDocument(end, b);
        else
            end.insertText(plainText(B).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        Result = kdRichTextString(RtfWriter::write(a));
    } else if (bFormatted) {
        // B's first paragraph moves on with its own format; A takes a plain one.
        QTextCursor start(&b);
        start.insertBlock(start.blockFormat(), start.charFormat());
        start.setPosition(0);
        start.setBlockFormat(QTextBlockFormat());
        start.insertText(plainText(A).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), QTextCharFormat());
        Result = kdRichTextString(RtfWriter::write(b));
    } else {
        Result = plainText(A) + plainText(B);
    }
}
