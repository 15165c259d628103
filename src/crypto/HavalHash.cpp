#include "crypto/HavalHash.h"

#include <utility>

namespace orvella {

namespace {

constexpr std::uint32_t rotr(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

// The five Boolean functions of HAVAL, arguments in the order x6 ... x0.
constexpr std::uint32_t f1(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0)
{
    return (x1 & (x0 ^ x4)) ^ (x2 & x5) ^ (x3 & x6) ^ x0;
}

constexpr std::uint32_t f2(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0)
{
    return (x2 & ((x1 & ~x3) ^ (x4 & x5) ^ x6 ^ x0)) ^ (x4 & (x1 ^ x5)) ^ (x3 & x5) ^ x0;
}

constexpr std::uint32_t f3(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0)
{
    return (x3 & ((x1 & x2) ^ x6 ^ x0)) ^ (x1 & x4) ^ (x2 & x5) ^ x0;
}

constexpr std::uint32_t f4(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0)
{
    return (x4 & ((x5 & ~x2) ^ (x3 & ~x6) ^ x1 ^ x6 ^ x0)) ^ (x3 & ((x1 & x2) ^ x5 ^ x6)) ^ (x2 & x6) ^ x0;
}

constexpr std::uint32_t f5(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0)
{
    return (x0 & ((x1 & x2 & x3) ^ ~x5)) ^ (x1 & x4) ^ (x2 & x5) ^ (x3 & x6);
}

// The function of each pass with the five-pass permutation of its inputs.
template <int Pass>
constexpr std::uint32_t phi(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                            std::uint32_t x2, std::uint32_t x1, std::uint32_t x0)
{
    if constexpr (Pass == 0)
        return f1(x3, x4, x1, x0, x5, x2, x6);
    else if constexpr (Pass == 1)
        return f2(x6, x2, x1, x0, x3, x4, x5);
    else if constexpr (Pass == 2)
        return f3(x2, x6, x0, x4, x3, x1, x5);
    else if constexpr (Pass == 3)
        return f4(x1, x5, x3, x2, x0, x4, x6);
    else
        return f5(x2, x5, x0, x6, x4, x3, x1);
}

// The order in which each pass takes the 32 words of the block.
constexpr std::uint8_t kWordOrder[5][32] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
    {5, 14, 26, 18, 11, 28, 7, 16, 0, 23, 20, 22, 1, 10, 4, 8,
     30, 3, 21, 9, 17, 24, 29, 6, 19, 12, 15, 13, 2, 25, 31, 27},
    {19, 9, 4, 20, 28, 17, 8, 22, 29, 14, 25, 12, 24, 30, 16, 26,
     31, 15, 7, 3, 1, 0, 18, 27, 13, 6, 21, 10, 23, 11, 5, 2},
    {24, 4, 0, 14, 2, 7, 28, 23, 26, 6, 30, 20, 18, 25, 19, 3,
     22, 11, 31, 21, 8, 27, 12, 9, 1, 29, 5, 15, 17, 10, 16, 13},
    {27, 3, 21, 26, 17, 11, 20, 29, 19, 0, 12, 7, 13, 8, 31, 10,
     5, 9, 14, 30, 18, 6, 28, 24, 2, 23, 16, 22, 4, 1, 25, 15},
};

constexpr bool isPermutation(const std::uint8_t (&order)[32])
{
    std::uint32_t seen = 0;
    for (std::uint8_t w : order)
        seen |= std::uint32_t(1) << w;
    return seen == 0xFFFFFFFFu;
}
static_assert(isPermutation(kWordOrder[1]) && isPermutation(kWordOrder[2]) && isPermutation(kWordOrder[3])
              && isPermutation(kWordOrder[4]));

// The initial state and the round constants are the leading words of the fraction of pi.
constexpr std::uint32_t kInitialState[8] = {
    0x243F6A88, 0x85A308D3, 0x13198A2E, 0x03707344, 0xA4093822, 0x299F31D0, 0x082EFA98, 0xEC4E6C89,
};

constexpr std::uint32_t kConstants[5][32] = {
    {},
    {0x452821E6, 0x38D01377, 0xBE5466CF, 0x34E90C6C, 0xC0AC29B7, 0xC97C50DD, 0x3F84D5B5, 0xB5470917,
     0x9216D5D9, 0x8979FB1B, 0xD1310BA6, 0x98DFB5AC, 0x2FFD72DB, 0xD01ADFB7, 0xB8E1AFED, 0x6A267E96,
     0xBA7C9045, 0xF12C7F99, 0x24A19947, 0xB3916CF7, 0x0801F2E2, 0x858EFC16, 0x636920D8, 0x71574E69,
     0xA458FEA3, 0xF4933D7E, 0x0D95748F, 0x728EB658, 0x718BCD58, 0x82154AEE, 0x7B54A41D, 0xC25A59B5},
    {0x9C30D539, 0x2AF26013, 0xC5D1B023, 0x286085F0, 0xCA417918, 0xB8DB38EF, 0x8E79DCB0, 0x603A180E,
     0x6C9E0E8B, 0xB01E8A3E, 0xD71577C1, 0xBD314B27, 0x78AF2FDA, 0x55605C60, 0xE65525F3, 0xAA55AB94,
     0x57489862, 0x63E81440, 0x55CA396A, 0x2AAB10B6, 0xB4CC5C34, 0x1141E8CE, 0xA15486AF, 0x7C72E993,
     0xB3EE1411, 0x636FBC2A, 0x2BA9C55D, 0x741831F6, 0xCE5C3E16, 0x9B87931E, 0xAFD6BA33, 0x6C24CF5C},
    {0x7A325381, 0x28958677, 0x3B8F4898, 0x6B4BB9AF, 0xC4BFE81B, 0x66282193, 0x61D809CC, 0xFB21A991,
     0x487CAC60, 0x5DEC8032, 0xEF845D5D, 0xE98575B1, 0xDC262302, 0xEB651B88, 0x23893E81, 0xD396ACC5,
     0x0F6D6FF3, 0x83F44239, 0x2E0B4482, 0xA4842004, 0x69C8F04A, 0x9E1F9B5E, 0x21C66842, 0xF6E96C9A,
     0x670C9C61, 0xABD388F0, 0x6A51A0D2, 0xD8542F68, 0x960FA728, 0xAB5133A3, 0x6EEF0B6C, 0x137A3BE4},
    {0xBA3BF050, 0x7EFB2A98, 0xA1F1651D, 0x39AF0176, 0x66CA593E, 0x82430E88, 0x8CEE8619, 0x456F9FB4,
     0x7D84A5C3, 0x3B8B5EBE, 0xE06F75D8, 0x85C12073, 0x401A449F, 0x56C16AA6, 0x4ED3AA62, 0x363F7706,
     0x1BFEDF72, 0x429B023D, 0x37D0D724, 0xD00A1248, 0xDB0FEAD3, 0x49F1C09B, 0x075372C9, 0x80991B7B,
     0x25D479D8, 0xF6E8DEF7, 0xE3FE501A, 0xB6794C3B, 0x976CE0BD, 0x04C006BA, 0xC1A94FB6, 0x409F60C4},
};

// One step of a pass: step i of the pass replaces t[7 - i mod 8]; the other seven words, read as
// x6 ... x0, are t[(6 - i) mod 8] ... t[(0 - i) mod 8].
template <int Pass, int I>
inline void step(std::uint32_t (&t)[8], const std::uint32_t (&w)[32], int group)
{
    constexpr int r = I & 7;
    std::uint32_t& x7 = t[(7 - r) & 7];
    const std::uint32_t f = phi<Pass>(t[(6 - r) & 7], t[(5 - r) & 7], t[(4 - r) & 7], t[(3 - r) & 7],
                                      t[(2 - r) & 7], t[(1 - r) & 7], t[(0 - r) & 7]);
    const int k = group * 8 + I;
    x7 = rotr(f, 7) + rotr(x7, 11) + w[kWordOrder[Pass][k]] + kConstants[Pass][k];
}

template <int Pass, std::size_t... I>
inline void eightSteps(std::uint32_t (&t)[8], const std::uint32_t (&w)[32], int group, std::index_sequence<I...>)
{
    (step<Pass, int(I)>(t, w, group), ...);
}

template <int Pass>
inline void pass(std::uint32_t (&t)[8], const std::uint32_t (&w)[32])
{
    for (int group = 0; group < 4; ++group)
        eightSteps<Pass>(t, w, group, std::make_index_sequence<8>());
}

} // namespace

void THavalHash::Init()
{
    Burn();
    for (int i = 0; i < 8; ++i)
        CurrentHash[i] = kInitialState[i];
    fInitialized = true;
}

void THavalHash::Compress(const std::uint8_t* block)
{
    std::uint32_t w[32];
    for (int i = 0; i < 32; ++i)
        w[i] = std::uint32_t(block[4 * i]) | (std::uint32_t(block[4 * i + 1]) << 8)
               | (std::uint32_t(block[4 * i + 2]) << 16) | (std::uint32_t(block[4 * i + 3]) << 24);
    std::uint32_t t[8];
    for (int i = 0; i < 8; ++i)
        t[i] = CurrentHash[i];
    pass<0>(t, w);
    pass<1>(t, w);
    pass<2>(t, w);
    pass<3>(t, w);
    pass<4>(t, w);
    for (int i = 0; i < 8; ++i)
        CurrentHash[i] += t[i];
    secureZero(w, sizeof w);
    secureZero(t, sizeof t);
}

void THavalHash::Final(std::span<std::uint8_t> digest)
{
    checkInitialized();
    checkDigestSize(digest);
    HashBuffer[Index] = fPadByte;
    if (Index >= 118) {
        Compress(HashBuffer.data());
        HashBuffer.fill(0);
    }
    HashBuffer[118] = 0x29; // version 1, 5 passes, low bits of the digest length
    HashBuffer[119] = 0x40; // 256 / 4
    for (int i = 0; i < 4; ++i) {
        HashBuffer[120 + i] = std::uint8_t(LenLo >> (8 * i));
        HashBuffer[124 + i] = std::uint8_t(LenHi >> (8 * i));
    }
    Compress(HashBuffer.data());
    for (int i = 0; i < 8; ++i)
        for (int b = 0; b < 4; ++b)
            digest[4 * i + b] = std::uint8_t(CurrentHash[i] >> (8 * b));
    Burn();
}

bool THavalHash::SelfTest()
{
    struct Vector {
        std::string_view message;
        std::uint8_t digest[32];
    };
    static constexpr Vector vectors[] = {
        {"abcdefghijklmnopqrstuvwxyz",
         {0x1a, 0x1d, 0xc8, 0x09, 0x9b, 0xda, 0xa7, 0xf3, 0x5b, 0x4d, 0xa4, 0xe8, 0x05, 0xf1, 0xa2, 0x8f,
          0xee, 0x90, 0x9d, 0x8d, 0xee, 0x92, 0x01, 0x98, 0x18, 0x5c, 0xbc, 0xae, 0xd8, 0xa1, 0x0a, 0x8d}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         {0xc5, 0x64, 0x7f, 0xc6, 0xc1, 0x87, 0x7f, 0xff, 0x96, 0x74, 0x2f, 0x27, 0xe9, 0x26, 0x6b, 0x68,
          0x74, 0x89, 0x4f, 0x41, 0xa0, 0x8f, 0x59, 0x13, 0x03, 0x3d, 0x9d, 0x53, 0x2a, 0xed, 0xdb, 0x39}},
    };
    for (const Vector& v : vectors) {
        THavalHash hash;
        std::uint8_t digest[32];
        hash.Init();
        hash.UpdateStr(v.message);
        hash.Final(digest);
        if (!std::equal(std::begin(digest), std::end(digest), std::begin(v.digest)))
            return false;
    }
    return true;
}

} // namespace orvella
