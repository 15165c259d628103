#pragma once

#include "ui/dialogs/transaction/TransactionDetailsForm.h"

#include <memory>

class QTreeWidgetItem;

namespace orvella {

class TMainController;

/// The program's one transaction editor, made when the main window is and kept for the run,
/// with the file services it needs. The file controller keeps its lists up to date.
class TTransactionEditorHost : public QObject, public TTransactionEditorFile
{
    Q_OBJECT

public:
    TTransactionEditorHost(TMainController &mainController, QWidget *mainForm);
    ~TTransactionEditorHost() override;

    TfmTransactionDetails &form() const { return *fForm; }

    /// Edit an object, or make a new one of the group from it.
    void showTransactionDetailsForm(TTransaction &transaction, bool isNew, TTransGroup group);
    void showNewTransactionForm(TTransType type, TTransItemOwner *preset, TTransGroup group);
    void startTransactionFromTemplateIndex(int index);
    /// The split layout's height goes back to the preferences.
    void updateApplicationPreferences();

    // TTransactionEditorFile
    bool checkCutoffDate(int kind, TDate date) override;
    bool reservedShortcutKey(int shortcut) override;
    void addReferenceCode(const QString &code) override;
    void setFileModified() override;
    Extended downloadRate(const QString &from, const QString &to, Extended current) override;

private:
    void refreshDisplayFormats();

    TMainController &fMainController;
    std::unique_ptr<TfmTransactionDetails> fForm;
};

} // namespace orvella
