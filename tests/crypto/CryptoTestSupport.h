#pragma once

#include "crypto/AesCipher.h"

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes fromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(std::uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

inline std::string toHex(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

inline Bytes randomBytes(std::mt19937& rng, std::size_t size)
{
    Bytes bytes(size);
    for (auto& b : bytes)
        b = std::uint8_t(rng());
    return bytes;
}

enum class Mode { ECB, CBC, CFB, OFB, CTR };

/// libcrypto's AES of the given key size in the given mode, without padding.
inline const EVP_CIPHER* opensslAes(int keyBits, Mode mode)
{
    switch (mode) {
    case Mode::ECB:
        return keyBits == 128 ? EVP_aes_128_ecb() : keyBits == 192 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
    case Mode::CBC:
        return keyBits == 128 ? EVP_aes_128_cbc() : keyBits == 192 ? EVP_aes_192_cbc() : EVP_aes_256_cbc();
    case Mode::CFB:
        return keyBits == 128 ? EVP_aes_128_cfb128() : keyBits == 192 ? EVP_aes_192_cfb128() : EVP_aes_256_cfb128();
    case Mode::OFB:
        return keyBits == 128 ? EVP_aes_128_ofb() : keyBits == 192 ? EVP_aes_192_ofb() : EVP_aes_256_ofb();
    case Mode::CTR:
        return keyBits == 128 ? EVP_aes_128_ctr() : keyBits == 192 ? EVP_aes_192_ctr() : EVP_aes_256_ctr();
    }
    return nullptr;
}

/// A libcrypto cipher context that keeps its state across calls.
class OpenSslStream {
public:
    OpenSslStream(const EVP_CIPHER* cipher, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, bool encrypt)
        : fCtx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free)
    {
        if (!fCtx || EVP_CipherInit_ex(fCtx.get(), cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(),
                                       encrypt ? 1 : 0) != 1)
            throw std::runtime_error("libcrypto cipher set-up failed");
        EVP_CIPHER_CTX_set_padding(fCtx.get(), 0);
    }

    Bytes update(std::span<const std::uint8_t> data)
    {
        Bytes out(data.size() + 32);
        int length = 0;
        if (EVP_CipherUpdate(fCtx.get(), out.data(), &length, data.data(), int(data.size())) != 1)
            throw std::runtime_error("libcrypto cipher update failed");
        out.resize(std::size_t(length));
        return out;
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> fCtx;
};

inline Bytes opensslCrypt(const EVP_CIPHER* cipher, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                          std::span<const std::uint8_t> data, bool encrypt)
{
    return OpenSslStream(cipher, key, iv, encrypt).update(data);
}

inline Bytes opensslSha256(std::span<const std::uint8_t> data)
{
    Bytes digest(32);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 || length != 32)
        throw std::runtime_error("libcrypto digest failed");
    return digest;
}

/// Allows or forbids the AES instructions for the ciphers keyed while it lives.
class AesHardwareAllowed {
public:
    explicit AesHardwareAllowed(bool allowed) { TAesCipher::setHardwareAllowed(allowed); }
    ~AesHardwareAllowed() { TAesCipher::setHardwareAllowed(true); }
    AesHardwareAllowed(const AesHardwareAllowed&) = delete;
    AesHardwareAllowed& operator=(const AesHardwareAllowed&) = delete;
};

/// Whether AES is keyed for the processor's instructions where they are allowed.
inline bool processorHasAes()
{
    TAesCipher probe;
    probe.Init(Bytes(16, 0), 128, {});
    return probe.usesHardware();
}

#define SKIP_WITHOUT_AES_INSTRUCTIONS()                                                                                \
    if (!test::processorHasAes())                                                                                      \
    GTEST_SKIP() << "this processor has no AES instructions"

/// AES keyed with key on the processor's instructions or on the portable code.
inline std::unique_ptr<TAesCipher> aesOnPath(bool hardware, const Bytes& key)
{
    AesHardwareAllowed allowed(hardware);
    auto cipher = std::make_unique<TAesCipher>();
    cipher->Init(key, int(key.size() * 8), {});
    if (cipher->usesHardware() != hardware)
        throw std::runtime_error("AES is not on the path asked for");
    return cipher;
}

inline std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace orvella::test
