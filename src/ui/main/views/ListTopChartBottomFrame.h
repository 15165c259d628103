#pragma once

#include "model/Date.h"

#include <QWidget>

namespace orvella {

class TAccounts;
class TCollapsibleSplitter;
class TListView;
class TfrmMainChart;
struct TFormatSettings;

/// A splitter position kept as the percentage of the first pane. A splitter restored closed
/// keeps the stored percentage as pending until the user first opens it: then it opens at that
/// percentage, and until then that percentage is what is saved again.
class TPercentSplitterState : public QObject
{
    Q_OBJECT

public:
    TPercentSplitterState(TCollapsibleSplitter &splitter, int defaultPercent);

    /// Applies the stored state; a percentage outside 1 to 99 keeps the default.
    void restore(int percent, bool closed);
    /// The percentage to store.
    int percent() const;
    bool closed() const;
    /// The percentage that waits for the first opening, 0 for none.
    int pendingPercent() const { return fPending; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(int percent);
    int currentPercent() const;

    TCollapsibleSplitter &fSplitter;
    int fPending = 0;
    /// A percentage to apply once the splitter has a size.
    int fToApply = 0;
};

/// The Accounts by Name view: the account list above, the accounts' balances charted below.
class TfrmListTopChartBottom : public QWidget
{
    Q_OBJECT

public:
    TfrmListTopChartBottom(const TFormatSettings &settings, QWidget *parent = nullptr);

    TListView *listView() const { return fListView; }
    TfrmMainChart &chart() const { return *fChart; }
    TCollapsibleSplitter &mainSplitter() const { return *fSplitter; }
    TPercentSplitterState &splitterState() const { return *fState; }

    /// The balances of the accounts at the end of `endDate`.
    void showAccountBalChart(TAccounts &accounts, TDate endDate);

private:
    TCollapsibleSplitter *fSplitter;
    TListView *fListView;
    TfrmMainChart *fChart;
    TPercentSplitterState *fState;
};

} // namespace orvella
