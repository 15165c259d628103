#include "Application.h"

#include "MainForm.h"
#include "ProgramHost.h"

#include "app/MainController.h"
#include "model/Questions.h"
#include "platform/Folders.h"
#include "platform/InstanceController.h"
#include "ui/dialogs/app/OVRunningForm.h"
#include "ui/dialogs/file/FileDialogChoices.h"
#include "ui/kit/HelpForm.h"
#include "ui/kit/MessageBoxQuestions.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QDateTime>
#include <QIcon>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>

#include <cstdlib>
#include <exception>

#ifndef ORVELLA_SUPPORT_URL
#define ORVELLA_SUPPORT_URL ""
#endif

// Resources of a static library have to be registered by name, outside any namespace.
static void registerApplicationResources()
{
    Q_INIT_RESOURCE(application);
}

namespace orvella {
namespace {

QMainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<QMainWindow *>(widget))
            return window;
    return nullptr;
}

} // namespace

void fatalException(const QString &message)
{
    // An exception while the two messages stand ends the program at once.
    static bool ending = false;
    if (ending)
        std::_Exit(1);
    ending = true;

    QWidget *owner = mainWindow();
    QMessageBox::critical(owner, QApplication::applicationDisplayName(), message);
    showMessageForm(QStringLiteral("Orvella has encountered an error that was not expected and will now terminate in order to\r\n"
                                   "preserve the integrity of your data file. If this error happens again, please report it to the application\r\n"
                                   "developer at ")
                        + QStringLiteral(ORVELLA_SUPPORT_URL) + QStringLiteral(". Thank you."),
                    TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0, owner);
    // No destructor runs: nothing of this run is written anywhere.
    std::_Exit(1);
}

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , fQuestions(std::make_unique<TMessageBoxQuestions>())
    , fFileChoices(std::make_unique<TFileDialogChoices>())
{
    setApplicationName(QStringLiteral("Orvella"));
    setApplicationDisplayName(QStringLiteral("Orvella 4"));
    registerApplicationResources();
    setWindowIcon(QIcon(QStringLiteral(":/orvella/icons/orvella.svg")));
    Theme::applyTheme(*this);
    // Until the main window is shown, closing a dialog must not end the program.
    setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    fHelpViewer.reset();
    fProgramHost.reset();
    fMainController.reset();
}

bool TApplication::startMainController()
{
    TStartupContext context;
    context.arguments = arguments().mid(1);
    context.applicationPath = applicationDirPath() + QLatin1Char('/');
    context.applicationDataPath = applicationDataPath();
    context.instanceFolder = TInstanceController::defaultFolder();
    if (const QScreen *screen = primaryScreen())
        context.workArea = screen->availableGeometry();
    context.locale = TFormatSettings::fromLocale(QLocale::system());
    context.territory = QLocale::system().territory();
    context.now = [] { return TDate::fromQDateTime(QDateTime::currentDateTime()); };
    context.questions = fQuestions.get();
    context.fileChoices = fFileChoices.get();

    try {
        fMainController = std::make_unique<TMainController>(std::move(context));
    } catch (const std::exception &e) {
        fatalException(QString::fromLocal8Bit(e.what()));
    }
    if (fMainController->instanceAlreadyRunning()) {
        TfmOVRunning().exec();
        fMainController->restoreRunningInstance();
        return false;
    }
    connect(fMainController.get(), &TMainController::activateRequested, this, &TApplication::bringForward);
    // With the settings in place, help comes before any window can ask for it.
    fHelpViewer = std::make_unique<THelpViewer>();
    fProgramHost = std::make_unique<TProgramHost>(*fMainController);
    return true;
}

void TApplication::setMainForm(TfmMain &mainForm)
{
    fQuestions->setOwner(&mainForm);
    fFileChoices->setOwner(&mainForm);
    fProgramHost->setMainForm(mainForm);
}

void TApplication::bringForward()
{
    // A dialog open over the window (or instead of it, at start-up) comes forward with it.
    QWidget *window = activeModalWidget();
    if (!window && fProgramHost && fProgramHost->mainForm() && fProgramHost->mainForm()->isVisible())
        window = fProgramHost->mainForm();
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        fatalException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        fatalException(QStringLiteral("An exception of unknown type was raised."));
    }
}

} // namespace orvella
