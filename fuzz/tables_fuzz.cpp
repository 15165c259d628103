// Feeds arbitrary bytes to the program's tables as they are read from the program folder. The
// first byte picks the table, the second the user's territory; the rest is the file. The other
// tables are small valid ones. The supported currencies and the territory table are read by the
// settings controller; the default account types and categories by a new data set, whose books
// must then save and read back. A crash, a sanitizer report or a book that cannot be reread is a
// fault.

#include "app/ApplicationDataController.h"
#include "datafile/DataFileHost.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"
#include "model/Currency.h"
#include "model/Questions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstdlib>

using namespace orvella;

namespace {

class FuzzHost : public TDataFileHost
{
public:
    QString currencyNameForCode(const QString &code) const override { return code == "USD" ? QStringLiteral("US Dollar") : QString(); }
    QString requestFilePassword(const TDigest &, const QString &) override { return QString(); }
    int homeNodeIndex() const override { return 0; }
    QString localCurrencyForLegacyFile(const QString &) override { return QStringLiteral("US Dollar (USD)"); }
    void setBackupLocation(const QString &) override {}
};

class SilentQuestions : public Questions
{
public:
    int showMessage(const QString &, TMsgDlgType, TMsgDlgButtons, int) override { return ModalResult::mrNo; }
};

struct Table
{
    const char *fileName;
    QByteArray validText;
};

const std::array<Table, 4> tables{
    Table{"Currencies.txt", "Fiji Dollar (FJD)\nSwiss Franc (CHF)\nUS Dollar (USD)\n"},
    Table{"GeoToCurrencyCode.txt", "82,FJD\n226,CHF\n248,USD\n"},
    Table{"DefaultAccountTypes.txt", "Cash\nChecking\nCredit Card\n"},
    Table{"DefaultCategories.txt", "0Salary\n1Household\n\tFood\n\t\tDining Out\n\tRent\n"},
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

void readSettingsTables(const QString &programFolder, const QString &dataFolder, QLocale::Territory territory)
{
    static SilentQuestions questions;
    TApplicationDataController::TSetup setup;
    setup.dataPath = dataFolder;
    setup.applicationPath = programFolder;
    setup.territory = territory;
    setup.workArea = QRect(0, 0, 1280, 1000);
    TApplicationDataController settings(setup, questions);
    const QStringList &names = settings.supportedCcyNames();
    for (const QString &name : names)
        settings.currencyNameForCode(TCurrency::codeFromName(name));
    settings.currencyNameForCode(QStringLiteral("USD"));
    const int index = settings.defaultCurrencyIndex();
    if (index < -1 || index >= names.size())
        std::abort();
}

void readDataSetTables(const QString &programFolder, const QString &dataFolder)
{
    static FuzzHost host;
    static SilentQuestions questions;
    TOrvellaDataSet dataSet(host, questions, programFolder);
    dataSet.setFileNew(true);
    dataSet.setFileName(QDir(dataFolder).filePath(QStringLiteral("new.ovl")));
    dataSet.books().currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    QFile::remove(dataSet.fileName());
    if (!dataSet.saveDataToFile())
        return; // a name beyond the format's limits, refused with a message
    TOrvellaDataSet reread(host, questions, programFolder);
    reread.setFileName(dataSet.fileName());
    if (!reread.retrieveDataFromFile())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    static const QString programFolder = QDir(folder.path()).filePath(QStringLiteral("program"));
    static const QString dataFolder = QDir(folder.path()).filePath(QStringLiteral("data"));
    static const bool made = QDir().mkpath(programFolder) && QDir().mkpath(dataFolder);
    if (!made || size < 2)
        return 0;
    const std::size_t chosen = data[0] % tables.size();
    const auto territory = static_cast<QLocale::Territory>(data[1]);
    const QByteArray text(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));
    for (std::size_t i = 0; i < tables.size(); ++i)
        writeFile(QDir(programFolder).filePath(QString::fromLatin1(tables[i].fileName)),
                  i == chosen ? text : tables[i].validText);
    if (chosen < 2)
        readSettingsTables(programFolder, dataFolder, territory);
    else
        readDataSetTables(programFolder, dataFolder);
    return 0;
}
