#include "BooksSummary.h"
#include "DataFileFixture.h"

#include "datafile/FileStream.h"
#include "model/Books.h"
#include "model/Transaction.h"
#include "platform/SafeFile.h"
#include "support/BookBytes.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORVELLA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVELLA_ADDRESS_SANITIZER 1
#endif
#endif

// What the disk can do to a load or a save: names that are not ordinary files, lack of memory,
// a full disk, and the recovery copy beside the file.

using namespace orvella;
using namespace orvella::test;

namespace {

/// Adds `count` transactions of one day each from the first account to the first category.
void addTransactions(TOrvellaDataSet &dataSet, int count)
{
    Books &books = dataSet.books();
    TTransItemOwner &account = *books.accounts().getItemAtIndex(0);
    TTransItemOwner &category = *books.categories().getItemAtIndex(0);
    for (int i = 0; i < count; ++i) {
        auto transaction = std::make_unique<TTransaction>();
        transaction->setDate(TDate::fromYmd(2025, 4, 1).addDays(i));
        transaction->setCcy(books.localCurrency());
        transaction->setDescription(QStringLiteral("Market day %1").arg(i));
        for (auto [owner, cents] : {std::pair<TTransItemOwner *, int>{&account, -(i % 5000) - 1}, {&category, (i % 5000) + 1}}) {
            auto item = newTransItemFor(*owner);
            item->setAmount(Money::fromRaw(std::int64_t(cents) * 100));
            EXPECT_TRUE(transaction->addTransItem(std::move(item)));
        }
        TTransaction &placed = *transaction;
        books.transactions().placeTransaction(std::move(transaction));
        placed.placeTransItems();
    }
}

/// Saves the small books with `count` more transactions at `path`; their summary.
QJsonObject saveLargerBooks(DataSetKit &kit, const QString &path, int count, const QString &password = {})
{
    auto dataSet = kit.newDataSet(path);
    fillSmallBooks(*dataSet);
    addTransactions(*dataSet, count);
    dataSet->setPassword(password);
    EXPECT_TRUE(dataSet->saveDataToFile());
    return booksSummary(*dataSet);
}

/// Lowers this process's limit on the size of a written file, for as long as it lives; writing
/// beyond it then fails as a full disk does, with the system's reason.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &fOld);
        fOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = fOld;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &fOld);
        std::signal(SIGXFSZ, fOldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit fOld{};
    void (*fOldHandler)(int) = nullptr;
};

bool makeFifo(const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool isFifo(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

QStringList folderEntries(const DataSetKit &kit)
{
    return QDir(kit.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

const QString notOrdinaryFile = QStringLiteral("This is not an ordinary file.");

/// Names that stand for no ordinary file: a pipe, a folder and a loop of links.
struct OddNames
{
    QString fifo;
    QString folder;
    QString loop;
    bool made = false;
};

OddNames makeOddNames(const DataSetKit &kit)
{
    OddNames odd{kit.path(QStringLiteral("pipe.ovl")), kit.path(QStringLiteral("folder.ovl")),
                 kit.path(QStringLiteral("loop.ovl"))};
    const QString second = kit.path(QStringLiteral("loop2.ovl"));
    odd.made = makeFifo(odd.fifo) && QDir().mkpath(odd.folder) && makeLink(second, odd.loop) && makeLink(odd.loop, second);
    return odd;
}

/// The password a file was saved with, and the one of the next save.
struct PasswordCase
{
    const char *name;
    QString before;
    QString after;
};

/// A kit with the small books saved as "books.ovl" under `password`, which the host answers, and
/// the name their recovery copy takes.
struct SmallBooksKit : DataSetKit
{
    explicit SmallBooksKit(const QString &password = {})
    {
        host.password = password;
        saveSmallBooks(*this, file, password);
    }
    const QString file = path(QStringLiteral("books.ovl"));
    const QString recovery = path(QStringLiteral("books.~ovl"));
};

} // namespace

TEST(DataSetLoad, OnlyAnOrdinaryFileIsReadAndOtherNamesSayWhy)
{
    DataSetKit kit;
    const OddNames odd = makeOddNames(kit);
    ASSERT_TRUE(odd.made);
    const QString &fifo = odd.fifo;
    const QString &folder = odd.folder;
    const QString &loop = odd.loop;
    const QString dangling = kit.path(QStringLiteral("dangling.ovl"));
    ASSERT_TRUE(makeLink(kit.path(QStringLiteral("gone.ovl")), dangling));
    struct Case
    {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {fifo, notOrdinaryFile}, // no writer: must not wait for one
        {QStringLiteral("/dev/zero"), notOrdinaryFile},
        {folder, notOrdinaryFile},
        {loop, QStringLiteral("Too many levels of symbolic links")},
        {loop + QStringLiteral("/books.ovl"), QStringLiteral("Too many levels of symbolic links")},
        {dangling, QStringLiteral("File not found.")},
        {kit.path(QStringLiteral("missing/books.ovl")), QStringLiteral("File not found.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const int code = exitCodeInChild(
            [&] {
                auto dataSet = kit.newDataSet(c.path);
                if (dataSet->retrieveDataFromFile())
                    return 1;
                return dataSet->errorMessage() == c.message && kit.questions.shown().empty() ? 0 : 2;
            },
            5000);
        EXPECT_EQ(code, 0) << "-1: still waiting after 5 s";
    }
    EXPECT_TRUE(isFifo(fifo));
}

TEST(DataSetLoad, LackOfMemoryIsNotDamageAndChangesNoFile)
{
#ifdef ORVELLA_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#else
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    saveLargerBooks(kit, path, 20000);
    saveLargerBooks(kit, path, 20000); // and a recovery copy beside it
    const QByteArray sound = fileContents(path);
    const QStringList entries = folderEntries(kit);
    // Room for a little of the books, then for half the file's size: the file is read a window
    // at a time, but its books take more room than its bytes.
    for (const double share : {0.1, 0.5}) {
        SCOPED_TRACE(share);
        const int code = exitCodeInChild(
            [&] {
                auto dataSet = kit.newDataSet(path);
                QFile statm(QStringLiteral("/proc/self/statm"));
                if (!statm.open(QIODevice::ReadOnly))
                    return 10;
                const rlim_t used = statm.readAll().split(' ').value(0).toULongLong() * ::sysconf(_SC_PAGESIZE);
                const rlimit limit{used + static_cast<rlim_t>(share * sound.size()), RLIM_INFINITY};
                if (::setrlimit(RLIMIT_AS, &limit) != 0)
                    return 11;
                if (dataSet->retrieveDataFromFile())
                    return 1;
                if (!kit.questions.shown().empty())
                    return 2; // the recovery was offered
                return dataSet->errorMessage() == "There is not enough memory to open this file. The file has not been changed."
                    ? 0
                    : 3;
            },
            20000);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(fileContents(path), sound);
        EXPECT_EQ(folderEntries(kit), entries);
    }
    auto dataSet = kit.newDataSet(path);
    EXPECT_TRUE(dataSet->retrieveDataFromFile());
#endif
}

TEST(DataSetLoad, ABookReadFromItsFileAWindowAtATimeIsTheBookSaved)
{
    // Several megabytes, so the reading window is refilled many times, with records and texts
    // across its ends; plain and locked.
    DataSetKit kit;
    kit.host.password = QStringLiteral("harbour7");
    for (const QString &password : {QString(), kit.host.password}) {
        SCOPED_TRACE(password.toStdString());
        const QString path = kit.path(QStringLiteral("large.ovl"));
        const QJsonObject saved = saveLargerBooks(kit, path, 40000, password);
        ASSERT_GT(QFileInfo(path).size(), 3 << 20);
        auto fromFile = kit.newDataSet(path);
        ASSERT_TRUE(fromFile->retrieveDataFromFile()) << fromFile->errorMessage().toStdString();
        EXPECT_EQ(booksSummary(*fromFile), saved);
        auto fromMemory = kit.newDataSet(path);
        ASSERT_TRUE(fromMemory->readStream(fileContents(path)));
        EXPECT_EQ(booksSummary(*fromMemory), saved);

        // Cut short on disk, it is damage like any other.
        ASSERT_TRUE(writeFile(path, fileContents(path).chopped(7)));
        auto cut = kit.newDataSet(path);
        EXPECT_FALSE(cut->retrieveDataFromFile());
        EXPECT_TRUE(cut->errorMessage().startsWith(QStringLiteral("File (large.ovl) appears to be corrupted!")));
        QFile::remove(path);
    }
}

TEST(DataSetLoad, ItemsPlacedOnSeveralThreadsFindTheirPlacesAndTheirDamage)
{
    // Enough items for the placing to be shared out among threads.
    constexpr int count = 300000;
    DataSetKit kit;
    auto sound = kit.newDataSet(kit.path(QStringLiteral("books.ovl")));
    ASSERT_TRUE(sound->readStream(test::oneItemEach(count, [](int) { return 0; })));
    const TTransactions &transactions = sound->books().transactions();
    ASSERT_EQ(transactions.count(), count);
    for (const int id : {0, count / 3, count / 2, count - 1}) {
        const TTransaction &transaction = *transactions.getItem(id);
        ASSERT_EQ(transaction.transItemCount(), 1);
        EXPECT_EQ(transaction.getTransItem(0)->transaction(), &transaction);
        EXPECT_EQ(transaction.getTransItem(0)->index(), 0);
    }
    // One item out of place, in whichever thread's share it falls: damage, and every item the
    // load made is freed (the sanitizer's leak check would say otherwise).
    for (const int broken : {1, count / 2, count - 1}) {
        auto damaged = kit.newDataSet(kit.path(QStringLiteral("books.ovl")));
        EXPECT_THROW(damaged->readStream(test::oneItemEach(count, [broken](int i) { return i == broken ? 1 : 0; })),
                     EDataFileDamage)
            << broken;
        EXPECT_EQ(damaged->books().transactions().count(), 0);
    }
}

TEST(DataSetLoad, AFileCutWhileItIsReadIsAFailedReadAndNotDamage)
{
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    saveLargerBooks(kit, path, 40000);
    TFileSource source(path, qint64(1) << 30);
    ASSERT_EQ(source.status(), TFileSource::Status::open);
    TFileReader in(source);
    EXPECT_EQ(in.readPlainInt32(), 888);
    ASSERT_TRUE(QFile::resize(path, 2 << 20));
    try {
        while (true)
            in.readString();
        FAIL() << "read past the cut";
    } catch (const EFileReadFailure &failure) {
        EXPECT_STREQ(failure.what(), "The file changed while it was read.");
    }
}

TEST(DataSetSave, OnlyAnOrdinaryFileOrANewNameIsReplaced)
{
    DataSetKit kit;
    const OddNames odd = makeOddNames(kit);
    ASSERT_TRUE(odd.made);
    const QString &fifo = odd.fifo;
    const QString &folder = odd.folder;
    const QString &loop = odd.loop;
    struct Case
    {
        QString path;
        QString reason;
    };
    for (const Case &c : {Case{fifo, notOrdinaryFile}, Case{folder, notOrdinaryFile},
                          Case{loop, QStringLiteral("Too many levels of symbolic links")}}) {
        SCOPED_TRACE(c.path.toStdString());
        const int code = exitCodeInChild(
            [&] {
                auto dataSet = kit.newDataSet(c.path);
                fillSmallBooks(*dataSet);
                if (dataSet->saveDataToFile())
                    return 1;
                return kit.questions.lastText() == "Unable to write file to disk!\r\n\n" + c.path + ": " + c.reason ? 0 : 2;
            },
            5000);
        EXPECT_EQ(code, 0) << "-1: still waiting after 5 s";
    }
    EXPECT_TRUE(isFifo(fifo));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(kit.path(QStringLiteral("pipe.~ovl"))));
}

TEST(DataSetSave, AFullDiskSaysTheSystemsReasonAndKeepsTheOldFile)
{
    SmallBooksKit kit;
    const QString &path = kit.file;
    const QByteArray old = fileContents(path);
    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile());
    addTransactions(*dataSet, 3000);
    bool saved = true;
    {
        const FileSizeLimit limit(static_cast<rlim_t>(old.size()) + 70000);
        saved = dataSet->saveDataToFile();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(kit.questions.lastText(), "Unable to write file to disk!\r\n\n" + path + ": File too large");
    EXPECT_EQ(fileContents(path), old);
    EXPECT_EQ(folderEntries(kit), QStringList{QStringLiteral("books.ovl")});
}

TEST(DataSetSave, AChangedPasswordLeavesNoOldBytesBesideTheFile)
{
    const PasswordCase cases[] = {
        {"set", {}, QStringLiteral("harbour7")},
        {"changed", QStringLiteral("harbour7"), QStringLiteral("tide9")},
        {"removed", QStringLiteral("harbour7"), {}},
    };
    for (const PasswordCase &c : cases) {
        SCOPED_TRACE(c.name);
        SmallBooksKit kit(c.before);
        const QString &path = kit.file;
        const QString &recovery = kit.recovery;
        auto dataSet = kit.newDataSet(path);
        ASSERT_TRUE(dataSet->retrieveDataFromFile());
        ASSERT_TRUE(dataSet->saveDataToFile());
        const QByteArray old = fileContents(path);
        ASSERT_EQ(fileContents(recovery), old);
        // A read-only copy too is replaced.
        ASSERT_TRUE(QFile::setPermissions(recovery, QFileDevice::ReadOwner));

        dataSet->setPassword(c.after);
        dataSet->books().payees().getItemAtIndex(0)->setNotes(QStringLiteral("Closed on Mondays"));
        ASSERT_TRUE(dataSet->saveDataToFile());
        const QByteArray copy = fileContents(recovery);
        EXPECT_NE(copy, old);
        if (!c.before.isEmpty() && !c.after.isEmpty()) {
            EXPECT_NE(copy.mid(52, 32), old.mid(52, 32)) << "the old digest is gone";
        }
        if (!c.after.isEmpty()) {
            EXPECT_FALSE(copy.contains("Harbour Bakery"));
        }
        kit.host.password = c.after;
        auto reopened = kit.newDataSet(recovery);
        EXPECT_TRUE(reopened->retrieveDataFromFile());
        EXPECT_EQ(reopened->passwordProtected(), !c.after.isEmpty());

        // From then on the previous file is the recovery copy again.
        const QByteArray saved = fileContents(path);
        dataSet->books().payees().getItemAtIndex(0)->setNotes(QStringLiteral("Open daily"));
        ASSERT_TRUE(dataSet->saveDataToFile());
        EXPECT_EQ(fileContents(recovery), saved);
    }
}

TEST(DataSetSave, TheOldRecoveryCopyStaysUntilTheNewOneIsWhole)
{
    // The old file takes the recovery name by a link and its rename; where the file system
    // refuses links it is copied, one block at a time.
    for (const bool linksRefused : {false, true}) {
        SCOPED_TRACE(linksRefused ? "links refused" : "links made");
        SmallBooksKit kit;
        const QString &path = kit.file;
        const QString &recovery = kit.recovery;
        auto dataSet = kit.newDataSet(path);
        ASSERT_TRUE(dataSet->retrieveDataFromFile());
        addTransactions(*dataSet, 2000); // a file of several blocks
        ASSERT_TRUE(dataSet->saveDataToFile());
        const QByteArray oldCopy = fileContents(recovery);
        ASSERT_FALSE(oldCopy.isEmpty());

        TWriteFaults counting(0, linksRefused);
        dataSet->setRecoveryWriteFaults(&counting);
        dataSet->setFileModified(true);
        ASSERT_TRUE(dataSet->saveDataToFile());
        const QByteArray current = fileContents(path);
        if (linksRefused) {
            ASSERT_GT(counting.steps(), 5);
        } else {
            ASSERT_EQ(counting.steps(), 2);
        }
        ASSERT_TRUE(writeFile(recovery, oldCopy));

        for (int n = 1; n <= counting.steps(); ++n) {
            SCOPED_TRACE(n);
            TWriteFaults faults(n, linksRefused);
            dataSet->setRecoveryWriteFaults(&faults);
            kit.questions.clear();
            // The save itself goes on without a new copy, and says so.
            EXPECT_TRUE(dataSet->saveDataToFile());
            EXPECT_EQ(kit.questions.lastText(), QStringLiteral("Unable to create recovery file!"));
            EXPECT_EQ(fileContents(recovery), oldCopy);
            EXPECT_EQ(fileContents(path), current);
            EXPECT_EQ(folderEntries(kit), (QStringList{QStringLiteral("books.ovl"), QStringLiteral("books.~ovl")}));
        }
        TWriteFaults passing(0, linksRefused);
        dataSet->setRecoveryWriteFaults(&passing);
        kit.questions.clear();
        EXPECT_TRUE(dataSet->saveDataToFile());
        EXPECT_TRUE(kit.questions.shown().empty());
        EXPECT_EQ(fileContents(recovery), current);
    }
}

TEST(DataSetSave, TheRecoveryCopyIsTheOldFileAndItsMarkLeavesTheBookAlone)
{
    // Unchanged passwords keep the old file as the copy; a changed one leaves the new content.
    const PasswordCase cases[] = {
        {"plain", {}, {}},
        {"locked", QStringLiteral("harbour7"), QStringLiteral("harbour7")},
        {"password set", {}, QStringLiteral("harbour7")},
    };
    for (const PasswordCase &c : cases) {
        SCOPED_TRACE(c.name);
        SmallBooksKit kit(c.before);
        const QString &path = kit.file;
        const QString &recovery = kit.recovery;
        const QByteArray old = fileContents(path);
        auto dataSet = kit.newDataSet(path);
        ASSERT_TRUE(dataSet->retrieveDataFromFile());
        dataSet->setPassword(c.after);
        dataSet->books().payees().getItemAtIndex(0)->setNotes(QStringLiteral("Closed on Mondays"));
        ASSERT_TRUE(dataSet->saveDataToFile());
        const QByteArray saved = fileContents(path);
        ASSERT_NE(saved, old);
        EXPECT_EQ(fileContents(recovery), c.before == c.after ? old : saved);

        ASSERT_TRUE(QFile::setPermissions(recovery, QFileDevice::ReadOwner));
        EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner) << "the book keeps its write permission";
        dataSet->books().payees().getItemAtIndex(0)->setNotes(QStringLiteral("Open daily"));
        ASSERT_TRUE(dataSet->saveDataToFile());
        EXPECT_EQ(fileContents(recovery), saved);
        EXPECT_NE(fileContents(path), saved);
        EXPECT_EQ(folderEntries(kit), (QStringList{QStringLiteral("books.ovl"), QStringLiteral("books.~ovl")}));
    }
}
