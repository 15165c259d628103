#include "FileCipher.h"

#include "model/Cp1252.h"

#include "crypto/HavalHash.h"
#include "crypto/SecureZero.h"
#include "crypto/Sha256Hash.h"

#include <span>
#include <string_view>

namespace orvella {
namespace {

/// The password's bytes, wiped when they go out of scope.
class PasswordBytes
{
public:
    explicit PasswordBytes(const QString &password) : fBytes(passwordBytes(password)) {}
    ~PasswordBytes() { secureZero(fBytes.data(), static_cast<std::size_t>(fBytes.size())); }
    PasswordBytes(const PasswordBytes &) = delete;
    PasswordBytes &operator=(const PasswordBytes &) = delete;
    std::string_view view() const { return {fBytes.constData(), static_cast<std::size_t>(fBytes.size())}; }

private:
    QByteArray fBytes;
};

} // namespace

TFileCipher::TFileCipher(const QString &password)
{
    const PasswordBytes bytes(password);
    fCipher.InitStr(bytes.view(), hashClassOf<THavalHash>);
}

TFileCipher::~TFileCipher() { fCipher.Burn(); }

void TFileCipher::encryptPiece(std::uint8_t *data, std::size_t size)
{
    fCipher.EncryptCBC(std::span<const std::uint8_t>(data, size), std::span<std::uint8_t>(data, size));
}

void TFileCipher::decryptPiece(std::uint8_t *data, std::size_t size)
{
    fCipher.DecryptCBC(std::span<const std::uint8_t>(data, size), std::span<std::uint8_t>(data, size));
}

TDigest passwordDigest(const QString &password)
{
    const PasswordBytes bytes(password);
    return sha256OfString(bytes.view());
}

} // namespace orvella
