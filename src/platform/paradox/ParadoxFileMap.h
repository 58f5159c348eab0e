#pragma once
// A table file mapped read-only into memory, so that reading a table costs
// no copy of it and no memory that grows with it: the file's pages are the
// system's page cache, shared and given back under pressure. The mapping
// shows the file as it is now (another program's writes included).
//
// Another program may cut the file while it is mapped. Reading a page past
// its new end would stop the process (SIGBUS): a handler installed with the
// first mapping puts a page of zeros in its place instead and marks the
// mapping cut, which isCut() tells. Readers check it after reading and
// report the file as changed rather than use those zeros.
#include <QString>
#include <atomic>
#include <cstddef>
#include <memory>

class ParadoxFileMap
{
public:
    // The first size bytes of the file open on fd (the descriptor may be
    // closed afterwards). Returns null when the system refuses the mapping.
    static std::unique_ptr<ParadoxFileMap> map(int fd, std::size_t size);
    ~ParadoxFileMap();
    ParadoxFileMap(const ParadoxFileMap &) = delete;
    ParadoxFileMap &operator=(const ParadoxFileMap &) = delete;

    const char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    // Whether a read reached a part of the file that is no longer there.
    bool isCut() const { return m_cut.load(std::memory_order_relaxed); }
    // Asks the system for the file's size now, without touching a page:
    // a file cut below the mapping marks it cut. Returns !isCut().
    bool checkSize() const;

    // Reads length bytes at offset into out from the file, not through the
    // mapping (no page of it is touched); false when the file is shorter
    // now or the system fails.
    bool read(std::size_t offset, std::size_t length, char *out) const;

    // Lets the system take back the pages of [offset, offset + length) that
    // this process holds; a later read maps them again from the page cache.
    void release(std::size_t offset, std::size_t length) const;
    void releaseAll() const { release(0, m_size); }
    // Maps the pages of [offset, offset + length) at once, ahead of reads
    // that will go through them: one call instead of a fault every few pages.
    void prefetch(std::size_t offset, std::size_t length) const;

private:
    ParadoxFileMap(char *data, std::size_t size, int fd);

    char *m_data;
    std::size_t m_size;
    int m_fd; // a descriptor of its own on the mapped file, for checkSize
    mutable std::atomic<bool> m_cut{false};
    int m_slot = -1; // in the fault handler's list of mappings; -1 when it is full
};
