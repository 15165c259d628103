#pragma once

#include "MainForm.h"
#include "MainFormHost.h"

#include "app/StartupView.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace orvella {

class TDialogOwnerCreation;
class TDialogOwnerWizards;
class TMainController;
class TTransactionEditorHost;

/// The program's answer to the main window: the controllers of the main controller, the file
/// commands with their dialogs, and the window's steps of start-up. Made before the window,
/// which is built over it; `setMainForm` then ties the controllers' news to the window and hooks
/// the start sequence.
class TProgramHost : public QObject, public TMainFormHost, public TStartupView
{
    Q_OBJECT

public:
    explicit TProgramHost(TMainController &mainController, QObject *parent = nullptr);
    ~TProgramHost() override;

    void setMainForm(TfmMain &mainForm);
    TfmMain *mainForm() const { return fMainForm; }

    // TMainFormHost
    Books *openBooks() override;
    TApplicationData &preferences() override;
    TPeriodController &periodController() override;
    TTransactionController &transactionController() override;
    Questions &questions() override;
    const TFormatSettings &formatSettings() const override;
    TDate today() const override;
    QString currencyMask() const override;
    QString currencyMaskNWZ() const override;
    QString currencyMaskWSWP() const override;
    QString currencyMaskNWZWSWP() const override;
    QString applicationPath() const override;
    QString shortDateFormat() const override;
    QString shortTimeFormat() const override;
    QString fileName() const override;
    bool fileNew() const override;
    bool isArchive() const override;
    bool fileProtected() const override;
    int fileHomeNodeIndex() const override;
    void setFileModified() override;
    QStringList recentFileNames() const override;
    void newFile() override;
    void openFile() override;
    void openRecentFile(int index) override;
    void saveFile() override;
    void saveFileAs() override;
    void closeFile() override;
    void changePassword() override;
    void showBackupSettings() override;
    void archiveFile() override;
    bool pendingChanges() override;
    bool showWelcomeForm() override;
    bool showTransactionGeneratorForm(const std::vector<TTransactionSchedule *> &selected, TDate stopDate) override;
    bool canGenerateTransactions() const override { return true; }
    TOwnerDialogContext *ownerDialogs() override { return fOwnerDialogs.get(); }
    bool canEditTransactions() const override { return true; }
    void showTransactionDetailsForm(TTransaction &transaction, bool isNew, TTransGroup group) override;
    void showNewTransactionForm(TTransType type, TTransItemOwner *preset, TTransGroup group) override;
    void startTransactionFromTemplateIndex(int index) override;
    /// The one transaction editor, made with the window.
    TTransactionEditorHost *transactionEditor() const { return fEditor; }
    void showApplicationPreferencesForm(int tabIndex) override;
    void checkForApplicationUpdates() override;
    void showAboutForm() override;
    QString urlLinkAddress(const QString &urlLinkName) const override;

    // TStartupView
    void restoreMainFormPreferences() override;
    void restoreApplicationPreferences() override;
    bool runWelcomeLoop() override;
    void showMainForm() override;
    void updateApplicationPreferences() override;

    /// The short time format of the system's locale in the program's date format language.
    static QString programTimeFormat(const QString &qtTimeFormat);

private:
    void connectControllers();

    TMainController &fMainController;
    QPointer<TfmMain> fMainForm;
    TTransactionEditorHost *fEditor = nullptr;
    QString fShortTimeFormat;
    std::unique_ptr<TOwnerDialogContext> fOwnerDialogs;
    std::unique_ptr<TDialogOwnerWizards> fOwnerWizards;
    std::unique_ptr<TDialogOwnerCreation> fOwnerCreation;
};

} // namespace orvella
