#pragma once
// Bookmarks that span text, kept once per document.
//
// Each start or end of a bookmark begins a new segment of the text. The
// characters read while bookmarks are open carry the number of their segment
// (rtf::BookmarkSegment); the table, stored on the document as a resource
// (so that QTextDocument::clone keeps it and QTextDocument::clear drops it),
// gives each bookmark the segments it spans. A character format thus holds one
// number however many bookmarks are open around it: a list of names on each
// run made nested or unclosed bookmarks take time and memory in the square of
// their count.
//
// Segment numbers mean something only within their document: text moved into
// another document goes through insertDocument, which renumbers them.
// Bookmarks that span no text are not looked up here: see rtf::PointBookmarks
// and rtf::TrailingBookmarks.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

struct RtfBookmarkSpan
{
    QString name;
    int first = 0; // first segment spanned
    int end = 0;   // segment after the last one spanned; first when it spans none
};

class RtfBookmarkTable
{
public:
    // In the order the bookmarks opened, so by first segment.
    QList<RtfBookmarkSpan> spans;
    int segments = 0; // segments numbered so far; the next one is this

    // The document's table; empty when it has none.
    static RtfBookmarkTable of(const QTextDocument &document);
    void storeIn(QTextDocument &document) const;

    // Indexes in spans of the bookmarks spanning segment, in order.
    QList<int> spansAt(int segment) const;
    // Names of the bookmarks spanning the characters of format, in the order
    // they opened.
    QStringList namesAt(const QTextCharFormat &format) const;

    // Inserts the whole of source at cursor, as QTextCursor::insertFragment
    // does, source's bookmarks joining those of the cursor's document.
    static void insertDocument(QTextCursor &cursor, const QTextDocument &source);
};

Q_DECLARE_METATYPE(RtfBookmarkTable)
