#include "LegacyCipher.h"

#include <span>
#include <stdexcept>

namespace orvella {

TLegacyCipher::TLegacyCipher(const TDigest &digest)
{
    fCipher.Init(std::span<const std::uint8_t>(digest.data(), digest.size()), 256, {});
}

TLegacyCipher::~TLegacyCipher() { fCipher.Burn(); }

void TLegacyCipher::encryptPiece(std::uint8_t *, std::size_t)
{
    throw std::logic_error("files of the older versions are never written");
}

void TLegacyCipher::decryptPiece(std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> in(data, size);
    const std::span<std::uint8_t> out(data, size);
    switch (fMode) {
    case Mode::cbc: fCipher.DecryptCBC(in, out); break;
    case Mode::cfbBlock: fCipher.DecryptCFBblock(in, out); break;
    case Mode::ofb: fCipher.DecryptOFB(in, out); break;
    case Mode::ctr: fCipher.DecryptCTR(in, out); break;
    }
}

} // namespace orvella
