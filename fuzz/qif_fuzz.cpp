// Feeds arbitrary bytes to the QIF reader as a statement, under each of the three date orders
// (chosen by the input's length). Every reading must build sound pending transactions and give
// back every count when the reader goes; a failure traps.

#include "ImportFuzz.h"

#include "import/QIFImportFile.h"

using namespace importfuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static SilentQuestions questions;
    static const QString orders[] = {TQIFImportFile::dateFormatYMD, TQIFImportFile::dateFormatMDY,
                                     TQIFImportFile::dateFormatDMY};
    readAndDrop(data, size, [size](FuzzBooks &fuzz) {
        auto reader = std::make_unique<TQIFImportFile>(fuzz.books, questions);
        reader->setDateFormat(orders[size % 3]);
        return reader;
    });
    return 0;
}
