#include "DblPieChart.h"

#include "PieChartCtrl.h"

#include "model/DisplayMask.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace orvella {

namespace cf = chartfigures;

namespace {

const QString valueMask = QStringLiteral("#,##0.00;-#,##0.00");
const QString othersLabel = QStringLiteral("Others");

} // namespace

TPieChart::TPieChart(QChartView &view, const QString &title, const QColor &gradientEnd, const TFormatSettings &settings)
    : QObject(&view), fView(view), fSettings(settings), fSeries(new QPieSeries)
{
    QChart *chart = view.chart();
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(Qt::white);
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectMode);
    background.setColorAt(0, gradientEnd.darker(115));
    background.setColorAt(1, gradientEnd.lighter(150));
    chart->setBackgroundBrush(background);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setBackgroundVisible(true);
    chart->legend()->setBrush(QColor(0xD9, 0xEC, 0xFF));
    chart->addSeries(fSeries);
    view.setRenderHint(QPainter::Antialiasing);
    setRotation(fRotation);
    setZoom(fZoom);
}

void TPieChart::setSlices(std::vector<cf::Slice> slices)
{
    fSlices = std::move(slices);
    rebuild();
}

void TPieChart::setRotation(int degrees)
{
    fRotation = degrees % 360;
    fSeries->setPieStartAngle(fRotation);
    fSeries->setPieEndAngle(fRotation + 360);
}

void TPieChart::setZoom(int percent)
{
    fZoom = percent;
    fSeries->setPieSize(std::clamp(0.7 * percent / 100.0, 0.2, 1.0));
}

void TPieChart::setExplodeBiggest(int points)
{
    fExplodeBiggest = points;
    rebuild();
}

void TPieChart::setOthers(TOthersStyle style, double value)
{
    fOthersStyle = style;
    fOthersValue = value;
    rebuild();
}

void TPieChart::rebuild()
{
    fSeries->clear();
    double total = 0.0;
    for (const cf::Slice &slice : fSlices)
        total += static_cast<double>(slice.value.toExtended());
    // The legend names each slice with its amount; the marks on the pie give its share.
    QStringList legendTexts;
    double others = 0.0;
    for (const cf::Slice &slice : fSlices) {
        const double value = static_cast<double>(slice.value.toExtended());
        const bool small = (fOthersStyle == TOthersStyle::percent && total > 0 && value * 100 / total < fOthersValue) ||
                           (fOthersStyle == TOthersStyle::value && value < fOthersValue);
        if (small) {
            others += value;
            continue;
        }
        fSeries->append(slice.label, value);
        legendTexts << slice.label + QStringLiteral("   ") + formatAmount(valueMask, slice.value, fSettings);
    }
    if (others > 0.0) {
        fSeries->append(othersLabel, others);
        legendTexts << QString();
    }
    QPieSlice *biggest = nullptr;
    for (QPieSlice *slice : fSeries->slices()) {
        slice->setBorderColor(Qt::transparent);
        slice->setLabelVisible(true);
        slice->setLabel(QString::number(slice->percentage() * 100, 'f', 1) + QStringLiteral(" %"));
        if (!biggest || slice->value() > biggest->value())
            biggest = slice;
    }
    // A row of entries above the pie has room for a few names only; more are listed beside it,
    // one a line, so that no name is cut short.
    fView.chart()->legend()->setAlignment(legendTexts.size() > 3 ? Qt::AlignRight : Qt::AlignTop);
    const QList<QLegendMarker *> markers = fView.chart()->legend()->markers(fSeries);
    for (int i = 0; i < markers.size() && i < legendTexts.size(); ++i) {
        markers[i]->setLabel(legendTexts[i]);
        markers[i]->setVisible(!legendTexts[i].isEmpty());
    }
    if (biggest) {
        biggest->setExploded(fExplodeBiggest > 0);
        biggest->setExplodeDistanceFactor(fExplodeBiggest / 100.0);
    }
}

TfrmDblPieChart::TfrmDblPieChart(const TFormatSettings &settings, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDblPieChart"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto makeSide = [&](const char *chartName, const QString &title, const QColor &gradient, const char *buttonName,
                        int tag) {
        auto *side = new QWidget(this);
        auto *column = new QVBoxLayout(side);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *view = new QChartView(side);
        view->setObjectName(QLatin1String(chartName));
        column->addWidget(view, 1);
        auto *button = new QPushButton(QStringLiteral("Chart controls..."), side);
        button->setObjectName(QLatin1String(buttonName));
        connect(button, &QPushButton::clicked, this, [this, tag] { chartControlClick(tag); });
        column->addWidget(button, 0, Qt::AlignLeft);
        layout->addWidget(side, 1);
        return new TPieChart(*view, title, gradient, settings);
    };
    fIncome = makeSide("Chart1", QStringLiteral("INCOME"), QColor(0x89, 0xBE, 0x89), "buIncomeChartControl", 0);
    fExpenses = makeSide("Chart2", QStringLiteral("EXPENSES"), QColor(0xFF, 0x4F, 0x4F), "buExpensesChartControl", 1);
}

void TfrmDblPieChart::showIncomeExpensesCharts(TCategory *category, TCategories &categories, const TDateRange &dateRange)
{
    cf::Pies pies = cf::incomeExpenseSlices(category, categories, dateRange);
    fIncome->setSlices(std::move(pies.income));
    fExpenses->setSlices(std::move(pies.expenses));
}

void TfrmDblPieChart::chartControlClick(int tag)
{
    TfmPieChartCtrl dialog(tag != 0 ? *fExpenses : *fIncome, this);
    dialog.exec();
}

} // namespace orvella
