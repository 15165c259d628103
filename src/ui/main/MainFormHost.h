#pragma once

#include "model/CommonTypes.h"
#include "model/Date.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvella {

class Books;
class Questions;
class TApplicationData;
class TPeriodController;
class TTransactionController;
class TTransaction;
class TTransactionSchedule;
struct TOwnerDialogContext;
class TTransItemOwner;
struct TFormatSettings;

/// What the main window needs of the program's controllers: the open books, the preferences, the
/// period, the transaction controller and the file commands. The program answers it from its
/// controllers; window tests answer it with books of their own.
class TMainFormHost
{
public:
    virtual ~TMainFormHost() = default;

    /// The open file's books; nullptr while no file is open.
    virtual Books *openBooks() = 0;
    virtual TApplicationData &preferences() = 0;
    virtual TPeriodController &periodController() = 0;
    virtual TTransactionController &transactionController() = 0;
    virtual Questions &questions() = 0;
    virtual const TFormatSettings &formatSettings() const = 0;
    virtual TDate today() const = 0;

    // The display formats of the settings controller.
    virtual QString currencyMask() const = 0;
    virtual QString currencyMaskNWZ() const = 0;
    virtual QString currencyMaskWSWP() const = 0;
    virtual QString currencyMaskNWZWSWP() const = 0;
    virtual QString shortDateFormat() const = 0;
    virtual QString shortTimeFormat() const = 0;

    /// The program's own folder, where its tables and report templates lie.
    virtual QString applicationPath() const = 0;

    // The open file.
    virtual QString fileName() const = 0;
    virtual bool fileNew() const = 0;
    virtual bool isArchive() const = 0;
    virtual bool fileProtected() const = 0;
    /// The home node index stored in the file.
    virtual int fileHomeNodeIndex() const = 0;
    virtual void setFileModified() = 0;
    virtual QStringList recentFileNames() const = 0;

    // File commands; they report back through the window's call-backs.
    virtual void newFile() = 0;
    virtual void openFile() = 0;
    virtual void openRecentFile(int index) = 0;
    virtual void saveFile() = 0;
    virtual void saveFileAs() = 0;
    virtual void closeFile() = 0;
    virtual void changePassword() = 0;
    /// The backup schedule dialog of the open file.
    virtual void showBackupSettings() = 0;
    /// The archiving wizard of the open file.
    virtual void archiveFile() = 0;
    /// True when the caller must stop: the user chose to keep the unsaved changes open.
    virtual bool pendingChanges() = 0;
    /// The welcome dialog; false when the user leaves the program from it.
    virtual bool showWelcomeForm() = 0;
    /// The generation dialog for the selected schedules, proposing `stopDate`; false when the
    /// program has no generation dialog.
    virtual bool showTransactionGeneratorForm(const std::vector<TTransactionSchedule *> &selected, TDate stopDate) = 0;
    virtual bool canGenerateTransactions() const = 0;
    /// The controllers and settings of the account, category and payee commands; a host without
    /// them (a window test) gets a window without those commands.
    virtual TOwnerDialogContext *ownerDialogs() { return nullptr; }

    // The transaction editor. A host without one offers none of its commands.
    virtual bool canEditTransactions() const { return false; }
    /// Edits the object, or with `isNew` makes a new object of the group from it.
    virtual void showTransactionDetailsForm(TTransaction &, bool /*isNew*/, TTransGroup) {}
    /// A new object of the type and group; `preset` (an owner of the selected tree node, or
    /// null) is chosen in the editor.
    virtual void showNewTransactionForm(TTransType, TTransItemOwner * /*preset*/, TTransGroup) {}
    /// A new transaction from the file's template at that position.
    virtual void startTransactionFromTemplateIndex(int) {}

    // Application and Help commands.
    /// The preferences dialog, on page `tabIndex`.
    virtual void showApplicationPreferencesForm(int /*tabIndex*/) {}
    /// Asks the update site whether a newer version exists and tells the user.
    virtual void checkForApplicationUpdates() {}
    virtual void showAboutForm() {}
    /// The address held by the internet shortcut file `urlLinkName` of the program's folder;
    /// empty when the file is missing or holds none.
    virtual QString urlLinkAddress(const QString & /*urlLinkName*/) const { return {}; }
};

} // namespace orvella
