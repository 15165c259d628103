#pragma once

#include "app/ApplicationDataController.h"
#include "app/FileChoices.h"
#include "app/FileController.h"
#include "app/MainView.h"
#include "app/PeriodController.h"
#include "support/ScriptedQuestions.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"

#include <QCoreApplication>
#include <QDir>

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace orvella::test {

/// The folder of the program's tables: ORVELLA_RESOURCES when set, else the test program's own.
inline QString programFolder();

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
    /// The scripted choice of currency; empty cancels. The names offered are kept.
    QString selectLegacyLocalCurrency(const QStringList &names, int defaultIndex, const QString &) override
    {
        offeredCurrencies = names;
        offeredDefault = defaultIndex;
        return legacyCurrency;
    }
    QString legacyCurrency;
    QStringList offeredCurrencies;
    int offeredDefault = -1;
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
inline void addPendingTransaction(Books &books, TDate date, std::int64_t cents);
/// Adds the account "Everyday Checking" and the expense category "Groceries".
inline void addAccountAndCategory(Books &books);

// Definitions ------------------------------------------------------------------------------------

inline QString programFolder()
{
    const QString folder = qEnvironmentVariable("ORVELLA_RESOURCES");
    // The tables are copied beside the test programs.
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

inline QString ScriptedFileChoices::selectFileToOpen(const QString &initialFolder)
{
    openFolders.push_back(initialFolder);
    if (openPaths.empty())
        return {};
    QString path = openPaths.front();
    openPaths.pop_front();
    return path;
}

inline QString ScriptedFileChoices::selectFileToSaveAs(const QString &initialFolder, const QString &presetName)
{
    saveRequests.push_back({initialFolder, presetName});
    if (savePaths.empty())
        return {};
    QString path = savePaths.front();
    savePaths.pop_front();
    return path;
}

inline TPasswordRequest ScriptedFileChoices::requestFilePassword(const TPasswordCheck &check, const QString &)
{
    ++passwordRequests;
    for (int attempts = 0; attempts < 5;) {
        if (passwordEntries.empty())
            return {};
        const QString entry = passwordEntries.front();
        passwordEntries.pop_front();
        if (entry.isEmpty())
            return {};
        if (check(entry))
            return {TPasswordRequestResult::accepted, entry};
        ++attempts;
    }
    return {TPasswordRequestResult::tooManyAttempts, {}};
}

inline FileControllerKit::FileControllerKit()
{
    TApplicationDataController::TSetup setup;
    setup.dataPath = folder.filePath(QStringLiteral("prefs"));
    setup.applicationPath = programFolder();
    setup.locale = locale;
    setup.territory = QLocale::UnitedStates;
    setup.workArea = QRect(0, 0, 1440, 900);
    settings = std::make_unique<TApplicationDataController>(setup, questions);
    // Nothing is fetched from the net or generated unless a test asks for it.
    settings->setAutoUpdateCurrencyRates(false);
    settings->setAutoGenerateScheduledTrans(false);
    period = std::make_unique<TPeriodController>([] { return TDate::fromYmd(2024, 5, 15); }, locale);
    settings->setPeriodController(period.get());
    files = std::make_unique<TFileController>(*settings, *period, questions, choices, nullptr);
    files->setMainView(&mainView);
}

inline FileControllerKit::~FileControllerKit()
{
    files.reset();
    period.reset();
    settings.reset();
}

inline QString FileControllerKit::writeBooks(const QString &name, const std::function<void(TFileController &)> &fill,
                                      const QString &password)
{
    TFileController writer(*settings, *period, questions, choices, nullptr);
    writer.startNewFile(QStringLiteral("US Dollar (USD)"), password);
    if (fill)
        fill(writer);
    choices.savePaths.push_back(path(name));
    writer.saveFile();
    return path(name);
}

inline void addAccountAndCategory(Books &books)
{
    auto account = std::make_unique<TAccount>(books);
    account->setName(QStringLiteral("Everyday Checking"));
    account->setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Savings"), true), books.accountTypes());
    account->setCcy(books.localCurrency());
    account->setOpeningBalanceDate(TDate::fromYmd(2024, 1, 1));
    books.accounts().placeitem(std::move(account));

    auto category = std::make_unique<TCategory>(books);
    category->setName(QStringLiteral("Groceries"));
    category->setCategoryType(TCategoryType::ctExpense);
    books.categories().placeitem(std::move(category));
}

inline void addPendingTransaction(Books &books, TDate date, std::int64_t cents)
{
    auto pending = std::make_unique<TPendingTransaction>();
    pending->setDate(date);
    pending->setCcy(books.localCurrency());
    pending->setDescription(QStringLiteral("Statement line"));
    pending->setSource(TTransSource::tsImported);
    pending->setCreationTime(date);
    auto out = newTransItemFor(*books.accounts().getItemAtIndex(0));
    out->setAmount(Money::fromRaw(-cents * 100));
    EXPECT_TRUE(pending->addTransItem(std::move(out)));
    auto in = newTransItemFor(*books.categories().getItemAtIndex(0));
    in->setAmount(Money::fromRaw(cents * 100));
    EXPECT_TRUE(pending->addTransItem(std::move(in)));
    books.pendingTransactions().placeTransaction(std::move(pending));
}

} // namespace orvella::test
