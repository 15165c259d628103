// AES on the processor's instructions and on the portable code: the same output on large data,
// and the switch that keeps a process to the portable code.
#include "CryptoTestSupport.h"

#include "crypto/AesCipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace orvella {
namespace {

using test::Bytes;
using test::fromHex;

/// Random bytes eight at a time, fast enough for tens of megabytes.
Bytes randomData(std::size_t size, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    Bytes data(size);
    for (std::size_t i = 0; i < size; i += 8) {
        const std::uint64_t word = rng();
        std::memcpy(data.data() + i, &word, std::min<std::size_t>(8, size - i));
    }
    return data;
}

/// Empty when a and b are equal, else where they first differ.
std::string firstDifference(const Bytes& a, const Bytes& b)
{
    if (a == b)
        return {};
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    return "from byte " + std::to_string(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
}

TEST(AesPathSwitch, TheSettingAppliesToCiphersKeyedAfterIt)
{
    const Bytes key = fromHex("000102030405060708090a0b0c0d0e0f");
    const bool hasAes = test::processorHasAes();
    TAesCipher before;
    before.Init(key, 128, {});
    {
        test::AesHardwareAllowed off(false);
        TAesCipher cipher;
        cipher.Init(key, 128, {});
        EXPECT_FALSE(cipher.usesHardware());
        EXPECT_EQ(before.usesHardware(), hasAes) << "a keyed cipher keeps its path";
        before.Init(key, 128, {});
        EXPECT_FALSE(before.usesHardware());
    }
    before.Init(key, 128, {});
    EXPECT_EQ(before.usesHardware(), hasAes);
    before.Burn();
    EXPECT_FALSE(before.usesHardware());
}

using CbcCall = void (TBlockCipher128::*)(std::span<const std::uint8_t>, std::span<std::uint8_t>);

/// data through call in calls whose sizes cycle through 1 to 100 bytes.
Bytes inMixedCalls(TBlockCipher128& cipher, CbcCall call, const Bytes& data)
{
    Bytes out(data.size());
    for (std::size_t pos = 0, size = 1; pos < data.size(); pos += size, size = size % 100 + 1) {
        const std::size_t n = std::min(size, data.size() - pos);
        (cipher.*call)(std::span(data).subspan(pos, n), std::span(out).subspan(pos, n));
    }
    return out;
}

TEST(AesPathsAgree, OnLargeDataInOneCallAndInCallsOfMixedSizes)
{
    SKIP_WITHOUT_AES_INSTRUCTIONS();
    const Bytes key = randomData(32, 31);
    auto hardware = test::aesOnPath(true, key);
    auto portable = test::aesOnPath(false, key);

    // One call of 48 MB and a tail, then 16 MB in calls of 1 to 100 bytes along the same chain.
    const Bytes plain = randomData((48u << 20) + 9, 32);
    Bytes encrypted(plain.size());
    hardware->EncryptCBC(plain, encrypted);
    Bytes reference(plain.size());
    portable->EncryptCBC(plain, reference);
    ASSERT_EQ(firstDifference(encrypted, reference), "");
    const Bytes records = randomData(16u << 20, 33);
    const Bytes encryptedRecords = inMixedCalls(*hardware, &TBlockCipher128::EncryptCBC, records);
    ASSERT_EQ(firstDifference(encryptedRecords, inMixedCalls(*portable, &TBlockCipher128::EncryptCBC, records)), "");

    for (TAesCipher* cipher : {hardware.get(), portable.get()}) {
        SCOPED_TRACE(cipher->usesHardware() ? "hardware" : "portable");
        cipher->Reset();
        Bytes decrypted = encrypted;
        cipher->DecryptCBC(decrypted, decrypted);
        ASSERT_EQ(firstDifference(decrypted, plain), "");
        ASSERT_EQ(firstDifference(inMixedCalls(*cipher, &TBlockCipher128::DecryptCBC, encryptedRecords), records), "");
    }
}

} // namespace
} // namespace orvella
