#pragma once

#include "ChartKit.h"

#include "app/ChartFigures.h"

#include "model/DateRange.h"
#include "model/FormatSettings.h"

class QLineSeries;

namespace orvella {

class TAccounts;
class TCustomAccount;

/// The line charts: one account's balance over the period, and the net worth of all accounts.
class TfrmLineChart : public TChartFrame
{
    Q_OBJECT

public:
    /// `currencyMask` and `shortDateFormat` are asked afresh at every drawing.
    TfrmLineChart(const TFormatSettings &settings, std::function<QString()> currencyMask,
                  std::function<QString()> shortDateFormat, QWidget *parent = nullptr);

    void showAccountBalFlowChart(TCustomAccount &account, const TDateRange &dateRange);
    void showNetWorthFlowChart(TAccounts &accounts, const TDateRange &dateRange);

    /// The points drawn, for checks.
    const chartfigures::Line &line() const { return fLine; }

private:
    void draw(const chartfigures::Line &line, const QString &currencyName);

    const TFormatSettings &fSettings;
    std::function<QString()> fCurrencyMask;
    std::function<QString()> fShortDateFormat;
    chartfigures::Line fLine;
};

} // namespace orvella
