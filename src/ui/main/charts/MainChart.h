#pragma once

#include "ChartKit.h"

#include "model/DateRange.h"
#include "model/FormatSettings.h"
#include "model/Money.h"

#include <functional>
#include <vector>

class QBarSeries;

namespace orvella {

namespace chartfigures {
struct Flows;
}

class TAccount;
class TAccounts;
class TCategories;
class TCategory;
class TCurrency;
class TCustomAccount;

/// The bar charts: cash flow as a summary and by month, for all accounts or one, the balances of
/// the accounts at the period's end, and budget against actual as a summary and by month.
class TfrmMainChart : public TChartFrame
{
    Q_OBJECT

public:
    TfrmMainChart(const TFormatSettings &settings, QWidget *parent = nullptr);

    void showFlowSummaryChart(TAccounts &accounts, const TDateRange &dateRange);
    void showAccountFlowSummaryChart(TCustomAccount &account, const TDateRange &dateRange);
    void showMonthlyFlowChart(TAccounts &accounts, const TDateRange &dateRange);
    void showAccountMonthlyFlowChart(TCustomAccount &account, const TDateRange &dateRange);
    /// One bar an account, labelled with its name, at the end of the day `endDate`.
    void showAccountBalChart(TAccounts &accounts, TDate endDate);
    /// Of a category, or with no category of the whole tree.
    void showBudgetActualSummaryChart(TCategory *category, TCategories &categories, const TDateRange &dateRange);
    void showBudgetActualSummaryChart(Money budget, Money actual, const TCurrency *localCurrency);
    void showBudgetActualMonthlyChart(TCategory *category, TCategories &categories, const TDateRange &dateRange);

    /// What the chart shows, for checks: the series' names and their values.
    struct Bars
    {
        QStringList categories;
        std::vector<std::pair<QString, std::vector<double>>> sets;
    };
    Bars bars() const;
    QString leftAxisTitle() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    /// A legend beside the chart lists one entry a line: its font shrinks as far as needed for
    /// every entry to fit the height.
    void fitLegend();
    struct Set
    {
        QString name;
        QColor colour;
        std::vector<Money> values;
        bool marks = true;
    };
    /// The monthly inflow and outflow bars of a period, each month's flows from `flowsOf`.
    void drawMonthlyFlows(const TDateRange &dateRange, const QString &currency,
                          const std::function<chartfigures::Flows(const TDateRange &)> &flowsOf);
    void draw(const std::vector<Set> &sets, const QStringList &categories, bool bottomAxis, bool legendRight,
              const QString &currencyName);
    QString currencyName(const TCurrency *currency) const;

    const TFormatSettings &fSettings;
    TMarkedChartView *fMarkedView;
    QBarSeries *fSeries = nullptr;
};

} // namespace orvella
