#pragma once
// The drawings of finished pages kept out of memory, so that a run of
// thousands of pages holds only the few pages being painted: each page's
// drawing is written to a private file of the user's temporary folder and
// read back when the page is shown, printed or exported. The file is
// removed from the folder as soon as it is made (its space lives until the
// store goes), so nothing is left behind however the run ends. The header,
// images and nested records stay in memory beside each page: small, or
// shared with other pages.
#include "platform/print/PageRecord.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

class TRGPageInfo;

class TRGPageStore
{
public:
    // Where a page's drawing lies in the file, and what stays in memory.
    struct Place
    {
        qint64 Offset = 0;
        qint64 Size = 0;
        PageRecordHeader Header;
        std::vector<QImage> Images;
        std::vector<std::shared_ptr<const PageRecord>> Records;
    };

    // Pages read back that stay in memory at most: the page shown and the
    // one being printed, with room for a step back and forth.
    static constexpr std::size_t RestoredPagesKept = 4;

    // The file is made in the user's private temporary folder at the first
    // page written.
    TRGPageStore();
    ~TRGPageStore();
    TRGPageStore(const TRGPageStore &) = delete;
    TRGPageStore &operator=(const TRGPageStore &) = delete;

    // Writes record's drawing at the end of the file. Raise EInOutError
    // with a message for the user when the file cannot be made or written
    // (a full disk): the page stays as it was.
    Place Write(const PageRecord &record);
    // The record written at place. Raise EInOutError when it cannot be read
    // back whole.
    std::unique_ptr<PageRecord> Read(const Place &place);
    // Bytes written to the file so far.
    qint64 FileSize() const { return m_end; }

    // page now holds its drawing read back: the page read back longest ago
    // beyond RestoredPagesKept lets its drawing go.
    void NoteRestored(TRGPageInfo *page);
    // page lets its drawing go or is freed: no longer to be told.
    void Forget(TRGPageInfo *page);

private:
    void open();
    [[noreturn]] void failWrite(int error) const;

    // The name the file was made under, for messages.
    QString m_fileName;
    int m_fd = -1;
    qint64 m_end = 0;
    QByteArray m_buffer;
    std::deque<TRGPageInfo *> m_restored;
};
