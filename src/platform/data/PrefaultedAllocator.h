#pragma once
// An allocator for standard containers that takes large arrays from
// PrefaultedBlock (mapped at once, on huge pages when they fill one) and
// small ones from the heap, where a page of their own would cost more
// than it saves.
#include "PrefaultedBlock.h"
#include "platform/rtl/PrefaultPages.h"

#include <cstddef>
#include <limits>
#include <new>

template<typename T>
class PrefaultedAllocator
{
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
    using value_type = T;

    PrefaultedAllocator() noexcept = default;
    template<typename U>
    PrefaultedAllocator(const PrefaultedAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        if (fromBlock(count))
            return static_cast<T *>(PrefaultedBlock::allocate(count * sizeof(T)));
        return static_cast<T *>(::operator new(count * sizeof(T)));
    }
    void deallocate(T *items, std::size_t count) noexcept
    {
        if (fromBlock(count))
            PrefaultedBlock::release(items);
        else
            ::operator delete(items);
    }

    friend bool operator==(const PrefaultedAllocator &, const PrefaultedAllocator &) noexcept { return true; }

private:
    static bool fromBlock(std::size_t count) noexcept { return count * sizeof(T) >= PrefaultFrom; }
};
