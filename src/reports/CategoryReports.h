#pragma once

#include "ReportModule.h"

#include "model/Category.h"
#include "model/Money.h"

#include <algorithm>
#include <vector>

namespace orvella {

class TCategories;

/// What the six category reports share: the choice of leaves and the months of the period.
class TCategoryReport : public TReportModule
{
public:
    using TReportModule::TReportModule;

    /// Runs the report over the file's top-level categories; False when there is nothing to print.
    virtual bool executeReport(const QString &reportDate, const QString &title, const QString &period,
                               const QString &footer, TCategories &categories, const TDateRange &dateRange,
                               bool preview) = 0;

    /// One month of the period, labelled "2024 - MARCH".
    struct Month
    {
        TDateRange range;
        QString label;
    };
    static std::vector<Month> monthsOf(const TDateRange &range, const TFormatSettings &settings);

protected:
    enum class Walk { tracking, budgeting, business };
    /// The leaves the report covers, depth first in name order; a category without the walk's
    /// flag is passed over with everything below it.
    static std::vector<TCategory *> selectLeaves(TCategories &categories, Walk walk);
    /// The category's share for the business reports, rounded to the currency decimals; the
    /// by-month report takes the whole total from a share of 100 up, the other at exactly 100.
    static Money businessAmount(const TCategory &category, Money total, bool wholeFromHundred);
    /// Puts the income rows before the expense rows, each kept in the order of the leaves.
    template <class Row>
    static void incomeFirst(std::vector<Row> &rows)
    {
        std::stable_partition(rows.begin(), rows.end(), [](const Row &row) { return row.fCategory->isIncome(); });
    }
    /// The end of every category report: False when there are no rows, else the texts and the
    /// period are taken and the rows go to the template `templateBaseName` as its dataset
    /// "ud" + `templateBaseName`.
    template <class Row>
    bool presentReport(const QString &reportDate, const QString &title, const QString &period, const QString &footer,
                       const TDateRange &dateRange, const QString &templateBaseName, const std::vector<Row> &rows,
                       const std::vector<TRowField<Row>> &fields, bool preview, const QString &builtIn = {})
    {
        if (rows.empty())
            return false;
        setTexts(reportDate, title, period, {}, footer);
        fDateRange = dateRange;
        return presentRows(templateBaseName, QStringLiteral("ud") + templateBaseName, rows, fields, preview, builtIn);
    }
};

/// Income and expenses by category.
class TdmIncomeExpensesRep : public TCategoryReport
{
public:
    TdmIncomeExpensesRep(const TReportSettings &settings, TReportOutput &output, Questions &questions);

    /// A row of the report.
    struct TCategorySummary
    {
        TCategory *fCategory = nullptr;
        Money fAmount;
    };

    bool executeReport(const QString &reportDate, const QString &title, const QString &period, const QString &footer,
                       TCategories &categories, const TDateRange &dateRange, bool preview) override;
    const std::vector<TCategorySummary> &rows() const { return fRows; }
    Money netIncome() const { return fNetIncome; }

protected:
    std::optional<TReportValue> moduleVariable(const QString &name) const override;

private:
    std::vector<TCategorySummary> fRows;
    Money fNetIncome;
};

/// Income and expenses by month; the business by-month report is the same over the business
/// shares.
class TdmIncomeExpensesByMonthRep : public TCategoryReport
{
public:
    using TCategoryReport::TCategoryReport;
    bool executeReport(const QString &reportDate, const QString &title, const QString &period, const QString &footer,
                       TCategories &categories, const TDateRange &dateRange, bool preview) override;
    const std::vector<TMonthData> &rows() const { return fRows; }

protected:
    virtual Walk walk() const { return Walk::tracking; }
    virtual Money monthAmount(const TCategory &, Money total) const { return total; }

private:
    std::vector<TMonthData> fRows;
};

class TdmBizIncExpByMonthRep : public TdmIncomeExpensesByMonthRep
{
public:
    using TdmIncomeExpensesByMonthRep::TdmIncomeExpensesByMonthRep;

protected:
    Walk walk() const override { return Walk::business; }
    Money monthAmount(const TCategory &category, Money total) const override { return businessAmount(category, total, true); }
};

/// Budget against actual by category.
class TdmBVAByCatgRep : public TCategoryReport
{
public:
    TdmBVAByCatgRep(const TReportSettings &settings, TReportOutput &output, Questions &questions);

    struct TCategorySummary
    {
        TCategory *fCategory = nullptr;
        Money fActual;
        Money fBudget;
        Money fVariance;
    };

    bool executeReport(const QString &reportDate, const QString &title, const QString &period, const QString &footer,
                       TCategories &categories, const TDateRange &dateRange, bool preview) override;
    const std::vector<TCategorySummary> &rows() const { return fRows; }
    Money totalBudget() const { return fBudget; }
    Money totalActual() const { return fActual; }
    Money totalVariance() const { return fActual - fBudget; }

protected:
    std::optional<TReportValue> moduleVariable(const QString &name) const override;

private:
    std::vector<TCategorySummary> fRows;
    Money fBudget;
    Money fActual;
};

/// Budget against actual by month.
class TdmBVAByMonthRep : public TCategoryReport
{
public:
    TdmBVAByMonthRep(const TReportSettings &settings, TReportOutput &output, Questions &questions);

    struct TMonthData
    {
        QString fMonth;
        Money fBudget;
        Money fActual;
        Money fVariance;
    };

    bool executeReport(const QString &reportDate, const QString &title, const QString &period, const QString &footer,
                       TCategories &categories, const TDateRange &dateRange, bool preview) override;
    const std::vector<TMonthData> &rows() const { return fRows; }

private:
    std::vector<TMonthData> fRows;
};

/// Business income and expenses by category.
class TdmBizIncExpByCatgRep : public TCategoryReport
{
public:
    TdmBizIncExpByCatgRep(const TReportSettings &settings, TReportOutput &output, Questions &questions);

    struct TBizCatgSmry
    {
        Money fAmount;
        Money fBizAmount;
        TCategory *fCategory = nullptr;
        QString fRatio;
    };

    bool executeReport(const QString &reportDate, const QString &title, const QString &period, const QString &footer,
                       TCategories &categories, const TDateRange &dateRange, bool preview) override;
    const std::vector<TBizCatgSmry> &rows() const { return fRows; }
    Money totalAmount() const { return fTotal; }
    Money totalBizAmount() const { return fBizTotal; }

protected:
    std::optional<TReportValue> moduleVariable(const QString &name) const override;

private:
    std::vector<TBizCatgSmry> fRows;
    Money fTotal;
    Money fBizTotal;
};

} // namespace orvella
