#include "BooksSummary.h"
#include "DataFileFixture.h"

#include "crypto/Sha256Hash.h"
#include "datafile/FileStream.h"
#include "model/Books.h"
#include "platform/SafeFile.h"
#include "support/Samples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

const QString corruptedBase = QStringLiteral("File (books.ovl) appears to be corrupted!");

QStringList sampleFilesOfCurrentVersion()
{
    QStringList files;
    if (samplesFolder().isEmpty())
        return files;
    for (const char *name : {"household.ovl", "household-locked.ovl", "household-archive.ovl", "empty.ovl"}) {
        const QString path = QDir(samplesFolder()).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(path))
            files.append(path);
    }
    return files;
}

/// Hangs `levels` categories, each under the one before, below `top`; returns the deepest.
TCategory &nestCategories(Books &books, TCategory &top, int levels)
{
    TCategory *parent = &top;
    for (int level = 0; level < levels; ++level) {
        auto category = std::make_unique<TCategory>(books);
        category->setName(QStringLiteral("Level %1").arg(level));
        category->setCategoryType(parent->categoryType());
        TCategory *made = category.get();
        parent->addSubCategory(std::move(category));
        parent->setIsGroup(true);
        parent = made;
    }
    return *parent;
}

} // namespace

TEST(DataSetLoad, EveryProperPrefixIsDamageAndTheOpenBooksStay)
{
    DataSetKit kit;
    kit.host.password = QStringLiteral("harbour7");
    QList<QByteArray> files;
    const QString small = kit.path(QStringLiteral("small.ovl"));
    saveSmallBooks(kit, small);
    files.append(fileContents(small));
    const QString locked = kit.path(QStringLiteral("locked.ovl"));
    saveSmallBooks(kit, locked, kit.host.password);
    files.append(fileContents(locked));
    for (const QString &sample : sampleFilesOfCurrentVersion())
        files.append(fileContents(sample));

    for (const QByteArray &whole : files) {
        auto dataSet = kit.newDataSet(QStringLiteral("books.ovl"));
        ASSERT_TRUE(dataSet->readStream(whole));
        const QJsonObject before = booksSummary(*dataSet);
        // Every prefix near either end; in between, every 37th (the whole sweep of a large file
        // takes minutes and finds nothing more).
        expectEveryPrefixIsDamage(*dataSet, whole, 1200, 37);
        EXPECT_EQ(booksSummary(*dataSet), before);
    }
}

TEST(DataSetLoad, DamagedFileOffersTheRecoveryCopy)
{
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    const QString recovery = kit.path(QStringLiteral("books.~ovl"));
    const QString corrupted = kit.path(QStringLiteral("books.Corrupted.ovl"));
    saveSmallBooks(kit, path);
    const QByteArray good = fileContents(path);
    const QByteArray damaged = good.left(good.size() - 7);
    ASSERT_TRUE(writeFile(path, damaged));

    // Without a recovery copy the message says so and no question is asked.
    auto first = kit.newDataSet(path);
    EXPECT_FALSE(first->retrieveDataFromFile());
    EXPECT_EQ(first->errorMessage(), corruptedBase + "\r\n\nRecovery file (books.~ovl) not found.");
    EXPECT_TRUE(kit.questions.shown().empty());

    // Declined: the recovery copy is made read-only and nothing else changes.
    ASSERT_TRUE(writeFile(recovery, good));
    kit.questions.answer({ModalResult::mrNo});
    auto declined = kit.newDataSet(path);
    EXPECT_FALSE(declined->retrieveDataFromFile());
    EXPECT_TRUE(declined->errorMessage().isEmpty());
    ASSERT_EQ(kit.questions.shown().size(), 2u);
    EXPECT_EQ(kit.questions.shown()[0].text, corruptedBase
                  + "\r\n\nRecovery file (books.~ovl) is available to restore\r\n(not including last session changes)."
                    "\r\n\nRestore recovery file (recommended)?");
    EXPECT_EQ(kit.questions.shown()[0].kind, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(kit.questions.lastText(), "Recovery process aborted.\r\n\nTo help prevent accidental damage to the recovery "
                                        "file\r\n(books.~ovl), that file's read-only attribute has been set.");
    EXPECT_FALSE(QFileInfo(recovery).isWritable() && (QFile::permissions(recovery) & QFileDevice::WriteOwner));
    EXPECT_EQ(fileContents(path), damaged);

    // Accepted: the damaged file moves aside and the recovery copy takes its place.
    kit.questions.clear();
    kit.questions.answer({ModalResult::mrYes});
    auto restored = kit.newDataSet(path);
    EXPECT_FALSE(restored->retrieveDataFromFile());
    EXPECT_EQ(kit.questions.lastText(), "Recovery file restored successfully.\r\n\n'books.ovl' renamed as 'books.Corrupted.ovl'"
                                        "\r\n'books.~ovl' restored as 'books.ovl\r\n\nYou can now try opening the restored file.");
    EXPECT_EQ(fileContents(corrupted), damaged);
    EXPECT_EQ(fileContents(path), good);
    auto reopened = kit.newDataSet(path);
    EXPECT_TRUE(reopened->retrieveDataFromFile());

    // Once more while the damaged copy is still there: the rename is refused.
    ASSERT_TRUE(writeFile(path, damaged));
    kit.questions.clear();
    kit.questions.answer({ModalResult::mrYes});
    auto again = kit.newDataSet(path);
    EXPECT_FALSE(again->retrieveDataFromFile());
    EXPECT_EQ(kit.questions.lastText(), "Unable to rename 'books.ovl as 'books.Corrupted.ovl'!");
    EXPECT_EQ(kit.questions.shown().back().kind, TMsgDlgType::mtError);
    EXPECT_EQ(fileContents(path), damaged);
}

TEST(DataSetLoad, FailuresThatAreNotDamage)
{
    DataSetKit kit;
    struct Case
    {
        const char *name;
        QByteArray bytes; // empty: not created
        QString message;
    };
    const Case cases[] = {
        {"missing.ovl", {}, QStringLiteral("File not found.")},
        {"other.ovl", QByteArray::fromHex("7903000000"), QStringLiteral("Not a valid Orvella file.")},
        {"text.ovl", QByteArray("Dear diary"), QStringLiteral("Not a valid Orvella file.")},
    };
    for (const Case &c : cases) {
        const QString path = kit.path(QString::fromLatin1(c.name));
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(writeFile(path, c.bytes));
        }
        auto dataSet = kit.newDataSet(path);
        EXPECT_FALSE(dataSet->retrieveDataFromFile()) << c.name;
        EXPECT_EQ(dataSet->errorMessage(), c.message) << c.name;
    }
    // A folder in the file's place: an ordinary failure with the system's reason.
    const QString folder = kit.path(QStringLiteral("folder.ovl"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto dataSet = kit.newDataSet(folder);
    EXPECT_FALSE(dataSet->retrieveDataFromFile());
    EXPECT_FALSE(dataSet->errorMessage().isEmpty());
    // A file above the size limit is not read at all.
    const QString big = kit.path(QStringLiteral("big.ovl"));
    saveSmallBooks(kit, big);
    auto limited = kit.newDataSet(big);
    limited->setMaxFileSize(100);
    EXPECT_FALSE(limited->retrieveDataFromFile());
    EXPECT_FALSE(limited->errorMessage().isEmpty());
    EXPECT_TRUE(kit.questions.shown().empty());
    // The password request given up: nothing is read and nothing is said.
    const QString locked = kit.path(QStringLiteral("locked.ovl"));
    saveSmallBooks(kit, locked, QStringLiteral("harbour7"));
    auto cancelled = kit.newDataSet(locked);
    EXPECT_FALSE(cancelled->retrieveDataFromFile());
    EXPECT_TRUE(cancelled->errorMessage().isEmpty());
    EXPECT_EQ(cancelled->books().transactions().count(), 0);
    EXPECT_EQ(kit.host.passwordRequests, 1);
}

TEST(DataSetSave, FailingAnyWriteLeavesTheOldFileWhole)
{
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    saveSmallBooks(kit, path);
    const QByteArray old = fileContents(path);

    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile());
    dataSet->books().payees().getItemAtIndex(0)->setNotes(QStringLiteral("Closed on Mondays"));
    dataSet->setFileModified(true);

    TWriteFaults counting;
    {
        auto probe = kit.newDataSet(path);
        ASSERT_TRUE(probe->retrieveDataFromFile());
        probe->setFileName(kit.path(QStringLiteral("probe.ovl")));
        probe->setWriteFaults(&counting);
        ASSERT_TRUE(probe->saveDataToFile());
    }
    ASSERT_GT(counting.steps(), 3);
    for (int n = 1; n <= counting.steps(); ++n) {
        TWriteFaults faults(n);
        dataSet->setWriteFaults(&faults);
        kit.questions.clear();
        EXPECT_FALSE(dataSet->saveDataToFile()) << "step " << n;
        EXPECT_TRUE(kit.questions.lastText().startsWith("Unable to write file to disk!\r\n\n")) << "step " << n;
        EXPECT_EQ(kit.questions.shown().back().kind, TMsgDlgType::mtError);
        EXPECT_TRUE(dataSet->fileModified());
        EXPECT_EQ(fileContents(path), old) << "step " << n;
        auto check = kit.newDataSet(path);
        EXPECT_TRUE(check->retrieveDataFromFile()) << "step " << n;
        EXPECT_EQ(QDir(kit.folder.path()).entryList(QDir::Files).filter(QStringLiteral("books")).size(),
                  QFileInfo::exists(kit.path(QStringLiteral("books.~ovl"))) ? 2 : 1)
            << "no temporary file is left behind";
    }
    dataSet->setWriteFaults(nullptr);
    EXPECT_TRUE(dataSet->saveDataToFile());
    EXPECT_FALSE(dataSet->fileModified());
    EXPECT_EQ(fileContents(kit.path(QStringLiteral("books.~ovl"))), old);
    EXPECT_NE(fileContents(path), old);
}

TEST(DataSetSave, ReadOnlyTargetIsRefusedAndNewFilesGetNoRecoveryCopy)
{
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    saveSmallBooks(kit, path);
    EXPECT_FALSE(QFileInfo::exists(kit.path(QStringLiteral("books.~ovl"))));
    EXPECT_TRUE(kit.questions.shown().empty());

    const QByteArray old = fileContents(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile());
    EXPECT_FALSE(dataSet->saveDataToFile());
    EXPECT_TRUE(kit.questions.lastText().startsWith("Unable to write file to disk!\r\n\n"));
    EXPECT_EQ(fileContents(path), old);
}

TEST(DataSetSave, ProtectedBooksHoldNoPlainText)
{
    DataSetKit kit;
    kit.host.password = QStringLiteral("harbour7");
    const QString path = kit.path(QStringLiteral("locked.ovl"));
    saveSmallBooks(kit, path, kit.host.password);
    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile());
    ASSERT_TRUE(dataSet->passwordProtected());
    EXPECT_EQ(dataSet->books().accounts().getItemAtIndex(0)->name(), QStringLiteral("Everyday Checking"));
    ASSERT_TRUE(dataSet->saveDataToFile()); // the first file becomes the recovery copy

    const QByteArray bytes = fileContents(path);
    for (const QByteArray &copy : {bytes, fileContents(kit.path(QStringLiteral("locked.~ovl")))}) {
        ASSERT_FALSE(copy.isEmpty());
        for (const char *known : {"Everyday Checking", "Harbour Bakery", "Sourdough", "Groceries", "XFER", "harbour7"})
            EXPECT_FALSE(copy.contains(known)) << known;
    }
    // The digest stands plain after the header; the first text's length word is plain too.
    const auto digest = sha256OfString("harbour7");
    EXPECT_EQ(bytes.mid(52, 32), QByteArray(reinterpret_cast<const char *>(digest.data()), 32));
    EXPECT_EQ(bytes.mid(84, 2), QByteArray::fromHex("0b00")); // "ATM\r\nXFER\r\n"
    EXPECT_EQ(bytes[4 + 32], 1);

    // The same books without a password: the first block starts right after the header.
    dataSet->setPassword(QString());
    ASSERT_TRUE(dataSet->saveDataToFile());
    const QByteArray plain = fileContents(path);
    EXPECT_EQ(plain.mid(52, 13), QByteArray("\x0b\x00" "ATM\r\nXFER\r\n", 13));
    EXPECT_TRUE(plain.contains("Everyday Checking"));
}

TEST(DataSetSave, ValuesBeyondTheFormatAreRefusedWithNothingWritten)
{
    struct Case
    {
        const char *what;
        void (*spoil)(Books &);
        const char *limitText;
    };
    const Case cases[] = {
        {"cheque number", [](Books &b) { b.accounts().getAccountAtIndex(0)->setNextChequeNumber(70000); }, "(65,535)"},
        {"long text", [](Books &b) { b.payees().getItemAtIndex(0)->setNotes(QString(65536, u'x')); }, "(65,535)"},
        {"long text in UTF-8", [](Books &b) { b.payees().getItemAtIndex(0)->setNotes(QString(30000, QChar(0x20AC))); },
         "(65,535)"},
        {"currencies",
         [](Books &b) {
             for (int i = 0; i < 255; ++i)
                 b.currencies().add(TCurrency::createWithName(QStringLiteral("Coin %1 (C%2)").arg(i).arg(i, 2, 36)));
         },
         "(255)"},
        {"phones",
         [](Books &b) {
             for (int i = 0; i < 256; ++i)
                 b.accounts().getAccountAtIndex(0)->contactPhones().add(std::make_unique<TPhone>(TPhoneType::ptHome, "1"));
         },
         "(255)"},
        {"repeat count",
         [](Books &b) {
             auto schedule = std::make_unique<TTransactionSchedule>();
             schedule->setCcy(b.localCurrency());
             schedule->setRepeatCount(70000);
             b.schedules().add(std::move(schedule));
         },
         "(65,535)"},
        {"category nesting", [](Books &b) { nestCategories(b, *b.categories().getCategoryAtIndex(0), 64); }, "(64)"},
        {"owners named by mappings",
         [](Books &b) {
             for (int i = 0; i < 32767; ++i) {
                 auto payee = std::make_unique<TPayee>(b);
                 payee->setName(QStringLiteral("Payee %1").arg(i, 5, 10, QChar(u'0')));
                 b.payees().addItem(std::move(payee));
             }
             auto mapping = std::make_unique<TImportMapping>();
             mapping->setKey(QStringLiteral("bakery"));
             mapping->setCategory(b.categories().getCategoryAtIndex(0));
             b.importMappings().add(std::move(mapping));
         },
         "(32,767)"},
        // What a reader would take for damage is never written.
        {"rate of 0", [](Books &b) { b.localCurrency()->setExchangeRate(0); }, "the exchange rate of USD is not above 0"},
        {"transactions out of order",
         [](Books &b) { b.transactions().getItem(0)->setDate(TDate::fromYmd(2025, 4, 1)); }, "not in date order"},
        {"transaction without items",
         [](Books &b) {
             auto empty = std::make_unique<TTransaction>();
             empty->setDate(TDate::fromYmd(2025, 5, 1));
             empty->setCcy(b.localCurrency());
             empty->setDescription(QStringLiteral("Nothing"));
             b.transactions().placeTransaction(std::move(empty));
         },
         "the transaction 'Nothing' has no items"},
    };
    for (const Case &c : cases) {
        DataSetKit kit;
        const QString path = kit.path(QStringLiteral("books.ovl"));
        auto dataSet = kit.newDataSet(path);
        fillSmallBooks(*dataSet);
        c.spoil(dataSet->books());
        EXPECT_FALSE(dataSet->saveDataToFile()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(path)) << c.what;
        ASSERT_EQ(kit.questions.shown().size(), 1u) << c.what;
        EXPECT_EQ(kit.questions.shown()[0].kind, TMsgDlgType::mtError) << c.what;
        EXPECT_TRUE(kit.questions.lastText().contains(QLatin1String(c.limitText))) << c.what << ": " << kit.questions.lastText().toStdString();
    }
}

TEST(DataSetLoad, WhatTheFormatHoldsComesBack)
{
    // The largest values that a save lets through: a template of more items than a regular
    // transaction holds (its items are counted by a word), and the deepest category tree.
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    {
        auto dataSet = kit.newDataSet(path);
        fillSmallBooks(*dataSet);
        Books &books = dataSet->books();
        TCategory &groceries = *books.categories().getCategoryAtIndex(0);
        nestCategories(books, groceries, 63);
        auto big = std::make_unique<TTransactionTemplate>();
        big->setCcy(books.localCurrency());
        big->setName(QStringLiteral("Every shop"));
        for (int i = 0; i < 300; ++i) {
            auto item = newTransItemFor(groceries);
            item->setAmount(Money::fromUnits(i + 1));
            EXPECT_TRUE(big->addTransItem(std::move(item)));
        }
        books.templates().add(std::move(big));
        ASSERT_TRUE(dataSet->saveDataToFile()) << kit.questions.lastText().toStdString();
    }
    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile());
    Books &books = dataSet->books();
    const TTransactionTemplate &big = *books.templates().getItem(0);
    ASSERT_EQ(big.transItemCount(), 300);
    EXPECT_EQ(big.getTransItem(299)->amount(), Money::fromUnits(300));
    EXPECT_EQ(big.getTransItem(299)->index(), 299);
    const TCategory *deepest = books.categories().getCategoryAtIndex(0);
    while (deepest->categories().count() > 0)
        deepest = deepest->categories().getCategoryAtIndex(0);
    EXPECT_EQ(deepest->level() + 1, 64);
    EXPECT_EQ(deepest->templateCount(), 0);
    EXPECT_EQ(books.categories().getCategoryAtIndex(0)->templateCount(), 300);
}

TEST(DataSetLoad, AccountTypesFollowTheirStoredNames)
{
    // Written where the defaults are the program's own; read where one more default sorts
    // before the stored type, so that its stored position now names another type.
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    QTemporaryDir writingProgram;
    ASSERT_TRUE(writeFile(QDir(writingProgram.path()).filePath("DefaultAccountTypes.txt"),
                          "Cash\nChecking\nCredit Card\nInvestment\nLoan\nSavings\n"));
    {
        auto written = kit.newDataSet(path, writingProgram.path());
        fillSmallBooks(*written);
        ASSERT_TRUE(written->saveDataToFile());
    }
    QTemporaryDir otherProgram;
    ASSERT_TRUE(writeFile(QDir(otherProgram.path()).filePath("DefaultAccountTypes.txt"),
                          "Brokerage\nCash\nChecking\nCredit Card\nInvestment\nLoan\nRetirement\nSavings\n"));
    auto dataSet = kit.newDataSet(path, otherProgram.path());
    ASSERT_TRUE(dataSet->retrieveDataFromFile());
    const TAccount &account = *dataSet->books().accounts().getAccountAtIndex(0);
    EXPECT_EQ(account.accountType()->name(), QStringLiteral("Savings"));
    EXPECT_EQ(dataSet->books().accountTypes().count(), 8);

    // And a file's own type that the program lacks joins the list in name order.
    ASSERT_TRUE(writeFile(QDir(otherProgram.path()).filePath("DefaultAccountTypes.txt"), "Cash\n"));
    auto fewer = kit.newDataSet(path, otherProgram.path());
    ASSERT_TRUE(fewer->retrieveDataFromFile());
    EXPECT_EQ(fewer->books().accounts().getAccountAtIndex(0)->accountType()->name(), QStringLiteral("Savings"));
    EXPECT_EQ(fewer->books().accountTypes().count(), 6);
}

TEST(DataSet, StatusNamesAndArchiveDates)
{
    DataSetKit kit;
    auto dataSet = kit.newDataSet(QStringLiteral("/books/Tom & Ingrid.ovl"));
    EXPECT_EQ(dataSet->fileStatus(), QString());
    EXPECT_EQ(dataSet->messageFileName(), QStringLiteral("Tom && Ingrid.ovl"));
    dataSet->setFileNew(true);
    EXPECT_EQ(dataSet->fileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(dataSet->fileStatus(), QStringLiteral("New file"));
    dataSet->setFileModified(true);
    EXPECT_EQ(dataSet->fileStatus(), QStringLiteral("File modified"));

    const TDate today = TDate::fromYmd(2026, 5, 10);
    EXPECT_EQ(dataSet->defaultArchiveCutoffDate(today), TDate::fromYmd(2023, 12, 31));
    dataSet->setCutoffDate(TDate::fromYmd(2024, 2, 29));
    EXPECT_EQ(dataSet->defaultArchiveCutoffDate(today), TDate::fromYmd(2025, 2, 28));
    dataSet->setCutoffDate(TDate::fromYmd(2024, 3, 15));
    EXPECT_EQ(dataSet->defaultArchiveCutoffDate(today), TDate::fromYmd(2025, 3, 15));
}

TEST(DataSet, DefaultCategoriesFollowTheirTabs)
{
    QTemporaryDir program;
    ASSERT_TRUE(writeFile(QDir(program.path()).filePath("DefaultCategories.txt"),
                          "0Salary\n\tBonus\n1Car\n\tFuel\n\t\t\tPremium\n\tUpkeep\n1 Gifts \n0Interest\n"));
    DataSetKit kit;
    auto dataSet = kit.newDataSet({}, program.path());
    dataSet->setFileNew(true);
    const TCategories &top = dataSet->books().categories();
    ASSERT_EQ(top.count(), 4);
    // In name order: " Gifts " keeps its blanks, so it sorts first.
    EXPECT_EQ(top.getCategoryAtIndex(0)->name(), QStringLiteral(" Gifts "));
    const TCategory &car = *top.getCategoryAtIndex(1);
    EXPECT_EQ(car.name(), QStringLiteral("Car"));
    EXPECT_TRUE(car.isExpense());
    EXPECT_TRUE(car.isGroup());
    ASSERT_EQ(car.categories().count(), 2);
    const TCategory &fuel = *car.categories().getCategoryAtIndex(0);
    EXPECT_EQ(fuel.fullName(), QStringLiteral("Car\\Fuel"));
    // Three tabs under a line of one: one level deeper.
    ASSERT_EQ(fuel.categories().count(), 1);
    EXPECT_EQ(fuel.categories().getCategoryAtIndex(0)->fullName(), QStringLiteral("Car\\Fuel\\Premium"));
    EXPECT_TRUE(fuel.isGroup());
    EXPECT_FALSE(car.categories().getCategoryAtIndex(1)->isGroup());
    const TCategory &salary = *top.getCategoryAtIndex(3);
    EXPECT_TRUE(salary.isIncome());
    EXPECT_TRUE(salary.categories().getCategoryAtIndex(0)->isIncome());
    EXPECT_TRUE(top.getCategoryAtIndex(2)->isIncome());

    // Without the table a new file simply starts without categories.
    QTemporaryDir empty;
    auto bare = kit.newDataSet({}, empty.path());
    bare->setFileNew(true);
    EXPECT_EQ(bare->books().categories().count(), 0);
}

TEST(DataSetLoad, AmountsTooLargeToAddUpAreDamage)
{
    // Two items whose sum no amount holds: the first account item of the small books is made
    // huge in the stored bytes.
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    saveSmallBooks(kit, path);
    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile());
    QByteArray bytes = fileContents(path);
    const QByteArray pay = QByteArray::fromHex("40787d0100000000"); // 2,500.00 as stored
    const qsizetype at = bytes.indexOf(pay);
    ASSERT_GT(at, 0);
    bytes.replace(at, 8, QByteArray::fromHex("ffffffffffffff7f"));
    EXPECT_THROW(dataSet->readStream(bytes), EDataFileDamage);
}

TEST(DataSet, DefaultCategoriesSkipEmptyLinesAndStartAtTheTopLevel)
{
    QTemporaryDir program;
    ASSERT_TRUE(writeFile(QDir(program.path()).filePath("DefaultCategories.txt"), "\n\t\t1Car\n\n\t\n\tFuel\n0Salary\n"));
    DataSetKit kit;
    auto dataSet = kit.newDataSet({}, program.path());
    dataSet->setFileNew(true);
    const TCategories &top = dataSet->books().categories();
    ASSERT_EQ(top.count(), 2);
    const TCategory &car = *top.getCategoryAtIndex(0);
    EXPECT_EQ(car.name(), QStringLiteral("Car"));
    EXPECT_TRUE(car.isExpense());
    ASSERT_EQ(car.categories().count(), 1);
    EXPECT_EQ(car.categories().getCategoryAtIndex(0)->fullName(), QStringLiteral("Car\\Fuel"));
    EXPECT_TRUE(top.getCategoryAtIndex(1)->isIncome());
}
