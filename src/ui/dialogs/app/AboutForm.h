#pragma once

#include "ui/kit/BaseDialog.h"

namespace orvella {

/// The about box: the program's icon, name and version, and the maker's notice, which ends with
/// the current year. OK, which Enter and Esc press too, closes it with result 1.
class TfmAboutOV : public TBaseDialog
{
    Q_OBJECT

public:
    /// `currentYear` ends the notice.
    explicit TfmAboutOV(int currentYear, QWidget *owner = nullptr);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

/// Shows the about box over `owner` until OK.
void showAboutForm(int currentYear, QWidget *owner = nullptr);

} // namespace orvella
