// The reader of versions 581 and 682 with its conversions: whatever the bytes, a load either
// refuses them as damage or yields books that save as the current version and read back.

#include "DataFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return orvella::fuzz::loadOlderFile(data, size, {581, 682});
}
