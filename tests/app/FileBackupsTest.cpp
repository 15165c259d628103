#include "FileControllerKit.h"

#include "datafile/BackupCopies.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

constexpr int yes = ModalResult::mrYes;
constexpr int no = ModalResult::mrNo;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writable(const QString &path)
{
    return (QFile::permissions(path) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)) != 0;
}

void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    const bool readOnly = !writable(path);
    if (readOnly)
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    if (readOnly)
        QFile::setPermissions(path, QFile::permissions(path) & ~QFileDevice::WriteOwner);
}

class FileBackupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(backups()));
        kit.settings->setBackupLocation(backups());
        const QString path = kit.writeBooks(QStringLiteral("Home.ovl"), [](TFileController &writer) {
            addAccountAndCategory(writer.books());
        });
        ASSERT_TRUE(files().openFile(path));
        kit.questions.clear();
    }
    TFileController &files() { return *kit.files; }
    QString backups() const { return kit.path(QStringLiteral("backups")); }
    QString copy(int n) const { return QDir(backups()).filePath(QStringLiteral("Home - Copy %1.ovl").arg(n)); }
    QString temporary() const { return QDir(backups()).filePath(QStringLiteral("Home.tmp.ovl")); }
    /// A change saved to disk; the saved bytes.
    QByteArray saveChange(const QString &code)
    {
        files().referenceCodes().append(code);
        files().setFileModified(true);
        EXPECT_TRUE(files().saveFile());
        return contents(files().fileName());
    }

    FileControllerKit kit;
};

} // namespace

TEST_F(FileBackupsTest, FiveBackupsKeepTheNewestFourReadOnlyWithTheFilesTime)
{
    std::vector<QByteArray> rounds;
    for (int round = 1; round <= 5; ++round) {
        rounds.push_back(saveChange(QStringLiteral("R%1").arg(round)));
        const TDate taken = files().backupFile(true);
        EXPECT_EQ(taken, fileModifiedTime(files().fileName()));
        EXPECT_EQ(kit.questions.lastText(), "Backup copy creation successful.");
    }
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(contents(copy(n)), rounds[static_cast<std::size_t>(5 - n)]);
        EXPECT_FALSE(writable(copy(n)));
    }
    EXPECT_FALSE(QFileInfo::exists(temporary()));
    EXPECT_EQ(QFileInfo(copy(1)).lastModified(), QFileInfo(files().fileName()).lastModified());
    EXPECT_EQ(files().lastBackupTime(), fileModifiedTime(files().fileName()));
    // The preferences keep the time to the second.
    EXPECT_NEAR(kit.settings->lastBackupTime().value(), fileModifiedTime(files().fileName()).value(), 1.0 / 86400);
}

TEST_F(FileBackupsTest, AStaleTemporaryCopyOrAFailedLastRenameIsAnErrorThatRecordsNothing)
{
    const QString errorStart = QStringLiteral("An error occurred while creating a backup copy of the current file.");
    // A temporary copy left behind is never replaced.
    ASSERT_TRUE(QFile(temporary()).open(QIODevice::WriteOnly));
    EXPECT_EQ(files().backupFile(true).value(), 0);
    EXPECT_TRUE(kit.questions.lastText().startsWith(errorStart));
    EXPECT_TRUE(kit.questions.lastText().endsWith("Error code 17."));
    EXPECT_EQ(kit.questions.shown().back().kind, TMsgDlgType::mtError);
    EXPECT_FALSE(QFileInfo::exists(copy(1)));
    ASSERT_TRUE(QFile::remove(temporary()));

    // Copy 1 cannot move aside (copy 4 is a folder that blocks the whole row), so the new copy
    // never becomes copy 1: an error, no time recorded.
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(QFile(copy(n)).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir().mkpath(QDir(copy(4)).filePath("inside")));
    const TDate before = kit.settings->lastBackupTime();
    kit.questions.clear();
    EXPECT_EQ(files().backupFile(true).value(), 0);
    ASSERT_EQ(kit.questions.shown().size(), 1u);
    EXPECT_TRUE(kit.questions.lastText().startsWith(errorStart));
    EXPECT_TRUE(kit.questions.lastText().endsWith("Error code 17."));
    EXPECT_EQ(kit.settings->lastBackupTime(), before);
    EXPECT_TRUE(contents(copy(1)).isEmpty());
}

TEST_F(FileBackupsTest, ASaveAsksForTheBackupThatIsDue)
{
    files().applyBackupSettings(1, false);
    EXPECT_TRUE(files().fileModified());
    kit.questions.answer({no});
    saveChange(QStringLiteral("A"));
    EXPECT_EQ(kit.questions.lastText(), "'Home.ovl'\r\ndoes not have any backup copy in the current backup location.\r\n\nBackup now?");

    // The last copy is 1 day and 23 hours older than the file.
    kit.questions.answer({yes});
    saveChange(QStringLiteral("B"));
    ASSERT_TRUE(QFileInfo::exists(copy(1)));
    kit.questions.clear();
    kit.questions.answer({no});
    saveChange(QStringLiteral("C"));
    EXPECT_TRUE(kit.questions.shown().empty()) << "a copy of today is not due";
    setModified(copy(1), QFileInfo(files().fileName()).lastModified().addSecs(-47 * 3600));
    saveChange(QStringLiteral("D"));
    EXPECT_EQ(kit.questions.lastText(), "'Home.ovl'\r\nwas backed-up for the last time yesterday.\r\n\nBackup now?");
    setModified(copy(1), QFileInfo(files().fileName()).lastModified().addDays(-3));
    saveChange(QStringLiteral("E"));
    EXPECT_TRUE(kit.questions.lastText().contains("was backed-up for the last time 3 days ago."));

    // A silent file copies without asking or reporting.
    files().applyBackupSettings(1, true);
    kit.questions.clear();
    setModified(copy(1), QFileInfo(files().fileName()).lastModified().addDays(-3));
    const QByteArray saved = saveChange(QStringLiteral("F"));
    EXPECT_TRUE(kit.questions.shown().empty());
    EXPECT_EQ(contents(copy(1)), saved);
}

TEST_F(FileBackupsTest, TimesAndTheMissingFolderAreSaidInWords)
{
    EXPECT_EQ(files().lastBackupTimeAsString(), "None Yet");
    EXPECT_EQ(files().fileTimeAsString(), files().backupTimeAsString(fileModifiedTime(files().fileName())));
    EXPECT_TRUE(files().fileTimeAsString().endsWith("M")) << files().fileTimeAsString().toStdString();

    kit.settings->setBackupLocation(kit.path(QStringLiteral("unplugged")));
    kit.settings->setLastBackupTime(TDate(-1.0));
    EXPECT_EQ(files().lastBackupTimeAsString(), "Not Available");
    kit.questions.answer({yes, no});
    EXPECT_EQ(files().backupFile(true).value(), 0);
    ASSERT_EQ(kit.questions.shown().size(), 2u);
    EXPECT_EQ(kit.questions.lastText(), "Backup location (" + kit.path("unplugged") + ") is not accessible.\r\n\nTry again?");

    files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
    EXPECT_EQ(files().fileTimeAsString(), "N / A (new file)");
    EXPECT_EQ(files().lastBackupTime().value(), 0);
}

TEST_F(FileBackupsTest, AnOlderFileAsksForItsCurrencyAndIsSavedAsTheCurrentVersionOnlyAfterTheQuestion)
{
    // Version 581 with nothing in it: the version, 16 bytes, and a header of zero counts.
    QByteArray old(36, '\0');
    old[0] = char(0x45), old[1] = char(0x02);
    const QString path = kit.path(QStringLiteral("Old.ovl"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    EXPECT_FALSE(files().openFile(path));
    EXPECT_EQ(kit.questions.lastText(), "Error opening file: " + path + "\r\n\nLocal currency selection required for this file.");
    EXPECT_EQ(kit.choices.offeredCurrencies, kit.settings->supportedCcyNames());
    EXPECT_EQ(kit.choices.offeredDefault, kit.settings->defaultCurrencyIndex());

    kit.choices.legacyCurrency = QStringLiteral("Euro (EUR)");
    ASSERT_TRUE(files().openFile(path));
    EXPECT_TRUE(files().fileModified());
    EXPECT_EQ(files().localCurrency()->code(), "EUR");
    kit.questions.clear();
    kit.questions.answer({ModalResult::mrCancel});
    EXPECT_FALSE(files().saveFile());
    EXPECT_TRUE(kit.questions.lastText().startsWith("'Old.ovl' was created with an older version of Orvella."));
    EXPECT_EQ(contents(path), old) << "cancelled: the old file stays";
    kit.questions.answer({no});
    EXPECT_TRUE(files().saveFile());
    EXPECT_EQ(contents(path).left(4), QByteArray::fromHex("78030000"));
    kit.questions.clear();
    EXPECT_TRUE(files().saveFile());
    EXPECT_TRUE(kit.questions.shown().empty());
}
