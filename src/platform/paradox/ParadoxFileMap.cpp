/*
 * Maps table files for reading and keeps the process alive when one shrinks underneath. The
 * factory duplicates the descriptor, maps the bytes and publishes their address range in a fixed
 * table; the SIGBUS handler looks the faulting address up there, puts zeros in place of the lost
 * page and sets the owner's cut flag. The table holds only atomics because a signal handler may
 * not take a lock. A range is published before its map is handed out and withdrawn before it is
 * unmapped.
 */
#include "ParadoxFileMap.h"
#include "platform/rtl/FileDescriptor.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mappings the fault handler knows, read by it without a lock: each
// slot is claimed, filled, then published by its start address.
struct MappedRange
{
    std::atomic<std::uintptr_t> start{0}; // 0: a free slot
    std::atomic<std::size_t> size{0};
    std::atomic<std::atomic<bool> *> cut{nullptr};
    std::atomic<bool> claimed{false};
};

std::array<MappedRange, 1024> mappedRanges;
struct sigaction previousBusAction{};

void passOn(int signal, siginfo_t *info, void *context)
{
    // SIG_DFL is a null pointer, so an SA_SIGINFO action without a function falls through to the
    // default action below.
    if (previousBusAction.sa_flags & SA_SIGINFO) {
        if (previousBusAction.sa_sigaction) {
            previousBusAction.sa_sigaction(signal, info, context);
            return;
        }
    } else if (previousBusAction.sa_handler == SIG_IGN) {
        return;
    } else if (previousBusAction.sa_handler != SIG_DFL) {
        previousBusAction.sa_handler(signal);
        return;
    }
    // The default action: the faulting access runs again and stops the process.
    ::signal(signal, SIG_DFL);
}

// Async-signal-safe: atomics, mmap and the previous handler only.
void onBusError(int signal, siginfo_t *info, void *context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (MappedRange &range : mappedRanges) {
        const std::uintptr_t start = range.start.load(std::memory_order_acquire);
        if (start == 0 || address < start || address - start >= range.size.load(std::memory_order_relaxed))
            continue;
        const auto pageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
        // MAP_FIXED swaps the lost page in place: with 4096-byte pages, a fault at 0x5234 replaces
        // 0x5000 to 0x5FFF. When the handler returns, the faulting read runs again and finds
        // zeros.
        void *page = reinterpret_cast<void *>(address & ~(pageSize - 1));
        if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            break;
        if (std::atomic<bool> *cut = range.cut.load(std::memory_order_relaxed))
            cut->store(true, std::memory_order_relaxed);
        return;
    }
    passOn(signal, info, context);
}

void installBusHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action{};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previousBusAction);
    });
}

int publish(char *data, std::size_t size, std::atomic<bool> *cut)
{
    for (size_t i = 0; i < mappedRanges.size(); ++i) {
        MappedRange &range = mappedRanges[i];
        bool expected = false;
        // The exchange lets a single thread win a slot, so two maps made at once never share one.
        if (!range.claimed.compare_exchange_strong(expected, true))
            continue;
        range.size.store(size, std::memory_order_relaxed);
        range.cut.store(cut, std::memory_order_relaxed);
        // Stored last with release order: a handler that sees this address also sees the size and
        // flag stored above.
        range.start.store(reinterpret_cast<std::uintptr_t>(data), std::memory_order_release);
        return int(i);
    }
    return -1;
}

void withdraw(int slot)
{
    MappedRange &range = mappedRanges[size_t(slot)];
    // The start goes first so that the handler skips the slot, and claimed goes last so that no
    // other map fills it while it is being cleared.
    range.start.store(0, std::memory_order_release);
    range.cut.store(nullptr, std::memory_order_relaxed);
    range.claimed.store(false, std::memory_order_release);
}

} // namespace

std::unique_ptr<ParadoxFileMap> ParadoxFileMap::map(int fd, std::size_t size)
{
    if (size == 0)
        return nullptr;
    installBusHandler();
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return nullptr;
    void *data = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        ::close(own);
        return nullptr;
    }
    // From here the destructor cleans up, so the early return below also unmaps the data and
    // closes the descriptor.
    std::unique_ptr<ParadoxFileMap> map(new ParadoxFileMap(static_cast<char *>(data), size, own));
    // Without a place in the handler's list a cut file would stop the process: read it instead.
    if (map->m_slot < 0)
        return nullptr;
    return map;
}

ParadoxFileMap::ParadoxFileMap(char *data, std::size_t size, int fd) : m_data(data), m_size(size), m_fd(fd)
{
    m_slot = publish(m_data, m_size, &m_cut);
}

ParadoxFileMap::~ParadoxFileMap()
{
    if (m_slot >= 0)
        withdraw(m_slot);
    ::munmap(m_data, m_size);
    ::close(m_fd);
}

bool ParadoxFileMap::read(std::size_t offset, std::size_t length, char *out) const
{
    return preadAll(m_fd, out, qint64(length), qint64(offset));
}

bool ParadoxFileMap::checkSize() const
{
    // A failed fstat changes nothing, and a file that grows back stays marked, as the flag is
    // never reset.
    struct stat file = {};
    if (::fstat(m_fd, &file) == 0 && std::size_t(file.st_size) < m_size)
        m_cut.store(true, std::memory_order_relaxed);
    return !isCut();
}

void ParadoxFileMap::release(std::size_t offset, std::size_t length) const
{
    const auto pageSize = std::size_t(::sysconf(_SC_PAGESIZE));
    // Rounded inwards, so pages shared with bytes outside the range stay: with 4096-byte pages,
    // offset 100 and length 10000 release only 4096 to 8191.
    const std::size_t begin = (offset + pageSize - 1) / pageSize * pageSize;
    const std::size_t end = std::min(m_size, offset + length) / pageSize * pageSize;
    if (begin < end)
        ::madvise(m_data + begin, end - begin, MADV_DONTNEED);
}

void ParadoxFileMap::prefetch(std::size_t offset, std::size_t length) const
{
    if (offset >= m_size)
        return;
    const auto pageSize = std::size_t(::sysconf(_SC_PAGESIZE));
    // The advice needs a page-aligned start, so this one rounds outwards: offset 5000 begins at
    // 4096.
    const std::size_t begin = offset / pageSize * pageSize;
    const std::size_t end = std::min(m_size, offset + length);
    // Only advice: a system without it, or a file cut meanwhile, faults the pages in as read.
    ::madvise(m_data + begin, end - begin, MADV_POPULATE_READ);
}
