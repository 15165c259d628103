#include "crypto/AesCipher.h"

#include "crypto/AesHardware.h"
#include "crypto/SecureZero.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace orvella {

namespace {

constexpr std::uint8_t xtime(std::uint8_t x)
{
    return std::uint8_t((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

constexpr std::uint8_t gmul(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t rotl8(std::uint8_t x, int n)
{
    return std::uint8_t((x << n) | (x >> (8 - n)));
}

constexpr std::uint32_t rotr32(std::uint32_t x, int n)
{
    return n == 0 ? x : (x >> n) | (x << (32 - n));
}

constexpr std::uint32_t word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    return (std::uint32_t(b0) << 24) | (std::uint32_t(b1) << 16) | (std::uint32_t(b2) << 8) | b3;
}

/// The S-boxes and the round tables, which combine SubBytes, ShiftRows' byte choice and
/// MixColumns (or their inverses) for one input byte; table j is table 0 rotated by 8j bits.
struct Tables {
    std::uint8_t S[256]{};
    std::uint8_t Si[256]{};
    std::uint32_t Te[4][256]{};
    std::uint32_t Td[4][256]{};
};

constexpr Tables makeTables()
{
    Tables t;
    // Powers of the generator 3 give the multiplicative inverses.
    std::uint8_t exp[256]{};
    std::uint8_t log[256]{};
    std::uint8_t x = 1;
    for (int i = 0; i < 255; ++i) {
        exp[i] = x;
        log[x] = std::uint8_t(i);
        x = std::uint8_t(x ^ xtime(x));
    }
    for (int v = 0; v < 256; ++v) {
        const std::uint8_t inv = v == 0 ? 0 : exp[(255 - log[v]) % 255];
        const std::uint8_t s = std::uint8_t(inv ^ rotl8(inv, 1) ^ rotl8(inv, 2) ^ rotl8(inv, 3) ^ rotl8(inv, 4) ^ 0x63);
        t.S[v] = s;
        t.Si[s] = std::uint8_t(v);
    }
    for (int v = 0; v < 256; ++v) {
        const std::uint8_t s = t.S[v];
        const std::uint8_t si = t.Si[v];
        const std::uint32_t te = word(gmul(s, 2), s, s, gmul(s, 3));
        const std::uint32_t td = word(gmul(si, 14), gmul(si, 9), gmul(si, 13), gmul(si, 11));
        for (int j = 0; j < 4; ++j) {
            t.Te[j][v] = rotr32(te, 8 * j);
            t.Td[j][v] = rotr32(td, 8 * j);
        }
    }
    return t;
}

constexpr Tables kT = makeTables();
static_assert(kT.S[0] == 0x63 && kT.S[1] == 0x7C && kT.Si[0] == 0x52);

inline std::uint32_t load32(const std::uint8_t* p)
{
    return word(p[0], p[1], p[2], p[3]);
}

inline void store32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

inline std::uint32_t subWord(std::uint32_t w)
{
    return word(kT.S[w >> 24], kT.S[(w >> 16) & 0xFF], kT.S[(w >> 8) & 0xFF], kT.S[w & 0xFF]);
}

/// The key expansion into big-endian words, with the given SubWord.
template <class SubWord>
void expandKey(const std::uint8_t* key, int nk, int total, std::array<std::uint32_t, 60>& rk, SubWord sub)
{
    for (int i = 0; i < nk; ++i)
        rk[i] = load32(key + 4 * i);
    std::uint8_t rcon = 1;
    for (int i = nk; i < total; ++i) {
        std::uint32_t temp = rk[i - 1];
        if (i % nk == 0) {
            temp = sub((temp << 8) | (temp >> 24)) ^ (std::uint32_t(rcon) << 24);
            rcon = xtime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            temp = sub(temp);
        }
        rk[i] = rk[i - nk] ^ temp;
    }
}

inline std::uint8_t* bytesOf(std::array<std::uint32_t, 60>& keys)
{
    return reinterpret_cast<std::uint8_t*>(keys.data());
}

inline const std::uint8_t* bytesOf(const std::array<std::uint32_t, 60>& keys)
{
    return reinterpret_cast<const std::uint8_t*>(keys.data());
}

std::atomic<bool> hardwareAllowed{true};

inline std::uint32_t invMixColumn(std::uint32_t w)
{
    return kT.Td[0][kT.S[w >> 24]] ^ kT.Td[1][kT.S[(w >> 16) & 0xFF]] ^ kT.Td[2][kT.S[(w >> 8) & 0xFF]]
           ^ kT.Td[3][kT.S[w & 0xFF]];
}

} // namespace

TAesCipher::~TAesCipher()
{
    wipeSchedule();
}

void TAesCipher::wipeSchedule() noexcept
{
    secureZero(&numrounds, sizeof numrounds);
    hardware = false;
    secureZero(rk);
    secureZero(drk);
}

void TAesCipher::Burn()
{
    wipeSchedule();
    TBlockCipher128::Burn();
}

void TAesCipher::ExpandKey(std::span<const std::uint8_t> key, int size)
{
    std::uint8_t fitted[32] = {};
    std::memcpy(fitted, key.data(), std::size_t(size / 8));
    int nk;
    if (size <= 135) {
        nk = 4;
        numrounds = 10;
    } else if (size >= 200) {
        nk = 8;
        numrounds = 14;
    } else {
        nk = 6;
        numrounds = 12;
    }

    const int total = 4 * (int(numrounds) + 1);
    hardware = false;
    if constexpr (aes_hw::kBuilt) {
        if (hardwareAllowed.load(std::memory_order_relaxed) && aes_hw::available()) {
            // The instructions' S-box, which unlike the table looks up nothing by key bytes.
            expandKey(fitted, nk, total, rk, aes_hw::subWord);
            for (int i = 0; i < total; ++i)
                store32(bytesOf(rk) + 4 * i, rk[i]);
            aes_hw::invertSchedule(bytesOf(rk), bytesOf(drk), int(numrounds));
            hardware = true;
            secureZero(fitted, sizeof fitted);
            return;
        }
    }
    expandKey(fitted, nk, total, rk, subWord);

    // Round keys in reverse order, the inner ones through InvMixColumns.
    const int rounds = int(numrounds);
    for (int r = 0; r <= rounds; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t w = rk[4 * (rounds - r) + c];
            drk[4 * r + c] = (r == 0 || r == rounds) ? w : invMixColumn(w);
        }
    secureZero(fitted, sizeof fitted);
}

void TAesCipher::setHardwareAllowed(bool allowed) noexcept
{
    hardwareAllowed.store(allowed, std::memory_order_relaxed);
}

aes_hw::Schedule TAesCipher::hardwareSchedule() const
{
    return {bytesOf(rk), bytesOf(drk), int(numrounds)};
}

void TAesCipher::encryptBlock(const std::uint8_t* in, std::uint8_t* out) const
{
    if constexpr (aes_hw::kBuilt) {
        if (hardware)
            return aes_hw::encryptBlock(hardwareSchedule(), in, out);
    }
    portableEncrypt(in, out);
}

void TAesCipher::decryptBlock(const std::uint8_t* in, std::uint8_t* out) const
{
    if constexpr (aes_hw::kBuilt) {
        if (hardware)
            return aes_hw::decryptBlock(hardwareSchedule(), in, out);
    }
    portableDecrypt(in, out);
}

void TAesCipher::decryptChained(const std::uint8_t* in, std::uint8_t* out, std::size_t count, const std::uint8_t* before,
                                std::uint8_t* extra) const
{
    if constexpr (aes_hw::kBuilt) {
        if (hardware)
            return aes_hw::decryptChained(hardwareSchedule(), in, out, count, before, extra);
    }
    TBlockCipher128::decryptChained(in, out, count, before, extra);
}

void TAesCipher::decryptCbcCall(const std::uint8_t* in, std::uint8_t* out, std::size_t size)
{
    if constexpr (aes_hw::kBuilt) {
        if (hardware)
            return aes_hw::decryptCbc(hardwareSchedule(), in, out, size, CV.data());
    }
    TBlockCipher128::decryptCbcCall(in, out, size);
}

void TAesCipher::encryptCbcCall(const std::uint8_t* in, std::uint8_t* out, std::size_t size)
{
    if constexpr (aes_hw::kBuilt) {
        if (hardware)
            return aes_hw::encryptCbc(hardwareSchedule(), in, out, size, CV.data());
    }
    TBlockCipher128::encryptCbcCall(in, out, size);
}

void TAesCipher::encryptChained(const std::uint8_t* in, std::uint8_t* out, std::size_t count, std::uint8_t* cv) const
{
    if constexpr (aes_hw::kBuilt) {
        if (hardware)
            return aes_hw::encryptChained(hardwareSchedule(), in, out, count, cv);
    }
    TBlockCipher128::encryptChained(in, out, count, cv);
}

void TAesCipher::portableEncrypt(const std::uint8_t* in, std::uint8_t* out) const
{
    const auto& Te = kT.Te;
    const std::uint32_t* k = rk.data();
    std::uint32_t s0 = load32(in) ^ k[0];
    std::uint32_t s1 = load32(in + 4) ^ k[1];
    std::uint32_t s2 = load32(in + 8) ^ k[2];
    std::uint32_t s3 = load32(in + 12) ^ k[3];
    for (std::uint32_t r = 1; r < numrounds; ++r) {
        k += 4;
        const std::uint32_t t0 = Te[0][s0 >> 24] ^ Te[1][(s1 >> 16) & 0xFF] ^ Te[2][(s2 >> 8) & 0xFF] ^ Te[3][s3 & 0xFF] ^ k[0];
        const std::uint32_t t1 = Te[0][s1 >> 24] ^ Te[1][(s2 >> 16) & 0xFF] ^ Te[2][(s3 >> 8) & 0xFF] ^ Te[3][s0 & 0xFF] ^ k[1];
        const std::uint32_t t2 = Te[0][s2 >> 24] ^ Te[1][(s3 >> 16) & 0xFF] ^ Te[2][(s0 >> 8) & 0xFF] ^ Te[3][s1 & 0xFF] ^ k[2];
        const std::uint32_t t3 = Te[0][s3 >> 24] ^ Te[1][(s0 >> 16) & 0xFF] ^ Te[2][(s1 >> 8) & 0xFF] ^ Te[3][s2 & 0xFF] ^ k[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    k += 4;
    const auto& S = kT.S;
    store32(out, word(S[s0 >> 24], S[(s1 >> 16) & 0xFF], S[(s2 >> 8) & 0xFF], S[s3 & 0xFF]) ^ k[0]);
    store32(out + 4, word(S[s1 >> 24], S[(s2 >> 16) & 0xFF], S[(s3 >> 8) & 0xFF], S[s0 & 0xFF]) ^ k[1]);
    store32(out + 8, word(S[s2 >> 24], S[(s3 >> 16) & 0xFF], S[(s0 >> 8) & 0xFF], S[s1 & 0xFF]) ^ k[2]);
    store32(out + 12, word(S[s3 >> 24], S[(s0 >> 16) & 0xFF], S[(s1 >> 8) & 0xFF], S[s2 & 0xFF]) ^ k[3]);
}

void TAesCipher::portableDecrypt(const std::uint8_t* in, std::uint8_t* out) const
{
    const auto& Td = kT.Td;
    const std::uint32_t* k = drk.data();
    std::uint32_t s0 = load32(in) ^ k[0];
    std::uint32_t s1 = load32(in + 4) ^ k[1];
    std::uint32_t s2 = load32(in + 8) ^ k[2];
    std::uint32_t s3 = load32(in + 12) ^ k[3];
    for (std::uint32_t r = 1; r < numrounds; ++r) {
        k += 4;
        const std::uint32_t t0 = Td[0][s0 >> 24] ^ Td[1][(s3 >> 16) & 0xFF] ^ Td[2][(s2 >> 8) & 0xFF] ^ Td[3][s1 & 0xFF] ^ k[0];
        const std::uint32_t t1 = Td[0][s1 >> 24] ^ Td[1][(s0 >> 16) & 0xFF] ^ Td[2][(s3 >> 8) & 0xFF] ^ Td[3][s2 & 0xFF] ^ k[1];
        const std::uint32_t t2 = Td[0][s2 >> 24] ^ Td[1][(s1 >> 16) & 0xFF] ^ Td[2][(s0 >> 8) & 0xFF] ^ Td[3][s3 & 0xFF] ^ k[2];
        const std::uint32_t t3 = Td[0][s3 >> 24] ^ Td[1][(s2 >> 16) & 0xFF] ^ Td[2][(s1 >> 8) & 0xFF] ^ Td[3][s0 & 0xFF] ^ k[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    k += 4;
    const auto& Si = kT.Si;
    store32(out, word(Si[s0 >> 24], Si[(s3 >> 16) & 0xFF], Si[(s2 >> 8) & 0xFF], Si[s1 & 0xFF]) ^ k[0]);
    store32(out + 4, word(Si[s1 >> 24], Si[(s0 >> 16) & 0xFF], Si[(s3 >> 8) & 0xFF], Si[s2 & 0xFF]) ^ k[1]);
    store32(out + 8, word(Si[s2 >> 24], Si[(s1 >> 16) & 0xFF], Si[(s0 >> 8) & 0xFF], Si[s3 & 0xFF]) ^ k[2]);
    store32(out + 12, word(Si[s3 >> 24], Si[(s2 >> 16) & 0xFF], Si[(s1 >> 8) & 0xFF], Si[s0 & 0xFF]) ^ k[3]);
}

bool TAesCipher::SelfTest()
{
    struct Vector {
        int keySize;
        std::uint8_t key[32];
        std::uint8_t plain[16];
        std::uint8_t cipher[16];
    };
    static constexpr Vector vectors[] = {
        {128,
         {0x00, 0x01, 0x02, 0x03, 0x05, 0x06, 0x07, 0x08, 0x0a, 0x0b, 0x0c, 0x0d, 0x0f, 0x10, 0x11, 0x12},
         {0x50, 0x68, 0x12, 0xa4, 0x5f, 0x08, 0xc8, 0x89, 0xb9, 0x7f, 0x59, 0x80, 0x03, 0x8b, 0x83, 0x59},
         {0xd8, 0xf5, 0x32, 0x53, 0x82, 0x89, 0xef, 0x7d, 0x06, 0xb5, 0x06, 0xa4, 0xfd, 0x5b, 0xe9, 0xc9}},
        {192,
         {0xa0, 0xa1, 0xa2, 0xa3, 0xa5, 0xa6, 0xa7, 0xa8, 0xaa, 0xab, 0xac, 0xad, 0xaf, 0xb0, 0xb1, 0xb2,
          0xb4, 0xb5, 0xb6, 0xb7, 0xb9, 0xba, 0xbb, 0xbc},
         {0x4f, 0x1c, 0x76, 0x9d, 0x1e, 0x5b, 0x05, 0x52, 0xc7, 0xec, 0xa8, 0x4d, 0xea, 0x26, 0xa5, 0x49},
         {0xf3, 0x84, 0x72, 0x10, 0xd5, 0x39, 0x1e, 0x23, 0x60, 0x60, 0x8e, 0x5a, 0xcb, 0x56, 0x05, 0x81}},
        {256,
         {0x00, 0x01, 0x02, 0x03, 0x05, 0x06, 0x07, 0x08, 0x0a, 0x0b, 0x0c, 0x0d, 0x0f, 0x10, 0x11, 0x12,
          0x14, 0x15, 0x16, 0x17, 0x19, 0x1a, 0x1b, 0x1c, 0x1e, 0x1f, 0x20, 0x21, 0x23, 0x24, 0x25, 0x26},
         {0x5e, 0x25, 0xca, 0x78, 0xf0, 0xde, 0x55, 0x80, 0x25, 0x24, 0xd3, 0x8d, 0xa3, 0xfe, 0x44, 0x56},
         {0xe8, 0xb7, 0x2b, 0x4e, 0x8b, 0xe2, 0x43, 0x43, 0x8c, 0x9f, 0xff, 0x1f, 0x0e, 0x20, 0x58, 0x72}},
    };
    for (const Vector& v : vectors) {
        TAesCipher cipher;
        cipher.Init(std::span(v.key, std::size_t(v.keySize / 8)), v.keySize, {});
        std::uint8_t block[16];
        cipher.EncryptECB(std::span<const std::uint8_t, 16>(v.plain), block);
        if (!std::equal(std::begin(block), std::end(block), std::begin(v.cipher)))
            return false;
        cipher.DecryptECB(std::span<const std::uint8_t, 16>(v.cipher), block);
        if (!std::equal(std::begin(block), std::end(block), std::begin(v.plain)))
            return false;
    }
    return true;
}

} // namespace orvella
