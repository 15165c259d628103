#include "FileController.h"

#include "ApplicationDataController.h"
#include "CurrencyWrapper.h"
#include "FileChoices.h"
#include "MainView.h"
#include "PeriodController.h"

#include "crypto/SecureZero.h"
#include "datafile/FileCipher.h"
#include "datafile/OrvellaDataSet.h"
#include "datafile/ShortCutText.h"
#include "model/Books.h"
#include "model/Currency.h"
#include "model/NameCompare.h"
#include "model/Questions.h"
#include "platform/Folders.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace orvella {
namespace {

/// Overwrites a password held in a string before letting it go. A string still shared with
/// another holder is only released: that holder wipes its own copy.
void wipe(QString &secret)
{
    if (secret.isDetached())
        secret.fill(QChar(0));
    secret = QString();
}

QString cutoffKindText(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("Account opening balance");
    case 1:
        return QStringLiteral("Sub-account opening balance");
    case 2:
        return QStringLiteral("Transaction");
    default:
        return QStringLiteral("Pending transaction");
    }
}

} // namespace

TFileController::TFileController(TApplicationDataController &settings, TPeriodController &period, Questions &questions,
                                 FileChoices &choices, TRateSource *rateSource, QObject *parent)
    : QObject(parent), fSettings(settings), fPeriod(period), fQuestions(questions), fChoices(choices), fRateSource(rateSource)
{
}

TFileController::~TFileController()
{
    if (fOVDataSet)
        emit fileClosing();
    wipe(fFilePassword);
    wipe(fRequestedPassword);
    fOVDataSet.reset();
}

TOrvellaDataSet &TFileController::openDataSet() const
{
    if (!fOVDataSet)
        throw std::logic_error("No data file is open.");
    return *fOVDataSet;
}

std::unique_ptr<TOrvellaDataSet> TFileController::newDataSet()
{
    return std::make_unique<TOrvellaDataSet>(*this, fQuestions, fSettings.applicationPath());
}

void TFileController::replaceDataSet(std::unique_ptr<TOrvellaDataSet> dataSet, const QString &password)
{
    // Views let go of the old books before they are freed.
    if (fOVDataSet)
        emit fileClosing();
    std::unique_ptr<TOrvellaDataSet> old = std::move(fOVDataSet);
    fOVDataSet = std::move(dataSet);
    old.reset();
    wipe(fFilePassword);
    fFilePassword = password;
}

// The open file ----------------------------------------------------------------------------------

Books &TFileController::books() { return openDataSet().books(); }
TAccounts &TFileController::accounts() { return books().accounts(); }
TAccountTypes &TFileController::accountTypes() { return books().accountTypes(); }
TCategories &TFileController::categories() { return books().categories(); }
TCurrencies &TFileController::currencies() { return books().currencies(); }
TImportMappings &TFileController::importMappings() { return books().importMappings(); }
TPayees &TFileController::payees() { return books().payees(); }
TPendingTransactions &TFileController::pendingTransactions() { return books().pendingTransactions(); }
QStringList &TFileController::referenceCodes() { return openDataSet().referenceCodes(); }
QStringList &TFileController::reservedKeys()
{
    // The data set hands its shortcut list out read-only; the list itself is its own, not const,
    // and the transaction controller keeps it in step with the templates.
    return const_cast<QStringList &>(openDataSet().reservedKeys());
}
TTransactions &TFileController::transactions() { return books().transactions(); }
TTransactionSchedules &TFileController::transactionSchedules() { return books().schedules(); }
TTransactionTemplates &TFileController::transactionTemplates() { return books().templates(); }
TCurrency *TFileController::localCurrency() const { return openDataSet().books().localCurrency(); }

bool TFileController::fileModified() const { return openDataSet().fileModified(); }

void TFileController::setFileModified(bool modified)
{
    TOrvellaDataSet &dataSet = openDataSet();
    dataSet.setFileModified(modified);
    emit fileStatusChanged(dataSet.fileStatus());
}

bool TFileController::fileNew() const { return openDataSet().fileNew(); }
QString TFileController::fileName() const { return openDataSet().fileName(); }
QString TFileController::messageFileName() const { return openDataSet().messageFileName(); }
bool TFileController::fileProtected() const { return openDataSet().passwordProtected(); }

void TFileController::setFilePassword(const QString &password)
{
    TOrvellaDataSet &dataSet = openDataSet();
    wipe(fFilePassword);
    fFilePassword = password;
    dataSet.setPassword(fFilePassword);
    emit filePasswordSetChanged(dataSet.passwordProtected());
}

TDate TFileController::cutoffDate() const { return openDataSet().cutoffDate(); }

void TFileController::setCutoffDate(TDate date)
{
    openDataSet().setCutoffDate(date);
    setFileModified(true);
}

int TFileController::homeNodeIndex() const
{
    if (fMainView)
        return fMainView->homeNodeIndex();
    return fOVDataSet ? fOVDataSet->homeNodeIndex() : 0;
}

// File commands ----------------------------------------------------------------------------------

bool TFileController::pendingChanges()
{
    if (!fOVDataSet || !fOVDataSet->fileModified())
        return false;
    // A save that fails or is cancelled keeps the file modified, and the caller then stays:
    // changes are dropped only when the user says so.
    if (fSettings.autoSaveFiles()) {
        saveFile();
        return fileModified();
    }
    const int answer = fQuestions.showMessage(QStringLiteral("Save changes to ") + messageFileName() + u'?',
                                              TMsgDlgType::mtConfirmation,
                                              {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel});
    if (answer == ModalResult::mrYes) {
        saveFile();
        return fileModified();
    }
    return answer != ModalResult::mrNo;
}

QString TFileController::initialFolder() const
{
    if (fOVDataSet && !fOVDataSet->fileNew())
        return QFileInfo(fOVDataSet->fileName()).absolutePath();
    return fSettings.defaultFileLocation();
}

bool TFileController::openFile(const QString &fileName)
{
    QString path = fileName;
    if (path.isEmpty()) {
        path = fChoices.selectFileToOpen(initialFolder());
        if (path.isEmpty())
            return false;
    }
    path = QFileInfo(path).absoluteFilePath();

    if (fOVDataSet && fOVDataSet->fileModified() && samePath(path, fOVDataSet->fileName())) {
        if (!fQuestions.confirm(QStringLiteral("'") + messageFileName() + QStringLiteral("' is currently loaded into ")
                                + QStringLiteral("memory (RAM) and has pending changes.") + QStringLiteral("\r\n\n")
                                + QStringLiteral("Drop those changes ") + QStringLiteral("and revert to the saved copy of the file?")))
            return false;
    } else if (pendingChanges()) {
        return false;
    }

    std::unique_ptr<TOrvellaDataSet> dataSet = newDataSet();
    dataSet->setFileName(path);
    wipe(fRequestedPassword);
    if (!dataSet->retrieveDataFromFile()) {
        wipe(fRequestedPassword);
        if (!dataSet->errorMessage().isEmpty())
            fQuestions.error(QStringLiteral("Error opening file: ") + path + QStringLiteral("\r\n\n") + dataSet->errorMessage());
        return false;
    }
    const QString password = dataSet->passwordProtected() ? fRequestedPassword : QString();
    wipe(fRequestedPassword);
    replaceDataSet(std::move(dataSet), password);

    fSettings.addRecentFile(path);
    // The file's own refresh below reloads the view.
    fPeriod.selectPeriod(TPeriodSelection::psDefault, false);
    if (fRateSource && fSettings.autoUpdateCurrencyRates())
        currencies().loadCurrencyRates(*fRateSource, fQuestions);
    if (fSettings.autoGenerateScheduledTrans())
        emit scheduledTransactionsDue();
    // At start-up the window is not shown yet: the message comes before the tree is built.
    const bool visible = fMainView && fMainView->isMainFormVisible();
    if (visible)
        refreshMainForm();
    showPendingTransactionsMessage();
    if (!visible)
        refreshMainForm();
    return true;
}

void TFileController::showPendingTransactionsMessage()
{
    const int count = pendingTransactions().count();
    if (count == 0)
        return;
    fQuestions.inform(QStringLiteral("This file contains ") + QString::number(count) + QStringLiteral(" transaction")
                      + (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" pending acceptance (or rejection).")
                      + QStringLiteral("\r\n\n")
                      + QStringLiteral("Select 'Others' in the tree view, then 'Pending Transactions' in the")
                      + QStringLiteral("\r\n")
                      + QStringLiteral("right pane to view or manage currently pending transactions."));
}

bool TFileController::openRecentFileAtIndex(int index)
{
    const QString path = fSettings.recentFileAtIndex(index);
    if (path.isEmpty())
        return false;
    while (!QFileInfo::exists(path)) {
        if (!fQuestions.confirm(QStringLiteral("'") + path + QStringLiteral("' not found or not accessible.")
                                + QStringLiteral("\r\n\n") + QStringLiteral("Try again?")))
            return false;
    }
    return openFile(path);
}

bool TFileController::saveFile()
{
    TOrvellaDataSet &dataSet = openDataSet();
    if (dataSet.fileNew() || dataSet.isArchive())
        return saveFileAs();
    if (dataSet.fileVersion() < currentFileVersion)
        return confirmOlderVersionSave();
    if (dataSet.fileModified())
        return writeDataFile(false);
    return true;
}

bool TFileController::saveFileAs()
{
    TOrvellaDataSet &dataSet = openDataSet();
    QString folder;
    QString presetName;
    if (dataSet.fileNew()) {
        folder = fSettings.defaultFileLocation();
    } else {
        const QFileInfo info(dataSet.fileName());
        folder = info.absolutePath();
        presetName = info.fileName();
    }
    const QString path = fChoices.selectFileToSaveAs(folder, presetName);
    if (path.isEmpty())
        return false;
    // The chosen name stays even when the write fails.
    dataSet.setFileName(QFileInfo(path).absoluteFilePath());
    return writeDataFile(true);
}

bool TFileController::confirmOlderVersionSave()
{
    const int answer = fQuestions.showMessage(
        QStringLiteral("'") + messageFileName() + QStringLiteral("' was ") + QStringLiteral("created with an older version of Orvella.")
            + QStringLiteral("\r\n\n") + QStringLiteral("Files ")
            + QStringLiteral("saved with the current version of the program cannot be opened again ")
            + QStringLiteral("with an older version. You can save the file under a different name and/or ")
            + QStringLiteral("location to preserve a copy of its original version contents.") + QStringLiteral("\r\n\n")
            + QStringLiteral("Save the file under a different name and/or location?"),
        TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel});
    if (answer == ModalResult::mrYes)
        return saveFileAs();
    if (answer == ModalResult::mrNo)
        return writeDataFile(false);
    return false;
}

bool TFileController::writeDataFile(bool newName)
{
    TOrvellaDataSet &dataSet = openDataSet();
    if (!dataSet.saveDataToFile())
        return false;
    if (newName) {
        fSettings.addRecentFile(dataSet.fileName());
        const TCurrency *local = localCurrency();
        emit formCaptionChanged(dataSet.fileName(), local ? local->code() : QString(), dataSet.isArchive());
    }
    emit fileStatusChanged(dataSet.fileStatus());
    if (!fBackupSettingsOpen)
        checkScheduledBackup();
    return true;
}

bool TFileController::closeFile()
{
    if (!fOVDataSet)
        return true;
    if (pendingChanges())
        return false;
    emit fileClosing();
    fOVDataSet.reset();
    wipe(fFilePassword);
    emit fileStatusChanged(QString());
    return true;
}

void TFileController::startNewFile(const QString &localCurrencyName, const QString &password)
{
    std::unique_ptr<TOrvellaDataSet> dataSet = newDataSet();
    dataSet->setFileNew(true);
    dataSet->books().currencies().setLocalCurrency(TCurrency::createWithName(localCurrencyName));
    replaceDataSet(std::move(dataSet), QString());
    setFilePassword(password);
    fPeriod.selectPeriod(TPeriodSelection::psDefault, false);
    refreshMainForm();
}

void TFileController::refreshTransactionDetailsForm()
{
    emit transactionDetailsFormRefresh(&referenceCodes(), &currencies(), &accounts(), &categories(), &payees());
}

bool TFileController::reservedShortcutKey(int shortcut)
{
    return shortcut != 0 && fileLoaded() && reservedKeys().contains(shortCutToText(shortcut));
}

void TFileController::addReferenceCode(const QString &code)
{
    QStringList &codes = referenceCodes();
    if (code.isEmpty() || codes.contains(code, Qt::CaseInsensitive))
        return;
    codes.append(code);
    codes.sort(Qt::CaseInsensitive);
    emit referenceCodesChanged(&codes);
}

void TFileController::refreshMainForm()
{
    TOrvellaDataSet &dataSet = openDataSet();
    refreshTransactionDetailsForm();
    const TCurrency *local = localCurrency();
    emit formCaptionChanged(dataSet.fileName(), local ? local->code() : QString(), dataSet.isArchive());
    // "File modified" too, when opening already changed the file (generated transactions).
    emit fileStatusChanged(dataSet.fileStatus());
    emit transactionTemplatesLoaded(&transactionTemplates());
    emit breadcrumbsReset();
    emit treeViewNodesLoaded(&accounts(), &categories(), &payees());
    emit filePasswordSetChanged(dataSet.passwordProtected());
    emit homeNodeIndexLoaded(dataSet.homeNodeIndex());
}

// Other services ---------------------------------------------------------------------------------

QString TFileController::currencyNameForCode(const QString &code) const { return fSettings.currencyNameForCode(code); }

QString TFileController::localCurrencyForLegacyFile(const QString &fileName)
{
    return fChoices.selectLegacyLocalCurrency(fSettings.supportedCcyNames(), fSettings.defaultCurrencyIndex(), fileName);
}

void TFileController::setBackupLocation(const QString &folder)
{
    if (fSettings.backupLocation().isEmpty())
        fSettings.setBackupLocation(folder);
}

bool TFileController::updateFileCurrencies(const std::vector<TCurrencyWrapper> &wrappers)
{
    TCurrencies &list = currencies();
    const QStringList &names = fSettings.supportedCcyNames();
    // The running position in the file's list, which stands in the same order as the rows.
    int position = 0;
    bool changed = false;
    for (std::size_t row = 0; row < wrappers.size(); ++row) {
        const TCurrencyWrapper &wrapper = wrappers[row];
        if (wrapper.fChecked) {
            if (wrapper.fCurrency) {
                if (wrapper.fCurrency->exchangeRate() != wrapper.fRate) {
                    wrapper.fCurrency->setExchangeRate(wrapper.fRate);
                    changed = true;
                }
            } else if (row < static_cast<std::size_t>(names.size())) {
                auto ccy = TCurrency::createWithName(names.at(static_cast<int>(row)));
                ccy->setExchangeRate(wrapper.fRate);
                // Inserting keeps the local currency's index on the local currency.
                list.insert(std::move(ccy), std::min(position, list.count()));
                changed = true;
            }
            ++position;
        } else if (wrapper.fCurrency) {
            // Removed by identity; a currency the books still use, or the local one, stays
            // (freeing it would leave its accounts and transactions pointing at nothing).
            const int index = list.indexOf(wrapper.fCurrency);
            if (index >= 0 && wrapper.fCurrency != list.localCurrency() && wrapper.fCurrency->isNotInUse()) {
                list.remove(index);
                changed = true;
            } else if (index >= 0) {
                ++position;
            }
        }
    }
    if (changed)
        setFileModified(true);
    return changed;
}

Extended TFileController::exchangeRateFromNet(const QString &ccyFrom, const QString &ccyTo, Extended defaultRate)
{
    // Without a configured service every request fails with the same message as a lost one.
    struct TNoRateSource : TRateSource
    {
        Answer requestRate(const QString &, const QString &) override
        {
            return {false, {}, QStringLiteral("No exchange rate service is configured.")};
        }
    } none;
    TRateSource &source = fRateSource ? *fRateSource : none;
    return TCurrencies::exchangeRateFromNet(ccyFrom, ccyTo, defaultRate, source, fQuestions);
}

TCurrency *TFileController::createCurrency(const QString &fullName, Extended exchangeRate)
{
    auto ccy = TCurrency::createWithName(fullName);
    ccy->setExchangeRate(exchangeRate);
    TCurrency *result = ccy.get();
    currencies().place(std::move(ccy));
    return result;
}

void TFileController::updateReferenceCodes(const QStringList &codes)
{
    referenceCodes() = codes;
    setFileModified(true);
}

bool TFileController::checkCutoffDate(int kind, TDate date)
{
    const TDate cutoff = cutoffDate();
    if (date > cutoff)
        return true;
    if (!fQuestions.confirm(cutoffKindText(kind) + QStringLiteral(" date (") + fSettings.dateInShortDateFormat(date)
                            + QStringLiteral(") should not be on or before the current file's actual cutoff date (")
                            + fSettings.dateInShortDateFormat(cutoff) + QStringLiteral("), which was ")
                            + QStringLiteral("set during the last archive process.") + QStringLiteral("\r\n\n")
                            + QStringLiteral("Accept date as is?")))
        return false;
    if (fQuestions.confirm(QStringLiteral("Remove cutoff date from current file so that this check does not happen again?"
                                          "\r\n\nWARNING: This action can not be undone.")))
        setCutoffDate(TDate(0.0));
    return true;
}

QString TFileController::requestFilePassword(const TDigest &digest, const QString &fileName)
{
    const FileChoices::TPasswordCheck check = [&digest](const QString &password) {
        TDigest entered = passwordDigest(password);
        const bool matches = entered == digest;
        secureZero(entered);
        return matches;
    };
    for (;;) {
        TPasswordRequest answer = fChoices.requestFilePassword(check, fileName);
        switch (answer.result) {
        case TPasswordRequestResult::accepted:
            wipe(fRequestedPassword);
            fRequestedPassword = std::move(answer.password);
            return fRequestedPassword;
        case TPasswordRequestResult::tooManyAttempts:
            fQuestions.inform(QStringLiteral("Maximum number of attempts reached.\r\n\nIn order to prevent brute force attacks on "
                                             "this file, a 5-second delay will now be imposed before you can try entering the "
                                             "correct password again."));
            fChoices.showDelay(5);
            break;
        case TPasswordRequestResult::cancelled:
            wipe(answer.password);
            return {};
        }
    }
}

} // namespace orvella
