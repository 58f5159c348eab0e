/*
 * Keeps the answers given for each class and works out, slot by slot, what a class inherits from
 * its ancestors. Register writes to the own map, and Find reads it while climbing the class chain,
 * then stores the outcome in the resolved map so that later calls need one lookup. Classes without
 * any answer are stored too, with four null slots.
 */
#include "RGControlKindTable.h"

#include "platform/component/Object.h"

#include <unordered_map>

namespace {

struct KindTable {
    std::unordered_map<const TClass *, TRGControlKindEntry> own;
    // Slots resolved through the ancestors, per class asked; emptied on change.
    std::unordered_map<const TClass *, TRGControlKindEntry> resolved;
};

KindTable &table()
{
    // Built on first use, so registration works even when called during static initialisation.
    static KindTable kinds;
    return kinds;
}

template <class T>
void fill(T *&slot, T *answer)
{
    if (!slot)
        slot = answer;
}

} // namespace

namespace RGControlKindTable {

void Register(const TClass *cls, const TRGControlKindEntry &entry)
{
    if (!cls)
        return;
    TRGControlKindEntry &own = table().own[cls];
    if (entry.layout)
        own.layout = entry.layout;
    if (entry.draw)
        own.draw = entry.draw;
    if (entry.exporter)
        own.exporter = entry.exporter;
    if (entry.editor)
        own.editor = entry.editor;
    // A new answer may change what any descendant inherits, so all resolved entries go. This also
    // ends every reference Find has returned from that map.
    table().resolved.clear();
}

void Clear()
{
    table().own.clear();
    table().resolved.clear();
}

const TRGControlKindEntry &Find(const TClass *cls)
{
    static const TRGControlKindEntry none;
    if (!cls)
        return none;
    KindTable &kinds = table();
    auto found = kinds.resolved.find(cls);
    if (found != kinds.resolved.end())
        return found->second;
    TRGControlKindEntry entry;
    // Runs from the class to its root and fills only slots still null, so the nearest answer wins.
    // If a class sets draw and its parent sets draw and layout, the result is the class's draw
    // with the parent's layout.
    for (const TClass *c = cls; c; c = c->ClassParent()) {
        auto own = kinds.own.find(c);
        if (own == kinds.own.end())
            continue;
        fill(entry.layout, own->second.layout);
        fill(entry.draw, own->second.draw);
        fill(entry.exporter, own->second.exporter);
        fill(entry.editor, own->second.editor);
    }
    // Adding further classes does not move this entry, so the reference holds until the next
    // Register or Clear.
    return kinds.resolved.emplace(cls, entry).first->second;
}

const TRGControlKindEntry &Find(const TObject *object)
{
    return Find(object ? object->ClassType() : nullptr);
}

} // namespace RGControlKindTable
