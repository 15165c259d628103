#include "MainChart.h"

#include "app/ChartFigures.h"

#include "model/Account.h"
#include "model/BooksContext.h"
#include "model/Category.h"
#include "model/Currency.h"
#include "model/DisplayMask.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>

namespace orvella {

namespace cf = chartfigures;

namespace {

// The series' colours.
const QColor inflowColour(0x00, 0x80, 0x80);
const QColor outflowColour(0xFF, 0x80, 0x80);
const QColor balanceColour(0x00, 0x80, 0x00);
const QColor budgetColour(0x00, 0x80, 0xFF);
const QColor actualColour(0x00, 0x80, 0x80);
const QString markMask = QStringLiteral("#,##0.00;-#,##0.00");

std::vector<TAccount *> accountsOf(TAccounts &accounts)
{
    std::vector<TAccount *> result;
    for (int i = 0; i < accounts.count(); ++i)
        result.push_back(accounts.getAccountAtIndex(i));
    return result;
}

const TCurrency *localOf(TAccounts &accounts)
{
    return accounts.count() > 0 ? accounts.getAccountAtIndex(0)->context().localCurrency() : nullptr;
}

const TCurrency *localOf(TCategories &categories)
{
    return categories.count() > 0 ? categories.getCategoryAtIndex(0)->context().localCurrency() : nullptr;
}

} // namespace

TfrmMainChart::TfrmMainChart(const TFormatSettings &settings, QWidget *parent)
    : TChartFrame(parent), fSettings(settings), fMarkedView(new TMarkedChartView)
{
    setObjectName(QStringLiteral("frmMainChart"));
    setChartView(fMarkedView);
    QChart *c = chart();
    c->legend()->setAlignment(Qt::AlignTop);
    c->legend()->setBackgroundVisible(true);
    c->legend()->setBrush(QColor(0xF0, 0xF4, 0xF7));
    c->legend()->setPen(Qt::NoPen);
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectMode);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(0xA6, 0xCA, 0xF0));
    c->setBackgroundBrush(background);
}

QString TfrmMainChart::currencyName(const TCurrency *currency) const
{
    return currency ? currency->fullName() : QString();
}

void TfrmMainChart::draw(const std::vector<Set> &sets, const QStringList &categories, bool bottomAxis, bool legendRight,
                         const QString &currencyName)
{
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis; // a removed axis is the caller's
    }
    fSeries = new QBarSeries;
    fSeries->setBarWidth(0.9);
    double low = 0.0;
    double high = 0.0;
    std::vector<TBarMark> marks;
    const int setCount = static_cast<int>(sets.size());
    for (int s = 0; s < setCount; ++s) {
        auto *set = new QBarSet(sets[s].name);
        set->setColor(sets[s].colour);
        set->setBorderColor(sets[s].colour.darker(130));
        for (std::size_t v = 0; v < sets[s].values.size(); ++v) {
            const double value = static_cast<double>(sets[s].values[v].toExtended());
            set->append(value);
            low = std::min(low, value);
            high = std::max(high, value);
            if (sets[s].marks) {
                // Bars of one category stand side by side across 0.9 of its width.
                const double x = static_cast<double>(v) - 0.45 + 0.9 * (s + 0.5) / setCount;
                marks.push_back({x, value, formatAmount(markMask, sets[s].values[v], fSettings)});
            }
        }
        fSeries->append(set);
    }
    c->addSeries(fSeries);
    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories.isEmpty() ? QStringList{QString()} : categories);
    categoryAxis->setVisible(bottomAxis);
    c->addAxis(categoryAxis, Qt::AlignBottom);
    fSeries->attachAxis(categoryAxis);
    auto *valueAxis = new QValueAxis;
    valueAxis->setTitleText(currencyName);
    valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    valueAxis->setMinorTickCount(4);
    QPen grid(Qt::DashDotDotLine);
    grid.setColor(QColor(0xB0, 0xB0, 0xB0));
    valueAxis->setGridLinePen(grid);
    // Room above and below for the marks.
    const double margin = std::max(1.0, (high - low) * 0.12);
    valueAxis->setRange(low < 0 ? low - margin : 0.0, high + margin);
    valueAxis->applyNiceNumbers();
    c->addAxis(valueAxis, Qt::AlignLeft);
    fSeries->attachAxis(valueAxis);
    c->legend()->setVisible(true);
    c->legend()->setAlignment(legendRight ? Qt::AlignRight : Qt::AlignTop);
    fMarkedView->setMarks(std::move(marks), fSeries);
    fitLegend();
    showChart();
}

void TfrmMainChart::resizeEvent(QResizeEvent *event)
{
    TChartFrame::resizeEvent(event);
    fitLegend();
}

void TfrmMainChart::fitLegend()
{
    QLegend *legend = chart()->legend();
    QFont font = legend->font();
    const int entries = fSeries ? static_cast<int>(fSeries->count()) : 0;
    int pixels = 12;
    if (legend->alignment() == Qt::AlignRight && entries > 0) {
        // A line of the legend takes about two and a half times its font's height; the
        // chart's margins stay.
        const int room = height() - 60;
        pixels = qBound(8, room * 2 / (entries * 5), 12);
    }
    if (font.pixelSize() != pixels) {
        font.setPixelSize(pixels);
        legend->setFont(font);
    }
}

void TfrmMainChart::showFlowSummaryChart(TAccounts &accounts, const TDateRange &dateRange)
{
    const TCurrency *local = localOf(accounts);
    const cf::Flows flows = cf::accountsFlows(accountsOf(accounts), dateRange, fSettings.currencyDecimals);
    draw({{QStringLiteral("Inflow"), inflowColour, {flows.inflow}}, {QStringLiteral("Outflow"), outflowColour, {flows.outflow}}},
         {}, false, false, currencyName(local));
}

void TfrmMainChart::showAccountFlowSummaryChart(TCustomAccount &account, const TDateRange &dateRange)
{
    const cf::Flows flows = cf::accountFlows(account, dateRange);
    draw({{QStringLiteral("Inflow"), inflowColour, {flows.inflow}}, {QStringLiteral("Outflow"), outflowColour, {flows.outflow}}},
         {}, false, false, currencyName(account.ccy()));
}

void TfrmMainChart::showMonthlyFlowChart(TAccounts &accounts, const TDateRange &dateRange)
{
    const std::vector<TAccount *> all = accountsOf(accounts);
    drawMonthlyFlows(dateRange, currencyName(localOf(accounts)), [&](const TDateRange &month) {
        return cf::accountsFlows(all, month, fSettings.currencyDecimals);
    });
}

void TfrmMainChart::showAccountMonthlyFlowChart(TCustomAccount &account, const TDateRange &dateRange)
{
    drawMonthlyFlows(dateRange, currencyName(account.ccy()),
                     [&](const TDateRange &month) { return cf::accountFlows(account, month); });
}

void TfrmMainChart::drawMonthlyFlows(const TDateRange &dateRange, const QString &currency,
                                     const std::function<cf::Flows(const TDateRange &)> &flowsOf)
{
    if (dateRange.isWholeHistory()) {
        showNoGraph(QStringLiteral("No period selected."));
        return;
    }
    Set inflow{QStringLiteral("Inflow"), inflowColour, {}};
    Set outflow{QStringLiteral("Outflow"), outflowColour, {}};
    QStringList labels;
    for (const cf::Month &month : cf::monthsOf(dateRange, false, fSettings)) {
        const cf::Flows flows = flowsOf(month.range);
        inflow.values.push_back(flows.inflow);
        outflow.values.push_back(flows.outflow);
        labels << month.label;
    }
    draw({inflow, outflow}, labels, true, false, currency);
}

void TfrmMainChart::showAccountBalChart(TAccounts &accounts, TDate endDate)
{
    // Each account its own bar and colour, named in the legend on the right.
    std::vector<Set> sets;
    const QColor first = balanceColour;
    const int count = accounts.count();
    for (int i = 0; i < count; ++i) {
        TAccount &account = *accounts.getAccountAtIndex(i);
        QColor colour = QColor::fromHsv((first.hue() + i * 360 / std::max(count, 1)) % 360, 170, 170);
        sets.push_back({account.name(), colour, {cf::balanceAt(account, endDate, fSettings.currencyDecimals)}});
    }
    draw(sets, {}, false, true, currencyName(localOf(accounts)));
}

void TfrmMainChart::showBudgetActualSummaryChart(TCategory *category, TCategories &categories, const TDateRange &dateRange)
{
    if (dateRange.isWholeHistory()) {
        showNoGraph(QStringLiteral("No period selected."));
        return;
    }
    const cf::BudgetActual figures = cf::budgetActual(category, categories, dateRange, true);
    draw({{QStringLiteral("Actual"), actualColour, {figures.actual}, false},
          {QStringLiteral("Budget"), budgetColour, {figures.budget}}},
         {}, false, false, currencyName(localOf(categories)));
}

void TfrmMainChart::showBudgetActualSummaryChart(Money budget, Money actual, const TCurrency *localCurrency)
{
    draw({{QStringLiteral("Budget"), budgetColour, {budget}}, {QStringLiteral("Actual"), actualColour, {actual}, false}}, {},
         false, false, currencyName(localCurrency));
}

void TfrmMainChart::showBudgetActualMonthlyChart(TCategory *category, TCategories &categories, const TDateRange &dateRange)
{
    if (dateRange.isWholeHistory()) {
        showNoGraph(QStringLiteral("No period selected."));
        return;
    }
    Set actual{QStringLiteral("Actual"), actualColour, {}, false};
    Set budget{QStringLiteral("Budget"), budgetColour, {}};
    QStringList labels;
    for (const cf::Month &month : cf::monthsOf(dateRange, true, fSettings)) {
        const cf::BudgetActual figures = cf::budgetActual(category, categories, month.range, false);
        actual.values.push_back(figures.actual);
        budget.values.push_back(figures.budget);
        labels << month.label;
    }
    draw({actual, budget}, labels, true, false, currencyName(localOf(categories)));
}

TfrmMainChart::Bars TfrmMainChart::bars() const
{
    Bars result;
    if (!fSeries)
        return result;
    for (QAbstractAxis *axis : chart()->axes(Qt::Horizontal))
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            result.categories = categories->categories();
    for (QBarSet *set : fSeries->barSets()) {
        std::vector<double> values;
        for (int i = 0; i < set->count(); ++i)
            values.push_back(set->at(i));
        result.sets.emplace_back(set->label(), values);
    }
    return result;
}

QString TfrmMainChart::leftAxisTitle() const
{
    const QList<QAbstractAxis *> axes = chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? QString() : axes.first()->titleText();
}

} // namespace orvella
