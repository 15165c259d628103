#include "FileControllerKit.h"

#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"

#include <QCoreApplication>
#include <QDir>

namespace orvella::test {

QString programFolder()
{
    const QString folder = qEnvironmentVariable("ORVELLA_RESOURCES");
    // The tables are copied beside the test programs.
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString ScriptedFileChoices::selectFileToOpen(const QString &initialFolder)
{
    openFolders.push_back(initialFolder);
    if (openPaths.empty())
        return {};
    QString path = openPaths.front();
    openPaths.pop_front();
    return path;
}

QString ScriptedFileChoices::selectFileToSaveAs(const QString &initialFolder, const QString &presetName)
{
    saveRequests.push_back({initialFolder, presetName});
    if (savePaths.empty())
        return {};
    QString path = savePaths.front();
    savePaths.pop_front();
    return path;
}

TPasswordRequest ScriptedFileChoices::requestFilePassword(const TPasswordCheck &check, const QString &)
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

FileControllerKit::FileControllerKit()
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

FileControllerKit::~FileControllerKit()
{
    files.reset();
    period.reset();
    settings.reset();
}

QString FileControllerKit::writeBooks(const QString &name, const std::function<void(TFileController &)> &fill,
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

void addAccountAndCategory(Books &books)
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

void addPendingTransaction(Books &books, TDate date, std::int64_t cents)
{
    auto pending = std::make_unique<TPendingTransaction>();
    pending->setDate(date);
    pending->setCcy(books.localCurrency());
    pending->setDescription(QStringLiteral("Statement line"));
    pending->setSource(TTransSource::tsImported);
    pending->setCreationTime(date);
    auto out = newTransItemFor(*books.accounts().getItemAtIndex(0));
    out->setAmount(Money::fromRaw(-cents * 100));
    pending->addTransItem(std::move(out));
    auto in = newTransItemFor(*books.categories().getItemAtIndex(0));
    in->setAmount(Money::fromRaw(cents * 100));
    pending->addTransItem(std::move(in));
    books.pendingTransactions().placeTransaction(std::move(pending));
}

} // namespace orvella::test
