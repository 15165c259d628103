#pragma once

// Memory for the many small objects of the books: items, transactions, their item arrays,
// exchange tokens and short texts. A book of a million transactions holds several million of them; taken one
// by one from the general heap each costs its own bookkeeping, and they end up scattered.
// Here blocks of one size are carved from large chunks in the order they are asked for, so the
// objects of a book read from its file lie side by side in that order, and a freed block is
// the next one handed out. A size's chunks go back to the system once its last block is freed,
// as when a book is closed.
//
// The books live on one thread: the pools take no lock.
//
// Under the address sanitizer every block comes from the general heap, so that it keeps
// finding a use after free or beyond the end.

#include <cstddef>
#include <new>

namespace orvella {

/// A block of at least `size` bytes, aligned for any object of that size.
void *poolAllocate(std::size_t size);
/// Gives back a block of `size` bytes from poolAllocate.
void poolRelease(void *block, std::size_t size) noexcept;

/// The class-wide allocation of a pooled class and everything derived from it; the size that a
/// delete passes is that of the object's own class, since the destructors are virtual.
#define ORVELLA_POOLED_CLASS                                                                        \
    static void *operator new(std::size_t size) { return ::orvella::poolAllocate(size); }          \
    static void operator delete(void *block, std::size_t size) noexcept { ::orvella::poolRelease(block, size); }

} // namespace orvella
