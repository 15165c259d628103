#pragma once

#include "app/ChartFigures.h"

#include "model/DateRange.h"
#include "model/FormatSettings.h"

#include <QWidget>

class QChartView;
class QPieSeries;
class QPushButton;

namespace orvella {

class TCategories;
class TCategory;

/// How one pie groups its small slices into "Others".
enum class TOthersStyle { none = 0, percent = 1, value = 2 };

/// One pie and the way it is drawn; the pie controls change it.
class TPieChart : public QObject
{
    Q_OBJECT

public:
    TPieChart(QChartView &view, const QString &title, const QColor &gradientEnd, const TFormatSettings &settings);

    void setSlices(std::vector<chartfigures::Slice> slices);
    const std::vector<chartfigures::Slice> &slices() const { return fSlices; }
    QChartView &view() const { return fView; }
    QPieSeries *series() const { return fSeries; }

    int rotation() const { return fRotation; }
    void setRotation(int degrees);
    int zoom() const { return fZoom; }
    void setZoom(int percent);
    bool circled() const { return fCircled; }
    void setCircled(bool value) { fCircled = value; }
    int explodeBiggest() const { return fExplodeBiggest; }
    void setExplodeBiggest(int points);
    TOthersStyle othersStyle() const { return fOthersStyle; }
    double othersValue() const { return fOthersValue; }
    void setOthers(TOthersStyle style, double value);

private:
    void rebuild();

    QChartView &fView;
    const TFormatSettings &fSettings;
    QPieSeries *fSeries;
    std::vector<chartfigures::Slice> fSlices;
    int fRotation = 60;
    int fZoom = 100;
    bool fCircled = true;
    int fExplodeBiggest = 15;
    TOthersStyle fOthersStyle = TOthersStyle::none;
    double fOthersValue = 0.0;
};

/// Income and expenses by category as two pies side by side, each with its controls.
class TfrmDblPieChart : public QWidget
{
    Q_OBJECT

public:
    TfrmDblPieChart(const TFormatSettings &settings, QWidget *parent = nullptr);

    /// Of a category and its sub-categories, or with no category of the top level.
    void showIncomeExpensesCharts(TCategory *category, TCategories &categories, const TDateRange &dateRange);

    TPieChart &incomePie() const { return *fIncome; }
    TPieChart &expensesPie() const { return *fExpenses; }

private:
    void chartControlClick(int tag);

    TPieChart *fIncome;
    TPieChart *fExpenses;
};

} // namespace orvella
