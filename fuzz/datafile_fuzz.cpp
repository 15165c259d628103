// Feeds arbitrary bytes to the data file reader, plain and (through seeds that carry the digest
// of the password the host answers) encrypted. Damage must come back as EDataFileDamage; anything
// else escaping, a crash or a sanitizer report is a fault. A file that loads is saved again and
// reread, which must succeed.

#include "DataFileFuzz.h"

using namespace orvella;

namespace {

class SilentQuestions : public Questions
{
public:
    int showMessage(const QString &, TMsgDlgType, TMsgDlgButtons, int) override { return ModalResult::mrNo; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static SilentQuestions questions;
    return fuzz::loadSaveAndReread(data, size, questions);
}
