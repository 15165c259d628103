// The HAVAL variant and SHA-256, and keying a cipher from a password through a hash.
#include "CryptoTestSupport.h"

#include "crypto/AesCipher.h"
#include "crypto/HavalHash.h"
#include "crypto/Sha256Hash.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

using test::Bytes;
using test::bytesOf;
using test::toHex;

/// The published HAVAL-256/5, whose padding begins with $01: a check of the compression function
/// against vectors that do not come from the variant.
class PublishedHaval : public THavalHash {
public:
    PublishedHaval() : THavalHash(0x01) {}
};

template <class H>
Bytes digestOf(std::span<const std::uint8_t> data)
{
    H hash;
    Bytes digest(32);
    hash.Init();
    hash.Update(data);
    hash.Final(digest);
    return digest;
}

template <class H>
Bytes digestInPieces(std::span<const std::uint8_t> data, std::mt19937& rng)
{
    H hash;
    Bytes digest(32);
    hash.Init();
    std::size_t pos = 0;
    while (pos < data.size()) {
        const std::size_t n = std::min<std::size_t>(data.size() - pos, rng() % 3 == 0 ? rng() % 300 : rng() % 9);
        hash.Update(data.subspan(pos, n));
        pos += n;
    }
    hash.Final(digest);
    return digest;
}

TEST(HavalHash, SelfTestPasses)
{
    EXPECT_TRUE(THavalHash::SelfTest());
}

TEST(HavalHash, VariantDigests)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "5981d3f8cce7f5674752595f4ad24c184ba1c738c986d4d2eddf2bd86c3f8679"},
        {"abc", "4abaef95a29102e6ca3c47f0ebacd3fb7afc6ca2d14305d7a08a470ccde62185"},
        {"abcdefghijklmnopqrstuvwxyz", "1a1dc8099bdaa7f35b4da4e805f1a28fee909d8dee920198185cbcaed8a10a8d"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "c5647fc6c1877fff96742f27e9266b6874894f41a08f5913033d9d532aeddb39"},
    };
    for (auto [message, digest] : cases)
        EXPECT_EQ(toHex(digestOf<THavalHash>(bytesOf(message))), digest) << '"' << message << '"';
}

TEST(HavalHash, StandardPaddingGivesThePublishedDigests)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "be417bb4dd5cfb76c7126f4f8eeb1553a449039307b1a3cd451dbfdc0fbbe330"},
        {"a", "de8fd5ee72a5e4265af0a756f4e1a1f65c9b2b2f47cf17ecf0d1b88679a3e22f"},
    };
    for (auto [message, digest] : cases)
        EXPECT_EQ(toHex(digestOf<PublishedHaval>(bytesOf(message))), digest) << '"' << message << '"';
}

TEST(HavalHash, LastBytesOfABlockTooFullForTheLengthStillCount)
{
    // From 118 bytes on in the last block the length fields need a block of their own; were they
    // written over the message, its last bytes would not change the digest.
    std::mt19937 rng(2103);
    for (std::size_t size = 114; size <= 2 * 128; ++size) {
        SCOPED_TRACE(size);
        Bytes message = test::randomBytes(rng, size);
        const Bytes digest = digestOf<THavalHash>(message);
        message.back() ^= 0x01;
        EXPECT_NE(digestOf<THavalHash>(message), digest);
        message.push_back(0);
        EXPECT_NE(digestOf<THavalHash>(message), digest);
    }
}

TEST(Sha256Hash, SelfTestPasses)
{
    EXPECT_TRUE(TSha256Hash::SelfTest());
}

TEST(Sha256Hash, MatchesLibcryptoForEveryLengthAroundTheBlocks)
{
    std::mt19937 rng(2104);
    for (std::size_t size = 0; size <= 200; ++size) {
        const Bytes message = test::randomBytes(rng, size);
        ASSERT_EQ(toHex(digestOf<TSha256Hash>(message)), toHex(test::opensslSha256(message))) << size;
    }
    const Bytes large = test::randomBytes(rng, 1 << 20);
    EXPECT_EQ(toHex(digestOf<TSha256Hash>(large)), toHex(test::opensslSha256(large)));
}

TEST(Hashes, FeedingInPiecesGivesTheDigestOfTheWhole)
{
    std::mt19937 rng(2105);
    for (std::size_t size : {0u, 1u, 63u, 64u, 65u, 127u, 128u, 129u, 1000u, 5000u}) {
        SCOPED_TRACE(size);
        const Bytes message = test::randomBytes(rng, size);
        EXPECT_EQ(digestInPieces<THavalHash>(message, rng), digestOf<THavalHash>(message));
        EXPECT_EQ(digestInPieces<TSha256Hash>(message, rng), test::opensslSha256(message));
    }
}

TEST(Hashes, UseBeforeInitAndAfterFinalIsRefused)
{
    THavalHash haval;
    TSha256Hash sha;
    for (THash* hash : std::initializer_list<THash*>{&haval, &sha}) {
        Bytes digest(32);
        const auto expectRefusal = [](auto&& call) {
            try {
                call();
                ADD_FAILURE() << "ran without Init";
            } catch (const EHashError& e) {
                EXPECT_STREQ(e.what(), "Hash not initialized");
            }
        };
        expectRefusal([&] { hash->UpdateStr("x"); });
        expectRefusal([&] { hash->Final(digest); });
        hash->Init();
        hash->UpdateStr("x");
        hash->Final(digest);
        EXPECT_FALSE(hash->Initialized());
        expectRefusal([&] { hash->UpdateStr("x"); });
        // A fresh Init starts over rather than going on from the burnt state.
        hash->Init();
        hash->UpdateStr("x");
        Bytes again(32);
        hash->Final(again);
        EXPECT_EQ(again, digest);
    }
}

TEST(Sha256Hash, DigestOfStringHashesItsEightBitBytes)
{
    const std::string password = "P\xE4ss w\xF6rd \x80";
    const auto digest = sha256OfString(password);
    EXPECT_EQ(toHex(digest), toHex(test::opensslSha256(bytesOf(password))));
    EXPECT_EQ(toHex(sha256OfString("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(InitStr, KeysAes256WithTheHavalDigestAndTheEncryptedZeroBlock)
{
    for (const std::string password : {"", "secret", "P\xE4ss w\xF6rd"}) {
        SCOPED_TRACE(password);
        const Bytes key = digestOf<THavalHash>(bytesOf(password));
        const Bytes iv = test::opensslCrypt(test::opensslAes(256, test::Mode::ECB), key, {}, Bytes(16, 0), true);
        const Bytes plain(64, 0x42);

        TAesCipher cipher;
        cipher.InitStr(password, hashClassOf<THavalHash>);
        Bytes out(plain.size());
        cipher.EncryptCBC(plain, out);
        EXPECT_EQ(toHex(out), toHex(test::opensslCrypt(test::opensslAes(256, test::Mode::CBC), key, iv, plain, true)));
    }
}

/// A hash that breaks while hashing, to reach the failure path of keying from text.
class BrokenHash : public TSha256Hash {
public:
    void Update(std::span<const std::uint8_t>) override { throw std::runtime_error("hash failed"); }
};

TEST(InitStr, AFailureWhileKeyingIsReportedAsACipherErrorAndLeavesNoKey)
{
    TAesCipher cipher;
    cipher.Init(Bytes(32, 7), 256, {});
    try {
        cipher.InitStr("secret", hashClassOf<BrokenHash>);
        ADD_FAILURE() << "keyed through a broken hash";
    } catch (const ECipherError& e) {
        EXPECT_STREQ(e.what(), "Unable to allocate sufficient memory for hash digest");
    }
    EXPECT_FALSE(cipher.Initialized());
    EXPECT_THROW(cipher.InitStr("secret", nullptr), ECipherError);
}

} // namespace
} // namespace orvella
