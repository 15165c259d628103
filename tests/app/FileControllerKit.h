#pragma once

#include "app/ApplicationDataController.h"
#include "app/FileChoices.h"
#include "app/FileController.h"
#include "app/MainView.h"
#include "app/PeriodController.h"
#include "support/ScriptedQuestions.h"

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <vector>

namespace orvella::test {

/// The folder of the program's tables: ORVELLA_RESOURCES when set, else the test program's own.
QString programFolder();

/// Answers the file controller's choices from a script and records what it was asked.
class ScriptedFileChoices : public FileChoices
{
public:
    /// The next chosen paths; an empty one cancels. Once they run out every dialog is cancelled.
    std::deque<QString> openPaths;
    std::deque<QString> savePaths;
    /// What the user types at each password request, in order; an empty entry cancels. A request
    /// runs through the entries until one passes the check, five have failed, or one cancels.
    std::deque<QString> passwordEntries;

    struct SaveRequest
    {
        QString folder;
        QString presetName;
    };
    std::vector<QString> openFolders;
    std::vector<SaveRequest> saveRequests;
    int passwordRequests = 0;
    std::vector<int> delays;

    QString selectFileToOpen(const QString &initialFolder) override;
    QString selectFileToSaveAs(const QString &initialFolder, const QString &presetName) override;
    TPasswordRequest requestFilePassword(const TPasswordCheck &check, const QString &fileName) override;
    void showDelay(int seconds) override { delays.push_back(seconds); }
};

class FakeMainView : public TMainView
{
public:
    TViewIndex viewIndex() const override { return TViewIndex::viTransactions; }
    bool isMainFormVisible() const override { return visible; }
    int homeNodeIndex() const override { return homeNode; }

    bool visible = true;
    int homeNode = 0;
};

/// A file controller over real settings (a scratch preferences folder, the program's own
/// tables), a period controller on a fixed day, scripted questions and choices.
struct FileControllerKit
{
    FileControllerKit();
    ~FileControllerKit();

    QString path(const QString &name) const { return folder.filePath(name); }
    /// Writes a new file in US dollars at `name`, after `fill` has put its books together.
    QString writeBooks(const QString &name, const std::function<void(TFileController &)> &fill = {},
                       const QString &password = {});

    QTemporaryDir folder;
    ScriptedQuestions questions;
    ScriptedFileChoices choices;
    FakeMainView mainView;
    TFormatSettings locale;
    std::unique_ptr<TApplicationDataController> settings;
    std::unique_ptr<TPeriodController> period;
    std::unique_ptr<TFileController> files;
};

/// Adds a pending transaction of `cents` from the first account to the first category.
void addPendingTransaction(Books &books, TDate date, std::int64_t cents);
/// Adds the account "Everyday Checking" and the expense category "Groceries".
void addAccountAndCategory(Books &books);

} // namespace orvella::test
