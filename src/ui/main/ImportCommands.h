#pragma once

#include "import/ImportFile.h"
#include "ui/dialogs/import/ImportDialogs.h"

#include <QObject>

class QAction;

namespace orvella {

class TMainCommands;
class TfmMain;
struct TOwnerDialogContext;

/// The main window's side of statement and schedule imports, the QIF export and the import
/// mappings view: their commands in the File and Accounts menus, the main toolbar's Import
/// button, the mapping view's buttons and pop-up menu, and the status line an import writes to.
class TImportCommands : public QObject, public TStatusPane
{
    Q_OBJECT

public:
    TImportCommands(TfmMain &form, TMainCommands &commands, TOwnerDialogContext &owners);
    ~TImportCommands() override;

    /// The commands follow the open file and the mapping view's selection.
    void updateCommands();

    // TStatusPane
    void showStatus(const QString &text) override;

private:
    QAction *command(const char *name) const;
    void buildCommands();
    void buildMenus();
    TAccount *selectedAccount() const;
    void importStatement();
    void importLoanSchedule();
    void exportAccount();
    void newImportMapping();
    void editImportMapping();
    void deleteImportMappings();
    /// After a mapping dialog's OK: the view shows the list again with the mapping at `index`
    /// selected.
    void showMappingAt(int index);

    TfmMain &fForm;
    TMainCommands &fCommands;
    TImportDialogContext fContext;
};

} // namespace orvella
