#include "ProgramHost.h"

#include "MainForm.h"
#include "TransactionEditorHost.h"

#include "app/AccountController.h"
#include "app/ApplicationDataController.h"
#include "app/CategoryController.h"
#include "app/FileController.h"
#include "app/MainController.h"
#include "app/PayeeController.h"
#include "app/PeriodController.h"
#include "app/TransactionController.h"
#include "app/UpdateCheck.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Account.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/dialogs/app/AboutForm.h"
#include "ui/dialogs/app/AppPreferencesForm.h"
#include "ui/dialogs/app/TransGenerateForm.h"
#include "ui/dialogs/file/ArchiveWizard.h"
#include "ui/dialogs/file/BackupSettingsForm.h"
#include "ui/dialogs/file/NewFileWizard.h"
#include "ui/dialogs/file/PasswordChangeForm.h"
#include "ui/dialogs/file/WelcomeForm.h"
#include "ui/dialogs/transaction/OwnerCombo.h"
#include "ui/dialogs/transaction/TransactionDetailsForm.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

namespace orvella {

TProgramHost::TProgramHost(TMainController &mainController, QObject *parent)
    : QObject(parent)
    , fMainController(mainController)
    , fShortTimeFormat(programTimeFormat(QLocale::system().timeFormat(QLocale::ShortFormat)))
{
    fOwnerDialogs.reset(new TOwnerDialogContext{mainController.fileController(), mainController.appDataController(),
                                                mainController.accountController(), mainController.categoryController(),
                                                mainController.payeeController()});
    fOwnerWizards = std::make_unique<TDialogOwnerWizards>(*fOwnerDialogs);
}

TProgramHost::~TProgramHost() = default;

QString TProgramHost::programTimeFormat(const QString &qtTimeFormat)
{
    // Qt writes minutes as "m" and the day half as "AP" or "ap"; the program writes "n" and
    // "AMPM", and its "h" is the 24-hour clock unless "AMPM" follows.
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < qtTimeFormat.size(); ++i) {
        const QChar c = qtTimeFormat.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            result += u'"';
            continue;
        }
        if (quoted) {
            result += c;
            continue;
        }
        if (c == u'm')
            result += u'n';
        else if (c == u'H')
            result += u'h';
        else if (c == u'A' || c == u'a') {
            result += QStringLiteral("AMPM");
            if (i + 1 < qtTimeFormat.size() && (qtTimeFormat.at(i + 1) == u'P' || qtTimeFormat.at(i + 1) == u'p'))
                ++i;
        } else if (c == u't')
            continue; // no time zone in the program's formats
        else
            result += c;
    }
    return result.trimmed();
}

void TProgramHost::setMainForm(TfmMain &mainForm)
{
    fMainForm = &mainForm;
    fEditor = new TTransactionEditorHost(fMainController, &mainForm);
    // The editor's combos make missing owners through the owner dialogs.
    fOwnerCreation = std::make_unique<TDialogOwnerCreation>(*fOwnerDialogs);
    fEditor->form().setOwnerCreation(fOwnerCreation.get());
    connectControllers();
    fMainController.hookStartSequence(*this, mainForm);
}

void TProgramHost::connectControllers()
{
    TfmMain *form = fMainForm;
    TFileController &file = fMainController.fileController();
    connect(&file, &TFileController::fileClosing, form, &TfmMain::clearMainForm);
    connect(&file, &TFileController::formCaptionChanged, form, &TfmMain::setFormCaption);
    connect(&file, &TFileController::fileStatusChanged, form, &TfmMain::setFileStatus);
    connect(&file, &TFileController::transactionTemplatesLoaded, form, &TfmMain::setTransactionTemplates);
    connect(&file, &TFileController::treeViewNodesLoaded, form,
            [form](TAccounts *accounts, TCategories *categories, TPayees *payees) {
                form->buildTreeViewNodes(*accounts, *categories, *payees);
            });
    connect(&file, &TFileController::filePasswordSetChanged, form, &TfmMain::setFilePasswordSet);
    // Archived transactions are freed: no list may go on showing them.
    connect(&file, &TFileController::booksArchived, form, &TfmMain::refreshCurrentView);
    connect(&file, &TFileController::homeNodeIndexLoaded, form, [form](int index) {
        form->setHomeNodeIndex(index);
        form->selectHomeNode();
    });

    TApplicationDataController &settings = fMainController.appDataController();
    connect(&settings, &TApplicationDataController::recentFilesChanged, form, &TfmMain::updateRecentFilesMenu);
    connect(&settings, &TApplicationDataController::displayFormatChanged, form, &TfmMain::refreshCurrentView);
    connect(&settings, &TApplicationDataController::treeViewLookChanged, form, &TfmMain::treeViewLookChanged);
    connect(&settings, &TApplicationDataController::listViewFontSizeChanged, form, &TfmMain::listViewFontSizeChanged);
    // The window hears the transaction controller itself, through the host's controller.
}

// ------------------------------------------------------------------------------------------------
// What the window reads

Books *TProgramHost::openBooks()
{
    TFileController &file = fMainController.fileController();
    return file.fileLoaded() ? &file.books() : nullptr;
}

TApplicationData &TProgramHost::preferences() { return fMainController.appDataController().appData(); }
TPeriodController &TProgramHost::periodController() { return fMainController.periodController(); }
TTransactionController &TProgramHost::transactionController() { return fMainController.transactionController(); }
Questions &TProgramHost::questions() { return fMainController.questions(); }
const TFormatSettings &TProgramHost::formatSettings() const { return fMainController.formatSettings(); }
TDate TProgramHost::today() const { return fMainController.today(); }

QString TProgramHost::currencyMask() const { return fMainController.appDataController().currencyMask(); }
QString TProgramHost::currencyMaskNWZ() const { return fMainController.appDataController().currencyMaskNWZ(); }
QString TProgramHost::currencyMaskWSWP() const { return fMainController.appDataController().currencyMaskWSWP(); }
QString TProgramHost::currencyMaskNWZWSWP() const
{
    return fMainController.appDataController().currencyMaskNWZWSWP();
}
QString TProgramHost::applicationPath() const { return fMainController.appDataController().applicationPath(); }
QString TProgramHost::shortDateFormat() const { return fMainController.appDataController().shortDateFormat(); }
QString TProgramHost::shortTimeFormat() const { return fShortTimeFormat; }

QString TProgramHost::fileName() const
{
    const TFileController &file = fMainController.fileController();
    return file.fileLoaded() ? file.fileName() : QString();
}

bool TProgramHost::fileNew() const
{
    const TFileController &file = fMainController.fileController();
    return file.fileLoaded() && file.fileNew();
}

bool TProgramHost::isArchive() const
{
    TFileController &file = fMainController.fileController();
    return file.fileLoaded() && file.dataSet().isArchive();
}

bool TProgramHost::fileProtected() const
{
    const TFileController &file = fMainController.fileController();
    return file.fileLoaded() && file.fileProtected();
}

int TProgramHost::fileHomeNodeIndex() const
{
    TFileController &file = fMainController.fileController();
    return file.fileLoaded() ? file.dataSet().homeNodeIndex() : 0;
}

void TProgramHost::setFileModified() { fMainController.fileController().setFileModified(true); }

QStringList TProgramHost::recentFileNames() const
{
    return fMainController.appDataController().loadRecentFileNames();
}

// ------------------------------------------------------------------------------------------------
// File commands

void TProgramHost::newFile()
{
    showNewFileWizard(fMainController.fileController(), fMainController.appDataController(), fMainForm);
}

void TProgramHost::openFile() { fMainController.fileController().openFile(); }
void TProgramHost::openRecentFile(int index) { fMainController.fileController().openRecentFileAtIndex(index); }
void TProgramHost::saveFile() { fMainController.fileController().saveFile(); }
void TProgramHost::saveFileAs() { fMainController.fileController().saveFileAs(); }
void TProgramHost::closeFile() { fMainController.fileController().closeFile(); }
void TProgramHost::changePassword() { showFilePasswordForm(fMainController.fileController(), fMainForm); }
void TProgramHost::showBackupSettings()
{
    showBackupSettingsForm(fMainController.fileController(), fMainController.appDataController(), fMainForm);
}
void TProgramHost::archiveFile() { showArchiveForm(fMainController.fileController(), fMainForm); }
bool TProgramHost::pendingChanges() { return fMainController.fileController().pendingChanges(); }

bool TProgramHost::showWelcomeForm()
{
    return orvella::showWelcomeForm(fMainController.fileController(), fMainController.appDataController(), fMainForm);
}

bool TProgramHost::showTransactionGeneratorForm(const std::vector<TTransactionSchedule *> &selected, TDate stopDate)
{
    orvella::showTransactionGeneratorForm(fMainController.transactionController(), selected, stopDate,
                                          fMainController.formatSettings(), fMainForm);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Application and Help commands

void TProgramHost::showApplicationPreferencesForm(int tabIndex)
{
    orvella::showApplicationPreferencesForm(fMainController.appDataController(), fMainController.periodController(),
                                            fMainController.today(), tabIndex, fMainForm);
}

void TProgramHost::checkForApplicationUpdates()
{
    TUpdateCheckView view;
    // An unreachable site is told in the platform's own plain message window.
    view.showPlainMessage = [this](const QString &text) {
        QMessageBox::information(fMainForm, QApplication::applicationDisplayName(), text);
    };
    view.openUpdateInstructions = [this] {
        if (fMainForm)
            fMainForm->openURLLink(QStringLiteral("OVInstall.url"));
    };
    fMainController.checkForApplicationUpdates(view);
}

void TProgramHost::showAboutForm() { orvella::showAboutForm(fMainController.today().year(), fMainForm); }

QString TProgramHost::urlLinkAddress(const QString &urlLinkName) const
{
    return fMainController.urlLinkAddress(urlLinkName);
}

// ------------------------------------------------------------------------------------------------
// The window's steps of start-up and shutdown

void TProgramHost::restoreMainFormPreferences() { fMainForm->restoreMainFormPreferences(); }
void TProgramHost::restoreApplicationPreferences() { fMainForm->restoreApplicationPreferences(); }
bool TProgramHost::runWelcomeLoop() { return fMainForm->runWelcomeLoop(); }

void TProgramHost::showMainForm()
{
    fMainForm->show();
    fMainForm->raise();
    fMainForm->activateWindow();
    // From now on closing the window ends the program; before, the welcome dialog closing
    // while the window was still hidden must not.
    QApplication::setQuitOnLastWindowClosed(true);
}

void TProgramHost::updateApplicationPreferences()
{
    if (fMainForm)
        fMainForm->updateApplicationPreferences();
    if (fEditor)
        fEditor->updateApplicationPreferences();
}

// ------------------------------------------------------------------------------------------------
// The transaction editor

void TProgramHost::showTransactionDetailsForm(TTransaction &transaction, bool isNew, TTransGroup group)
{
    if (fEditor)
        fEditor->showTransactionDetailsForm(transaction, isNew, group);
}

void TProgramHost::showNewTransactionForm(TTransType type, TTransItemOwner *preset, TTransGroup group)
{
    if (fEditor)
        fEditor->showNewTransactionForm(type, preset, group);
}

void TProgramHost::startTransactionFromTemplateIndex(int index)
{
    if (fEditor)
        fEditor->startTransactionFromTemplateIndex(index);
}

} // namespace orvella
