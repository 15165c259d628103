// Feeds arbitrary bytes to the OFX and QFX reader as a statement. Every reading must build sound
// pending transactions and give back every count when the reader goes; a failure traps.

#include "ImportFuzz.h"

#include "import/OFXImportFile.h"

using namespace importfuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    readAndDrop(data, size, [](FuzzBooks &fuzz) { return std::make_unique<TOFXImportFile>(fuzz.books); });
    return 0;
}
