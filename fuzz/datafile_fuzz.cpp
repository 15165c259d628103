// Feeds arbitrary bytes to the data file reader, plain and (through seeds that carry the digest
// of the password below) encrypted. Damage must come back as EDataFileDamage; anything else
// escaping, a crash or a sanitizer report is a fault. A file that loads is saved again and
// reread, which must succeed.

#include "datafile/DataFileHost.h"
#include "datafile/FileCipher.h"
#include "datafile/FileStream.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Questions.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace orvella;

namespace {

class FuzzHost : public TDataFileHost
{
public:
    QString currencyNameForCode(const QString &code) const override { return code == "USD" ? QStringLiteral("US Dollar") : QString(); }
    QString requestFilePassword(const TDigest &digest, const QString &) override
    {
        const QString password = QStringLiteral("harbour7");
        return passwordDigest(password) == digest ? password : QString();
    }
    int homeNodeIndex() const override { return 0; }
    QString localCurrencyForLegacyFile(const QString &) override { return QStringLiteral("US Dollar (USD)"); }
    void setBackupLocation(const QString &) override {}
};

class SilentQuestions : public Questions
{
public:
    int showMessage(const QString &, TMsgDlgType, TMsgDlgButtons, int) override { return ModalResult::mrNo; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static FuzzHost host;
    static SilentQuestions questions;
    static QTemporaryDir folder;
    // The program folder holds no tables here: the books start without default types.
    TOrvellaDataSet dataSet(host, questions, folder.path());
    bool loaded = false;
    try {
        loaded = dataSet.readStream(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    } catch (const EDataFileDamage &) {
        return 0;
    }
    if (!loaded)
        return 0;
    // Whatever loads must save and read back.
    dataSet.setFileName(folder.filePath(QStringLiteral("again.ovl")));
    if (!dataSet.saveDataToFile())
        return 0; // a value beyond the format's limits, refused with a message
    TOrvellaDataSet reread(host, questions, folder.path());
    reread.setFileName(dataSet.fileName());
    if (!reread.retrieveDataFromFile())
        std::abort();
    return 0;
}
