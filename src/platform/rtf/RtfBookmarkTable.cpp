/*
 * Keeps a document's bookmark table as a resource on that document and finds the bookmarks that
 * cover a character format. The format yields a segment number, and the spans holding that number
 * yield the names. The table is fetched and stored by value, so a change to it counts only after
 * storeIn; insertDocument does this last, once the inserted text is renumbered.
 */
#include "RtfBookmarkTable.h"

#include "RtfFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVariant>

#include <vector>

namespace {

constexpr int kResourceType = QTextDocument::UserResource + 0x5210;

// Not a file name: the document never looks for it on disk.
QUrl resourceName()
{
    return QUrl(QStringLiteral("rtf:bookmarks"));
}

} // namespace

RtfBookmarkTable RtfBookmarkTable::of(const QTextDocument &document)
{
    // A missing resource is an invalid QVariant, which value() turns into a default table with no
    // spans.
    return document.resource(kResourceType, resourceName()).value<RtfBookmarkTable>();
}

void RtfBookmarkTable::storeIn(QTextDocument &document) const
{
    document.addResource(kResourceType, resourceName(), QVariant::fromValue(*this));
}

QList<int> RtfBookmarkTable::spansAt(int segment) const
{
    QList<int> found;
    // The end is exclusive, so a span whose first equals its end matches no segment.
    for (int i = 0; i < spans.size(); ++i)
        if (spans[i].first <= segment && segment < spans[i].end)
            found.append(i);
    return found;
}

QStringList RtfBookmarkTable::namesAt(const QTextCharFormat &format) const
{
    QStringList names;
    if (!format.hasProperty(rtf::BookmarkSegment))
        return names;
    for (int i : spansAt(format.intProperty(rtf::BookmarkSegment)))
        names.append(spans[i].name);
    return names;
}

void RtfBookmarkTable::insertDocument(QTextCursor &cursor, const QTextDocument &source)
{
    QTextDocument &target = *cursor.document();
    const RtfBookmarkTable added = of(source);
    const int from = cursor.position();
    cursor.insertFragment(QTextDocumentFragment(&source));
    if (added.spans.isEmpty())
        return;
    const int to = cursor.position();
    RtfBookmarkTable table = of(target);
    // The inserted characters name source's segments: they move past the
    // target's own, which end before them.
    const int shift = table.segments;
    struct Run
    {
        int position;
        int length;
        int segment;
    };
    // Collected first and edited afterwards: merging a format can split or join fragments, which
    // would upset the iteration.
    std::vector<Run> runs;
    for (QTextBlock block = target.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().hasProperty(rtf::BookmarkSegment))
                continue;
            // A fragment can reach past the inserted range when neighbouring text has the same
            // format; only the inserted part may be renumbered.
            const int start = qMax(fragment.position(), from);
            const int stop = qMin(fragment.position() + fragment.length(), to);
            if (start < stop)
                runs.push_back({start, stop - start, fragment.charFormat().intProperty(rtf::BookmarkSegment)});
        }
    }
    QTextCursor edit(&target);
    for (const Run &run : runs) {
        edit.setPosition(run.position);
        edit.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(rtf::BookmarkSegment, run.segment + shift);
        // Merging replaces the segment number alone and leaves the other character properties as
        // inserted.
        edit.mergeCharFormat(format);
    }
    // With 3 segments in the target, a source span 1..2 becomes 4..5, and a source of 2 segments
    // brings the total to 5.
    for (const RtfBookmarkSpan &span : added.spans)
        table.spans.append({span.name, span.first + shift, span.end + shift});
    table.segments = shift + added.segments;
    table.storeIn(target);
}
