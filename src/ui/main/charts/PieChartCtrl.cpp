#include "PieChartCtrl.h"

#include "DblPieChart.h"

#include "ui/kit/DialogFields.h"
#include "ui/kit/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

namespace orvella {

namespace {
constexpr int helpContextPieControls = 2300;
}

TfmPieChartCtrl::TfmPieChartCtrl(TPieChart &pie, QWidget *owner) : TBaseDialog(owner), fPie(pie)
{
    setObjectName(QStringLiteral("fmPieChartCtrl"));
    setTitle(QStringLiteral("Pie Chart Controls"));
    setHelpContext(helpContextPieControls);
    auto *grid = new QGridLayout(content());
    grid->setContentsMargins(14, 10, 14, 6);
    grid->setHorizontalSpacing(8);

    trkAngle = new QSlider(Qt::Horizontal, content());
    trkAngle->setObjectName(QStringLiteral("trkAngle"));
    trkAngle->setRange(0, 360);
    trkAngle->setTickPosition(QSlider::TicksBelow);
    trkAngle->setTickInterval(90);
    laAngle = new QLabel(content());
    laAngle->setObjectName(QStringLiteral("laAngle"));
    laAngle->setMinimumWidth(40);
    grid->addWidget(fieldLabel(content(), "laRotate", QStringLiteral("&Rotate"), trkAngle), 0, 0);
    grid->addWidget(trkAngle, 0, 1);
    grid->addWidget(laAngle, 0, 2);

    trkZoom = new QSlider(Qt::Horizontal, content());
    trkZoom->setObjectName(QStringLiteral("trkZoom"));
    trkZoom->setRange(50, 200);
    trkZoom->setTickPosition(QSlider::TicksBelow);
    trkZoom->setTickInterval(25);
    laZoom = new QLabel(content());
    laZoom->setObjectName(QStringLiteral("laZoom"));
    grid->addWidget(fieldLabel(content(), "laZoomCaption", QStringLiteral("&Zoom"), trkZoom), 1, 0);
    grid->addWidget(trkZoom, 1, 1);
    grid->addWidget(laZoom, 1, 2);

    cbGroupSlices = new QComboBox(content());
    cbGroupSlices->setObjectName(QStringLiteral("cbGroupSlices"));
    cbGroupSlices->addItems({QStringLiteral("Do not group slices as 'Others'"), QStringLiteral("Group slices with % less than"),
                             QStringLiteral("Group slices with amount less than")});
    edOthersValue = new QDoubleSpinBox(content());
    edOthersValue->setObjectName(QStringLiteral("edOthersValue"));
    edOthersValue->setRange(0, 999999999.99);
    edOthersValue->setDecimals(2);
    edOthersValue->setGroupSeparatorShown(true);
    edOthersValue->setEnabled(false);
    grid->addWidget(cbGroupSlices, 2, 0, 1, 2);
    grid->addWidget(edOthersValue, 2, 2);

    auto *explodeRow = new QHBoxLayout;
    sdBigSlice = new QSpinBox(content());
    sdBigSlice->setObjectName(QStringLiteral("sdBigSlice"));
    sdBigSlice->setRange(0, 50);
    sdBigSlice->setSingleStep(5);
    explodeRow->addWidget(fieldLabel(content(), "laExplode", QStringLiteral("&Explode biggest slice by"), sdBigSlice));
    explodeRow->addWidget(sdBigSlice);
    explodeRow->addWidget(new QLabel(QStringLiteral("points"), content()));
    explodeRow->addStretch(1);
    grid->addLayout(explodeRow, 3, 0, 1, 3);

    ckCirclePie = new QCheckBox(QStringLiteral("&Circled pie"), content());
    ckCirclePie->setObjectName(QStringLiteral("ckCirclePie"));
    grid->addWidget(ckCirclePie, 4, 0, 1, 3);

    QPushButton *close = addFooterButton("buClose", QStringLiteral("Close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, [this] { done(1); });

    // The controls take the pie's state, then every change applies at once.
    trkAngle->setValue(fPie.rotation());
    laAngle->setText(QString::number(trkAngle->value()) + QChar(0x00B0));
    trkZoom->setValue(fPie.zoom());
    laZoom->setText(QString::number(trkZoom->value()) + u'%');
    cbGroupSlices->setCurrentIndex(static_cast<int>(fPie.othersStyle()));
    edOthersValue->setValue(fPie.othersValue());
    edOthersValue->setEnabled(cbGroupSlices->currentIndex() > 0);
    sdBigSlice->setValue(fPie.explodeBiggest());
    ckCirclePie->setChecked(fPie.circled());
    connect(trkAngle, &QSlider::valueChanged, this, [this](int value) {
        fPie.setRotation(value % 360);
        laAngle->setText(QString::number(value) + QChar(0x00B0));
    });
    connect(trkZoom, &QSlider::valueChanged, this, [this](int value) {
        fPie.setZoom(value);
        laZoom->setText(QString::number(value) + u'%');
    });
    connect(ckCirclePie, &QCheckBox::toggled, this, [this](bool on) { fPie.setCircled(on); });
    connect(sdBigSlice, &QSpinBox::valueChanged, this, [this](int value) { fPie.setExplodeBiggest(value); });
    connect(cbGroupSlices, &QComboBox::currentIndexChanged, this, [this](int index) {
        edOthersValue->setEnabled(index > 0);
        fPie.setOthers(static_cast<TOthersStyle>(index), std::abs(edOthersValue->value()));
    });
    connect(edOthersValue, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        fPie.setOthers(static_cast<TOthersStyle>(cbGroupSlices->currentIndex()), std::abs(value));
    });
}

} // namespace orvella
