#include "crypto/AesCipher.h"
#include "crypto/HavalHash.h"
#include "crypto/Sha256Hash.h"
#include "crypto/TwofishCipher.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(SelfTest, EveryCipherAndHashPassesItsVectors)
{
    EXPECT_TRUE(TAesCipher::SelfTest());
    EXPECT_TRUE(TTwofishCipher::SelfTest());
    EXPECT_TRUE(THavalHash::SelfTest());
    EXPECT_TRUE(TSha256Hash::SelfTest());
}

} // namespace
} // namespace orvella
