#include "ParadoxScratch.h"
#include "platform/rtl/PrefaultPages.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// Enough for the tables one piece of work has open at once.
constexpr std::size_t BuffersKept = 4;
constexpr std::size_t OffsetListsKept = 2;
// A list larger than this (64 MB) is given back to the system.
constexpr std::size_t MaxKeptOffsets = std::size_t(16) << 20;
struct RunBuffer
{
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
};

struct Kept
{
    std::mutex mutex;
    std::vector<RunBuffer> runBuffers;
    std::vector<ParadoxRecordOffsets> offsetLists;
};

// Never destroyed: a table closed while the program ends still gives back.
Kept &kept()
{
    static Kept *const all = new Kept;
    return *all;
}

} // namespace

std::unique_ptr<unsigned char[]> ParadoxScratch::takeRunBuffer(std::size_t bytes)
{
    {
        const std::lock_guard<std::mutex> lock(kept().mutex);
        std::vector<RunBuffer> &runBuffers = kept().runBuffers;
        const auto found = std::find_if(runBuffers.begin(), runBuffers.end(),
                                        [bytes](const RunBuffer &held) { return held.size == bytes; });
        if (found != runBuffers.end()) {
            std::unique_ptr<unsigned char[]> buffer = std::move(found->bytes);
            runBuffers.erase(found);
            return buffer;
        }
    }
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[bytes]);
    // A large table's buffer is written through before long.
    prefaultFreshPages(buffer.get(), bytes);
    return buffer;
}

void ParadoxScratch::giveBackRunBuffer(std::unique_ptr<unsigned char[]> buffer, std::size_t bytes)
{
    if (!buffer)
        return;
    const std::lock_guard<std::mutex> lock(kept().mutex);
    if (kept().runBuffers.size() < BuffersKept)
        kept().runBuffers.push_back({std::move(buffer), bytes});
}

ParadoxRecordOffsets ParadoxScratch::takeOffsets(std::size_t records)
{
    ParadoxRecordOffsets offsets;
    {
        const std::lock_guard<std::mutex> lock(kept().mutex);
        std::vector<ParadoxRecordOffsets> &offsetLists = kept().offsetLists;
        // The smallest list with room enough, so that a small table does not hold a large one.
        auto best = offsetLists.end();
        for (auto it = offsetLists.begin(); it != offsetLists.end(); ++it)
            if (it->capacity() >= records && (best == offsetLists.end() || it->capacity() < best->capacity()))
                best = it;
        if (best != offsetLists.end() && best->capacity() <= std::max<std::size_t>(records, 1) * 4) {
            offsets = std::move(*best);
            offsetLists.erase(best);
        }
    }
    offsets.clear();
    if (offsets.capacity() < records)
        offsets.reserve(records);
    return offsets;
}

void ParadoxScratch::giveBackOffsets(ParadoxRecordOffsets &&offsets)
{
    if (offsets.capacity() == 0 || offsets.capacity() > MaxKeptOffsets)
        return;
    ParadoxRecordOffsets given = std::move(offsets);
    const std::lock_guard<std::mutex> lock(kept().mutex);
    std::vector<ParadoxRecordOffsets> &offsetLists = kept().offsetLists;
    if (offsetLists.size() < OffsetListsKept) {
        offsetLists.push_back(std::move(given));
        return;
    }
    // Keeps the larger lists: they are the ones whose pages cost.
    const auto smallest = std::min_element(offsetLists.begin(), offsetLists.end(),
                                           [](const auto &a, const auto &b) { return a.capacity() < b.capacity(); });
    if (smallest->capacity() < given.capacity())
        std::swap(*smallest, given);
}
