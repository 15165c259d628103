#pragma once

#include "ui/kit/BaseDialog.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace orvella {

/// "Orvella Delay": makes the user wait a number of seconds, one part of the bar a second. It
/// cannot be closed before the time is up, neither by Esc nor by the window's close command.
class TfmDelay : public TBaseDialog
{
    Q_OBJECT

public:
    explicit TfmDelay(QWidget *owner = nullptr);

    void setSeconds(int seconds);
    int seconds() const { return fSeconds; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void timerTimer();

    int fSeconds = 0;
    QLabel *laDelay;
    QProgressBar *ProgressBar;
    QTimer *Timer;
};

} // namespace orvella
