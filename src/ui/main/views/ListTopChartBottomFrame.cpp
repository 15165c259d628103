#include "ListTopChartBottomFrame.h"

#include "MainListFrame.h"

#include "model/Account.h"
#include "ui/main/CollapsibleSplitter.h"
#include "ui/main/charts/MainChart.h"
#include "ui/main/lists/ListView.h"

#include <QEvent>
#include <QLegend>
#include <QVBoxLayout>

namespace orvella {

TPercentSplitterState::TPercentSplitterState(TCollapsibleSplitter &splitter, int defaultPercent)
    : QObject(&splitter), fSplitter(splitter), fToApply(defaultPercent)
{
    splitter.installEventFilter(this);
    connect(&splitter, &TCollapsibleSplitter::closedChanged, this, [this](bool closed) {
        // The first opening after a closed start takes the stored percentage, once.
        if (!closed && fPending > 0) {
            apply(fPending);
            fPending = 0;
        }
    });
}

void TPercentSplitterState::restore(int percent, bool closed)
{
    const bool sound = percent > 0 && percent < 100;
    if (closed) {
        fSplitter.closePane();
        fPending = sound ? percent : 0;
    } else if (sound) {
        apply(percent);
    }
}

int TPercentSplitterState::percent() const
{
    if (fPending > 0)
        return fPending;
    if (fToApply > 0)
        return fToApply;
    return currentPercent();
}

bool TPercentSplitterState::closed() const
{
    return fSplitter.isClosed();
}

int TPercentSplitterState::currentPercent() const
{
    const int total = fSplitter.orientation() == Qt::Vertical ? fSplitter.height() : fSplitter.width();
    const int second = fSplitter.paneSize();
    if (total <= 0)
        return 0;
    return qBound(1, (total - second - fSplitter.handleWidth()) * 100 / total, 99);
}

void TPercentSplitterState::apply(int percent)
{
    const int total = fSplitter.orientation() == Qt::Vertical ? fSplitter.height() : fSplitter.width();
    if (total <= fSplitter.handleWidth() || !fSplitter.isVisible()) {
        // Not laid out yet: the percentage waits for the first size.
        fToApply = percent;
        return;
    }
    fToApply = 0;
    fSplitter.setPaneSize(qMax(1, total - total * percent / 100 - fSplitter.handleWidth()));
}

bool TPercentSplitterState::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &fSplitter && fToApply > 0 && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        apply(fToApply);
    return QObject::eventFilter(watched, event);
}

TfrmListTopChartBottom::TfrmListTopChartBottom(const TFormatSettings &settings, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmListTopChartBottom"));
    fSplitter = new TCollapsibleSplitter(Qt::Vertical, 1, this);
    fSplitter->setObjectName(QStringLiteral("mainSplitter"));
    fSplitter->setOpaqueResize(true);
    fListView = new TListView(fSplitter);
    fListView->setObjectName(QStringLiteral("listView"));
    fListView->setFrameShape(QFrame::NoFrame);
    applyFrameListFont(*fListView);
    auto *lower = new QWidget(fSplitter);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 15, 0, 0);
    fChart = new TfrmMainChart(settings, lower);
    fChart->setObjectName(QStringLiteral("frmMainChart"));
    lowerLayout->addWidget(fChart);
    fSplitter->addWidget(fListView);
    fSplitter->addWidget(lower);
    fSplitter->setStretchFactor(0, 1);
    fSplitter->setStretchFactor(1, 1);
    fListView->setMinimumHeight(60);
    lower->setMinimumHeight(120);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fSplitter);
    fState = new TPercentSplitterState(*fSplitter, 50);
    // Releasing the bar repaints the list, whose rows the drag may have left half drawn.
    connect(fSplitter, &QSplitter::splitterMoved, fListView, [this] { fListView->viewport()->update(); });
}

void TfrmListTopChartBottom::showAccountBalChart(TAccounts &accounts, TDate endDate)
{
    fChart->showAccountBalChart(accounts, endDate);
    // The chart names every account in its legend: its pane keeps the height that takes.
    fChart->parentWidget()->setMinimumHeight(qBound(120, 80 + accounts.count() * 20, 420));
}

} // namespace orvella
