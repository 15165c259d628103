#pragma once

#include "app/MonthRange.h"

#include "ui/kit/BaseDialog.h"

class QComboBox;
class QSpinBox;
class QToolButton;

namespace orvella {

class TPeriodController;

/// The pop-up in which the user picks a custom period as a range of whole months. It is
/// modeless and closes on OK, on Cancel and when it loses the focus; only OK changes the period.
class TfmPeriod : public TBaseDialog
{
    Q_OBJECT

public:
    TfmPeriod(TPeriodController &periodController, QWidget *owner = nullptr);

    /// Shows the pop-up with the selected period, its top-left corner at the given screen point,
    /// moved left where it would stand out beyond the right edge of the desktop.
    void showPeriodForm(QPoint topLeft);

protected:
    void changeEvent(QEvent *event) override;

private:
    void loadRange(const TMonthRange &months);
    void monthOrYearChanged();
    void step(void (TMonthRange::*stepper)(int), int months);
    void okClick();

    TPeriodController &fPeriodController;
    TMonthRange fMonths;

    QToolButton *buPeriodBack;
    QToolButton *buFromBack;
    QToolButton *buToBack;
    QToolButton *buFromForward;
    QToolButton *buToForward;
    QToolButton *buPeriodForward;
    QComboBox *cbStartMonth;
    QSpinBox *seStartYear;
    QComboBox *cbEndMonth;
    QSpinBox *seEndYear;
    QPushButton *buOK;
    QPushButton *buCancel;
    /// The month or year control that last lost the focus; it gets it back after a step.
    QWidget *fFocusControl;
    bool fLoading = false;
};

} // namespace orvella
