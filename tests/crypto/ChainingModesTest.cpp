// The chaining modes, their tail rule and the chaining value carried from call to call.
#include "CryptoTestSupport.h"

#include "crypto/AesCipher.h"
#include "crypto/TwofishCipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace orvella {
namespace {

using test::Bytes;
using test::Mode;
using test::toHex;

using ModeCall = void (TBlockCipher128::*)(std::span<const std::uint8_t>, std::span<std::uint8_t>);

struct NamedMode {
    const char* name;
    Mode mode;
    bool encrypt;
    ModeCall call;
};

const NamedMode kModes[] = {
    {"EncryptCBC", Mode::CBC, true, &TBlockCipher128::EncryptCBC},
    {"DecryptCBC", Mode::CBC, false, &TBlockCipher128::DecryptCBC},
    {"DecryptCFBblock", Mode::CFB, false, &TBlockCipher128::DecryptCFBblock},
    {"DecryptOFB", Mode::OFB, false, &TBlockCipher128::DecryptOFB},
    {"DecryptCTR", Mode::CTR, false, &TBlockCipher128::DecryptCTR},
};

Bytes run(TBlockCipher128& cipher, ModeCall call, const Bytes& in)
{
    Bytes out(in.size());
    (cipher.*call)(in, out);
    return out;
}

std::unique_ptr<TAesCipher> aes(const Bytes& key, std::span<const std::uint8_t> iv = {})
{
    auto cipher = std::make_unique<TAesCipher>();
    cipher->Init(key, int(key.size() * 8), iv);
    return cipher;
}

Bytes aesBlock(const Bytes& key, const Bytes& block, bool encrypt = true)
{
    return test::opensslCrypt(test::opensslAes(int(key.size() * 8), Mode::ECB), key, {}, block, encrypt);
}

/// The modes as stated, one byte at a time over libcrypto's AES blocks: the reference that the
/// cipher's carried chaining value is checked against.
class ReferenceChain {
public:
    explicit ReferenceChain(Bytes key) : fKey(std::move(key)), fCV(aesBlock(fKey, Bytes(16, 0))) {}

    Bytes run(const NamedMode& m, const Bytes& in)
    {
        Bytes out(in.size());
        std::size_t pos = 0;
        for (; pos + 16 <= in.size(); pos += 16) {
            const Bytes x(in.begin() + long(pos), in.begin() + long(pos) + 16);
            Bytes y(16);
            switch (m.mode) {
            case Mode::CBC:
                if (m.encrypt) {
                    for (int i = 0; i < 16; ++i)
                        y[i] = x[i] ^ fCV[i];
                    y = fCV = aesBlock(fKey, y);
                } else {
                    y = aesBlock(fKey, x, false);
                    for (int i = 0; i < 16; ++i)
                        y[i] ^= fCV[i];
                    fCV = x;
                }
                break;
            case Mode::CFB:
                fCV = aesBlock(fKey, fCV);
                for (int i = 0; i < 16; ++i)
                    y[i] = x[i] ^ fCV[i];
                fCV = x;
                break;
            case Mode::OFB:
                fCV = aesBlock(fKey, fCV);
                for (int i = 0; i < 16; ++i)
                    y[i] = x[i] ^ fCV[i];
                break;
            case Mode::CTR: {
                const Bytes k = aesBlock(fKey, fCV);
                increment();
                for (int i = 0; i < 16; ++i)
                    y[i] = x[i] ^ k[i];
                break;
            }
            case Mode::ECB:
                break;
            }
            std::copy(y.begin(), y.end(), out.begin() + long(pos));
        }
        if (pos < in.size()) {
            Bytes k;
            if (m.mode == Mode::CTR) {
                k = aesBlock(fKey, fCV);
                increment();
            } else {
                k = fCV = aesBlock(fKey, fCV);
            }
            for (std::size_t i = pos; i < in.size(); ++i)
                out[i] = in[i] ^ k[i - pos];
        }
        return out;
    }

private:
    void increment()
    {
        for (int i = 15; i >= 0 && ++fCV[i] == 0; --i) {
        }
    }

    Bytes fKey;
    Bytes fCV;
};

TEST(ChainingModes, WithoutInitialVectorTheChainStartsFromTheEncryptedZeroBlock)
{
    std::mt19937 rng(1);
    const Bytes key = test::randomBytes(rng, 32);
    auto cipher = aes(key);
    // CV = IV = E(0), so 16 zero bytes encrypt to E(E(0)).
    EXPECT_EQ(toHex(run(*cipher, &TBlockCipher128::EncryptCBC, Bytes(16, 0))),
              toHex(aesBlock(key, aesBlock(key, Bytes(16, 0)))));
}

TEST(ChainingModes, WholeBlocksMatchLibcryptoAndTheSingleTailMatchesItsStreamModes)
{
    std::mt19937 rng(2);
    for (int bits : {128, 192, 256}) {
        for (const NamedMode& m : kModes) {
            for (std::size_t size : {16u, 48u, 160u, 1u, 7u, 29u, 103u}) {
                // CBC has no standard tail; the tail rule is checked against the reference below.
                if (m.mode == Mode::CBC && size % 16 != 0)
                    continue;
                SCOPED_TRACE(testing::Message() << bits << " " << m.name << " " << size);
                const Bytes key = test::randomBytes(rng, std::size_t(bits / 8));
                const Bytes iv = test::randomBytes(rng, 16);
                const Bytes in = test::randomBytes(rng, size);
                auto cipher = aes(key, iv);
                EXPECT_EQ(toHex(run(*cipher, m.call, in)),
                          toHex(test::opensslCrypt(test::opensslAes(bits, m.mode), key, iv, in, m.encrypt)));
            }
        }
    }
}

TEST(ChainingModes, CallsOfWholeBlocksContinueOneChainLikeOneCall)
{
    std::mt19937 rng(3);
    const Bytes key = test::randomBytes(rng, 32);
    const Bytes iv = test::randomBytes(rng, 16);
    for (const NamedMode& m : kModes) {
        SCOPED_TRACE(m.name);
        const Bytes in = test::randomBytes(rng, 16 * 12);
        auto cipher = aes(key, iv);
        Bytes out;
        for (std::size_t pos = 0, blocks = 1; pos < in.size(); pos += 16 * blocks, ++blocks) {
            const Bytes piece(in.begin() + long(pos), in.begin() + long(std::min(in.size(), pos + 16 * blocks)));
            const Bytes result = run(*cipher, m.call, piece);
            out.insert(out.end(), result.begin(), result.end());
        }
        EXPECT_EQ(toHex(out), toHex(test::opensslCrypt(test::opensslAes(256, m.mode), key, iv, in, m.encrypt)));
    }
}

TEST(ChainingModes, CbcTailIsTheInputCombinedWithTheEncryptedChainingValue)
{
    std::mt19937 rng(4);
    const Bytes key = test::randomBytes(rng, 32);
    const Bytes iv = aesBlock(key, Bytes(16, 0));
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 33u}) {
        SCOPED_TRACE(size);
        const Bytes plain = test::randomBytes(rng, size);
        const std::size_t whole = size / 16 * 16;
        Bytes expected = test::opensslCrypt(test::opensslAes(256, Mode::CBC), key, iv, Bytes(plain.begin(), plain.begin() + long(whole)), true);
        const Bytes last = whole == 0 ? iv : Bytes(expected.end() - 16, expected.end());
        const Bytes pad = aesBlock(key, last);
        for (std::size_t i = whole; i < size; ++i)
            expected.push_back(plain[i] ^ pad[i - whole]);

        EXPECT_EQ(toHex(run(*aes(key), &TBlockCipher128::EncryptCBC, plain)), toHex(expected));
        EXPECT_EQ(toHex(run(*aes(key), &TBlockCipher128::DecryptCBC, expected)), toHex(plain));

        // In place, as a record buffer is encrypted and decrypted.
        Bytes buffer = plain;
        aes(key)->EncryptCBC(buffer, buffer);
        EXPECT_EQ(buffer, expected);
        aes(key)->Decrypt(buffer, buffer);
        EXPECT_EQ(buffer, plain);
    }
}

TEST(ChainingModes, OneChainRunsThroughCallsOfEveryModeAndSize)
{
    std::mt19937 rng(5);
    const Bytes key = test::randomBytes(rng, 32);
    auto cipher = aes(key);
    ReferenceChain reference(key);
    for (int piece = 0; piece < 300; ++piece) {
        const NamedMode& m = kModes[rng() % std::size(kModes)];
        const std::size_t size = rng() % 4 == 0 ? 16 * (rng() % 4) : rng() % 70;
        SCOPED_TRACE(testing::Message() << piece << " " << m.name << " " << size);
        const Bytes in = test::randomBytes(rng, size);
        ASSERT_EQ(toHex(run(*cipher, m.call, in)), toHex(reference.run(m, in)));
    }
}

TEST(ChainingModes, CallsOfTheWritersSizesInItsOrderDecryptTheStream)
{
    std::mt19937 rng(6);
    const Bytes key = test::randomBytes(rng, 32);
    const std::size_t sizes[] = {16, 6, 8, 0, 40, 1, 33, 15, 17, 31, 16, 100};
    std::vector<Bytes> plain, encrypted;
    auto writer = aes(key);
    for (std::size_t size : sizes) {
        plain.push_back(test::randomBytes(rng, size));
        encrypted.push_back(run(*writer, &TBlockCipher128::EncryptCBC, plain.back()));
    }
    auto reader = aes(key);
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(run(*reader, &TBlockCipher128::DecryptCBC, encrypted[i]), plain[i]) << "piece " << i;
}

TEST(ChainingModes, OtherCallSizesDoNotDecryptTheStream)
{
    std::mt19937 rng(7);
    const Bytes key = test::randomBytes(rng, 32);
    const Bytes plain = test::randomBytes(rng, 20);
    const Bytes encrypted = run(*aes(key), &TBlockCipher128::EncryptCBC, plain);

    const auto decryptInPieces = [&](std::size_t first) {
        auto cipher = aes(key);
        Bytes out = run(*cipher, &TBlockCipher128::DecryptCBC, Bytes(encrypted.begin(), encrypted.begin() + long(first)));
        const Bytes rest = run(*cipher, &TBlockCipher128::DecryptCBC, Bytes(encrypted.begin() + long(first), encrypted.end()));
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    };
    EXPECT_EQ(decryptInPieces(16), plain);
    EXPECT_NE(decryptInPieces(4), plain);

    auto twoCalls = aes(key);
    Bytes fiveAndFive = run(*twoCalls, &TBlockCipher128::EncryptCBC, Bytes(plain.begin(), plain.begin() + 5));
    const Bytes second = run(*twoCalls, &TBlockCipher128::EncryptCBC, Bytes(plain.begin() + 5, plain.begin() + 10));
    fiveAndFive.insert(fiveAndFive.end(), second.begin(), second.end());
    EXPECT_NE(fiveAndFive, run(*aes(key), &TBlockCipher128::EncryptCBC, Bytes(plain.begin(), plain.begin() + 10)));
}

TEST(ChainingModes, AnEmptyCallLeavesTheChainAlone)
{
    std::mt19937 rng(8);
    const Bytes key = test::randomBytes(rng, 32);
    const Bytes in = test::randomBytes(rng, 40);
    for (const NamedMode& m : kModes) {
        SCOPED_TRACE(m.name);
        auto cipher = aes(key);
        Bytes nothing;
        (cipher.get()->*m.call)(nothing, nothing);
        EXPECT_EQ(run(*cipher, m.call, in), run(*aes(key), m.call, in));
    }
}

TEST(ChainingModes, CounterCarriesAcrossAllBytesAndWrapsToZero)
{
    std::mt19937 rng(9);
    const Bytes key = test::randomBytes(rng, 32);
    Bytes start(16, 0xFF);
    start[15] = 0xFE;
    auto cipher = aes(key, start);
    const Bytes keyStream = run(*cipher, &TBlockCipher128::DecryptCTR, Bytes(48, 0));
    const Bytes expected[] = {aesBlock(key, start), aesBlock(key, Bytes(16, 0xFF)), aesBlock(key, Bytes(16, 0))};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(toHex(Bytes(keyStream.begin() + 16 * i, keyStream.begin() + 16 * (i + 1))), toHex(expected[i]));
}

TEST(ChainingModes, ResetRestartsAndInitRekeysFromScratch)
{
    std::mt19937 rng(10);
    const Bytes key1 = test::randomBytes(rng, 32);
    const Bytes key2 = test::randomBytes(rng, 24);
    const Bytes in = test::randomBytes(rng, 37);
    auto cipher = aes(key1);
    const Bytes first = run(*cipher, &TBlockCipher128::EncryptCBC, in);
    EXPECT_NE(run(*cipher, &TBlockCipher128::EncryptCBC, in), first);
    cipher->Reset();
    EXPECT_EQ(run(*cipher, &TBlockCipher128::EncryptCBC, in), first);

    cipher->Init(key2, 192, {});
    EXPECT_EQ(run(*cipher, &TBlockCipher128::EncryptCBC, in), run(*aes(key2), &TBlockCipher128::EncryptCBC, in));
}

TEST(ChainingModes, TwofishKeyedWithADigestRoundTripsRecordsFromTheEncryptedZeroBlock)
{
    std::mt19937 rng(11);
    const Bytes digest = test::randomBytes(rng, 32);
    TTwofishCipher writer, reader, blocks;
    writer.Init(digest, 256, {});
    reader.Init(digest, 256, {});
    blocks.Init(digest, 256, {});

    std::uint8_t iv[16] = {};
    blocks.EncryptECB(iv, iv);
    const Bytes zero(16, 0);
    std::uint8_t expected[16];
    blocks.EncryptECB(iv, expected);
    const Bytes first = run(writer, &TBlockCipher128::EncryptCBC, zero);
    EXPECT_EQ(first, Bytes(std::begin(expected), std::end(expected)));
    EXPECT_EQ(run(reader, &TBlockCipher128::DecryptCBC, first), zero);

    for (std::size_t size : {44u, 16u, 3u, 100u}) {
        const Bytes plain = test::randomBytes(rng, size);
        EXPECT_EQ(run(reader, &TBlockCipher128::DecryptCBC, run(writer, &TBlockCipher128::EncryptCBC, plain)), plain);
    }
}

TEST(ChainingModes, KeysOfAnInvalidSizeAreRefused)
{
    const Bytes key(40, 0x5A);
    for (int size : {0, -8, 2, 130, 260, 320}) {
        SCOPED_TRACE(size);
        TAesCipher cipher;
        try {
            cipher.Init(key, size, {});
            ADD_FAILURE() << "accepted";
        } catch (const ECipherError& e) {
            EXPECT_STREQ(e.what(), "Invalid key size");
        }
        EXPECT_FALSE(cipher.Initialized());
    }
    // A size beyond the bytes handed in would read past the key.
    TTwofishCipher twofish;
    EXPECT_THROW(twofish.Init(std::span(key).first(15), 128, {}), ECipherError);
    EXPECT_THROW(twofish.Init(key, 128, std::span(key).first(8)), std::invalid_argument);
}

TEST(ChainingModes, EveryOperationNeedsAKeyAndBurnForgetsIt)
{
    std::mt19937 rng(12);
    const Bytes key = test::randomBytes(rng, 32);
    TAesCipher cipher;
    const auto expectUninitialized = [&cipher] {
        std::uint8_t block[16] = {};
        Bytes data(20);
        const auto expectRefusal = [](auto&& call) {
            try {
                call();
                ADD_FAILURE() << "ran without a key";
            } catch (const EBlockCipherError& e) {
                EXPECT_STREQ(e.what(), "Cipher not initialized");
            }
        };
        expectRefusal([&] { cipher.EncryptECB(block, block); });
        expectRefusal([&] { cipher.DecryptECB(block, block); });
        expectRefusal([&] { cipher.Reset(); });
        expectRefusal([&] { cipher.Decrypt(data, data); });
        for (const NamedMode& m : kModes)
            expectRefusal([&] { (cipher.*m.call)(data, data); });
    };
    expectUninitialized();
    cipher.Init(key, 256, {});
    EXPECT_TRUE(cipher.Initialized());
    cipher.Burn();
    EXPECT_FALSE(cipher.Initialized());
    expectUninitialized();
}

TEST(ChainingModes, AnOutputShorterThanTheInputIsRefused)
{
    auto cipher = aes(Bytes(32, 1));
    Bytes in(33), out(32);
    EXPECT_THROW(cipher->EncryptCBC(in, out), std::invalid_argument);
    EXPECT_THROW(cipher->DecryptCTR(in, out), std::invalid_argument);
}

/// A cipher that notes the threads its blocks are decrypted on.
template <class Cipher>
class ThreadNoting : public Cipher {
public:
    std::size_t threadsSeen() const
    {
        std::lock_guard lock(fMutex);
        return fThreads.size();
    }

protected:
    void decryptChained(const std::uint8_t* in, std::uint8_t* out, std::size_t count, const std::uint8_t* before,
                        std::uint8_t* extra) const override
    {
        {
            std::lock_guard lock(fMutex);
            fThreads.insert(std::this_thread::get_id());
        }
        Cipher::decryptChained(in, out, count, before, extra);
    }
    void decryptCbcCall(const std::uint8_t* in, std::uint8_t* out, std::size_t size) override
    {
        {
            std::lock_guard lock(fMutex);
            fThreads.insert(std::this_thread::get_id());
        }
        Cipher::decryptCbcCall(in, out, size);
    }

private:
    mutable std::mutex fMutex;
    mutable std::set<std::thread::id> fThreads;
};

template <class Cipher>
void expectThreadedDecryptionLikeSerial(const char* name)
{
    std::mt19937 rng(13);
    const Bytes key = test::randomBytes(rng, 32);
    for (std::size_t size : {std::size_t(2) << 20, (std::size_t(9) << 20) + 16 * 37 + 5}) {
        SCOPED_TRACE(testing::Message() << name << " " << size);
        ThreadNoting<Cipher> writer, serial, threaded;
        for (TBlockCipher128* cipher : {static_cast<TBlockCipher128*>(&writer), static_cast<TBlockCipher128*>(&serial),
                                        static_cast<TBlockCipher128*>(&threaded)})
            cipher->Init(key, 256, {});
        const Bytes plain = test::randomBytes(rng, size);
        const Bytes encrypted = run(writer, &TBlockCipher128::EncryptCBC, plain);

        // Serially: whole blocks in calls of 64 KiB, the tail with the last of them.
        Bytes expected;
        for (std::size_t pos = 0; pos < size;) {
            const std::size_t n = size - pos < (64u << 10) + 16 ? size - pos : 64u << 10;
            const Bytes piece = run(serial, &TBlockCipher128::DecryptCBC,
                                    Bytes(encrypted.begin() + long(pos), encrypted.begin() + long(pos + n)));
            expected.insert(expected.end(), piece.begin(), piece.end());
            pos += n;
        }
        ASSERT_EQ(expected, plain);
        EXPECT_EQ(serial.threadsSeen(), 1u);

        // In one call, in place, as a file's buffer is decrypted.
        Bytes buffer = encrypted;
        threaded.DecryptCBC(buffer, buffer);
        EXPECT_TRUE(buffer == plain);
        if (std::thread::hardware_concurrency() > 1) {
            EXPECT_GT(threaded.threadsSeen(), 1u);
        }
        // The chain goes on from the same value.
        const Bytes next = test::randomBytes(rng, 40);
        EXPECT_EQ(run(threaded, &TBlockCipher128::DecryptCBC, next), run(serial, &TBlockCipher128::DecryptCBC, next));
    }
}

TEST(ChainingModes, ALargeDecryptionOnSeveralThreadsMatchesTheSerialOneAndItsChainingValue)
{
    expectThreadedDecryptionLikeSerial<TAesCipher>("AES");
    expectThreadedDecryptionLikeSerial<TTwofishCipher>("Twofish");
}

} // namespace
} // namespace orvella
