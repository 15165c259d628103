// AES on the processor's instructions and on the portable code: the same vectors, the same
// output on large data, and the switch that keeps a process to the portable code.
#include "CryptoTestSupport.h"

#include "crypto/AesCipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace orvella {
namespace {

using test::Bytes;
using test::fromHex;
using test::toHex;

/// Allows or forbids the AES instructions for the ciphers keyed while it lives.
class HardwareAllowed {
public:
    explicit HardwareAllowed(bool allowed) { TAesCipher::setHardwareAllowed(allowed); }
    ~HardwareAllowed() { TAesCipher::setHardwareAllowed(true); }
    HardwareAllowed(const HardwareAllowed&) = delete;
    HardwareAllowed& operator=(const HardwareAllowed&) = delete;
};

bool processorHasAes()
{
    TAesCipher probe;
    probe.Init(Bytes(16, 0), 128, {});
    return probe.usesHardware();
}

#define SKIP_WITHOUT_AES_INSTRUCTIONS()                                                                                \
    if (!processorHasAes())                                                                                            \
    GTEST_SKIP() << "this processor has no AES instructions"

std::unique_ptr<TAesCipher> keyed(bool hardware, const Bytes& key)
{
    HardwareAllowed allowed(hardware);
    auto cipher = std::make_unique<TAesCipher>();
    cipher->Init(key, int(key.size() * 8), {});
    EXPECT_EQ(cipher->usesHardware(), hardware);
    return cipher;
}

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
    struct Case {
        const char* key;
        const char* plain;
        const char* encrypted;
    };
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto cipher = keyed(GetParam(), fromHex(c.key));
        Bytes block = fromHex(c.plain);
        cipher->EncryptECB(std::span<const std::uint8_t, 16>(block.data(), 16), std::span<std::uint8_t, 16>(block.data(), 16));
        EXPECT_EQ(toHex(block), c.encrypted);
        cipher->DecryptECB(std::span<const std::uint8_t, 16>(block.data(), 16), std::span<std::uint8_t, 16>(block.data(), 16));
        EXPECT_EQ(toHex(block), c.plain);
    }
    HardwareAllowed allowed(GetParam());
    EXPECT_TRUE(TAesCipher::SelfTest());
}

INSTANTIATE_TEST_SUITE_P(Both, AesPaths, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hardware" : "Portable"; });

TEST(AesPathSwitch, TheSettingAppliesToCiphersKeyedAfterIt)
{
    const Bytes key = fromHex("000102030405060708090a0b0c0d0e0f");
    const bool hasAes = processorHasAes();
    TAesCipher before;
    before.Init(key, 128, {});
    {
        HardwareAllowed off(false);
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
    auto hardware = keyed(true, key);
    auto portable = keyed(false, key);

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
