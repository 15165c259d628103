#include "CompactText.h"

#include "ObjectPool.h"

#include <cstdint>
#include <cstring>

namespace orvella {
namespace {

// A block: the length as a 32-bit count of UTF-16 units, then the units.
constexpr std::size_t headerSize = sizeof(std::uint32_t);

std::size_t blockSize(std::uint32_t length) { return headerSize + length * sizeof(char16_t); }

std::uint32_t lengthOf(const void *block)
{
    std::uint32_t length;
    std::memcpy(&length, block, sizeof length);
    return length;
}

} // namespace

QString TCompactText::toString() const
{
    if (!fBlock)
        return {};
    return QString(reinterpret_cast<const QChar *>(static_cast<const char *>(fBlock) + headerSize),
                   static_cast<qsizetype>(lengthOf(fBlock)));
}

void TCompactText::assign(const QString &text)
{
    void *block = nullptr;
    if (!text.isEmpty()) {
        const auto length = static_cast<std::uint32_t>(text.size());
        block = poolAllocate(blockSize(length));
        std::memcpy(block, &length, sizeof length);
        std::memcpy(static_cast<char *>(block) + headerSize, text.constData(), length * sizeof(char16_t));
    }
    release();
    fBlock = block;
}

void TCompactText::release() noexcept
{
    if (fBlock)
        poolRelease(fBlock, blockSize(lengthOf(fBlock)));
    fBlock = nullptr;
}

struct TSharedText::Block
{
    ORVELLA_POOLED_CLASS
    QString text;
    std::size_t holders = 1;
};

TSharedText::TSharedText(const QString &text)
{
    if (!text.isEmpty())
        fBlock = new Block{text};
}

TSharedText::TSharedText(const TSharedText &other) noexcept : fBlock(other.fBlock)
{
    if (fBlock)
        ++fBlock->holders;
}

TSharedText &TSharedText::operator=(const TSharedText &other) noexcept
{
    // Taken first: `other` may be this very text.
    Block *block = other.fBlock;
    if (block)
        ++block->holders;
    release();
    fBlock = block;
    return *this;
}

TSharedText &TSharedText::operator=(TSharedText &&other) noexcept
{
    if (this != &other) {
        release();
        fBlock = other.fBlock;
        other.fBlock = nullptr;
    }
    return *this;
}

const QString &TSharedText::text() const
{
    static const QString empty;
    return fBlock ? fBlock->text : empty;
}

void TSharedText::release() noexcept
{
    if (fBlock && --fBlock->holders == 0)
        delete fBlock;
    fBlock = nullptr;
}

} // namespace orvella
