#include "crypto/AesHardware.h"

#if defined(__x86_64__) || defined(__i386__)

#include <emmintrin.h>
#include <wmmintrin.h>

// Only the functions that carry this attribute may use the instructions; the file is compiled
// for the architecture's base processor like the rest of the program, so nothing else in it,
// nor anything it takes from a header, needs them.
#define ORVELLA_AES_TARGET __attribute__((target("aes,sse2")))

namespace orvella::aes_hw {

namespace {

/// Blocks decrypted side by side: enough to cover the instructions' latency.
constexpr std::size_t kInterleave = 8;

ORVELLA_AES_TARGET inline __m128i load(const std::uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

ORVELLA_AES_TARGET inline void store(std::uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

ORVELLA_AES_TARGET inline __m128i roundKey(const std::uint8_t* keys, int round)
{
    return _mm_load_si128(reinterpret_cast<const __m128i*>(keys) + round);
}

ORVELLA_AES_TARGET inline __m128i encrypt(const Schedule& s, __m128i x)
{
    x = _mm_xor_si128(x, roundKey(s.enc, 0));
    for (int r = 1; r < s.rounds; ++r)
        x = _mm_aesenc_si128(x, roundKey(s.enc, r));
    return _mm_aesenclast_si128(x, roundKey(s.enc, s.rounds));
}

ORVELLA_AES_TARGET inline __m128i decrypt(const Schedule& s, __m128i x)
{
    x = _mm_xor_si128(x, roundKey(s.dec, 0));
    for (int r = 1; r < s.rounds; ++r)
        x = _mm_aesdec_si128(x, roundKey(s.dec, r));
    return _mm_aesdeclast_si128(x, roundKey(s.dec, s.rounds));
}

/// CBC decryption of N blocks that follow the cipher block prev, round by round side by side
/// and, with Extra, one block encrypted among them. All blocks are read before any is written.
/// Answers the last cipher block, the chaining value of what follows.
template <std::size_t N, bool Extra>
ORVELLA_AES_TARGET inline __m128i decryptChainGroup(const Schedule& s, const std::uint8_t* in, std::uint8_t* out,
                                                    __m128i prev, std::uint8_t* extra)
{
    __m128i c[N];
    __m128i x[N];
    __m128i e = _mm_setzero_si128();
    const __m128i first = roundKey(s.dec, 0);
#pragma GCC unroll 8
    for (std::size_t i = 0; i < N; ++i) {
        c[i] = load(in + 16 * i);
        x[i] = _mm_xor_si128(c[i], first);
    }
    if constexpr (Extra)
        e = _mm_xor_si128(load(extra), roundKey(s.enc, 0));
    for (int r = 1; r < s.rounds; ++r) {
        const __m128i k = roundKey(s.dec, r);
#pragma GCC unroll 8
        for (std::size_t i = 0; i < N; ++i)
            x[i] = _mm_aesdec_si128(x[i], k);
        if constexpr (Extra)
            e = _mm_aesenc_si128(e, roundKey(s.enc, r));
    }
    const __m128i last = roundKey(s.dec, s.rounds);
#pragma GCC unroll 8
    for (std::size_t i = 0; i < N; ++i)
        store(out + 16 * i, _mm_xor_si128(_mm_aesdeclast_si128(x[i], last), i == 0 ? prev : c[i - 1]));
    if constexpr (Extra)
        store(extra, _mm_aesenclast_si128(e, roundKey(s.enc, s.rounds)));
    return c[N - 1];
}

template <bool Extra>
ORVELLA_AES_TARGET void decryptLastChainGroup(const Schedule& s, const std::uint8_t* in, std::uint8_t* out,
                                              std::size_t count, __m128i prev, std::uint8_t* extra)
{
    static_assert(kInterleave == 8);
    switch (count) {
    case 1: decryptChainGroup<1, Extra>(s, in, out, prev, extra); break;
    case 2: decryptChainGroup<2, Extra>(s, in, out, prev, extra); break;
    case 3: decryptChainGroup<3, Extra>(s, in, out, prev, extra); break;
    case 4: decryptChainGroup<4, Extra>(s, in, out, prev, extra); break;
    case 5: decryptChainGroup<5, Extra>(s, in, out, prev, extra); break;
    case 6: decryptChainGroup<6, Extra>(s, in, out, prev, extra); break;
    case 7: decryptChainGroup<7, Extra>(s, in, out, prev, extra); break;
    default: decryptChainGroup<8, Extra>(s, in, out, prev, extra); break;
    }
}

/// decryptChained, for the calls of this file too.
ORVELLA_AES_TARGET inline void chainRun(const Schedule& s, const std::uint8_t* in, std::uint8_t* out, std::size_t count,
                                       const std::uint8_t* before, std::uint8_t* extra)
{
    if (count == 0)
        return;
    __m128i prev = load(before);
    for (; count > kInterleave; count -= kInterleave, in += 16 * kInterleave, out += 16 * kInterleave)
        prev = decryptChainGroup<kInterleave, false>(s, in, out, prev, nullptr);
    if (extra)
        decryptLastChainGroup<true>(s, in, out, count, prev, extra);
    else
        decryptLastChainGroup<false>(s, in, out, count, prev, nullptr);
}

/// encryptChained from the chaining value given; answers the last cipher block.
ORVELLA_AES_TARGET inline __m128i chainEncrypt(const Schedule& s, const std::uint8_t* in, std::uint8_t* out,
                                              std::size_t count, __m128i chain)
{
    for (; count > 0; --count, in += 16, out += 16) {
        chain = encrypt(s, _mm_xor_si128(load(in), chain));
        store(out, chain);
    }
    return chain;
}

} // namespace

bool available() noexcept
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
    }();
    return has;
}

ORVELLA_AES_TARGET std::uint32_t subWord(std::uint32_t w) noexcept
{
    // The instruction's first result word is SubWord of the second word of its input.
    return std::uint32_t(_mm_cvtsi128_si32(_mm_aeskeygenassist_si128(_mm_set1_epi32(int(w)), 0)));
}

ORVELLA_AES_TARGET void invertSchedule(const std::uint8_t* enc, std::uint8_t* dec, int rounds) noexcept
{
    __m128i* out = reinterpret_cast<__m128i*>(dec);
    _mm_store_si128(out, roundKey(enc, rounds));
    for (int r = 1; r < rounds; ++r)
        _mm_store_si128(out + r, _mm_aesimc_si128(roundKey(enc, rounds - r)));
    _mm_store_si128(out + rounds, roundKey(enc, 0));
}

ORVELLA_AES_TARGET void encryptBlock(const Schedule& s, const std::uint8_t* in, std::uint8_t* out) noexcept
{
    store(out, encrypt(s, load(in)));
}

ORVELLA_AES_TARGET void decryptBlock(const Schedule& s, const std::uint8_t* in, std::uint8_t* out) noexcept
{
    store(out, decrypt(s, load(in)));
}

ORVELLA_AES_TARGET void decryptChained(const Schedule& s, const std::uint8_t* in, std::uint8_t* out, std::size_t count,
                                      const std::uint8_t* before, std::uint8_t* extra) noexcept
{
    chainRun(s, in, out, count, before, extra);
}

ORVELLA_AES_TARGET void decryptCbc(const Schedule& s, const std::uint8_t* in, std::uint8_t* out, std::size_t size,
                                  std::uint8_t* cv) noexcept
{
    const std::size_t count = size / 16;
    const std::size_t tail = size % 16;
    if (count == 0) {
        if (tail == 0)
            return;
        store(cv, encrypt(s, load(cv)));
    } else {
        // The last cipher block goes on as the chaining value, encrypted first for a tail.
        alignas(16) std::uint8_t last[16];
        store(last, load(in + 16 * (count - 1)));
        chainRun(s, in, out, count, cv, tail > 0 ? last : nullptr);
        store(cv, load(last));
        in += 16 * count;
        out += 16 * count;
    }
    for (std::size_t i = 0; i < tail; ++i)
        out[i] = in[i] ^ cv[i];
}

ORVELLA_AES_TARGET void encryptChained(const Schedule& s, const std::uint8_t* in, std::uint8_t* out, std::size_t count,
                                       std::uint8_t* cv) noexcept
{
    store(cv, chainEncrypt(s, in, out, count, load(cv)));
}

ORVELLA_AES_TARGET void encryptCbc(const Schedule& s, const std::uint8_t* in, std::uint8_t* out, std::size_t size,
                                  std::uint8_t* cv) noexcept
{
    const std::size_t count = size / 16;
    const std::size_t tail = size % 16;
    __m128i chain = chainEncrypt(s, in, out, count, load(cv));
    if (tail > 0)
        chain = encrypt(s, chain);
    store(cv, chain);
    in += 16 * count;
    out += 16 * count;
    for (std::size_t i = 0; i < tail; ++i)
        out[i] = in[i] ^ cv[i];
}

} // namespace orvella::aes_hw

#endif
