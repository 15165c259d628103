#include "CompactText.h"

#include "ObjectPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orvella {
namespace {

// A text kept in place: up to seven characters below U+0100, one byte each.
constexpr std::uintptr_t inPlaceMark = 1;
constexpr qsizetype maxInPlace = 7;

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

static_assert(sizeof(std::uintptr_t) == 8, "a text kept in place takes seven bytes of a pointer's room");

QString TCompactText::toString() const
{
    if (fWord == 0)
        return {};
    if (fWord & inPlaceMark) {
        const auto length = static_cast<int>((fWord & 0xff) >> 1);
        QString text(length, Qt::Uninitialized);
        QChar *out = text.data();
        for (int i = 0; i < length; ++i)
            out[i] = QChar(static_cast<char16_t>((fWord >> (8 * (i + 1))) & 0xff));
        return text;
    }
    const void *block = reinterpret_cast<const void *>(fWord);
    return QString(reinterpret_cast<const QChar *>(static_cast<const char *>(block) + headerSize),
                   static_cast<qsizetype>(lengthOf(block)));
}

void TCompactText::assign(const QString &text)
{
    std::uintptr_t word = 0;
    const auto latin1 = [](QChar c) { return c.unicode() < 0x100; };
    if (text.size() <= maxInPlace && std::all_of(text.begin(), text.end(), latin1)) {
        if (!text.isEmpty())
            word = static_cast<std::uintptr_t>(text.size()) << 1 | inPlaceMark;
        for (qsizetype i = 0; i < text.size(); ++i)
            word |= static_cast<std::uintptr_t>(text[i].unicode()) << (8 * (i + 1));
    } else {
        const auto length = static_cast<std::uint32_t>(text.size());
        void *block = poolAllocate(blockSize(length));
        std::memcpy(block, &length, sizeof length);
        std::memcpy(static_cast<char *>(block) + headerSize, text.constData(), length * sizeof(char16_t));
        word = reinterpret_cast<std::uintptr_t>(block);
        Q_ASSERT((word & inPlaceMark) == 0);
    }
    release();
    fWord = word;
}

void TCompactText::release() noexcept
{
    if (fWord != 0 && !(fWord & inPlaceMark)) {
        void *block = reinterpret_cast<void *>(fWord);
        poolRelease(block, blockSize(lengthOf(block)));
    }
    fWord = 0;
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
