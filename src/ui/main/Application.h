#pragma once

#include <QApplication>

#include <memory>

namespace orvella {

class TFileDialogChoices;
class THelpViewer;
class TMainController;
class TMessageBoxQuestions;
class TProgramHost;
class TfmMain;

/// Ends the program at once after an exception nobody caught: the exception's own message
/// first, then the message that the program ends to keep the data file whole. The process then
/// exits with code 1, saving nothing: neither the data file nor the preferences.
[[noreturn]] void fatalException(const QString &message);

/// The program's application object: its title and look, the main controller with what it is
/// handed, and the fatal path for an exception that reaches the event loop.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    /// Builds the main controller. False for a second copy, which has shown the running message
    /// and asked the first copy to come forward, and is to end.
    bool startMainController();
    /// What the main window is built over.
    TProgramHost &programHost() const { return *fProgramHost; }
    /// The window exists: dialogs stand over it and the start sequence runs at the first idle
    /// moment.
    void setMainForm(TfmMain &mainForm);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void bringForward();

    std::unique_ptr<TMessageBoxQuestions> fQuestions;
    std::unique_ptr<TFileDialogChoices> fFileChoices;
    // The host refers to the main controller, so it goes first.
    std::unique_ptr<TMainController> fMainController;
    std::unique_ptr<TProgramHost> fProgramHost;
    /// The help window behind every Help button and F1; it goes before the windows it explains.
    std::unique_ptr<THelpViewer> fHelpViewer;
};

} // namespace orvella
