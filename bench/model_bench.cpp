// Ten years of a busy household's books in memory: 100,000 transactions with 300,000 items placed
// through the lists, the running totals recalculated, and every account and category asked for
// its figures. Prints the time of each step.

#include "BenchSupport.h"

#include "model/Books.h"
#include "model/TransItem.h"

#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace orvella;
using orvella::bench::addOwner;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    constexpr int transactionCount = 100000;
    constexpr int years = 10;
    constexpr int accountCount = 20;
    constexpr int categoryCount = 60;
    constexpr int payeeCount = 400;

    Books books;
    TCurrency *usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));

    std::vector<TAccount *> accounts;
    for (int i = 0; i < accountCount; ++i) {
        TAccount &account = addOwner<TAccount>(books, books.accounts(), QStringLiteral("Account %1").arg(i));
        account.setCcy(usd);
        account.setOpeningBalance(Money::fromUnits(1000 * i));
        account.setNextChequeNumber(i % 2 ? 100 : 0);
        accounts.push_back(&account);
    }
    std::vector<TCategory *> categories;
    for (int i = 0; i < categoryCount / 3; ++i) {
        TCategory &parent = addOwner<TCategory>(books, books.categories(), QStringLiteral("Category %1").arg(i));
        parent.setCategoryType(i % 4 ? TCategoryType::ctExpense : TCategoryType::ctIncome);
        parent.addBudgetEntry(TBudgetEntry::createWith(Money::fromUnits(100), TBudgetFrequency::bfMonthly, TDate(-1), TDate(-1)));
        categories.push_back(&parent);
        for (int j = 0; j < 2; ++j) {
            auto sub = std::make_unique<TCategory>(books);
            sub->setName(QStringLiteral("Sub %1").arg(j));
            sub->setCategoryType(parent.categoryType());
            sub->addBudgetEntry(TBudgetEntry::createWith(Money::fromUnits(10), TBudgetFrequency::bfWeekly, TDate(-1), TDate(-1)));
            categories.push_back(sub.get());
            parent.addSubCategory(std::move(sub));
        }
    }
    std::vector<TPayee *> payees;
    for (int i = 0; i < payeeCount; ++i)
        payees.push_back(&addOwner<TPayee>(books, books.payees(), QStringLiteral("Payee %1").arg(i)));

    // Dates in order, as entered day by day; amounts and owners at random.
    std::mt19937 random(20240101);
    const TDate first = TDate::fromYmd(2015, 1, 1);
    const int days = 365 * years;
    std::vector<int> dayOffsets(transactionCount);
    for (int &d : dayOffsets)
        d = static_cast<int>(random() % days);
    std::sort(dayOffsets.begin(), dayOffsets.end());

    auto start = Clock::now();
    int items = 0;
    for (int i = 0; i < transactionCount; ++i) {
        auto trans = std::make_unique<TTransaction>();
        trans->setDate(first.addDays(dayOffsets[static_cast<std::size_t>(i)]));
        trans->setCcy(usd);
        TCategory *category = categories[random() % categories.size()];
        const Money amount = Money::fromRaw(static_cast<std::int64_t>(random() % 5000000) + 100);
        const Money intoAccount = category->isIncome() ? amount : -amount;
        TTransItemOwner *owners[] = {accounts[random() % accounts.size()], category, payees[random() % payees.size()]};
        const Money amounts[] = {intoAccount, -intoAccount, -intoAccount};
        for (int k = 0; k < 3; ++k) {
            auto item = newTransItemFor(*owners[k]);
            item->setAmount(amounts[k]);
            if (k == 0 && i % 7 == 0)
                item->setReference(QString::number(100 + i));
            TTransItem *added = item.get();
            if (!trans->addTransItem(std::move(item)))
                std::abort(); // a few items always fit
            if (k == 2)
                trans->setPayeeTransItem(added);
            ++items;
        }
        TTransaction &placed = *trans;
        books.transactions().placeTransaction(std::move(trans));
        placed.placeTransItems();
    }
    const double placeMs = msSince(start);

    start = Clock::now();
    for (TAccount *account : accounts)
        account->recalc();
    for (TCategory *category : categories)
        category->recalc();
    for (TPayee *payee : payees)
        payee->recalc();
    const double recalcMs = msSince(start);

    // Every account and category for every month of the ten years, each year, and the whole history.
    std::vector<TDateRange> periods;
    for (int y = 0; y < years; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const TDate monthStart = TDate::fromYmd(2015 + y, m, 1);
            periods.push_back(TDateRange{monthStart, TDate::fromYmd(2015 + y, m, monthStart.daysInMonth())});
        }
        periods.push_back(TDateRange{TDate::fromYmd(2015 + y, 1, 1), TDate::fromYmd(2015 + y, 12, 31)});
    }
    periods.push_back(TDateRange::wholeHistory());

    start = Clock::now();
    Money check;
    for (const TDateRange &period : periods) {
        for (TAccount *account : accounts)
            check += account->getSummaryFigures(period).netFlow;
        for (TCategory *category : categories) {
            category->calcBVASummary(period);
            check += category->totalAmount() + category->totalBudget();
        }
        for (int i = 0; i < books.categories().count(); ++i)
            books.categories().getCategoryAtIndex(i)->calcTrackingGrandTotal(period);
    }
    const double figuresMs = msSince(start);

    // Edits after the load: a thousand transactions placed into the past, then one recalculation.
    start = Clock::now();
    for (int i = 0; i < 1000; ++i) {
        auto trans = std::make_unique<TTransaction>();
        trans->setDate(first.addDays(static_cast<int>(random() % days)));
        trans->setCcy(usd);
        auto a = newTransItemFor(*accounts[random() % accounts.size()]);
        a->setAmount(Money::fromUnits(-5));
        auto c = newTransItemFor(*categories[1]);
        c->setAmount(Money::fromUnits(5));
        if (!trans->addTransItem(std::move(a)))
            std::abort(); // a few items always fit
        if (!trans->addTransItem(std::move(c)))
            std::abort(); // a few items always fit
        TTransaction &placed = *trans;
        books.transactions().placeTransaction(std::move(trans));
        placed.placeTransItems();
    }
    for (TAccount *account : accounts)
        account->recalc();
    categories[1]->recalc();
    const double editMs = msSince(start);

    std::printf("model_bench: %d transactions, %d items, %d years, %d accounts, %zu categories, %d payees\n",
                transactionCount, items, years, accountCount, categories.size(), payeeCount);
    std::printf("  place transactions and items  %9.1f ms\n", placeMs);
    std::printf("  recalculate every owner       %9.1f ms\n", recalcMs);
    std::printf("  figures, %zu periods x %zu owners %9.1f ms\n", periods.size(), accounts.size() + categories.size(),
                figuresMs);
    std::printf("  1,000 back-dated placements   %9.1f ms\n", editMs);
    std::printf("  (checksum %lld)\n", static_cast<long long>(check.raw()));
    return 0;
}
