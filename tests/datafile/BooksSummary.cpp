#include "BooksSummary.h"

#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"

#include <QJsonArray>

namespace orvella::test {
namespace {

QString amount(Money m)
{
    const std::int64_t raw = m.raw();
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    return QStringLiteral("%1%2.%3")
        .arg(raw < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QChar(u'0'));
}

void addAccount(QJsonArray &rows, TCustomAccount &account)
{
    const auto figures = account.getSummaryFigures(TDateRange::wholeHistory());
    const Money cleared = account.totalsAfter(account.lastIndex()).clearBal;
    rows.append(QJsonObject{{"name", account.fullName()},
                            {"currency", account.ccy()->code()},
                            {"opening", amount(figures.startBal)},
                            {"inflow", amount(figures.inflow)},
                            {"outflow", amount(figures.outflow)},
                            {"end", amount(figures.endBal)},
                            {"cleared", amount(cleared)}});
}

void addCategories(QJsonArray &rows, TCategories &categories, int &count, int &budgetEntries)
{
    for (int i = 0; i < categories.count(); ++i) {
        TCategory &category = *categories.getCategoryAtIndex(i);
        ++count;
        budgetEntries += category.budgetEntries().count();
        const Money total = category.totalForPeriod(TDateRange::wholeHistory());
        category.calcTrackingGrandTotal(TDateRange::wholeHistory());
        rows.append(QJsonObject{{"name", category.fullName()},
                                {"type", category.isIncome() ? "income" : "expense"},
                                {"total", amount(total)},
                                {"tracking_grand_total", amount(category.totalAmount())}});
        addCategories(rows, category.categories(), count, budgetEntries);
    }
}

} // namespace

QJsonObject booksSummary(TOrvellaDataSet &dataSet)
{
    Books &books = dataSet.books();
    int items = 0;
    for (int i = 0; i < books.transactions().count(); ++i)
        items += books.transactions().getItem(i)->transItemCount();

    QJsonArray accounts;
    int subAccounts = 0;
    for (int i = 0; i < books.accounts().count(); ++i) {
        TAccount &account = *books.accounts().getAccountAtIndex(i);
        addAccount(accounts, account);
        for (int s = 0; s < account.subAccounts().count(); ++s) {
            addAccount(accounts, *account.getSubAccountAtIndex(s));
            ++subAccounts;
        }
    }
    QJsonArray categories;
    int categoryCount = 0;
    int budgetEntries = 0;
    addCategories(categories, books.categories(), categoryCount, budgetEntries);

    QJsonArray payees;
    for (int i = 0; i < books.payees().count(); ++i) {
        TPayee &payee = *books.payees().getPayeeAtIndex(i);
        const auto figures = payee.getSummaryFigures(TDateRange::wholeHistory());
        payees.append(QJsonObject{{"name", payee.fullName()}, {"received", amount(figures.received)}, {"paid", amount(figures.paid)}});
    }
    QJsonArray currencies;
    for (int i = 0; i < books.currencies().count(); ++i)
        currencies.append(books.currencies().getItem(i)->code());

    const QJsonObject counts{
        {"transactions", books.transactions().count()},
        {"items", items},
        {"accounts", books.accounts().count()},
        {"sub_accounts", subAccounts},
        {"top_level_categories", books.categories().count()},
        {"categories", categoryCount},
        {"budget_entries", budgetEntries},
        {"payees", books.payees().count()},
        {"mappings", books.importMappings().count()},
        {"pending", books.pendingTransactions().count()},
        {"schedules", books.schedules().count()},
        {"templates", books.templates().count()},
        {"currencies", books.currencies().count()},
        {"reference_codes", dataSet.referenceCodes().count()},
    };
    return QJsonObject{{"version", dataSet.fileVersion()},
                       {"archive", dataSet.isArchive()},
                       {"counts", counts},
                       {"currencies", currencies},
                       {"local_currency", books.localCurrency() ? books.localCurrency()->code() : QString()},
                       {"accounts", accounts},
                       {"categories", categories},
                       {"payees", payees}};
}

} // namespace orvella::test
