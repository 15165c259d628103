#pragma once

#include <QDialog>
#include <QPoint>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace orvella {

/// The borderless dialog every window of the program is built on: a white title strip
/// (`paTitle` with the title `laTitle`) that drags the window, the red "X" `tbClose` that
/// counts as Cancel, a content area for the dialog's own fields and a footer for its buttons.
/// Modal results are those of the message box: 1 for OK, 2 for Cancel, "X" and the window's
/// close command.
///
/// An editing dialog calls `addStandardButtons` for OK `buOK` (the default button), Cancel
/// `buCancel` and Help `buHelp`, and overrides `checkOnOK`; a failing check calls `refuseOK`,
/// which explains, focuses the faulty control and keeps the dialog open.
class TBaseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TBaseDialog(QWidget *owner = nullptr);

    /// The text of the title strip (shown as plain text; "&&" shows as "&").
    void setTitle(const QString &title);

    /// The widget that holds the dialog's own fields; give it a layout.
    QWidget *content() const { return fContent; }
    /// The button row along the bottom.
    QWidget *footer() const { return fFooter; }

    void setHelpContext(int helpContext) { fHelpContext = helpContext; }
    /// The help topic Help opens; a tabbed dialog answers its active tab's topic.
    virtual int helpContext() const { return fHelpContext; }

    /// Esc on Cancel, "X" and the window's close command all answer Cancel.
    void reject() override;

protected:
    /// Adds OK, Cancel and Help, right-aligned, to the footer.
    void addStandardButtons();
    /// Adds one default button `buOK`, centred, to the footer, for a box that OK alone closes;
    /// the caller connects it.
    QPushButton *addCentredOkButton();
    QPushButton *okButton() const { return fStandardOk; }
    /// A button in the footer's row, right-aligned after the buttons added before it, in the
    /// dialogs' font and at least the footer buttons' size.
    QPushButton *addFooterButton(const char *name, const QString &caption);
    /// A footer button of a wizard: the default button moves with the page, so this one never
    /// takes Enter by having the focus.
    QPushButton *addWizardFooterButton(const char *name, const QString &caption);

    /// The names and captions of a wizard's footer buttons, in the order they stand.
    struct TWizardCaptions
    {
        QString back = QStringLiteral("< Back");
        QString next = QStringLiteral("Next >");
        const char *finishName = "buOK";
        QString finish = QStringLiteral("OK");
        const char *cancelName = "buCancel";
        QString cancel = QStringLiteral("Cancel");
        QString help = QStringLiteral("&Help");
    };
    struct TWizardFooter
    {
        QPushButton *back = nullptr;
        QPushButton *next = nullptr;
        QPushButton *finish = nullptr;
    };
    /// The footer of a wizard: Back `buBack`, Next `buNext`, the finishing button, the button
    /// that cancels (`reject`) and Help `buHelp`. The caller connects the first three.
    TWizardFooter addWizardFooter(const TWizardCaptions &captions);
    /// The standard footer of a wizard: Back, Next, OK `buOK`, Cancel and "&Help". Next and Back
    /// call `nextClick` and `backClick`; OK runs `checkOnOK` as in any dialog.
    void addWizardButtons();
    QPushButton *backButton() const { return fBack; }
    QPushButton *nextButton() const { return fNext; }
    /// Back shown or hidden; on the confirmation page Next gives way to OK, which takes the focus.
    void showWizardButtons(bool back, bool confirmation);
    virtual void nextClick() {}
    virtual void backClick() {}

    /// Runs the dialog's checks when OK is pressed, in their fixed order; true lets OK close
    /// the dialog with result 1. A failing check returns `refuseOK(...)`.
    virtual bool checkOnOK() { return true; }

    /// Shows `text` in an information box, brings the faulty control's tab forward, focuses
    /// the control and sets the result back to 0. Always answers false.
    bool refuseOK(QWidget *control, const QString &text);

    /// Opens the help topic of `helpContext()`; the box or dialog stays open.
    void helpButtonClick();

    /// Height of the title strip and of the footer: at least the designed size, more when
    /// the fonts need it.
    int titleHeight() const;
    int footerHeight() const;
    /// Size of a footer button: at least 72 x 27, more when its caption needs it.
    QSize buttonSize(const QPushButton &button) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void okButtonClick();

    QWidget *fTitlePanel;
    QLabel *fTitleLabel;
    QToolButton *fCloseButton;
    QWidget *fContent;
    QWidget *fFooter;
    QHBoxLayout *fFooterRow = nullptr;
    QPushButton *fStandardOk = nullptr;
    QPushButton *fBack = nullptr;
    QPushButton *fNext = nullptr;
    int fHelpContext = 0;
    bool fDragging = false;
    QPoint fDragOffset;
};

} // namespace orvella
