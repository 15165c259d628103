#pragma once

#include "ui/kit/BaseDialog.h"

class QTimer;

namespace orvella {

/// Tells the user of a second start that the program runs already. It closes by itself a few
/// seconds after it opens, or on OK; either way its result is 2.
class TfmOVRunning : public TBaseDialog
{
    Q_OBJECT

public:
    static constexpr int closeAfterMs = 5000;

    explicit TfmOVRunning(QWidget *owner = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTimer *fCloseTimer;
};

} // namespace orvella
