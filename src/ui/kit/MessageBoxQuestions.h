#pragma once

#include "model/Questions.h"

#include <QPointer>
#include <QWidget>

namespace orvella {

/// The questions of the program put to the user through its message box. Start-up owns the
/// one instance and hands it to every controller.
class TMessageBoxQuestions : public Questions
{
public:
    /// `owner`: the window the boxes stand over; null (or gone) means the main window.
    explicit TMessageBoxQuestions(QWidget *owner = nullptr) : fOwner(owner) {}

    void setOwner(QWidget *owner) { fOwner = owner; }

    int showMessage(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext = 0) override;

private:
    QPointer<QWidget> fOwner;
};

} // namespace orvella
