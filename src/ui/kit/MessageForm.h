#pragma once

#include "BaseDialog.h"

#include "model/Questions.h"

#include <QString>

#include <vector>

class QLabel;
class QPushButton;

namespace orvella {

class TMessageLabel;

/// The program's message box: a borderless box with the kind's title and icon, the text and
/// a row of buttons, sized to the text. Every report, warning and question goes through
/// `showMessageForm`. Ctrl+C copies the text exactly as given.
class TfmMessage : public TBaseDialog
{
    Q_OBJECT

public:
    explicit TfmMessage(QWidget *owner = nullptr);

    // Called in this order: the kind narrows what the text sized, the buttons may widen it.
    void setMessage(const QString &text);
    void setType(TMsgDlgType kind);
    void setButtons(TMsgDlgButtons buttons);

    /// The buttons in the order they stand.
    const std::vector<QPushButton *> &buttons() const { return fButtons; }
    /// The one button Esc presses: Cancel when there is one, else No, else OK.
    QPushButton *escapeButton() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addButton(TMsgDlgBtn kind);
    void setFormWidth(int width);
    void setFormHeight(int height);

    QLabel *imgInformation;
    QLabel *imgWarning;
    QLabel *imgConfirmation;
    QLabel *imgError;
    TMessageLabel *laMsg;
    std::vector<QPushButton *> fButtons; // owned by the footer
    QPushButton *fCancelButton = nullptr;
    QPushButton *fNoButton = nullptr;
    QPushButton *fOkButton = nullptr;
    QString fMessage;
    int fMsgLeft; // left edge of the text in form coordinates
};

/// Shows `text` in a modal message box over `owner` (the main window when null) and returns
/// the modal result of the button pressed, or 2 when the box is closed by "X" or the window's
/// close command. Help opens the topic of `helpContext` and leaves the box open.
int showMessageForm(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext = 0,
                    QWidget *owner = nullptr);

} // namespace orvella
