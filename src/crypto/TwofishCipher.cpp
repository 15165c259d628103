#include "crypto/TwofishCipher.h"

#include "crypto/SecureZero.h"

#include <algorithm>
#include <cstring>

namespace orvella {

namespace {

constexpr std::uint32_t rotl(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

constexpr std::uint32_t rotr(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

/// Multiplication in GF(2^8) modulo the given primitive polynomial.
constexpr std::uint8_t gfMul(std::uint8_t a, std::uint8_t b, unsigned polynomial)
{
    unsigned x = a;
    unsigned product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= x;
        x <<= 1;
        if (x & 0x100)
            x ^= polynomial;
        b >>= 1;
    }
    return std::uint8_t(product);
}

constexpr unsigned kMdsPolynomial = 0x169; // x^8 + x^6 + x^5 + x^3 + 1
constexpr unsigned kRsPolynomial = 0x14D;  // x^8 + x^6 + x^3 + x^2 + 1

constexpr std::uint8_t kMds[4][4] = {
    {0x01, 0xEF, 0x5B, 0x5B},
    {0x5B, 0xEF, 0xEF, 0x01},
    {0xEF, 0x5B, 0x01, 0xEF},
    {0xEF, 0x01, 0xEF, 0x5B},
};

constexpr std::uint8_t kRs[4][8] = {
    {0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
    {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
    {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
    {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03},
};

// The 4-bit tables from which the fixed permutations q0 and q1 are built.
constexpr std::uint8_t kQt[2][4][16] = {
    {{0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
     {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
     {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
     {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA}},
    {{0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
     {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
     {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
     {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA}},
};

constexpr std::uint8_t ror4(std::uint8_t x)
{
    return std::uint8_t(((x >> 1) | (x << 3)) & 0xF);
}

constexpr std::uint8_t qPermute(int which, std::uint8_t x)
{
    const auto& t = kQt[which];
    std::uint8_t a = x >> 4, b = x & 0xF;
    std::uint8_t a1 = a ^ b;
    std::uint8_t b1 = std::uint8_t(a ^ ror4(b) ^ ((8 * a) & 0xF));
    a = t[0][a1];
    b = t[1][b1];
    a1 = a ^ b;
    b1 = std::uint8_t(a ^ ror4(b) ^ ((8 * a) & 0xF));
    return std::uint8_t(t[3][b1] << 4 | t[2][a1]);
}

/// Which permutation each stage of h applies to each byte, innermost stage (four-word keys) first.
/// The outermost stage is folded into the MDS tables.
constexpr int kStage4[4] = {1, 0, 0, 1};
constexpr int kStage3[4] = {1, 1, 0, 0};
constexpr int kStage2[4] = {0, 1, 0, 1};
constexpr int kStage1[4] = {0, 0, 1, 1};
constexpr int kStage0[4] = {1, 0, 1, 0};

/// Process-wide: q0, q1, and for each byte position the MDS column times the last permutation.
struct FixedTables {
    std::uint8_t q[2][256];
    std::uint32_t mds[4][256];
};

const FixedTables& fixedTables()
{
    static const FixedTables tables = [] {
        FixedTables t{};
        for (int v = 0; v < 256; ++v) {
            t.q[0][v] = qPermute(0, std::uint8_t(v));
            t.q[1][v] = qPermute(1, std::uint8_t(v));
        }
        for (int j = 0; j < 4; ++j)
            for (int v = 0; v < 256; ++v) {
                const std::uint8_t y = t.q[kStage0[j]][v];
                std::uint32_t z = 0;
                for (int i = 0; i < 4; ++i)
                    z |= std::uint32_t(gfMul(kMds[i][j], y, kMdsPolynomial)) << (8 * i);
                t.mds[j][v] = z;
            }
        return t;
    }();
    return tables;
}

inline std::uint8_t byteOf(std::uint32_t w, int i)
{
    return std::uint8_t(w >> (8 * i));
}

/// Byte j of h's input through every stage but the last, keyed by the list l of k words.
inline std::uint8_t hChain(const FixedTables& t, std::uint8_t y, int j, const std::uint32_t* l, int k)
{
    if (k == 4)
        y = t.q[kStage4[j]][y] ^ byteOf(l[3], j);
    if (k >= 3)
        y = t.q[kStage3[j]][y] ^ byteOf(l[2], j);
    y = t.q[kStage2[j]][y] ^ byteOf(l[1], j);
    y = t.q[kStage1[j]][y] ^ byteOf(l[0], j);
    return y;
}

std::uint32_t h(const FixedTables& t, std::uint32_t x, const std::uint32_t* l, int k)
{
    return t.mds[0][hChain(t, byteOf(x, 0), 0, l, k)] ^ t.mds[1][hChain(t, byteOf(x, 1), 1, l, k)]
           ^ t.mds[2][hChain(t, byteOf(x, 2), 2, l, k)] ^ t.mds[3][hChain(t, byteOf(x, 3), 3, l, k)];
}

inline std::uint32_t load32le(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

inline void store32le(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

} // namespace

TTwofishCipher::TTwofishCipher()
{
    fixedTables();
}

TTwofishCipher::~TTwofishCipher()
{
    wipeSchedule();
}

void TTwofishCipher::wipeSchedule() noexcept
{
    secureZero(SubKeys);
    secureZero(sbox.data(), sizeof sbox);
}

void TTwofishCipher::Burn()
{
    wipeSchedule();
    TBlockCipher128::Burn();
}

void TTwofishCipher::ExpandKey(std::span<const std::uint8_t> key, int size)
{
    const FixedTables& t = fixedTables();
    std::uint8_t fitted[32] = {};
    std::memcpy(fitted, key.data(), std::size_t(size / 8));
    const int k = size <= 128 ? 2 : size <= 192 ? 3 : 4; // key length in 64-bit words

    std::uint32_t even[4] = {};
    std::uint32_t odd[4] = {};
    std::uint32_t sKey[4] = {}; // the S-box key words in the order h takes them
    for (int i = 0; i < k; ++i) {
        even[i] = load32le(fitted + 8 * i);
        odd[i] = load32le(fitted + 8 * i + 4);
        std::uint32_t s = 0;
        for (int r = 0; r < 4; ++r) {
            std::uint8_t acc = 0;
            for (int c = 0; c < 8; ++c)
                acc ^= gfMul(kRs[r][c], fitted[8 * i + c], kRsPolynomial);
            s |= std::uint32_t(acc) << (8 * r);
        }
        sKey[k - 1 - i] = s;
    }

    constexpr std::uint32_t rho = 0x01010101;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const std::uint32_t a = h(t, 2 * i * rho, even, k);
        const std::uint32_t b = rotl(h(t, (2 * i + 1) * rho, odd, k), 8);
        SubKeys[2 * i] = a + b;
        SubKeys[2 * i + 1] = rotl(a + 2 * b, 9);
    }

    for (int j = 0; j < 4; ++j)
        for (int v = 0; v < 256; ++v)
            sbox[j][v] = t.mds[j][hChain(t, std::uint8_t(v), j, sKey, k)];

    secureZero(fitted, sizeof fitted);
    secureZero(even, sizeof even);
    secureZero(odd, sizeof odd);
    secureZero(sKey, sizeof sKey);
}

inline std::uint32_t TTwofishCipher::g(std::uint32_t x) const
{
    return sbox[0][x & 0xFF] ^ sbox[1][(x >> 8) & 0xFF] ^ sbox[2][(x >> 16) & 0xFF] ^ sbox[3][x >> 24];
}

void TTwofishCipher::encryptBlock(const std::uint8_t* in, std::uint8_t* out) const
{
    const std::uint32_t* k = SubKeys.data();
    std::uint32_t a = load32le(in) ^ k[0];
    std::uint32_t b = load32le(in + 4) ^ k[1];
    std::uint32_t c = load32le(in + 8) ^ k[2];
    std::uint32_t d = load32le(in + 12) ^ k[3];
    // Two rounds a turn; the halves trade places instead of being swapped.
    for (int r = 0; r < 8; ++r) {
        std::uint32_t t0 = g(a);
        std::uint32_t t1 = g(rotl(b, 8));
        c = rotr(c ^ (t0 + t1 + k[8 + 4 * r]), 1);
        d = rotl(d, 1) ^ (t0 + 2 * t1 + k[9 + 4 * r]);
        t0 = g(c);
        t1 = g(rotl(d, 8));
        a = rotr(a ^ (t0 + t1 + k[10 + 4 * r]), 1);
        b = rotl(b, 1) ^ (t0 + 2 * t1 + k[11 + 4 * r]);
    }
    store32le(out, c ^ k[4]);
    store32le(out + 4, d ^ k[5]);
    store32le(out + 8, a ^ k[6]);
    store32le(out + 12, b ^ k[7]);
}

void TTwofishCipher::decryptBlock(const std::uint8_t* in, std::uint8_t* out) const
{
    const std::uint32_t* k = SubKeys.data();
    std::uint32_t c = load32le(in) ^ k[4];
    std::uint32_t d = load32le(in + 4) ^ k[5];
    std::uint32_t a = load32le(in + 8) ^ k[6];
    std::uint32_t b = load32le(in + 12) ^ k[7];
    for (int r = 7; r >= 0; --r) {
        std::uint32_t t0 = g(c);
        std::uint32_t t1 = g(rotl(d, 8));
        a = rotl(a, 1) ^ (t0 + t1 + k[10 + 4 * r]);
        b = rotr(b ^ (t0 + 2 * t1 + k[11 + 4 * r]), 1);
        t0 = g(a);
        t1 = g(rotl(b, 8));
        c = rotl(c, 1) ^ (t0 + t1 + k[8 + 4 * r]);
        d = rotr(d ^ (t0 + 2 * t1 + k[9 + 4 * r]), 1);
    }
    store32le(out, a ^ k[0]);
    store32le(out + 4, b ^ k[1]);
    store32le(out + 8, c ^ k[2]);
    store32le(out + 12, d ^ k[3]);
}

bool TTwofishCipher::SelfTest()
{
    struct Vector {
        int keySize;
        std::uint8_t result[16];
    };
    static constexpr Vector vectors[] = {
        {128, {0x5d, 0x9d, 0x4e, 0xef, 0xfa, 0x91, 0x51, 0x57, 0x55, 0x24, 0xf1, 0x15, 0x81, 0x5a, 0x12, 0xe0}},
        {192, {0xe7, 0x54, 0x49, 0x21, 0x2b, 0xee, 0xf9, 0xf4, 0xa3, 0x90, 0xbd, 0x86, 0x0a, 0x64, 0x09, 0x41}},
        {256, {0x37, 0xfe, 0x26, 0xff, 0x1c, 0xf6, 0x61, 0x75, 0xf5, 0xdd, 0xf4, 0xc3, 0x3b, 0x97, 0xa2, 0x05}},
    };
    for (const Vector& v : vectors) {
        const std::size_t keyBytes = std::size_t(v.keySize / 8);
        std::uint8_t key[32] = {};
        std::uint8_t block[16] = {};
        TTwofishCipher cipher;
        for (int step = 0; step < 49; ++step) {
            cipher.Init(std::span(key, keyBytes), v.keySize, {});
            // The new key is the block followed by the front of the old key.
            std::memmove(key + 16, key, keyBytes - 16);
            std::memcpy(key, block, 16);
            cipher.EncryptECB(block, block);
        }
        if (!std::equal(std::begin(block), std::end(block), std::begin(v.result)))
            return false;
        // The result must also decrypt to the block it came from, the front of the last key.
        cipher.DecryptECB(block, block);
        if (!std::equal(std::begin(block), std::end(block), key))
            return false;
    }
    return true;
}

} // namespace orvella
