#include "MainController.h"

#include "AccountController.h"
#include "ApplicationDataController.h"
#include "CategoryController.h"
#include "FileController.h"
#include "InternetShortcut.h"
#include "PeriodController.h"
#include "PayeeController.h"
#include "RateSources.h"
#include "StartupView.h"
#include "TransactionController.h"
#include "UpdateCheck.h"

#include "model/Currency.h"
#include "platform/InstanceController.h"
#include "platform/ProgramVersion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace orvella {

TMainController::TMainController(TStartupContext context, QObject *parent)
    : QObject(parent)
    , fContext(std::move(context))
    , fInstanceController(std::make_unique<TInstanceController>(fContext.instanceFolder))
{
    fInstanceAlreadyRunning = fInstanceController->instanceAlreadyRunning();
    if (fInstanceAlreadyRunning)
        return;
    // Without the socket this copy still runs; a second one then cannot bring it forward.
    fInstanceController->createFileMap();
    connect(fInstanceController.get(), &TInstanceController::activateRequested, this,
            &TMainController::activateRequested);
    createControllers();
}

TMainController::~TMainController()
{
    fPayeeController.reset();
    fCategoryController.reset();
    fAccountController.reset();
    fTransactionController.reset();
    fFileController.reset();
    fRateSource.reset();
    fPeriodController.reset();
    // The store writes the preferences file as it goes.
    fAppDataController.reset();
    fInstanceController.reset();
}

void TMainController::createControllers()
{
    TApplicationDataController::TSetup setup;
    setup.dataPath = fContext.applicationDataPath;
    setup.applicationPath = fContext.applicationPath;
    setup.locale = fContext.locale;
    setup.territory = fContext.territory;
    setup.workArea = fContext.workArea;
    fAppDataController = std::make_unique<TApplicationDataController>(setup, questions());

    // The period stays the current calendar year until a file is opened.
    fPeriodController = std::make_unique<TPeriodController>([this] { return today(); }, fContext.locale);
    fRateSource = builtInRateSource();
    fFileController = std::make_unique<TFileController>(*fAppDataController, *fPeriodController, questions(),
                                                        fileChoices(), fRateSource.get());
    fTransactionController = std::make_unique<TTransactionController>(
        *fFileController, fAppDataController->appData(), questions(), fContext.locale, [this] { return now(); });
    fAccountController = std::make_unique<TAccountController>(*fFileController, questions(), fContext.locale);
    fAccountController->setShortDateFormat(fAppDataController->shortDateFormat());
    fCategoryController = std::make_unique<TCategoryController>(*fFileController, questions());
    fPayeeController = std::make_unique<TPayeeController>(*fFileController, questions());

    fPeriodController->setShortDateFormat(fAppDataController->shortDateFormat());
    fAppDataController->setPeriodController(fPeriodController.get());

    connect(fFileController.get(), &TFileController::scheduledTransactionsDue, fTransactionController.get(),
            &TTransactionController::checkScheduledTransactions);
}

void TMainController::checkForApplicationUpdates(const TUpdateCheckView &view)
{
    // The request blocks the windows until it has an answer or fails.
    const QString latest = fetchLatestVersion(platform::updateServiceAddress());
    reportApplicationUpdates(latest, fAppDataController->fileVersion(), questions(), view);
}

QString TMainController::urlLinkAddress(const QString &urlLinkName) const
{
    return readInternetShortcut(fAppDataController->applicationPath() + urlLinkName);
}

void TMainController::restoreRunningInstance()
{
    fInstanceController->restoreRunningInstance();
}

void TMainController::hookStartSequence(TStartupView &view, TMainView &mainView)
{
    if (fInstanceAlreadyRunning || fView)
        return;
    fView = &view;
    fFileController->setMainView(&mainView);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &TMainController::updateApplicationPreferences);
    QTimer::singleShot(0, this, [this] {
        if (!startSequence(*fView))
            QCoreApplication::exit(0);
    });
}

bool TMainController::startSequence(TStartupView &view)
{
    if (fStartSequenceDone || fInstanceAlreadyRunning)
        return fFileController && fFileController->fileLoaded();
    fStartSequenceDone = true;
    fView = &view;

    view.restoreMainFormPreferences();
    view.restoreApplicationPreferences();
    fPreferencesRetrieved = true;

    openStartupFile();
    if (!fFileController->fileLoaded())
        view.runWelcomeLoop();
    if (!fFileController->fileLoaded())
        return false;
    view.showMainForm();
    return true;
}

void TMainController::openStartupFile()
{
    // Only a single argument names a file; a file that fails to open has been reported, and
    // the welcome dialog follows without the most recent file.
    if (fContext.arguments.size() == 1) {
        fFileController->openFile(QFileInfo(fContext.arguments.first()).absoluteFilePath());
        return;
    }
    if (fAppDataController->autoLoadMostRecentFile() && fAppDataController->recentFilesCount() > 0)
        fFileController->openRecentFileAtIndex(0);
}

void TMainController::updateApplicationPreferences()
{
    if (!fPreferencesRetrieved || !fView || !fAppDataController)
        return;
    fPreferencesRetrieved = false;
    fView->updateApplicationPreferences();
}

} // namespace orvella
