#pragma once

#include "crypto/Hash.h"
#include "crypto/SecureZero.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orvella {

/// What the two iterated hashes share: a 64-bit message bit count, a block being filled, eight
/// words of chaining state, and the buffering of Update. The concrete hash gives the initial
/// state, the compression of one block and the final padding.
template <std::size_t BlockSize>
class TBlockHash : public THash {
public:
    ~TBlockHash() override { wipe(); }

    void Update(std::span<const std::uint8_t> buffer) override
    {
        checkInitialized();
        const std::uint64_t bits = ((std::uint64_t(LenHi) << 32) | LenLo) + std::uint64_t(buffer.size()) * 8;
        LenLo = std::uint32_t(bits);
        LenHi = std::uint32_t(bits >> 32);

        const std::uint8_t* data = buffer.data();
        std::size_t size = buffer.size();
        while (size > 0) {
            if (Index == 0 && size >= BlockSize) {
                Compress(data);
                data += BlockSize;
                size -= BlockSize;
                continue;
            }
            const std::size_t n = std::min(BlockSize - Index, size);
            std::memcpy(HashBuffer.data() + Index, data, n);
            Index += std::uint32_t(n);
            data += n;
            size -= n;
            if (Index == BlockSize) {
                Compress(HashBuffer.data());
                HashBuffer.fill(0);
                Index = 0;
            }
        }
    }

    void Burn() override
    {
        wipe();
        fInitialized = false;
    }

protected:
    /// Runs the compression function over one block of BlockSize bytes into CurrentHash.
    virtual void Compress(const std::uint8_t* block) = 0;

    void checkInitialized() const
    {
        if (!fInitialized)
            throw EHashError("Hash not initialized");
    }

    void checkDigestSize(std::span<std::uint8_t> digest) const
    {
        if (digest.size() < std::size_t(GetHashSize() / 8))
            throw std::invalid_argument("digest buffer too small");
    }

    std::uint32_t LenHi = 0; ///< high half of the message length in bits
    std::uint32_t LenLo = 0; ///< low half of the message length in bits
    std::uint32_t Index = 0; ///< bytes waiting in HashBuffer
    std::array<std::uint32_t, 8> CurrentHash{};
    std::array<std::uint8_t, BlockSize> HashBuffer{};

private:
    void wipe() noexcept
    {
        secureZero(&LenHi, sizeof LenHi);
        secureZero(&LenLo, sizeof LenLo);
        secureZero(&Index, sizeof Index);
        secureZero(CurrentHash);
        secureZero(HashBuffer);
    }
};

} // namespace orvella
