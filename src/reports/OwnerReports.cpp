#include "OwnerReports.h"

#include "model/Account.h"
#include "model/AccountType.h"
#include "model/BooksContext.h"
#include "model/Category.h"
#include "model/Currency.h"
#include "model/Payee.h"
#include "model/Transaction.h"

#include <algorithm>

namespace orvella {

namespace {

QString monthYear(TDate date, const TFormatSettings &settings)
{
    const QDate d = date.toQDate();
    return settings.shortMonthNames.value(d.month() - 1).toUpper() + u' ' + QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
}

QString yearMonthKey(TDate date)
{
    const QDate d = date.toQDate();
    return QStringLiteral("%1%2").arg(d.year(), 4, 10, QChar(u'0')).arg(d.month(), 2, 10, QChar(u'0'));
}

TReportValue amountOrNothing(bool show, Money amount)
{
    return show ? TReportValue(amount) : TReportValue(Money());
}

} // namespace

TItemSpan itemSpanForPeriod(const TTransItemOwner &owner, const TDateRange &range)
{
    TItemSpan span;
    span.start = owner.nearestTransItemIndexByDate(range.startDate);
    span.end = owner.nearestTransItemIndexByDate(range.endDate.addDays(1)) - 1;
    return span;
}

// ---------------------------------------------------------------------------------------------
// Account activities summary

bool TdmAccountSummaryReport::executeReport(const QString &displayDate, const QString &reportTitle1,
                                            const QString &reportTitle2, const QString &fileName, TAccounts &accounts,
                                            const TDateRange &dateRange, bool preview)
{
    fRows.clear();
    std::vector<TAccount *> sorted;
    for (int i = 0; i < accounts.count(); ++i)
        sorted.push_back(accounts.getAccountAtIndex(i));
    if (sorted.empty())
        return false;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TAccount *a, const TAccount *b) { return compareAccountsByType(*a, *b) < 0; });
    const TCurrency *local = sorted.front()->context().localCurrency();
    fLocalCode = local ? local->code() : QString();
    for (TAccount *account : sorted) {
        const TCustomAccount::SummaryFigures figures = account->getSummaryFigures(dateRange);
        Row row;
        row.account = account;
        row.inflow = figures.inflow;
        row.outflow = figures.outflow;
        row.endBalance = figures.endBal;
        Money minimum = Money::fromUnits(account->minBalance());
        const TCurrency *currency = account->ccy();
        if (currency && local && currency != local) {
            const int decimals = account->context().currencyDecimals();
            const Extended rate = currency->exchangeRate();
            row.inflow = convertAmount(row.inflow, rate, decimals);
            row.outflow = convertAmount(row.outflow, rate, decimals);
            row.endBalance = convertAmount(row.endBalance, rate, decimals);
            minimum = convertAmount(minimum, rate, decimals);
        }
        row.netFlow = row.inflow - row.outflow;
        row.available = row.endBalance - minimum;
        fRows.push_back(row);
    }
    setTexts(displayDate, reportTitle1, reportTitle2, {}, fileName);
    fDateRange = dateRange;
    static const std::vector<TRowField<Row>> fields = {
        {u"NM", [](const Row &row) { return TReportValue(row.account->name()); }},
        {u"CY", [](const Row &row) {
            return TReportValue(row.account->ccy() ? row.account->ccy()->code() : QString());
        }},
        {u"IF", [](const Row &row) { return TReportValue(row.inflow); }},
        {u"OF", [](const Row &row) { return TReportValue(row.outflow); }},
        {u"TL", [](const Row &row) { return TReportValue(row.netFlow); }},
        {u"BL", [](const Row &row) { return TReportValue(row.endBalance); }},
        {u"AL", [](const Row &row) { return TReportValue(row.available); }},
        {u"TY", [](const Row &row) {
            return TReportValue(row.account->accountType() ? row.account->accountType()->name().toUpper() : QString());
        }},
    };
    return presentRows(QStringLiteral("AccntSmry"), QStringLiteral("udAccountSummary"), fRows, fields, preview);
}

std::optional<TReportValue> TdmAccountSummaryReport::moduleVariable(const QString &name) const
{
    if (name == u"LC")
        return TReportValue(fLocalCode);
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Account transactions

/// Walks the account's items from the one before the period (the opening row) to the period's
/// last; a reconcilable account's zero-amount items are passed over.
class TdmAccountTransRep::Dataset : public TReportDataset
{
public:
    Dataset(TCustomAccount &account, TItemSpan span, const TDateRange &range, const TdmAccountTransRep &module)
        : fAccount(account), fSpan(span), fRange(range), fModule(module)
    {
    }
    QString userName() const override { return QStringLiteral("udAccntTrans"); }
    void first() override
    {
        fIndex = fSpan.start > 0 ? fSpan.start - 1 : fSpan.start;
        skipZero();
    }
    void next() override
    {
        ++fIndex;
        skipZero();
    }
    bool eof() const override { return fIndex > fSpan.end; }
    TReportValue value(const QString &field) const override
    {
        if (eof())
            return {};
        const TTransItem *item = fAccount.getTransItem(fIndex);
        const bool opening = fIndex < fSpan.start;
        const TDate date = opening ? fRange.startDate : item->transaction()->date();
        const Money amount = opening ? Money() : item->amount();
        const Money inflow = amount >= Money() ? amount : Money();
        const Money outflow = amount < Money() ? -amount : Money();
        if (field == u"TD")
            return fModule.shortDate(date);
        if (field == u"DN")
            return opening ? QStringLiteral("Period Starting Balance") : item->transaction()->fullDescription();
        if (field == u"IF")
            return inflow;
        if (field == u"OF")
            return outflow;
        if (field == u"NF")
            return inflow - outflow;
        if (field == u"BL")
            return fAccount.balanceAfter(fIndex);
        if (field == u"MO")
            return monthYear(date, fModule.fSettings.format) + QStringLiteral(" TOTAL");
        if (field == u"MG")
            return yearMonthKey(date);
        return {};
    }

private:
    void skipZero()
    {
        if (!fAccount.reconcilable())
            return;
        while (fIndex <= fSpan.end && fIndex >= fSpan.start && fAccount.getTransItem(fIndex)->amount().isZero())
            ++fIndex;
    }

    TCustomAccount &fAccount;
    TItemSpan fSpan;
    TDateRange fRange;
    const TdmAccountTransRep &fModule;
    int fIndex = 0;
};

bool TdmAccountTransRep::executeReport(const QString &reportDate, TCustomAccount &account, const QString &repTitle1,
                                       const QString &repTitle2, const QString &repTitle3, const QString &fileName,
                                       const TDateRange &dateRange, bool preview)
{
    account.recalc();
    const TItemSpan span = itemSpanForPeriod(account, dateRange);
    // An account whose items all lie before the period still reports its opening balance.
    if (account.transItemCount() == 0 || span.end < 0)
        return false;
    fCurrencyCode = account.ccy() ? account.ccy()->code() : QString();
    setTexts(reportDate, repTitle1, repTitle2, repTitle3, fileName);
    fDateRange = dateRange;
    Dataset dataset(account, span, dateRange, *this);
    return present(QStringLiteral("AccntTrans"), {&dataset}, preview);
}

std::optional<TReportValue> TdmAccountTransRep::moduleVariable(const QString &name) const
{
    if (name == u"CY")
        return TReportValue(fCurrencyCode);
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Category and payee transactions

namespace {

/// The items of one owner from `start` to `end`, each row answered by `field`.
class ItemsDataset : public TReportDataset
{
public:
    using Field = std::function<TReportValue(const TTransItem &, const QString &)>;
    ItemsDataset(QString userName, const TTransItemOwner &owner, TItemSpan span, Field field)
        : fUserName(std::move(userName)), fOwner(owner), fSpan(span), fField(std::move(field))
    {
    }
    QString userName() const override { return fUserName; }
    void first() override { fIndex = fSpan.start; }
    void next() override { ++fIndex; }
    bool eof() const override { return fIndex > fSpan.end; }
    TReportValue value(const QString &field) const override
    {
        return eof() ? TReportValue() : fField(*fOwner.getTransItem(fIndex), field);
    }
    int index() const { return fIndex; }

private:
    QString fUserName;
    const TTransItemOwner &fOwner;
    TItemSpan fSpan;
    Field fField;
    int fIndex = 0;
};

/// Brings the owner's running figures up to date and answers its items in the period; nothing
/// when all its items lie before the period or all after it.
std::optional<TItemSpan> recalcSpanForPeriod(TTransItemOwner &owner, const TDateRange &range)
{
    owner.recalc();
    const TItemSpan span = itemSpanForPeriod(owner, range);
    if (span.start >= owner.transItemCount() || span.end < 0)
        return std::nullopt;
    return span;
}

std::optional<TReportValue> transSummaryHeading(const QString &name, const char *h1, const char *h2)
{
    if (name == u"H1")
        return TReportValue(QString::fromLatin1(h1));
    if (name == u"H2")
        return TReportValue(QString::fromLatin1(h2));
    if (name == u"H3")
        return TReportValue(QStringLiteral("NET"));
    return std::nullopt;
}

} // namespace

bool TdmCategoryTransRep::executeReport(const QString &reportDate, TCategory &category, const QString &repTitle1,
                                        const QString &repTitle2, const QString &repTitle3, const QString &fileName,
                                        const TDateRange &dateRange, bool preview)
{
    category.recalc();
    const TItemSpan span = itemSpanForPeriod(category, dateRange);
    if (span.end < span.start)
        return false;
    setTexts(reportDate, repTitle1, repTitle2, repTitle3, fileName);
    fDateRange = dateRange;
    const TFormatSettings &format = fSettings.format;
    const QString dateFormat = fSettings.shortDateFormat;
    ItemsDataset dataset(QStringLiteral("udTransSmry"), category, span,
                         [&format, &dateFormat](const TTransItem &item, const QString &field) -> TReportValue {
                             const TTransaction &transaction = *item.transaction();
                             // Expenses are shown as money out, income as money in.
                             const Money net = -item.amount();
                             if (field == u"MO")
                                 return monthYear(transaction.date(), format);
                             if (field == u"TD")
                                 return transaction.dateAsString(dateFormat, format);
                             if (field == u"DN")
                                 return transaction.fullDescription();
                             if (field == u"IF")
                                 return amountOrNothing(net >= Money(), net);
                             if (field == u"OF")
                                 return amountOrNothing(net < Money(), item.amount());
                             if (field == u"NF")
                                 return net;
                             return {};
                         });
    return present(QStringLiteral("TransSmry"), {&dataset}, preview);
}

std::optional<TReportValue> TdmCategoryTransRep::moduleVariable(const QString &name) const
{
    return transSummaryHeading(name, "INCOME", "EXPENSE");
}

bool TdmPayeeTransRep::executeReport(const QString &reportDate, TPayee &payee, const QString &repTitle1,
                                     const QString &repTitle2, const QString &repTitle3, const QString &fileName,
                                     const TDateRange &dateRange, bool preview)
{
    const std::optional<TItemSpan> span = recalcSpanForPeriod(payee, dateRange);
    if (!span)
        return false;
    setTexts(reportDate, repTitle1, repTitle2, repTitle3, fileName);
    fDateRange = dateRange;
    const TFormatSettings &format = fSettings.format;
    const QString dateFormat = fSettings.shortDateFormat;
    ItemsDataset dataset(QStringLiteral("udTransSmry"), payee, *span,
                         [&format, &dateFormat](const TTransItem &item, const QString &field) -> TReportValue {
                             const TTransaction &transaction = *item.transaction();
                             // A positive amount is money that went to the payee.
                             const Money paidTo = item.amount() >= Money() ? item.amount() : Money();
                             const Money receivedFrom = item.amount() < Money() ? -item.amount() : Money();
                             if (field == u"MO")
                                 return monthYear(transaction.date(), format);
                             if (field == u"TD")
                                 return transaction.dateAsString(dateFormat, format);
                             if (field == u"DN")
                                 return transaction.description();
                             if (field == u"IF")
                                 return receivedFrom;
                             if (field == u"OF")
                                 return paidTo;
                             if (field == u"NF")
                                 return receivedFrom - paidTo;
                             return {};
                         });
    return present(QStringLiteral("TransSmry"), {&dataset}, preview);
}

std::optional<TReportValue> TdmPayeeTransRep::moduleVariable(const QString &name) const
{
    return transSummaryHeading(name, "PAID", "RECEIVED");
}

// ---------------------------------------------------------------------------------------------
// Detailed transaction list

class TdmTransDtlsRep::Master : public ItemsDataset
{
public:
    using ItemsDataset::ItemsDataset;
};

/// The items of the master row's transaction; an account item shows only what its sub-account
/// items of the same account do not carry, and is left out when that is nothing.
class TdmTransDtlsRep::Details : public TReportDataset
{
public:
    Details(const TTransItemOwner &owner, const Master &master) : fOwner(owner), fMaster(master) {}
    QString userName() const override { return QStringLiteral("udTransDtls"); }
    void first() override
    {
        fTransaction = fMaster.eof() ? nullptr : fOwner.getTransItem(fMaster.index())->transaction();
        fIndex = -1;
        next();
    }
    void next() override
    {
        ++fIndex;
        while (fTransaction && fIndex < fTransaction->transItemCount() && shownAmount(fIndex).isZero() &&
               fTransaction->getTransItem(fIndex)->itemType() == TTransItemType::itAccount)
            ++fIndex;
    }
    bool eof() const override { return !fTransaction || fIndex >= fTransaction->transItemCount(); }
    TReportValue value(const QString &field) const override
    {
        if (eof())
            return {};
        const TTransItem &item = *fTransaction->getTransItem(fIndex);
        const Money amount = shownAmount(fIndex);
        const TTransItemType type = item.itemType();
        const bool isAccount = type == TTransItemType::itAccount || type == TTransItemType::itSubAccount;
        const TCategory *category = type == TTransItemType::itCategory ? static_cast<const TCategory *>(item.owner()) : nullptr;
        const QString ownerName = item.owner() ? item.owner()->fullName() : QString();
        if (field == u"FT")
            return type == TTransItemType::itPayee ? QString() : amount >= Money() ? QStringLiteral("To") : QStringLiteral("From");
        if (field == u"RF")
            return isAccount ? item.reference() : QString();
        if (field == u"OW") {
            if (isAccount)
                return QStringLiteral("Account: ") + ownerName;
            if (category)
                return QStringLiteral("Category: ") + ownerName;
            if (type == TTransItemType::itPayee)
                return (amount >= Money() ? QStringLiteral("Payee: ") : QStringLiteral("Payer: ")) + ownerName;
            return ownerName;
        }
        if (field == u"AA")
            return amountOrNothing(isAccount, amount);
        if (field == u"CA")
            return amountOrNothing(category && category->isTracking(), amount);
        if (field == u"BO")
            return amountOrNothing(category && !category->isTracking(), amount);
        if (field == u"PA")
            return amountOrNothing(type == TTransItemType::itPayee, amount);
        return {};
    }

private:
    Money shownAmount(int index) const
    {
        const TTransItem &item = *fTransaction->getTransItem(index);
        Money amount = item.amountInTransCcy();
        if (item.itemType() != TTransItemType::itAccount)
            return amount;
        for (int i = 0; i < fTransaction->transItemCount(); ++i) {
            const TTransItem &other = *fTransaction->getTransItem(i);
            if (other.itemType() == TTransItemType::itSubAccount &&
                static_cast<const TSubAccount *>(other.owner())->account() == item.owner())
                amount -= other.amountInTransCcy();
        }
        return amount;
    }

    const TTransItemOwner &fOwner;
    const Master &fMaster;
    const TTransaction *fTransaction = nullptr;
    int fIndex = 0;
};

TdmTransDtlsRep::TdmTransDtlsRep(const TReportSettings &settings, TReportOutput &output, Questions &questions,
                                 TDate today)
    : TReportModule(settings, output, questions), fToday(shortDate(today))
{
}

bool TdmTransDtlsRep::executeReport(TTransItemOwner &owner, const QString &groupName, const QString &repTitle,
                                    const QString &period, const QString &fileName, const TDateRange &dateRange,
                                    bool preview)
{
    const std::optional<TItemSpan> span = recalcSpanForPeriod(owner, dateRange);
    if (!span)
        return false;
    setTexts(fToday, groupName, repTitle, period, fileName);
    fDateRange = dateRange;
    const TFormatSettings &format = fSettings.format;
    const QString dateFormat = fSettings.shortDateFormat;
    Master master(QStringLiteral("udTransMaster"), owner, *span,
                  [&format, &dateFormat](const TTransItem &item, const QString &field) -> TReportValue {
                      const TTransaction &transaction = *item.transaction();
                      if (field == u"TD")
                          return transaction.dateAsString(dateFormat, format);
                      if (field == u"DN")
                          return transaction.fullDescription();
                      if (field == u"CY")
                          return transaction.ccy() ? transaction.ccy()->code() : QString();
                      return {};
                  });
    Details details(owner, master);
    return present(QStringLiteral("TransDtls"), {&master, &details}, preview);
}

// ---------------------------------------------------------------------------------------------
// Payee activities summary

bool TdmPayeeSmryRep::executeReport(const QString &reportDate, const QString &repTitle, const QString &period,
                                    const QString &fileName, TPayees &payees, const TDateRange &dateRange, bool preview)
{
    fRows.clear();
    for (int i = 0; i < payees.count(); ++i) {
        TPayee *payee = payees.getPayeeAtIndex(i);
        const TPayee::SummaryFigures figures = payee->getSummaryFigures(dateRange);
        if (figures.paid.isZero() && figures.received.isZero())
            continue;
        fRows.push_back({figures.paid - figures.received, figures.paid, payee, figures.received});
    }
    if (fRows.empty())
        return false;
    setTexts(reportDate, repTitle, period, {}, fileName);
    fDateRange = dateRange;
    static const std::vector<TRowField<TPayeeSummary>> fields = {
        {u"NM", [](const TPayeeSummary &row) { return TReportValue(row.fPayee->name()); }},
        {u"IF", [](const TPayeeSummary &row) { return TReportValue(row.fPaid); }},
        {u"OF", [](const TPayeeSummary &row) { return TReportValue(row.fReceived); }},
        {u"NF", [](const TPayeeSummary &row) { return TReportValue(row.fNetPaid); }},
    };
    return presentRows(QStringLiteral("PayeeSmry"), QStringLiteral("udPayeeSmry"), fRows, fields, preview);
}

} // namespace orvella
