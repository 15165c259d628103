// The reader of versions 783 to 787, plain and protected, with its conversions: whatever the
// bytes, a load either refuses them as damage or yields books that save as the current version
// and read back. Inputs of any other version are left to their own target.

#include "DataFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return orvella::fuzz::loadOlderFile(data, size, {783, 784, 785, 786, 787});
}
