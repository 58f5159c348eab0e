/*
 * Interns short UTF-16 texts for the life of the process. PermanentTexts::of looks the text up in
 * one store under its mutex, copies an unseen one into the current chunk, and returns a QString
 * that points straight at the kept characters. This works because chunks are only ever added:
 * neither the characters nor the views keyed on them move or go away.
 */
#include "PermanentTexts.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

struct PermanentTextStore
{
    std::mutex lock;
    // Views of the kept texts, into chunks that are never freed.
    std::unordered_set<std::u16string_view> texts;
    std::vector<std::unique_ptr<char16_t[]>> chunks;
    qsizetype usedInChunk = 0;
    qsizetype characters = 0;
    static constexpr qsizetype ChunkSize = 4096;
};

PermanentTextStore &permanentTextStore()
{
    // Never destroyed: the texts outlive every static that may hold one.
    static PermanentTextStore *store = new PermanentTextStore;
    return *store;
}

} // namespace

QString PermanentTexts::of(QStringView text)
{
    const qsizetype length = text.size();
    if (length == 0 || length > MaxLength)
        return QString();
    const std::u16string_view key(text.utf16(), size_t(length));
    PermanentTextStore &store = permanentTextStore();
    const std::lock_guard<std::mutex> guard(store.lock);
    auto found = store.texts.find(key);
    if (found == store.texts.end()) {
        if (store.characters + length + 1 > Capacity)
            return QString();
        // A text is not split across chunks: with 4090 characters used, one of 10 needs 11 with
        // its terminator and opens a new chunk, leaving 6 unused.
        if (store.chunks.empty() || store.usedInChunk + length + 1 > PermanentTextStore::ChunkSize) {
            store.chunks.push_back(std::make_unique<char16_t[]>(size_t(PermanentTextStore::ChunkSize)));
            store.usedInChunk = 0;
        }
        char16_t *kept = store.chunks.back().get() + store.usedInChunk;
        std::memcpy(kept, key.data(), size_t(length) * sizeof(char16_t));
        kept[length] = 0;
        store.usedInChunk += length + 1;
        store.characters += length + 1;
        found = store.texts.emplace(kept, size_t(length)).first;
    }
    return QString::fromRawData(reinterpret_cast<const QChar *>(found->data()), qsizetype(found->size()));
}
