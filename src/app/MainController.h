#pragma once

#include "model/Date.h"
#include "model/FormatSettings.h"

#include <QLocale>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvella {

class FileChoices;
class TAccountController;
class TCategoryController;
class TPayeeController;
class Questions;
class TApplicationDataController;
class TFileController;
class TInstanceController;
class TMainView;
class TRateSource;
class TPeriodController;
class TStartupView;
class TTransactionController;
struct TUpdateCheckView;

/// What the windows hand to start-up: the ways to ask the user, the clock, the locale, the
/// command line and where things are.
struct TStartupContext
{
    /// The command-line arguments after the program's name.
    QStringList arguments;
    /// The program's own folder (its tables), with a trailing separator.
    QString applicationPath;
    /// The per-user folder of the preferences file.
    QString applicationDataPath;
    /// The folder of the single-instance guard.
    QString instanceFolder;
    /// The screen's work area, which gives the main window's default bounds.
    QRect workArea;
    TFormatSettings locale;
    /// The system locale's territory, which picks the default local currency.
    QLocale::Territory territory = QLocale::AnyTerritory;
    /// The current date and time.
    std::function<TDate()> now;
    Questions *questions = nullptr;
    FileChoices *fileChoices = nullptr;
};

/// Starts and ends the program. Made first, it checks that no other copy runs; a first copy then
/// builds the settings and the controllers in a fixed order, so the main window can be built over
/// them. At the first idle moment of the event loop the start sequence has the window restore its
/// layout, opens the file of the command line, else the most recent file when the preferences
/// ask for it, else lets the window run the welcome dialog, and shows the window only when a
/// file is open. At the end it has the window store its layout, even when no file was ever
/// opened, then frees the controllers in the reverse order of their making; freeing the
/// settings writes the preferences file. Nothing here saves the data file: whether to save was
/// settled when the window was closed.
class TMainController : public QObject
{
    Q_OBJECT

public:
    /// Checks for a running copy. A first copy becomes reachable for the next one and builds the
    /// settings (which read the preferences file and the supported currencies, and throw when
    /// those cannot be read) and the controllers; a second copy builds nothing.
    explicit TMainController(TStartupContext context, QObject *parent = nullptr);
    /// Frees the controllers in the reverse order of their making, the settings last, which
    /// writes the preferences file; then releases the single-instance guard.
    ~TMainController() override;

    /// Another copy runs: this one is to show the running message, call
    /// `restoreRunningInstance` and end, writing nothing.
    bool instanceAlreadyRunning() const { return fInstanceAlreadyRunning; }
    /// Asks the running copy to come forward.
    void restoreRunningInstance();

    /// Runs `startSequence` once, at the first idle moment of the event loop, and ends the loop
    /// when no file is open after it. The layout is stored when the application is about to
    /// quit. `mainView` answers the file controller's questions from then on.
    void hookStartSequence(TStartupView &view, TMainView &mainView);
    /// The start sequence; false when no file is open at its end, so the program is to end.
    bool startSequence(TStartupView &view);
    /// Has the window store its layout, when it was restored; once a run.
    void updateApplicationPreferences();

    /// Asks the update site for the latest version and tells the user whether it is newer than
    /// this program; on request opens the update instructions.
    void checkForApplicationUpdates(const TUpdateCheckView &view);
    /// The address held by the internet shortcut file `urlLinkName` in the program's folder;
    /// empty when the file is missing or holds none.
    QString urlLinkAddress(const QString &urlLinkName) const;

    // The program-wide objects of a first copy.
    TApplicationDataController &appDataController() const { return *fAppDataController; }
    TPeriodController &periodController() const { return *fPeriodController; }
    TFileController &fileController() const { return *fFileController; }
    TTransactionController &transactionController() const { return *fTransactionController; }
    TAccountController &accountController() const { return *fAccountController; }
    TCategoryController &categoryController() const { return *fCategoryController; }
    TPayeeController &payeeController() const { return *fPayeeController; }
    /// The exchange-rate service, or null when the build names none.
    TRateSource *rateSource() const { return fRateSource.get(); }

    // What every part of the program is handed.
    Questions &questions() const { return *fContext.questions; }
    FileChoices &fileChoices() const { return *fContext.fileChoices; }
    const TFormatSettings &formatSettings() const { return fContext.locale; }
    /// The current date and time, and today's date.
    TDate now() const { return fContext.now(); }
    TDate today() const { return fContext.now().dateOnly(); }

signals:
    /// Another copy asked this one to come forward.
    void activateRequested();

private:
    void createControllers();
    void openStartupFile();

    TStartupContext fContext;
    std::unique_ptr<TInstanceController> fInstanceController;
    bool fInstanceAlreadyRunning = false;
    TStartupView *fView = nullptr;
    bool fStartSequenceDone = false;
    bool fPreferencesRetrieved = false;

    // Made in this order and freed in the reverse order. The period controller comes before
    // the file controller, which keeps it.
    std::unique_ptr<TApplicationDataController> fAppDataController;
    std::unique_ptr<TPeriodController> fPeriodController;
    std::unique_ptr<TRateSource> fRateSource;
    std::unique_ptr<TFileController> fFileController;
    std::unique_ptr<TTransactionController> fTransactionController;
    std::unique_ptr<TAccountController> fAccountController;
    std::unique_ptr<TCategoryController> fCategoryController;
    std::unique_ptr<TPayeeController> fPayeeController;
};

} // namespace orvella
