#include "crypto/BlockCipher.h"

#include "crypto/SecureZero.h"

#include <cstring>

namespace orvella {

namespace {

inline void xorBlock(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b)
{
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + 8, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + 8, 8);
    a0 ^= b0;
    a1 ^= b1;
    std::memcpy(out, &a0, 8);
    std::memcpy(out + 8, &a1, 8);
}

} // namespace

TBlockCipher128::TBlockCipher128()
{
    IV.fill(0xFF);
    CV.fill(0xFF);
}

TBlockCipher128::~TBlockCipher128()
{
    secureFill(IV.data(), IV.size(), 0xFF);
    secureFill(CV.data(), CV.size(), 0xFF);
}

void TBlockCipher128::Init(std::span<const std::uint8_t> key, int size, std::span<const std::uint8_t> initVector)
{
    if (fInitialized)
        Burn();
    if (size <= 0 || size % 4 != 0 || size > GetMaxKeySize() || std::size_t(size) > key.size() * 8)
        throw ECipherError("Invalid key size");
    if (!initVector.empty() && initVector.size() != IV.size())
        throw std::invalid_argument("initial vector must be one block");
    fInitialized = true;
    ExpandKey(key, size);
    if (initVector.empty()) {
        IV.fill(0);
        encryptBlock(IV.data(), IV.data());
    } else {
        std::memcpy(IV.data(), initVector.data(), IV.size());
    }
    Reset();
}

void TBlockCipher128::Burn()
{
    secureFill(IV.data(), IV.size(), 0xFF);
    secureFill(CV.data(), CV.size(), 0xFF);
    TBlockCipher::Burn();
}

void TBlockCipher128::Reset()
{
    checkInitialized();
    CV = IV;
}

void TBlockCipher128::checkInitialized() const
{
    if (!fInitialized)
        throw EBlockCipherError("Cipher not initialized");
}

void TBlockCipher128::checkBuffers(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata) const
{
    checkInitialized();
    if (outdata.size() < indata.size())
        throw std::invalid_argument("output buffer shorter than the input");
}

void TBlockCipher128::EncryptECB(std::span<const std::uint8_t, 16> indata, std::span<std::uint8_t, 16> outdata) const
{
    checkInitialized();
    encryptBlock(indata.data(), outdata.data());
}

void TBlockCipher128::DecryptECB(std::span<const std::uint8_t, 16> indata, std::span<std::uint8_t, 16> outdata) const
{
    checkInitialized();
    decryptBlock(indata.data(), outdata.data());
}

void TBlockCipher128::processTail(const std::uint8_t* in, std::uint8_t* out, std::size_t size)
{
    if (size == 0)
        return;
    encryptBlock(CV.data(), CV.data());
    for (std::size_t i = 0; i < size; ++i)
        out[i] = in[i] ^ CV[i];
}

void TBlockCipher128::EncryptCBC(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata)
{
    checkBuffers(indata, outdata);
    const std::uint8_t* in = indata.data();
    std::uint8_t* out = outdata.data();
    std::uint8_t block[16];
    for (std::size_t n = indata.size() / 16; n > 0; --n, in += 16, out += 16) {
        xorBlock(block, in, CV.data());
        encryptBlock(block, CV.data());
        std::memcpy(out, CV.data(), 16);
    }
    processTail(in, out, indata.size() % 16);
    secureZero(block, sizeof block);
}

void TBlockCipher128::DecryptCBC(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata)
{
    checkBuffers(indata, outdata);
    const std::uint8_t* in = indata.data();
    std::uint8_t* out = outdata.data();
    std::uint8_t saved[16];
    std::uint8_t plain[16];
    for (std::size_t n = indata.size() / 16; n > 0; --n, in += 16, out += 16) {
        std::memcpy(saved, in, 16); // out may overwrite in
        decryptBlock(saved, plain);
        xorBlock(out, plain, CV.data());
        std::memcpy(CV.data(), saved, 16);
    }
    processTail(in, out, indata.size() % 16);
    secureZero(plain, sizeof plain);
}

void TBlockCipher128::DecryptCFBblock(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata)
{
    checkBuffers(indata, outdata);
    const std::uint8_t* in = indata.data();
    std::uint8_t* out = outdata.data();
    std::uint8_t saved[16];
    for (std::size_t n = indata.size() / 16; n > 0; --n, in += 16, out += 16) {
        encryptBlock(CV.data(), CV.data());
        std::memcpy(saved, in, 16);
        xorBlock(out, saved, CV.data());
        std::memcpy(CV.data(), saved, 16);
    }
    processTail(in, out, indata.size() % 16);
}

void TBlockCipher128::DecryptOFB(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata)
{
    checkBuffers(indata, outdata);
    const std::uint8_t* in = indata.data();
    std::uint8_t* out = outdata.data();
    for (std::size_t n = indata.size() / 16; n > 0; --n, in += 16, out += 16) {
        encryptBlock(CV.data(), CV.data());
        xorBlock(out, in, CV.data());
    }
    processTail(in, out, indata.size() % 16);
}

void TBlockCipher128::DecryptCTR(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata)
{
    checkBuffers(indata, outdata);
    const std::uint8_t* in = indata.data();
    std::uint8_t* out = outdata.data();
    std::uint8_t keyStream[16];
    const auto increment = [this] {
        for (int i = 15; i >= 0; --i)
            if (++CV[i] != 0)
                break;
    };
    for (std::size_t n = indata.size() / 16; n > 0; --n, in += 16, out += 16) {
        encryptBlock(CV.data(), keyStream);
        increment();
        xorBlock(out, in, keyStream);
    }
    const std::size_t tail = indata.size() % 16;
    if (tail > 0) {
        encryptBlock(CV.data(), keyStream);
        increment();
        for (std::size_t i = 0; i < tail; ++i)
            out[i] = in[i] ^ keyStream[i];
    }
    secureZero(keyStream, sizeof keyStream);
}

} // namespace orvella
