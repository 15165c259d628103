// Time to run 64 MB through the data file's cipher and through the two hashes.
#include "crypto/AesCipher.h"
#include "crypto/HavalHash.h"
#include "crypto/Sha256Hash.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace orvella;

namespace {

constexpr std::size_t kSize = 64u << 20;

template <class F>
void timed(const char* what, F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%-40s %7.3f s  %8.1f MB/s\n", what, elapsed.count(), double(kSize) / (1 << 20) / elapsed.count());
}

template <class H>
void hashAll(const std::vector<std::uint8_t>& data, std::uint8_t (&digest)[32])
{
    H hash;
    hash.Init();
    hash.Update(data);
    hash.Final(digest);
}

} // namespace

int main()
{
    std::vector<std::uint8_t> data(kSize);
    std::uint32_t x = 2463534242u;
    for (auto& b : data) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = std::uint8_t(x);
    }
    std::vector<std::uint8_t> out(kSize);
    std::uint8_t digest[32];
    unsigned checksum = 0;

    TAesCipher cipher;
    cipher.InitStr("benchmark password", hashClassOf<THavalHash>);
    timed("AES-256 CBC encrypt, one call", [&] { cipher.EncryptCBC(data, out); });
    checksum += out[kSize - 1];
    cipher.Reset();
    timed("AES-256 CBC decrypt, one call", [&] { cipher.DecryptCBC(data, out); });
    checksum += out[kSize - 1];
    cipher.Reset();
    // The data file encrypts record by record: calls of a record's size, many with a tail.
    timed("AES-256 CBC encrypt, 40-byte calls", [&] {
        for (std::size_t pos = 0; pos + 40 <= kSize; pos += 40)
            cipher.EncryptCBC(std::span(data).subspan(pos, 40), std::span(out).subspan(pos, 40));
    });
    checksum += out[40];

    timed("HAVAL-256 (5 passes)", [&] { hashAll<THavalHash>(data, digest); });
    checksum += digest[0];
    timed("SHA-256", [&] { hashAll<TSha256Hash>(data, digest); });
    checksum += digest[0];

    std::printf("(checksum %u)\n", checksum);
    return 0;
}
