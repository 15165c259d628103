#include "BenchSupport.h"

#include "datafile/FileCipher.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "model/TransItem.h"

#include <cstdlib>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace orvella::bench {
namespace {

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
    if (!transaction.addTransItem(std::move(item)))
        std::abort(); // a few items always fit
}

} // namespace

QString benchPassword() { return QStringLiteral("harbour7"); }

QString BenchHost::currencyNameForCode(const QString &code) const
{
    return code == QStringLiteral("USD") ? QStringLiteral("US Dollar") : code;
}

QString BenchHost::requestFilePassword(const TDigest &digest, const QString &)
{
    return passwordDigest(benchPassword()) == digest ? benchPassword() : QString();
}

int PrintedQuestions::showMessage(const QString &text, TMsgDlgType, TMsgDlgButtons, int)
{
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return ModalResult::mrNo;
}

void generateBooks(Books &books, int transactionCount, int busiestShare)
{
    TCurrency *usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    std::vector<TAccount *> accounts;
    for (int i = 0; i < 8; ++i) {
        auto account = std::make_unique<TAccount>(books);
        account->setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Checking"), true),
                                books.accountTypes());
        account->setCcy(usd);
        account->setOpeningBalanceDate(TDate::fromYmd(2015, 1, 1));
        accounts.push_back(addOwner(books.accounts(), std::move(account), QStringLiteral("Account %1").arg(i)));
    }
    std::vector<TCategory *> categories;
    for (int i = 0; i < 60; ++i) {
        auto category = std::make_unique<TCategory>(books);
        category->setCategoryType(i < 10 ? TCategoryType::ctIncome : TCategoryType::ctExpense);
        categories.push_back(
            addOwner(books.categories(), std::move(category), QStringLiteral("Category %1").arg(i, 2, 10, QChar(u'0'))));
    }
    std::vector<TPayee *> payees;
    for (int i = 0; i < 400; ++i)
        payees.push_back(
            addOwner(books.payees(), std::make_unique<TPayee>(books), QStringLiteral("Payee %1").arg(i, 3, 10, QChar(u'0'))));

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
        const std::size_t a = static_cast<int>(next(100)) < busiestShare ? 0 : next(8);
        TAccount &account = *accounts[a];
        if (t % 10 == 9) {
            addItem(*transaction, account, -amount);
            addItem(*transaction, *accounts[(a + 1 + next(7)) % 8], amount);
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

long peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kilobytes on this platform
}

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

} // namespace orvella::bench
