#pragma once

#include "ReportModule.h"

#include "model/Money.h"

#include <memory>
#include <vector>

namespace orvella {

class TAccount;
class TAccounts;
class TCategory;
class TCustomAccount;
class TPayee;
class TPayees;
class TTransItemOwner;

/// Account activities summary: every account's flows and balances for the period, in the local
/// currency, by type.
class TdmAccountSummaryReport : public TReportModule
{
public:
    using TReportModule::TReportModule;

    struct Row
    {
        TAccount *account = nullptr;
        Money inflow, outflow, netFlow, endBalance, available;
    };

    bool executeReport(const QString &displayDate, const QString &reportTitle1, const QString &reportTitle2,
                       const QString &fileName, TAccounts &accounts, const TDateRange &dateRange, bool preview);
    const std::vector<Row> &rows() const { return fRows; }

protected:
    std::optional<TReportValue> moduleVariable(const QString &name) const override;

private:
    std::vector<Row> fRows;
    QString fLocalCode;
};

/// The part of an owner's item list that lies in a period: `start` is the first item on or
/// after its first day (the count when there is none), `end` the last item on or before its last
/// day (-1 when there is none).
struct TItemSpan
{
    int start = 0;
    int end = -1;
};

/// Account transactions, condensed: the period's items of one account or sub-account with the
/// running balance, from the balance at the start of the period.
class TdmAccountTransRep : public TReportModule
{
public:
    using TReportModule::TReportModule;
    bool executeReport(const QString &reportDate, TCustomAccount &account, const QString &repTitle1,
                       const QString &repTitle2, const QString &repTitle3, const QString &fileName,
                       const TDateRange &dateRange, bool preview);

protected:
    std::optional<TReportValue> moduleVariable(const QString &name) const override;

private:
    class Dataset;
    QString fCurrencyCode;
};

/// Category transactions, condensed: the period's items of one category.
class TdmCategoryTransRep : public TReportModule
{
public:
    using TReportModule::TReportModule;
    bool executeReport(const QString &reportDate, TCategory &category, const QString &repTitle1,
                       const QString &repTitle2, const QString &repTitle3, const QString &fileName,
                       const TDateRange &dateRange, bool preview);

protected:
    std::optional<TReportValue> moduleVariable(const QString &name) const override;
};

/// Payee transactions, condensed: the period's items of one payee.
class TdmPayeeTransRep : public TReportModule
{
public:
    using TReportModule::TReportModule;
    bool executeReport(const QString &reportDate, TPayee &payee, const QString &repTitle1, const QString &repTitle2,
                       const QString &repTitle3, const QString &fileName, const TDateRange &dateRange, bool preview);

protected:
    std::optional<TReportValue> moduleVariable(const QString &name) const override;
};

/// Detailed transaction list: each transaction of an owner in the period with all its items.
class TdmTransDtlsRep : public TReportModule
{
public:
    /// `today` is the report date, taken when the module is made.
    TdmTransDtlsRep(const TReportSettings &settings, TReportOutput &output, Questions &questions, TDate today);
    bool executeReport(TTransItemOwner &owner, const QString &groupName, const QString &repTitle,
                       const QString &period, const QString &fileName, const TDateRange &dateRange, bool preview);

private:
    class Master;
    class Details;
    QString fToday;
};

/// Payee activities summary: what each payee paid and received in the period.
class TdmPayeeSmryRep : public TReportModule
{
public:
    using TReportModule::TReportModule;

    /// A row of the payee summary.
    struct TPayeeSummary
    {
        Money fNetPaid;
        Money fPaid;
        TPayee *fPayee = nullptr;
        Money fReceived;
    };

    bool executeReport(const QString &reportDate, const QString &repTitle, const QString &period,
                       const QString &fileName, TPayees &payees, const TDateRange &dateRange, bool preview);
    const std::vector<TPayeeSummary> &rows() const { return fRows; }

private:
    std::vector<TPayeeSummary> fRows;
};

TItemSpan itemSpanForPeriod(const TTransItemOwner &owner, const TDateRange &range);

} // namespace orvella
