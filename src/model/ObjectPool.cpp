#include "ObjectPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ORVELLA_POOLS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVELLA_POOLS_OFF 1
#endif
#endif

namespace orvella {

#ifdef ORVELLA_POOLS_OFF

void *poolAllocate(std::size_t size) { return ::operator new(size); }
void poolRelease(void *block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

// Sizes are pooled in steps of 8 bytes. An object whose alignment is 16 has a size that is a
// multiple of 16, so its blocks, laid end to end from a 16-byte aligned start, are aligned too.
constexpr std::size_t step = 8;
constexpr std::size_t largestPooled = 256;
constexpr std::size_t firstChunk = 4 * 1024;
// The largest chunk is one large page of the processor: where the system gives such pages on
// request, a book's blocks then cost few page faults and few address translations.
constexpr std::size_t largestChunk = 2 * 1024 * 1024;

struct FreeBlock
{
    FreeBlock *next;
};

/// The start of every chunk: the chunk before it, so that all can be given back.
struct alignas(16) ChunkHeader
{
    ChunkHeader *previous;
};

struct SizeClass
{
    FreeBlock *free = nullptr;
    std::byte *next = nullptr;
    std::byte *end = nullptr;
    ChunkHeader *chunks = nullptr;
    std::size_t live = 0;
    std::size_t chunkBytes = firstChunk;
};

std::array<SizeClass, largestPooled / step + 1> sizeClasses;

std::size_t classOf(std::size_t size) { return (std::max<std::size_t>(size, 1) + step - 1) / step; }

void newChunk(SizeClass &pool, std::size_t blockSize)
{
    // Each chunk twice the one before, up to the largest: a size used once costs little, a
    // size used a million times is carved from few large chunks.
    const std::size_t bytes = std::max(pool.chunkBytes, sizeof(ChunkHeader) + blockSize);
    void *chunk = bytes == largestChunk ? std::aligned_alloc(largestChunk, largestChunk) : std::malloc(bytes);
    if (!chunk)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (bytes == largestChunk)
        ::madvise(chunk, largestChunk, MADV_HUGEPAGE);
#endif
    auto *header = static_cast<ChunkHeader *>(chunk);
    header->previous = pool.chunks;
    pool.chunks = header;
    pool.next = reinterpret_cast<std::byte *>(header) + sizeof(ChunkHeader);
    pool.end = reinterpret_cast<std::byte *>(header) + bytes;
    pool.chunkBytes = std::min(pool.chunkBytes * 2, largestChunk);
}

void releaseChunks(SizeClass &pool)
{
    while (pool.chunks) {
        ChunkHeader *previous = pool.chunks->previous;
        std::free(pool.chunks);
        pool.chunks = previous;
    }
    pool = SizeClass();
}

} // namespace

void *poolAllocate(std::size_t size)
{
    if (size > largestPooled)
        return ::operator new(size);
    const std::size_t index = classOf(size);
    SizeClass &pool = sizeClasses[index];
    const std::size_t blockSize = index * step;
    void *block;
    if (pool.free) {
        block = pool.free;
        pool.free = pool.free->next;
    } else {
        if (static_cast<std::size_t>(pool.end - pool.next) < blockSize)
            newChunk(pool, blockSize);
        block = pool.next;
        pool.next += blockSize;
    }
    ++pool.live;
    return block;
}

void poolRelease(void *block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size > largestPooled) {
        ::operator delete(block);
        return;
    }
    SizeClass &pool = sizeClasses[classOf(size)];
    if (--pool.live == 0) {
        releaseChunks(pool);
        return;
    }
    auto *freed = static_cast<FreeBlock *>(block);
    freed->next = pool.free;
    pool.free = freed;
}

#endif

} // namespace orvella
