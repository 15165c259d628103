#include "OwnerSlots.h"

#include <mutex>
#include <stdexcept>
#include <vector>

namespace orvella {

std::atomic<TTransItemOwner **> TOwnerSlots::fPages[TOwnerSlots::pageCount];

namespace {

struct SlotBook
{
    std::mutex lock;
    std::uint32_t used = 1; // slot 0 is no owner
    std::vector<std::uint32_t> free;
};

/// Made once and never destroyed, since owners held in static objects may go after any other
/// static.
SlotBook &slotBook()
{
    static auto *book = new SlotBook;
    return *book;
}

} // namespace

std::uint32_t TOwnerSlots::take(TTransItemOwner *owner)
{
    SlotBook &book = slotBook();
    const std::lock_guard guard(book.lock);
    std::uint32_t slot;
    if (!book.free.empty()) {
        slot = book.free.back();
        book.free.pop_back();
    } else {
        if (book.used == pageCount << pageBits)
            throw std::length_error("too many owners at once");
        slot = book.used++;
        std::atomic<TTransItemOwner **> &page = fPages[slot >> pageBits];
        if (!page.load(std::memory_order_relaxed))
            page.store(new TTransItemOwner *[pageMask + 1](), std::memory_order_release);
    }
    fPages[slot >> pageBits].load(std::memory_order_relaxed)[slot & pageMask] = owner;
    return slot;
}

void TOwnerSlots::give(std::uint32_t slot) noexcept
{
    if (slot == 0)
        return;
    SlotBook &book = slotBook();
    const std::lock_guard guard(book.lock);
    fPages[slot >> pageBits].load(std::memory_order_relaxed)[slot & pageMask] = nullptr;
    book.free.push_back(slot);
}

} // namespace orvella
