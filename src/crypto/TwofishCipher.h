#pragma once

#include "crypto/BlockCipher.h"

#include <array>
#include <cstdint>

namespace orvella {

/// Twofish with 128, 192 or 256-bit keys; a shorter key is padded with zero bytes up to the next
/// of these sizes. Only encrypted files of the older formats use it.
class TTwofishCipher : public TBlockCipher128 {
public:
    TTwofishCipher();
    ~TTwofishCipher() override;

    int GetId() const override { return 6; }
    std::string_view GetAlgorithm() const override { return "Twofish"; }
    int GetMaxKeySize() const override { return 256; }

    void Burn() override;

    /// Runs the published iterated test for the three key sizes.
    static bool SelfTest();

protected:
    void ExpandKey(std::span<const std::uint8_t> key, int size) override;
    void encryptBlock(const std::uint8_t* in, std::uint8_t* out) const override;
    void decryptBlock(const std::uint8_t* in, std::uint8_t* out) const override;

private:
    void wipeSchedule() noexcept;
    std::uint32_t g(std::uint32_t x) const;

    std::array<std::uint32_t, 40> SubKeys{};
    /// The key-dependent S-boxes with the MDS multiplication folded in, one table a byte of g's input.
    std::array<std::array<std::uint32_t, 256>, 4> sbox{};
};

} // namespace orvella
