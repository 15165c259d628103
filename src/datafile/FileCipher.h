#pragma once

#include "FileStream.h"

#include "crypto/AesCipher.h"
#include "model/CommonTypes.h"

#include <QString>

namespace orvella {

/// The cipher of one encrypted load or save: AES-256 in CBC mode, keyed with the HAVAL digest of
/// the password's bytes (`passwordBytes`), its chaining running through the whole file. The key
/// schedule and the chaining value are wiped when it goes.
class TFileCipher : public TPieceCipher
{
public:
    explicit TFileCipher(const QString &password);
    ~TFileCipher() override;
    TFileCipher(const TFileCipher &) = delete;
    TFileCipher &operator=(const TFileCipher &) = delete;

    void encryptPiece(std::uint8_t *data, std::size_t size) override;
    void decryptPiece(std::uint8_t *data, std::size_t size) override;

private:
    TAesCipher fCipher;
};

/// The digest stored after the header of a protected file: SHA-256 of the password's bytes
/// (`passwordBytes`), nothing added.
TDigest passwordDigest(const QString &password);

} // namespace orvella
