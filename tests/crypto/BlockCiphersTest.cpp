// The two block ciphers one block at a time: published vectors, libcrypto's AES, key fitting.
#include "CryptoTestSupport.h"

#include "crypto/AesCipher.h"
#include "crypto/TwofishCipher.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvella {
namespace {

using test::Bytes;
using test::fromHex;
using test::toHex;

Bytes encryptBlock(const TBlockCipher128& cipher, const Bytes& plain)
{
    Bytes out(16);
    cipher.EncryptECB(std::span<const std::uint8_t, 16>(plain.data(), 16), std::span<std::uint8_t, 16>(out.data(), 16));
    return out;
}

Bytes decryptBlock(const TBlockCipher128& cipher, const Bytes& encrypted)
{
    Bytes out(16);
    cipher.DecryptECB(std::span<const std::uint8_t, 16>(encrypted.data(), 16), std::span<std::uint8_t, 16>(out.data(), 16));
    return out;
}

/// A published block: the key, the plain block and the block it encrypts to, in hex.
struct BlockVector {
    const char* key;
    const char* plain;
    const char* encrypted;
};

/// The cipher, keyed with the vector's key, encrypts its plain block and decrypts it back.
void expectVector(const TBlockCipher128& cipher, const BlockVector& v)
{
    SCOPED_TRACE(v.key);
    EXPECT_EQ(toHex(encryptBlock(cipher, fromHex(v.plain))), v.encrypted);
    EXPECT_EQ(toHex(decryptBlock(cipher, fromHex(v.encrypted))), v.plain);
}

/// Both ways that AES runs, on the processor's instructions and on the portable code.
class AesPaths : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam())
            SKIP_WITHOUT_AES_INSTRUCTIONS();
    }
};

TEST_P(AesPaths, PublishedVectorsInBothDirections)
{
    const BlockVector cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const BlockVector& c : cases)
        expectVector(*test::aesOnPath(GetParam(), fromHex(c.key)), c);
    test::AesHardwareAllowed allowed(GetParam());
    EXPECT_TRUE(TAesCipher::SelfTest());
}

INSTANTIATE_TEST_SUITE_P(Both, AesPaths, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hardware" : "Portable"; });

TEST(AesCipher, SelfTestPasses)
{
    EXPECT_TRUE(TAesCipher::SelfTest());
}

TEST(AesCipher, MatchesLibcryptoForEveryKeySize)
{
    std::mt19937 rng(2101);
    for (int bits : {128, 192, 256}) {
        SCOPED_TRACE(bits);
        for (int round = 0; round < 40; ++round) {
            const Bytes key = test::randomBytes(rng, std::size_t(bits / 8));
            const Bytes plain = test::randomBytes(rng, 16);
            TAesCipher cipher;
            cipher.Init(key, bits, {});
            const Bytes expected = test::opensslCrypt(test::opensslAes(bits, test::Mode::ECB), key, {}, plain, true);
            ASSERT_EQ(toHex(encryptBlock(cipher, plain)), toHex(expected));
            ASSERT_EQ(toHex(decryptBlock(cipher, expected)), toHex(plain));
        }
    }
}

TEST(AesCipher, OddKeySizesArePaddedWithZerosToTheNextStandardSize)
{
    struct Case {
        int size;        // bits handed to Init
        int standard;    // AES key size that results
    };
    const Case cases[] = {{4, 128}, {64, 128}, {132, 128}, {136, 192}, {196, 192}, {200, 256}, {252, 256}};
    std::mt19937 rng(2102);
    const Bytes key = test::randomBytes(rng, 32);
    const Bytes plain = test::randomBytes(rng, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Bytes fitted(std::size_t(c.standard / 8), 0);
        std::copy_n(key.begin(), c.size / 8, fitted.begin());
        TAesCipher cipher;
        cipher.Init(key, c.size, {});
        EXPECT_EQ(toHex(encryptBlock(cipher, plain)),
                  toHex(test::opensslCrypt(test::opensslAes(c.standard, test::Mode::ECB), fitted, {}, plain, true)));
    }
}

TEST(TwofishCipher, SelfTestPasses)
{
    EXPECT_TRUE(TTwofishCipher::SelfTest());
}

TEST(TwofishCipher, PublishedVectors)
{
    const BlockVector cases[] = {
        {"00000000000000000000000000000000", "00000000000000000000000000000000", "9f589f5cf6122c32b6bfec2f2ae8c35a"},
        {"00000000000000000000000000000000", "9f589f5cf6122c32b6bfec2f2ae8c35a", "d491db16e7b1c39e86cb086b789f5419"},
        {"0123456789abcdeffedcba98765432100011223344556677", "00000000000000000000000000000000",
         "cfd1d2e5a9be9cdf501f13b892bd2248"},
        {"0123456789abcdeffedcba987654321000112233445566778899aabbccddeeff", "00000000000000000000000000000000",
         "37527be0052334b89f0cfccae87cfa20"},
    };
    for (const BlockVector& c : cases) {
        const Bytes key = fromHex(c.key);
        TTwofishCipher cipher;
        cipher.Init(key, int(key.size() * 8), {});
        expectVector(cipher, c);
    }
}

TEST(TwofishCipher, ShortKeysArePaddedWithZerosAndRandomBlocksRoundTrip)
{
    std::mt19937 rng(2103);
    const Bytes key = test::randomBytes(rng, 32);
    for (auto [size, standard] : {std::pair{8, 128}, {128, 128}, {136, 192}, {192, 192}, {200, 256}, {256, 256}}) {
        SCOPED_TRACE(size);
        Bytes fitted(std::size_t(standard / 8), 0);
        std::copy_n(key.begin(), size / 8, fitted.begin());
        TTwofishCipher cipher, reference;
        cipher.Init(key, size, {});
        reference.Init(fitted, standard, {});
        for (int round = 0; round < 10; ++round) {
            const Bytes plain = test::randomBytes(rng, 16);
            const Bytes encrypted = encryptBlock(cipher, plain);
            EXPECT_EQ(encrypted, encryptBlock(reference, plain));
            EXPECT_NE(encrypted, plain);
            EXPECT_EQ(decryptBlock(cipher, encrypted), plain);
        }
    }
}

} // namespace
} // namespace orvella
