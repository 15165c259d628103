// Throughput of the data file's cipher, in one large call and in the record-sized calls the file
// is written and read with, of Twofish, and of the two hashes.
#include "crypto/AesCipher.h"
#include "crypto/HavalHash.h"
#include "crypto/Sha256Hash.h"
#include "crypto/TwofishCipher.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace orvella;

namespace {

constexpr std::size_t kSize = 64u << 20;
/// Calls of a few bytes are timed over less data; the rate per byte is what counts.
constexpr std::size_t kSmallCallsSize = 16u << 20;

unsigned checksum = 0;

template <class F>
void timed(const char* what, std::size_t size, F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%-58s %7.3f s  %8.1f MB/s\n", what, elapsed.count(), double(size) / (1 << 20) / elapsed.count());
}

using CbcCall = void (TBlockCipher128::*)(std::span<const std::uint8_t>, std::span<std::uint8_t>);

/// Runs size bytes of data through call in calls of piece bytes.
void inCalls(TBlockCipher128& cipher, CbcCall call, const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out,
             std::size_t size, std::size_t piece)
{
    const std::span<const std::uint8_t> in(data);
    for (std::size_t pos = 0; pos + piece <= size; pos += piece)
        (cipher.*call)(in.subspan(pos, piece), std::span(out).subspan(pos, piece));
    checksum += out[piece - 1];
}

void cbcFigures(const char* name, TBlockCipher128& cipher, const std::vector<std::uint8_t>& data,
                std::vector<std::uint8_t>& out, bool recordCalls)
{
    char what[80];
    const auto line = [&](const char* call, std::size_t size, std::size_t piece, CbcCall mode) {
        std::snprintf(what, sizeof what, "%s CBC %s", name, call);
        cipher.Reset();
        timed(what, size, [&] { inCalls(cipher, mode, data, out, size, piece); });
    };
    line("encrypt, one call", kSize, kSize, &TBlockCipher128::EncryptCBC);
    line("decrypt, one call", kSize, kSize, &TBlockCipher128::DecryptCBC);
    line("decrypt, 1 MiB calls", kSize, 1u << 20, &TBlockCipher128::DecryptCBC);
    if (!recordCalls)
        return;
    // The data file's records and texts: calls of a record's size, many with a tail.
    for (std::size_t piece : {40u, 16u, 6u}) {
        const std::size_t size = piece < 16 ? kSmallCallsSize : kSize;
        char call[40];
        std::snprintf(call, sizeof call, "encrypt, %zu-byte calls", piece);
        line(call, size, piece, &TBlockCipher128::EncryptCBC);
        std::snprintf(call, sizeof call, "decrypt, %zu-byte calls", piece);
        line(call, size, piece, &TBlockCipher128::DecryptCBC);
    }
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

    // "decrypt, one call" runs on several threads; "1 MiB calls" is the same work on one.
    for (bool hardware : {true, false}) {
        TAesCipher::setHardwareAllowed(hardware);
        TAesCipher aes;
        aes.InitStr("benchmark password", hashClassOf<THavalHash>);
        if (hardware && !aes.usesHardware()) {
            std::printf("(no AES instructions on this processor)\n");
            continue;
        }
        cbcFigures(hardware ? "AES-256 (instructions)" : "AES-256 (portable)", aes, data, out, true);
    }

    TTwofishCipher twofish;
    twofish.InitStr("benchmark password", hashClassOf<THavalHash>);
    cbcFigures("Twofish", twofish, data, out, false);

    timed("HAVAL-256 (5 passes)", kSize, [&] { hashAll<THavalHash>(data, digest); });
    checksum += digest[0];
    timed("SHA-256", kSize, [&] { hashAll<TSha256Hash>(data, digest); });
    checksum += digest[0];

    std::printf("(checksum %u)\n", checksum);
    return 0;
}
