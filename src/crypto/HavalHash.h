#pragma once

#include "crypto/BlockHash.h"

namespace orvella {

/// HAVAL with five passes and a 256-bit digest, except that the final padding begins with the
/// byte $80 where the published algorithm has $01. Every encrypted data file's key is a digest
/// of this variant, so the padding byte must never change.
class THavalHash : public TBlockHash<128> {
public:
    THavalHash() : THavalHash(0x80) {}

    int GetId() const override { return 14; }
    std::string_view GetAlgorithm() const override { return "Haval (256bit, 5 passes)"; }
    int GetHashSize() const override { return 256; }

    void Init() override;
    void Final(std::span<std::uint8_t> digest) override;

    /// Checks the digests that the data file relies on.
    static bool SelfTest();

protected:
    /// A hash whose padding begins with padByte; $01 gives the published HAVAL-256/5.
    explicit THavalHash(std::uint8_t padByte) : fPadByte(padByte) {}

    void Compress(const std::uint8_t* block) override;

private:
    std::uint8_t fPadByte;
};

} // namespace orvella
