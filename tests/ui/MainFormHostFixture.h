#pragma once

// What the main window asks of its host, answered as the window tests want it: a fixed day, the
// US formats, and file commands that do nothing. A test's own host overrides what it watches.

#include "ui/main/MainFormHost.h"

#include "app/AppData.h"
#include "app/PeriodController.h"
#include "app/TransactionController.h"
#include "support/FixedFormats.h"
#include "support/ScriptedQuestions.h"

#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

namespace orvella::test {

/// The day every window test takes for today.
inline TDate hostToday() { return TDate::fromYmd(2024, 5, 15); }

class FixedMainFormHost : public UsFormats<TMainFormHost>
{
public:
    TDate today() const override { return hostToday(); }
    QString applicationPath() const override { return qEnvironmentVariable("ORVELLA_RESOURCES"); }
    QString shortTimeFormat() const override { return QStringLiteral("h:nn AMPM"); }
    bool fileNew() const override { return false; }
    bool isArchive() const override { return false; }
    bool fileProtected() const override { return false; }
    int fileHomeNodeIndex() const override { return 0; }
    QStringList recentFileNames() const override { return {}; }
    void newFile() override {}
    void openFile() override {}
    void openRecentFile(int) override {}
    void saveFile() override {}
    void saveFileAs() override {}
    void closeFile() override {}
    void changePassword() override {}
    void showBackupSettings() override {}
    void archiveFile() override {}
    bool pendingChanges() override { return false; }
    bool showWelcomeForm() override { return false; }
    bool showTransactionGeneratorForm(const std::vector<TTransactionSchedule *> &, TDate) override { return false; }
    bool canGenerateTransactions() const override { return false; }
};

/// A host with its own preferences (in a temporary folder), period, transaction controller and
/// scripted questions, over books that the host below names.
class OwnServicesHost : public FixedMainFormHost, public TTransactionFileAccess
{
public:
    OwnServicesHost()
        : fPrefs(fFolder.path(), fLocale, QRect(0, 0, 1440, 900), questionsBox), fPeriod(hostToday, fLocale),
          fTransactions(*this, fPrefs, questionsBox, fLocale, hostToday)
    {
    }

    ScriptedQuestions questionsBox;
    int modifiedCount = 0;

    // TMainFormHost
    TApplicationData &preferences() override { return fPrefs; }
    TPeriodController &periodController() override { return fPeriod; }
    TTransactionController &transactionController() override { return fTransactions; }
    Questions &questions() override { return questionsBox; }
    const TFormatSettings &formatSettings() const override { return fLocale; }
    void setFileModified() override { ++modifiedCount; }

    // TTransactionFileAccess
    QStringList &reservedKeys() override { return fReserved; }
    bool checkCutoffDate(int, TDate) override { return true; }

private:
    QTemporaryDir fFolder;
    TFormatSettings fLocale;
    TApplicationData fPrefs;
    TPeriodController fPeriod;
    TTransactionController fTransactions;
    QStringList fReserved;
};

} // namespace orvella::test
