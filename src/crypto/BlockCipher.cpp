#include "crypto/BlockCipher.h"

#include "crypto/SecureZero.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace orvella {

namespace {

/// Blocks a CBC decryption hands to decryptBlocks at a time.
constexpr std::size_t kBatchBlocks = 32;
/// Calls from this size are decrypted on several threads, each with a chunk of at least
/// kMinChunkBytes, on no more than kMaxThreads threads.
constexpr std::size_t kThreadedBytes = 2u << 20;
constexpr std::size_t kMinChunkBytes = 512u << 10;
constexpr std::size_t kMaxThreads = 8;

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
    combineTail(in, out, size);
}

void TBlockCipher128::combineTail(const std::uint8_t* in, std::uint8_t* out, std::size_t size) const
{
    for (std::size_t i = 0; i < size; ++i)
        out[i] = in[i] ^ CV[i];
}

void TBlockCipher128::decryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t count, std::uint8_t* extra) const
{
    for (std::size_t i = 0; i < count; ++i)
        decryptBlock(in + 16 * i, out + 16 * i);
    if (extra)
        encryptBlock(extra, extra);
}

void TBlockCipher128::encryptChained(const std::uint8_t* in, std::uint8_t* out, std::size_t count, std::uint8_t* cv) const
{
    std::uint8_t block[16];
    for (; count > 0; --count, in += 16, out += 16) {
        xorBlock(block, in, cv);
        encryptBlock(block, cv);
        std::memcpy(out, cv, 16);
    }
    secureZero(block, sizeof block);
}

void TBlockCipher128::EncryptCBC(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata)
{
    checkBuffers(indata, outdata);
    encryptCbcCall(indata.data(), outdata.data(), indata.size());
}

void TBlockCipher128::encryptCbcCall(const std::uint8_t* in, std::uint8_t* out, std::size_t size)
{
    const std::size_t blocks = size / 16;
    encryptChained(in, out, blocks, CV.data());
    processTail(in + 16 * blocks, out + 16 * blocks, size % 16);
}

void TBlockCipher128::decryptChained(const std::uint8_t* in, std::uint8_t* out, std::size_t count,
                                     const std::uint8_t* before, std::uint8_t* extra) const
{
    // The block before a batch, then the batch's cipher blocks, copied because out may overwrite
    // in. It holds cipher text only, so it needs no wiping.
    std::uint8_t saved[16 * (kBatchBlocks + 1)];
    std::memcpy(saved, before, 16);
    while (count > 0) {
        const std::size_t n = std::min(count, kBatchBlocks);
        count -= n;
        std::memcpy(saved + 16, in, 16 * n);
        decryptBlocks(in, out, n, count == 0 ? extra : nullptr);
        for (std::size_t i = 0; i < n; ++i)
            xorBlock(out + 16 * i, out + 16 * i, saved + 16 * i);
        std::memcpy(saved, saved + 16 * n, 16);
        in += 16 * n;
        out += 16 * n;
    }
}

void TBlockCipher128::decryptThreaded(const std::uint8_t* in, std::uint8_t* out, std::size_t count, std::uint8_t* extra) const
{
    const std::size_t threads = std::min<std::size_t>(std::thread::hardware_concurrency(), kMaxThreads);
    const std::size_t chunks = std::min(threads, count * 16 / kMinChunkBytes);
    if (chunks < 2) {
        decryptChained(in, out, count, CV.data(), extra);
        return;
    }
    // Chunk j is blocks start[j] to start[j + 1]; the cipher block before each is copied first,
    // as the chunk before may overwrite it.
    std::array<std::size_t, kMaxThreads + 1> start{};
    std::array<TCipherBlock, kMaxThreads> before{};
    for (std::size_t j = 0; j <= chunks; ++j)
        start[j] = count * j / chunks;
    before[0] = CV;
    for (std::size_t j = 1; j < chunks; ++j)
        std::copy_n(in + 16 * (start[j] - 1), 16, before[j].begin());
    const auto chunk = [&](std::size_t j) {
        decryptChained(in + 16 * start[j], out + 16 * start[j], start[j + 1] - start[j], before[j].data(),
                       j + 1 == chunks ? extra : nullptr);
    };
    std::vector<std::thread> workers;
    workers.reserve(chunks - 1);
    for (std::size_t j = 1; j < chunks; ++j) {
        try {
            workers.emplace_back(chunk, j);
        } catch (const std::system_error&) {
            chunk(j); // no thread to be had: this one does the chunk
        }
    }
    chunk(0);
    for (std::thread& worker : workers)
        worker.join();
}

void TBlockCipher128::DecryptCBC(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata)
{
    checkBuffers(indata, outdata);
    const std::size_t blocks = indata.size() / 16;
    if (16 * blocks < kThreadedBytes) {
        decryptCbcCall(indata.data(), outdata.data(), indata.size());
        return;
    }
    TCipherBlock next;
    std::memcpy(next.data(), indata.data() + 16 * (blocks - 1), 16);
    const std::size_t tail = indata.size() % 16;
    decryptThreaded(indata.data(), outdata.data(), blocks, tail > 0 ? next.data() : nullptr);
    CV = next;
    combineTail(indata.data() + 16 * blocks, outdata.data() + 16 * blocks, tail);
}

void TBlockCipher128::decryptCbcCall(const std::uint8_t* in, std::uint8_t* out, std::size_t size)
{
    const std::size_t blocks = size / 16;
    const std::size_t tail = size % 16;
    if (blocks == 0) {
        processTail(in, out, tail);
        return;
    }
    // The last cipher block becomes CV; a tail needs its encryption, which is done alongside the
    // decryption of the blocks.
    TCipherBlock next;
    std::memcpy(next.data(), in + 16 * (blocks - 1), 16);
    decryptChained(in, out, blocks, CV.data(), tail > 0 ? next.data() : nullptr);
    CV = next;
    combineTail(in + 16 * blocks, out + 16 * blocks, tail);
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
