#pragma once

#include <QChartView>
#include <QLabel>
#include <QStackedLayout>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace orvella {

/// A chart frame's two faces: the chart, or a panel with the reason there is nothing to draw.
class TChartFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TChartFrame(QWidget *parent = nullptr);

    QChart *chart() const { return fView->chart(); }
    QChartView *chartView() const { return fView; }
    /// Hides the chart and shows the explanation (plain text; CR LF breaks the line).
    void showNoGraph(const QString &text);
    void showChart();
    bool noGraphShown() const;
    QString noGraphText() const;

protected:
    /// The view, which subclasses may replace with their own before the frame is shown.
    void setChartView(QChartView *view);

private:
    QStackedLayout *fStack;
    QLabel *fNoGraph;
    QChartView *fView;
};

/// Text drawn over bars: one label a bar, above it (below it for a negative bar).
struct TBarMark
{
    double x;      // the bar's centre in the chart's category coordinates
    double value;  // the bar's top in value coordinates
    QString text;
};

/// A chart view that draws the marks of its bars itself, so that they can take the program's
/// number format.
class TMarkedChartView : public QChartView
{
public:
    using QChartView::QChartView;
    void setMarks(std::vector<TBarMark> marks, QAbstractSeries *series);

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    std::vector<TBarMark> fMarks;
    QAbstractSeries *fSeries = nullptr;
};

} // namespace orvella
