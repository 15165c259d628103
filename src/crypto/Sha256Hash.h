#pragma once

#include "crypto/BlockHash.h"

#include <array>
#include <string_view>

namespace orvella {

/// SHA-256 (FIPS 180-4).
class TSha256Hash : public TBlockHash<64> {
public:
    TSha256Hash() = default;

    int GetId() const override { return 28; }
    std::string_view GetAlgorithm() const override { return "SHA256"; }
    int GetHashSize() const override { return 256; }

    void Init() override;
    void Final(std::span<std::uint8_t> digest) override;

    /// Checks the FIPS 180 examples.
    static bool SelfTest();

protected:
    void Compress(const std::uint8_t* block) override;
};

/// The SHA-256 digest of the bytes of an 8-bit text: the stored password digest of a data file.
std::array<std::uint8_t, 32> sha256OfString(std::string_view text);

} // namespace orvella
