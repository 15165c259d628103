#pragma once

#include "ui/kit/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace orvella {

class TPieChart;

/// "Pie Chart Controls": turns, zooms, groups and explodes one pie; every change shows at once.
class TfmPieChartCtrl : public TBaseDialog
{
    Q_OBJECT

public:
    TfmPieChartCtrl(TPieChart &pie, QWidget *owner = nullptr);

private:
    TPieChart &fPie;
    QSlider *trkAngle;
    QLabel *laAngle;
    QSlider *trkZoom;
    QLabel *laZoom;
    QComboBox *cbGroupSlices;
    QDoubleSpinBox *edOthersValue;
    QSpinBox *sdBigSlice;
    QCheckBox *ckCirclePie;
};

} // namespace orvella
