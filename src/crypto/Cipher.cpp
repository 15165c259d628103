#include "crypto/Cipher.h"

#include "crypto/SecureZero.h"

#include <algorithm>
#include <vector>

namespace orvella {

void TCipher::InitStr(std::string_view key, THashClass hashType)
{
    if (fInitialized)
        Burn();
    std::vector<std::uint8_t> digest;
    try {
        if (hashType == nullptr)
            throw std::invalid_argument("no hash class");
        int hashSize = 0;
        {
            const std::unique_ptr<THash> hash = hashType();
            hashSize = hash->GetHashSize();
            digest.assign(std::size_t(hashSize / 8), 0);
            hash->Init();
            hash->UpdateStr(key);
            hash->Final(digest);
        }
        Init(digest, std::min(GetMaxKeySize(), hashSize), {});
    } catch (...) {
        secureFill(digest.data(), digest.size(), 0xFF);
        throw ECipherError("Unable to allocate sufficient memory for hash digest");
    }
    secureFill(digest.data(), digest.size(), 0xFF);
}

} // namespace orvella
