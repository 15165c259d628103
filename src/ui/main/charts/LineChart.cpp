#include "LineChart.h"

#include "model/Account.h"
#include "model/BooksContext.h"
#include "model/Currency.h"
#include "ui/dialogs/app/TransGenerateForm.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace orvella {

namespace cf = chartfigures;


TfrmLineChart::TfrmLineChart(const TFormatSettings &settings, std::function<QString()> currencyMask,
                             std::function<QString()> shortDateFormat, QWidget *parent)
    : TChartFrame(parent), fSettings(settings), fCurrencyMask(std::move(currencyMask)),
      fShortDateFormat(std::move(shortDateFormat))
{
    setObjectName(QStringLiteral("frmLineChart"));
    chart()->legend()->setVisible(false);
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectMode);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(0xA6, 0xCA, 0xF0));
    chart()->setBackgroundBrush(background);
    showNoGraph(QStringLiteral("No balance transition."));
}

void TfrmLineChart::showAccountBalFlowChart(TCustomAccount &account, const TDateRange &dateRange)
{
    draw(cf::accountBalanceFlow(account, dateRange, fCurrencyMask(), fSettings),
         account.ccy() ? account.ccy()->fullName() : QString());
}

void TfrmLineChart::showNetWorthFlowChart(TAccounts &accounts, const TDateRange &dateRange)
{
    const TCurrency *local = accounts.count() > 0 ? accounts.getAccountAtIndex(0)->context().localCurrency() : nullptr;
    draw(cf::netWorthFlow(accounts, dateRange, fCurrencyMask(), local ? local->code() : QString(), fSettings),
         local ? local->fullName() : QString());
}

void TfrmLineChart::draw(const cf::Line &line, const QString &currencyName)
{
    fLine = line;
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis; // a removed axis is the caller's
    }
    if (!line.noGraphMessage.isEmpty()) {
        showNoGraph(line.noGraphMessage);
        return;
    }
    auto *series = new QLineSeries;
    QPen pen(Qt::red);
    pen.setWidthF(1.6);
    series->setPen(pen);
    for (const cf::Point &point : line.points)
        series->append(static_cast<double>(point.date.toQDate().startOfDay().toMSecsSinceEpoch()),
                       static_cast<double>(point.value.toExtended()));
    c->addSeries(series);
    // The date axis steps by about a month, labelled in the program's short date format.
    auto *dates = new QDateTimeAxis;
    dates->setFormat(qtDateFormat(fShortDateFormat(), fSettings.dateSeparator));
    const TDate first = line.points.front().date;
    const TDate last = line.points.back().date;
    dates->setRange(first.toQDate().startOfDay(), last.toQDate().startOfDay());
    dates->setTickCount(std::clamp((last.dayNumber() - first.dayNumber()) / 30 + 1, 2, 13));
    c->addAxis(dates, Qt::AlignBottom);
    series->attachAxis(dates);
    auto *values = new QValueAxis;
    values->setTitleText(currencyName);
    values->setLabelFormat(QStringLiteral("%.2f"));
    // The axis never holds a minimum above its maximum while it is set.
    values->setRange(static_cast<double>(line.minimum.toExtended()), static_cast<double>(line.maximum.toExtended()));
    c->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    showChart();
}

} // namespace orvella
