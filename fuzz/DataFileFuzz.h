#pragma once

// What the fuzz targets of the data files share: a host that answers every question a load asks,
// and the load, save and reread of one input: damage must come back as EDataFileDamage, and
// whatever loads must save and read back.

#include "datafile/DataFileHost.h"
#include "datafile/FileCipher.h"
#include "datafile/FileStream.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Questions.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace orvella::fuzz {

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

/// Answers Yes and No in turn, so both ways of each conversion are taken.
class AlternatingQuestions : public Questions
{
public:
    int showMessage(const QString &, TMsgDlgType, TMsgDlgButtons, int) override
    {
        fYes = !fYes;
        return fYes ? ModalResult::mrYes : ModalResult::mrNo;
    }

private:
    bool fYes = false;
};

/// Loads `data`, saves what loaded and reads it back; aborts when the saved file does not read.
inline int loadSaveAndReread(const std::uint8_t *data, std::size_t size, Questions &questions)
{
    static FuzzHost host;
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
    dataSet.setFileName(folder.filePath(QStringLiteral("again.ovl")));
    if (!dataSet.saveDataToFile())
        return 0; // a value beyond the format's limits, refused with a message
    TOrvellaDataSet reread(host, questions, folder.path());
    reread.setFileName(dataSet.fileName());
    if (!reread.retrieveDataFromFile())
        std::abort();
    return 0;
}

/// The same for a file of one of the older `versions`, whose conversions' questions are
/// answered Yes and No in turn; other inputs are kept out of the corpus.
inline int loadOlderFile(const std::uint8_t *data, std::size_t size, std::initializer_list<std::int32_t> versions)
{
    if (size < 4)
        return 0;
    std::int32_t version = 0;
    std::memcpy(&version, data, 4);
    bool ours = false;
    for (std::int32_t v : versions)
        ours = ours || v == version;
    if (!ours)
        return -1; // not kept in the corpus
    static AlternatingQuestions questions;
    return loadSaveAndReread(data, size, questions);
}

} // namespace orvella::fuzz
