#include "SummaryLists.h"

#include "model/Account.h"
#include "model/AccountType.h"
#include "model/BooksContext.h"
#include "model/Currency.h"
#include "model/NameCompare.h"
#include "model/Payee.h"

#include <algorithm>
#include <functional>

namespace orvella {

namespace {

const QColor negativeRed(0xFF, 0x00, 0x00);

/// Only the letters a to z are raised, as the type totals have always shown them.
QString asciiUpper(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return result;
}

bool showsNegative(const QString &text)
{
    return text.startsWith(u'(') || text.startsWith(u'-');
}

QString typeName(const TAccount &account)
{
    return account.accountType() ? account.accountType()->name() : QString();
}

QString currencyCode(const TTransItemOwner &owner)
{
    return owner.ccy() ? owner.ccy()->code() : QString();
}

std::vector<TAccount *> accountsOf(TAccounts &accounts)
{
    std::vector<TAccount *> result;
    result.reserve(static_cast<std::size_t>(accounts.count()));
    for (int i = 0; i < accounts.count(); ++i)
        result.push_back(accounts.getAccountAtIndex(i));
    return result;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Shared

int TSummaryListDelegate::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fRows.size());
}

bool TSummaryListDelegate::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > static_cast<int>(fRows.size()))
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    fRows.erase(fRows.begin() + row, fRows.begin() + row + count);
    endRemoveRows();
    return true;
}

bool TSummaryListDelegate::rowHasData(int row) const
{
    return row >= 0 && row < rowCount() && fRows[static_cast<std::size_t>(row)].owner;
}

const void *TSummaryListDelegate::rowData(int row) const
{
    return rowHasData(row) ? fRows[static_cast<std::size_t>(row)].owner : nullptr;
}

void TSummaryListDelegate::clearRows() { fRows.clear(); }
void TSummaryListDelegate::forgetBooks() { fRows.clear(); }

void TSummaryListDelegate::forgetRowData(int row)
{
    if (row >= 0 && row < rowCount())
        fRows[static_cast<std::size_t>(row)].owner = nullptr;
}

void TSummaryListDelegate::addRow(Row row)
{
    // Only during a load, which resets the whole model.
    fRows.push_back(std::move(row));
}

QString TSummaryListDelegate::maskPlain() const { return environment().currencyMask(); }
QString TSummaryListDelegate::maskNWZWSWP() const { return environment().currencyMaskNWZWSWP(); }

QString TSummaryListDelegate::cellText(int rowIndex, int column) const
{
    const Row &r = fRows[static_cast<std::size_t>(rowIndex)];
    if (r.kind == RowKind::separator)
        return {};
    const int figure = columnFigure(column);
    switch (figure) {
    case colCaption:
        return r.caption;
    case colType:
        return r.type;
    case colCurrency:
        return r.currency;
    default:
        break;
    }
    if (figure < 0 || figure >= figureCount)
        return {};
    const QString mask = figureMask(r, figure);
    return mask.isNull() ? QString() : formatAmount(mask, r.figures[figure]);
}

QVariant TSummaryListDelegate::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole && index.isValid() && index.row() < rowCount()) {
        const Row &r = fRows[static_cast<std::size_t>(index.row())];
        const int figure = columnFigure(index.column());
        if (figure >= 0 && redWhenNegative(r, figure) && showsNegative(cellText(index.row(), index.column())))
            return negativeRed;
    }
    return TCustomListViewDelegate::data(index, role);
}

TSummaryListDelegate::Row TSummaryListDelegate::totalOf(const std::vector<Row> &rows, const QString &caption) const
{
    Row total;
    total.kind = RowKind::total;
    total.caption = caption;
    for (const Row &r : rows)
        for (int f : {startBal, inflow, outflow, endBal, minBal})
            total.figures[f] += r.figures[f];
    total.figures[netFlow] = total.figures[inflow] - total.figures[outflow];
    total.figures[available] = total.figures[endBal] - total.figures[minBal];
    return total;
}

TSummaryListDelegate::Row TSummaryListDelegate::accountRow(TAccount &account, bool toLocal) const
{
    const TCustomAccount::SummaryFigures f = account.getSummaryFigures(fDateRange);
    Row r;
    r.owner = &account;
    const int subAccounts = account.subAccounts().count();
    r.caption = subAccounts > 0 ? account.name() + QStringLiteral(" (%1)").arg(subAccounts) : account.name();
    r.type = typeName(account);
    r.currency = currencyCode(account);
    r.figures[startBal] = f.startBal;
    r.figures[inflow] = f.inflow;
    r.figures[outflow] = f.outflow;
    r.figures[endBal] = f.endBal;
    r.figures[minBal] = Money::fromUnits(account.minBalance());
    const TCurrency *local = account.context().localCurrency();
    if (toLocal && account.ccy() && local && account.ccy() != local) {
        const Extended rate = account.ccy()->exchangeRate();
        const int decimals = environment().formatSettings().currencyDecimals;
        for (int figure : {startBal, inflow, outflow, endBal, minBal})
            r.figures[figure] = convertAmount(r.figures[figure], rate, decimals);
    }
    r.figures[netFlow] = r.figures[inflow] - r.figures[outflow];
    r.figures[available] = r.figures[endBal] - r.figures[minBal];
    return r;
}

// ---------------------------------------------------------------------------------------------
// All accounts

QString TAccountSummaryList::figureMask(const Row &row, int figure) const
{
    if (figure == inflow || figure == outflow)
        return row.kind == RowKind::total ? maskPlain() : maskNWZ();
    return maskWSWP();
}

// ---------------------------------------------------------------------------------------------
// Accounts by name

TAccountListByName::TAccountListByName(const TListEnvironment &environment, TApplicationData &preferences,
                                       TListView *listView, QObject *parent)
    : TAccountSummaryList(TListIndex::liAccountsByName, environment, preferences, listView, parent)
{
}

void TAccountListByName::loadList(TAccounts &accounts, const TDateRange &dateRange)
{
    preLoadList(dateRange);
    std::vector<Row> rows;
    for (TAccount *account : accountsOf(accounts)) {
        rows.push_back(accountRow(*account, true));
        addRow(rows.back());
    }
    if (!rows.empty()) {
        const TCurrency *local = rows.front().owner->context().localCurrency();
        addRow(totalOf(rows, QStringLiteral("TOTAL (") + (local ? local->code() : QString()) + u')'));
    }
    postLoadList();
}

int TAccountListByName::columnFigure(int column) const
{
    static const int figures[] = {colCaption, colType, colCurrency, startBal, inflow, outflow, netFlow, endBal, minBal, available};
    return figureOfColumn(figures, column);
}

bool TAccountListByName::redWhenNegative(const Row &row, int figure) const
{
    if (row.kind == RowKind::total)
        return figure == startBal || figure == netFlow || figure == endBal || figure == available;
    return figure == available;
}

// ---------------------------------------------------------------------------------------------
// Accounts by type and by currency

namespace {

/// Rows grouped by a key, each group ending in its total and a blank row between groups.
template <class Key, class Caption>
void loadGrouped(std::vector<TAccount *> accounts, Key key, Caption caption,
                 const std::function<TSummaryListDelegate::Row(TAccount &)> &rowOf,
                 const std::function<void(TSummaryListDelegate::Row)> &add,
                 const std::function<TSummaryListDelegate::Row(const std::vector<TSummaryListDelegate::Row> &,
                                                               const QString &)> &totalOf)
{
    using Row = TSummaryListDelegate::Row;
    std::vector<Row> group;
    const TAccount *groupAccount = nullptr;
    for (TAccount *account : accounts) {
        if (groupAccount && key(*account) != key(*groupAccount)) {
            add(totalOf(group, caption(*groupAccount)));
            Row blank;
            blank.kind = TSummaryListDelegate::RowKind::separator;
            add(blank);
            group.clear();
        }
        groupAccount = account;
        group.push_back(rowOf(*account));
        add(group.back());
    }
    if (groupAccount)
        add(totalOf(group, caption(*groupAccount)));
}

} // namespace

TAccountListByType::TAccountListByType(const TListEnvironment &environment, TApplicationData &preferences,
                                       TListView *listView, QObject *parent)
    : TAccountSummaryList(TListIndex::liAccountsByType, environment, preferences, listView, parent)
{
}

void TAccountListByType::loadList(TAccounts &accounts, const TDateRange &dateRange)
{
    preLoadList(dateRange);
    std::vector<TAccount *> sorted = accountsOf(accounts);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TAccount *a, const TAccount *b) { return compareAccountsByType(*a, *b) < 0; });
    loadGrouped(
        sorted, [](const TAccount &a) { return typeName(a); },
        [](const TAccount &a) { return asciiUpper(typeName(a)) + QStringLiteral(" TOTAL"); },
        [this](TAccount &a) { return accountRow(a, true); }, [this](Row r) { addRow(std::move(r)); },
        [this](const std::vector<Row> &rows, const QString &caption) { return totalOf(rows, caption); });
    postLoadList();
}

int TAccountListByType::columnFigure(int column) const
{
    static const int figures[] = {colCaption, colCurrency, startBal, inflow, outflow, netFlow, endBal, minBal, available};
    return figureOfColumn(figures, column);
}

TAccountListByCurrency::TAccountListByCurrency(const TListEnvironment &environment, TApplicationData &preferences,
                                               TListView *listView, QObject *parent)
    : TAccountSummaryList(TListIndex::liAccountsByCurrency, environment, preferences, listView, parent)
{
}

void TAccountListByCurrency::loadList(TAccounts &accounts, const TDateRange &dateRange)
{
    preLoadList(dateRange);
    std::vector<TAccount *> sorted = accountsOf(accounts);
    std::stable_sort(sorted.begin(), sorted.end(), [](const TAccount *a, const TAccount *b) {
        if (const int byCode = compareStr(currencyCode(*a), currencyCode(*b)))
            return byCode < 0;
        return compareStr(a->name(), b->name()) < 0;
    });
    loadGrouped(
        sorted, [](const TAccount &a) { return currencyCode(a); },
        [](const TAccount &a) { return currencyCode(a) + QStringLiteral(" TOTAL"); },
        [this](TAccount &a) { return accountRow(a, false); }, [this](Row r) { addRow(std::move(r)); },
        [this](const std::vector<Row> &rows, const QString &caption) { return totalOf(rows, caption); });
    postLoadList();
}

int TAccountListByCurrency::columnFigure(int column) const
{
    static const int figures[] = {colCaption, colType, startBal, inflow, outflow, netFlow, endBal, minBal, available};
    return figureOfColumn(figures, column);
}

// ---------------------------------------------------------------------------------------------
// Sub-accounts

TSubAccountList::TSubAccountList(const TListEnvironment &environment, TApplicationData &preferences,
                                 TListView *listView, QObject *parent)
    : TSummaryListDelegate(TListIndex::liSubAccounts, environment, preferences, listView, parent)
{
}

void TSubAccountList::loadList(TAccount &account, const TDateRange &dateRange)
{
    preLoadList(dateRange);
    std::vector<Row> rows;
    for (int i = 0; i < account.subAccounts().count(); ++i) {
        auto *sub = static_cast<TCustomAccount *>(account.subAccounts().getItemAtIndex(i));
        const TCustomAccount::SummaryFigures f = sub->getSummaryFigures(fDateRange);
        Row r;
        r.owner = sub;
        r.caption = sub->name();
        r.figures[startBal] = f.startBal;
        r.figures[inflow] = f.inflow;
        r.figures[outflow] = f.outflow;
        r.figures[netFlow] = f.netFlow;
        r.figures[endBal] = f.endBal;
        rows.push_back(r);
        addRow(r);
    }
    if (!rows.empty())
        addRow(totalOf(rows, QStringLiteral("TOTAL (") + currencyCode(account) + u')'));
    postLoadList();
}

int TSubAccountList::columnFigure(int column) const
{
    static const int figures[] = {colCaption, startBal, inflow, outflow, netFlow, endBal};
    return figureOfColumn(figures, column);
}

QString TSubAccountList::figureMask(const Row &row, int figure) const
{
    if (figure == inflow || figure == outflow)
        return row.kind == RowKind::total ? maskPlain() : maskNWZ();
    if (figure == netFlow && row.kind == RowKind::owner)
        return maskNWZWSWP();
    return maskWSWP();
}

// ---------------------------------------------------------------------------------------------
// Payees

TPayeeList::TPayeeList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                       QObject *parent)
    : TSummaryListDelegate(TListIndex::liPayees, environment, preferences, listView, parent)
{
}

void TPayeeList::loadList(TPayees &payees, const TDateRange &dateRange)
{
    preLoadList(dateRange);
    Row total;
    total.kind = RowKind::total;
    total.caption = QStringLiteral("TOTAL");
    for (int i = 0; i < payees.count(); ++i) {
        TPayee *payee = payees.getPayeeAtIndex(i);
        const TPayee::SummaryFigures f = payee->getSummaryFigures(fDateRange);
        Row r;
        r.owner = payee;
        r.caption = payee->name();
        r.figures[paid] = f.paid;
        r.figures[received] = f.received;
        r.figures[netPaid] = f.paid - f.received;
        total.figures[paid] += f.paid;
        total.figures[received] += f.received;
        addRow(r);
    }
    if (payees.count() > 1) {
        total.figures[netPaid] = total.figures[paid] - total.figures[received];
        addRow(total);
    }
    postLoadList();
}

int TPayeeList::columnFigure(int column) const
{
    static const int figures[] = {colCaption, paid, received, netPaid};
    return figureOfColumn(figures, column);
}

QString TPayeeList::figureMask(const Row &row, int figure) const
{
    if (figure == paid || figure == received)
        return row.kind == RowKind::total ? maskPlain() : maskNWZ();
    // Net paid stays empty for a payee idle in the period.
    if (row.kind == RowKind::owner && row.figures[paid].isZero() && row.figures[received].isZero())
        return QString();
    return maskWSWP();
}

} // namespace orvella
