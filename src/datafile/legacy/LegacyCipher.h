#pragma once

#include "datafile/FileStream.h"

#include "crypto/TwofishCipher.h"
#include "model/CommonTypes.h"

namespace orvella {

/// The cipher of an encrypted file of versions 783 to 787: one Twofish object keyed with the
/// stored password digest itself, whose chaining value runs on from piece to piece whatever
/// mode each kind of piece is in. The reader names the mode before each piece.
class TLegacyCipher : public TPieceCipher
{
public:
    enum class Mode { cbc, cfbBlock, ofb, ctr };

    explicit TLegacyCipher(const TDigest &digest);
    ~TLegacyCipher() override;
    TLegacyCipher(const TLegacyCipher &) = delete;
    TLegacyCipher &operator=(const TLegacyCipher &) = delete;

    void setMode(Mode mode) { fMode = mode; }

    /// Only files that are read: the older generations are never written.
    void encryptPiece(std::uint8_t *data, std::size_t size) override;
    void decryptPiece(std::uint8_t *data, std::size_t size) override;

private:
    TTwofishCipher fCipher;
    Mode fMode = Mode::cbc;
};

} // namespace orvella
