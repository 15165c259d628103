#include "BooksSummary.h"
#include "DataFileFixture.h"

#include "datafile/DataFileWriter.h"
#include "datafile/FileCipher.h"
#include "datafile/FileStream.h"
#include "model/Books.h"
#include "support/Samples.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

QJsonObject expectations()
{
    QFile file(QDir(samplesFolder()).filePath(QStringLiteral("expected.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject byName(const QJsonArray &rows)
{
    QJsonObject map;
    for (const QJsonValue &row : rows)
        map.insert(row[QStringLiteral("name")].toString(), row);
    return map;
}

/// Every expected row and figure, reported by file, list and name.
void expectMatches(const QString &file, const QJsonObject &expected, const QJsonObject &actual)
{
    EXPECT_EQ(actual["version"], expected["version"]) << file.toStdString();
    EXPECT_EQ(actual["archive"], expected["archive"]) << file.toStdString();
    EXPECT_EQ(actual["currencies"], expected["currencies"]) << file.toStdString();
    EXPECT_EQ(actual["local_currency"], expected["local_currency"]) << file.toStdString();
    const QJsonObject counts = expected["counts"].toObject();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        EXPECT_EQ(actual["counts"][it.key()], it.value()) << file.toStdString() << " count of " << it.key().toStdString();
    for (const char *list : {"accounts", "categories", "payees"}) {
        const QJsonObject want = byName(expected[list].toArray());
        const QJsonObject got = byName(actual[list].toArray());
        EXPECT_EQ(got.size(), want.size()) << file.toStdString() << " " << list;
        for (auto it = want.begin(); it != want.end(); ++it) {
            EXPECT_EQ(got.value(it.key()), it.value())
                << file.toStdString() << " " << list << " " << it.key().toStdString() << "\n got: "
                << QJsonDocument(got.value(it.key()).toObject()).toJson(QJsonDocument::Compact).toStdString();
        }
    }
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Samples, CurrentVersionOpensWithItsFiguresAndSurvivesSaveAndReopen)
{
    if (samplesFolder().isEmpty())
        GTEST_SKIP() << samplesMissingReason().toStdString();
    const QJsonObject all = expectations();
    ASSERT_FALSE(all.isEmpty());
    int opened = 0;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject expected = it.value().toObject();
        if (expected["version"].toInt() != 888)
            continue;
        const QString name = it.key();
        SCOPED_TRACE(name.toStdString());
        DataSetKit kit;
        kit.host.password = expected["password"].toString();

        auto original = kit.newDataSet(QDir(samplesFolder()).filePath(name));
        ASSERT_TRUE(original->retrieveDataFromFile()) << original->errorMessage().toStdString();
        EXPECT_EQ(original->passwordProtected(), !kit.host.password.isEmpty());
        const QJsonObject summary = booksSummary(*original);
        expectMatches(name, expected, summary);
        ++opened;

        // Saved and read back: the same books, and the same bytes when saved once more.
        const QString first = kit.path(QStringLiteral("first.ovl"));
        kit.host.homeNode = original->homeNodeIndex(); // the tree restored its home node
        original->setFileName(first);
        ASSERT_TRUE(original->saveDataToFile()) << kit.questions.lastText().toStdString();
        // Byte for byte what the other writer wrote, but for the archive flag that a save clears,
        // wherever the file held every default account type (a save always writes them).
        QByteArray stored = contents(QDir(samplesFolder()).filePath(name));
        stored[4 + 33] = 0;
        if (static_cast<unsigned char>(stored[4 + 28]) == unsigned(original->books().accountTypes().count())) {
            EXPECT_EQ(contents(first).toHex().toStdString(), stored.toHex().toStdString());
        }
        auto reopened = kit.newDataSet(first);
        ASSERT_TRUE(reopened->retrieveDataFromFile()) << reopened->errorMessage().toStdString();
        QJsonObject again = booksSummary(*reopened);
        // A save always writes an ordinary file.
        EXPECT_FALSE(again["archive"].toBool());
        again["archive"] = summary["archive"];
        EXPECT_EQ(again, summary);
        EXPECT_EQ(reopened->passwordProtected(), original->passwordProtected());
        EXPECT_EQ(reopened->backupFrequency(), original->backupFrequency());
        EXPECT_EQ(reopened->silentBackup(), original->silentBackup());
        EXPECT_EQ(reopened->referenceCodes(), original->referenceCodes());

        const QString second = kit.path(QStringLiteral("second.ovl"));
        reopened->setFileName(second);
        ASSERT_TRUE(reopened->saveDataToFile());
        EXPECT_EQ(contents(second), contents(first));
    }
    EXPECT_EQ(opened, 4);
}

namespace {

/// Opens an older sample with the given replies, checks it against `expected`, saves it as the
/// current version under the same password and checks the reopened books again.
void checkOlderSample(const QString &name, const QJsonObject &expected, bool yesToQuestions)
{
    DataSetKit kit;
    kit.host.password = expected["password"].toString();
    kit.host.legacyCurrency = QStringLiteral("US Dollar (USD)");
    kit.questions.defaultAnswer = yesToQuestions ? ModalResult::mrYes : ModalResult::mrNo;

    auto original = kit.newDataSet(QDir(samplesFolder()).filePath(name));
    ASSERT_TRUE(original->retrieveDataFromFile()) << original->errorMessage().toStdString();
    EXPECT_TRUE(original->fileModified());
    EXPECT_EQ(original->passwordProtected(), !kit.host.password.isEmpty());
    QJsonObject summary = booksSummary(*original);
    expectMatches(name, expected, summary);

    const QString saved = kit.path(QStringLiteral("converted.ovl"));
    original->setFileName(saved);
    ASSERT_TRUE(original->saveDataToFile()) << kit.questions.lastText().toStdString();
    EXPECT_EQ(original->fileVersion(), 888);

    kit.questions.clear();
    auto reopened = kit.newDataSet(saved);
    ASSERT_TRUE(reopened->retrieveDataFromFile()) << reopened->errorMessage().toStdString();
    EXPECT_TRUE(kit.questions.shown().empty()) << "a saved file asks nothing";
    EXPECT_FALSE(reopened->fileModified());
    EXPECT_EQ(reopened->passwordProtected(), original->passwordProtected());
    EXPECT_EQ(reopened->referenceCodes(), original->referenceCodes());
    QJsonObject again = booksSummary(*reopened);
    summary["version"] = 888;
    EXPECT_EQ(again, summary);
}

} // namespace

TEST(Samples, OlderVersionsOpenConvertedAndSaveAsTheCurrentVersion)
{
    if (samplesFolder().isEmpty())
        GTEST_SKIP() << samplesMissingReason().toStdString();
    const QJsonObject all = expectations();
    ASSERT_FALSE(all.isEmpty());
    int opened = 0;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject expected = it.value().toObject();
        if (expected["version"].toInt() == 888)
            continue;
        SCOPED_TRACE(it.key().toStdString());
        checkOlderSample(it.key(), expected, true);
        if (expected.contains("if_both_declined")) {
            QJsonObject declined = expected;
            const QJsonObject other = expected["if_both_declined"].toObject();
            for (auto field = other.begin(); field != other.end(); ++field)
                declined[field.key()] = field.value();
            SCOPED_TRACE("both questions declined");
            checkOlderSample(it.key(), declined, false);
        }
        ++opened;
    }
    EXPECT_EQ(opened, 13);
}

namespace {

/// Saves the open books and compares the file's blocks with what the writer builds in memory
/// (the version, header and digest come first).
void expectSavedAsInMemory(DataSetKit &kit, TOrvellaDataSet &dataSet, const QString &password)
{
    const QString path = kit.path(QStringLiteral("streamed.ovl"));
    dataSet.setFileName(path);
    ASSERT_TRUE(dataSet.saveDataToFile()) << kit.questions.lastText().toStdString();
    TFileWriter memory;
    TFileCipher cipher(password);
    if (!password.isEmpty())
        memory.setCipher(&cipher);
    TDataFileWriter writer(memory, dataSet.books(), dataSet.referenceCodes());
    writer.writeBlocks();
    const int blocksStart = 4 + THeaderRec::size + (password.isEmpty() ? 0 : RecSize::digest);
    const QByteArray saved = contents(path);
    EXPECT_EQ(saved.size(), blocksStart + memory.bytes().size());
    EXPECT_TRUE(saved.mid(blocksStart) == memory.bytes()) << "the blocks differ";
}

} // namespace

TEST(Samples, SavedBooksAreTheBytesOfTheWriterInMemory)
{
    for (const QString &password : {QString(), QStringLiteral("harbour7")}) {
        SCOPED_TRACE(password.toStdString());
        DataSetKit kit;
        auto dataSet = kit.newDataSet(kit.path(QStringLiteral("small.ovl")));
        fillSmallBooks(*dataSet);
        dataSet->setPassword(password);
        expectSavedAsInMemory(kit, *dataSet, password);
    }
    if (samplesFolder().isEmpty())
        GTEST_SKIP() << "the small books compared; " << samplesMissingReason().toStdString();
    const QJsonObject all = expectations();
    int compared = 0;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject expected = it.value().toObject();
        SCOPED_TRACE(it.key().toStdString());
        DataSetKit kit;
        kit.host.password = expected["password"].toString();
        kit.host.legacyCurrency = QStringLiteral("US Dollar (USD)");
        kit.questions.defaultAnswer = ModalResult::mrYes;
        auto dataSet = kit.newDataSet(QDir(samplesFolder()).filePath(it.key()));
        ASSERT_TRUE(dataSet->retrieveDataFromFile()) << dataSet->errorMessage().toStdString();
        // Plain and locked alike, whichever the sample was.
        for (const QString &password : {QString(), QStringLiteral("tide9")}) {
            dataSet->setPassword(password);
            expectSavedAsInMemory(kit, *dataSet, password);
        }
        ++compared;
    }
    EXPECT_EQ(compared, 17);
}
