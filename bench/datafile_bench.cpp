// Load and save of generated books of 100,000 and 1,000,000 transactions, plain and encrypted:
// time of each step, the file's size, and the process's peak memory after it.
//
//     datafile_bench [transactions...]      (default: 100000 1000000)

#include "datafile/DataFileHost.h"
#include "datafile/FileCipher.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"
#include "model/Questions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace orvella;

namespace {

const QString benchPassword = QStringLiteral("harbour7");

class BenchHost : public TDataFileHost
{
public:
    QString currencyNameForCode(const QString &code) const override { return code == "USD" ? QStringLiteral("US Dollar") : code; }
    QString requestFilePassword(const TDigest &digest, const QString &) override
    {
        return passwordDigest(benchPassword) == digest ? benchPassword : QString();
    }
    int homeNodeIndex() const override { return 0; }
};

class PrintedQuestions : public Questions
{
public:
    int showMessage(const QString &text, TMsgDlgType, TMsgDlgButtons, int) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ModalResult::mrNo;
    }
};

long peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kilobytes on this platform
}

template <typename Owner> Owner *addOwner(TTransItemOwners &list, std::unique_ptr<Owner> owner, const QString &name)
{
    owner->setName(name);
    Owner *raw = owner.get();
    list.addItem(std::move(owner));
    return raw;
}

void addItem(TTransaction &transaction, TTransItemOwner &owner, Money amount)
{
    auto item = newTransItemFor(owner);
    item->setAmount(amount);
    transaction.addTransItem(std::move(item));
}

/// Ten years of a household's books: 8 accounts, 60 categories, 400 payees; each transaction an
/// expense or income of three items, every tenth a transfer between two accounts.
void generateBooks(TOrvellaDataSet &dataSet, int transactionCount)
{
    Books &books = dataSet.books();
    TCurrency *usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    std::vector<TAccount *> accounts;
    for (int i = 0; i < 8; ++i) {
        auto account = std::make_unique<TAccount>(books);
        account->setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Checking"), true), books.accountTypes());
        account->setCcy(usd);
        account->setOpeningBalanceDate(TDate::fromYmd(2015, 1, 1));
        accounts.push_back(addOwner(books.accounts(), std::move(account), QStringLiteral("Account %1").arg(i)));
    }
    std::vector<TCategory *> categories;
    for (int i = 0; i < 60; ++i) {
        auto category = std::make_unique<TCategory>(books);
        category->setCategoryType(i < 10 ? TCategoryType::ctIncome : TCategoryType::ctExpense);
        categories.push_back(addOwner(books.categories(), std::move(category), QStringLiteral("Category %1").arg(i, 2, 10, QChar(u'0'))));
    }
    std::vector<TPayee *> payees;
    for (int i = 0; i < 400; ++i)
        payees.push_back(addOwner(books.payees(), std::make_unique<TPayee>(books), QStringLiteral("Payee %1").arg(i, 3, 10, QChar(u'0'))));

    const int firstDay = TDate::fromYmd(2015, 1, 1).dayNumber();
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int t = 0; t < transactionCount; ++t) {
        auto transaction = std::make_unique<TTransaction>();
        transaction->setDate(TDate(firstDay + static_cast<double>(t) * 3650.0 / transactionCount));
        transaction->setCcy(usd);
        transaction->setDescription(QStringLiteral("Purchase %1").arg(t));
        const Money amount = Money::fromRaw(static_cast<std::int64_t>(next(50000) + 100) * 100);
        TAccount &account = *accounts[next(8)];
        if (t % 10 == 9) {
            addItem(*transaction, account, -amount);
            addItem(*transaction, *accounts[(next(7) + 1 + static_cast<std::size_t>(&account - accounts[0])) % 8], amount);
        } else {
            TCategory &category = *categories[next(60)];
            const Money flow = category.isIncome() ? amount : -amount;
            addItem(*transaction, account, flow);
            addItem(*transaction, category, -flow);
            addItem(*transaction, *payees[next(400)], -flow);
            transaction->setPayeeTransItem(transaction->getTransItem(2));
        }
        TTransaction &placed = *transaction;
        books.transactions().placeTransaction(std::move(transaction));
        placed.placeTransItems();
    }
}

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

void run(int transactionCount, const QString &folder)
{
    BenchHost host;
    PrintedQuestions questions;
    const QString programFolder = QCoreApplication::applicationDirPath();
    QElapsedTimer timer;
    timer.start();
    auto generated = std::make_unique<TOrvellaDataSet>(host, questions, programFolder);
    generateBooks(*generated, transactionCount);
    std::printf("%9d transactions: generated in %.3f s, peak %ld MiB\n", transactionCount, seconds(timer), peakMemoryMiB());

    for (const bool encrypted : {false, true}) {
        const QString path = QStringLiteral("%1/books-%2-%3.ovl").arg(folder).arg(transactionCount).arg(encrypted ? "locked" : "plain");
        generated->setFileName(path);
        generated->setPassword(encrypted ? benchPassword : QString());
        timer.restart();
        if (!generated->saveDataToFile())
            std::exit(1);
        const double saveTime = seconds(timer);
        const long afterSave = peakMemoryMiB();

        TOrvellaDataSet loaded(host, questions, programFolder);
        loaded.setFileName(path);
        loaded.setMaxFileSize(qint64(4) << 30);
        timer.restart();
        if (!loaded.retrieveDataFromFile()) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(loaded.errorMessage()));
            std::exit(1);
        }
        const double loadTime = seconds(timer);
        std::printf("%9d transactions, %-9s file %7.1f MiB: save %.3f s (peak %ld MiB), load %.3f s (peak %ld MiB)\n",
                    transactionCount, encrypted ? "encrypted" : "plain",
                    static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0), saveTime, afterSave, loadTime,
                    peakMemoryMiB());
        QFile::remove(path);
        QFile::remove(TOrvellaDataSet::recoveryFileName(path));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {100000, 1000000};
    for (const int size : sizes)
        run(size, folder.path());
    return 0;
}
