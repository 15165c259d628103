#pragma once

#include "crypto/BlockCipher.h"

#include <array>
#include <cstdint>

namespace orvella {

/// AES (Rijndael with 128-bit blocks) with 128, 192 or 256-bit keys. A key of another size is
/// padded with zero bytes up to the next standard size: up to 135 bits give AES-128, from 200
/// bits AES-256, anything between AES-192.
class TAesCipher : public TBlockCipher128 {
public:
    TAesCipher() = default;
    ~TAesCipher() override;

    int GetId() const override { return 9; }
    std::string_view GetAlgorithm() const override { return "Rijndael"; }
    int GetMaxKeySize() const override { return 256; }

    void Burn() override;

    /// Checks the published vectors of the three key sizes in both directions.
    static bool SelfTest();

protected:
    void ExpandKey(std::span<const std::uint8_t> key, int size) override;
    void encryptBlock(const std::uint8_t* in, std::uint8_t* out) const override;
    void decryptBlock(const std::uint8_t* in, std::uint8_t* out) const override;

private:
    void wipeSchedule() noexcept;

    std::uint32_t numrounds = 0;          ///< 10, 12 or 14
    std::array<std::uint32_t, 60> rk{};  ///< encryption round keys, big-endian words
    std::array<std::uint32_t, 60> drk{}; ///< decryption round keys of the equivalent inverse cipher
};

} // namespace orvella
