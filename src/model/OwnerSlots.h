#pragma once

// Items name their owner by a 32-bit slot number rather than by a pointer: a book holds millions
// of items and only thousands of owners. Every owner takes a slot for its lifetime; a slot's
// number comes back into use once its owner is gone.
//
// Owners come and go on the books' thread. The slots are kept in pages that never move, so the
// threads that place a book's items as it is read can look owners up while none is made.

#include <atomic>
#include <cstdint>

namespace orvella {

class TTransItemOwner;

class TOwnerSlots
{
public:
    /// A slot for the owner, never 0 (which stands for no owner).
    static std::uint32_t take(TTransItemOwner *owner);
    /// Frees the owner's slot.
    static void give(std::uint32_t slot) noexcept;

    static TTransItemOwner *owner(std::uint32_t slot)
    {
        return slot == 0 ? nullptr : fPages[slot >> pageBits].load(std::memory_order_acquire)[slot & pageMask];
    }

private:
    static constexpr unsigned pageBits = 12;
    static constexpr std::uint32_t pageMask = (1u << pageBits) - 1;
    static constexpr unsigned pageCount = 1u << 14;

    static std::atomic<TTransItemOwner **> fPages[pageCount];
};

} // namespace orvella
