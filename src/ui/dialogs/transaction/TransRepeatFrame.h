#pragma once

#include "app/TransRepeatCycle.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace orvella {

/// The repeat page of the transaction editor: the cycle (every n days, weeks, months or years),
/// its first date (a date, or a month-end day of a month) and its duration (for a count, until
/// a date, or indefinitely). The arithmetic is the cycle's; the frame shows and edits it.
class TfrmTransRepeat : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmTransRepeat(QWidget *parent = nullptr);

    TTransRepeatCycle &cycle() { return fCycle; }
    /// The pickers show dates in this Qt format.
    void setDateFormat(const QString &qtFormat);
    /// "Indefinitely" is offered for schedules only.
    void setIndefinitelyVisible(bool visible);
    bool indefinitely() const { return fCycle.durationKind() == TRepeatDuration::rdIndefinitely; }
    QSpinBox *repeatFactorEdit() const { return seRepeatFactor; }

    void setStartDate(TDate date);
    void resetToDefault(TDate today);
    void setTransSchedule(const TTransactionSchedule &schedule);

private:
    /// The controls show the cycle's settings; their handlers stay quiet meanwhile.
    void showCycle();
    void readControls(QObject *changed);

    TTransRepeatCycle fCycle;
    bool fShowing = false;
    QSpinBox *seRepeatFactor;
    QComboBox *cbRepeatFreq;
    QRadioButton *rbStartingOn;
    QDateEdit *dpStartDate;
    QRadioButton *rbStartingIn;
    QComboBox *cbMonthEndOffset;
    QLabel *laOfTheMonth;
    QComboBox *cbStartMonth;
    QSpinBox *seStartYear;
    QRadioButton *rbFor;
    QSpinBox *seForFactor;
    QComboBox *cbForFreq;
    QRadioButton *rbUntil;
    QDateEdit *dpStopDate;
    QRadioButton *rbIndefinitely;
};

} // namespace orvella
