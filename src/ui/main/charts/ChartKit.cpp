#include "ChartKit.h"

#include <QChart>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace orvella {

TChartFrame::TChartFrame(QWidget *parent)
    : QWidget(parent), fStack(new QStackedLayout(this)), fNoGraph(new QLabel(this)), fView(new QChartView(this))
{
    fNoGraph->setObjectName(QStringLiteral("noGraphPanel"));
    fNoGraph->setTextFormat(Qt::PlainText);
    fNoGraph->setAlignment(Qt::AlignCenter);
    fNoGraph->setWordWrap(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(27);
    fNoGraph->setFont(font);
    fNoGraph->setStyleSheet(QStringLiteral("QLabel#noGraphPanel { color: #646464; background: qlineargradient("
                                           "x1:0, y1:0, x2:0, y2:1, stop:0 #99B4D1, stop:1 #FFFFFF); }"));
    fNoGraph->setText(QStringLiteral("No period selected."));
    fView->setRenderHint(QPainter::Antialiasing);
    fStack->addWidget(fView);
    fStack->addWidget(fNoGraph);
}

void TChartFrame::setChartView(QChartView *view)
{
    fStack->removeWidget(fView);
    delete fView;
    fView = view;
    fView->setParent(this);
    fView->setRenderHint(QPainter::Antialiasing);
    fStack->insertWidget(0, fView);
    fStack->setCurrentIndex(0);
}

void TChartFrame::showNoGraph(const QString &text)
{
    fNoGraph->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    fStack->setCurrentWidget(fNoGraph);
}

void TChartFrame::showChart() { fStack->setCurrentWidget(fView); }
bool TChartFrame::noGraphShown() const { return fStack->currentWidget() == fNoGraph; }
QString TChartFrame::noGraphText() const { return fNoGraph->text(); }

void TMarkedChartView::setMarks(std::vector<TBarMark> marks, QAbstractSeries *series)
{
    fMarks = std::move(marks);
    fSeries = series;
    viewport()->update();
}

void TMarkedChartView::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    if (!fSeries || !chart())
        return;
    painter->save();
    QFont font = painter->font();
    font.setPointSizeF(8);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    painter->setPen(QColor(0x33, 0x33, 0x33));
    for (const TBarMark &mark : fMarks) {
        // The painter stands in scene coordinates, where the chart lies.
        const QPointF at = chart()->mapToPosition(QPointF(mark.x, mark.value), fSeries);
        const int width = metrics.horizontalAdvance(mark.text) + 6;
        const double y = mark.value >= 0 ? at.y() - metrics.height() - 2 : at.y() + 2;
        const QRectF box(at.x() - width / 2.0, y, width, metrics.height());
        painter->fillRect(box, QColor(255, 255, 224, 220));
        painter->drawRect(box);
        painter->drawText(box, Qt::AlignCenter, mark.text);
    }
    painter->restore();
}

} // namespace orvella
