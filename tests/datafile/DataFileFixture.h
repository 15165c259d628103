#pragma once

#include "datafile/DataFileHost.h"
#include "datafile/OrvellaDataSet.h"
#include "support/ScriptedQuestions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Readable failure messages for the Qt values the data file tests compare.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *os) { *os << list.join(QStringLiteral("|")).toStdString(); }
inline void PrintTo(const QJsonObject &object, std::ostream *os)
{
    *os << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
inline void PrintTo(const QJsonValue &value, std::ostream *os)
{
    *os << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

namespace orvella::test {

/// Answers the data set's questions as the file controller would: names for the usual codes,
/// a scripted password that is checked against the digest, a fixed home node.
class TestFileHost : public TDataFileHost
{
public:
    QString currencyNameForCode(const QString &code) const override;
    QString requestFilePassword(const TDigest &digest, const QString &fileName) override;
    int homeNodeIndex() const override { return homeNode; }
    QString localCurrencyForLegacyFile(const QString &fileName) override;
    void setBackupLocation(const QString &folder) override { backupLocations.append(folder); }

    QString password;        // what the user types; empty gives up
    int passwordRequests = 0;
    int homeNode = 0;
    QString legacyCurrency;  // the full name chosen for an older file; empty gives up
    int legacyCurrencyRequests = 0;
    QStringList backupLocations; // every backup folder offered, in order
};

/// The folder of the program's tables (ORVELLA_RESOURCES, set by the test run).
QString resourcesFolder();

/// A data set over a host and scripted questions, with a scratch folder for files.
struct DataSetKit
{
    TestFileHost host;
    ScriptedQuestions questions;
    QTemporaryDir folder;

    std::unique_ptr<TOrvellaDataSet> newDataSet(const QString &fileName = {}, const QString &programFolder = {});
    QString path(const QString &name) const { return folder.filePath(name); }
};

/// Small books of every kind of owner: one currency, the account "Everyday Checking" (type
/// "Savings") with the sub-account "Bills", the categories "Groceries" and "Salary", the payee
/// "Harbour Bakery" and two transactions, one split into the sub-account.
void fillSmallBooks(TOrvellaDataSet &dataSet);
/// A saved copy of the small books at `path`, under `password` when it is not empty.
void saveSmallBooks(DataSetKit &kit, const QString &path, const QString &password = {});

QByteArray fileContents(const QString &path);
/// Every prefix of `whole` within `ends` bytes of either end, and every `stride`-th in between,
/// is refused by `dataSet` as damage (each try reads the prefix anew, so large files are sampled).
void expectEveryPrefixIsDamage(TOrvellaDataSet &dataSet, const QByteArray &whole, qsizetype ends, qsizetype stride);
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace orvella::test
