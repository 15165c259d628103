#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace orvella {

class TAccount;
class TCategory;
class TImportMapping;
class TStatusPane;
class TTransactionController;
struct TOwnerDialogContext;

/// What the import, export and import-mapping windows are run with: the owner controllers and
/// settings of the owner dialogs, the transaction controller that takes pending transactions,
/// and the status-bar line that tells what a long import is doing.
struct TImportDialogContext
{
    TOwnerDialogContext &owners;
    TTransactionController &transactions;
    TStatusPane *statusPane = nullptr;
};

/// The folder the import and export file dialogs start in: the default file location while the
/// open file is new and unsaved, else the open file's folder.
QString defaultImportFolder(TImportDialogContext &context);

/// The statement import wizard; `account` and `category` preselect the defaults (the tree's
/// selection). True when something was imported (the file is then marked modified).
bool showImportWizard(TImportDialogContext &context, TAccount *account, TCategory *category, QWidget *owner);

/// The loan and mortgage schedule wizard with its preview window. True when pending transactions
/// were created (the file is then marked modified).
bool showLoanImportWizardCSV(TImportDialogContext &context, QWidget *owner);

/// The QIF export of one account; `account` preselects it. Refused with a message when the file
/// has no transactions at all. Changes nothing in the open file.
void showExportForm(TImportDialogContext &context, TAccount *account, QWidget *owner);

/// The mapping dialog for a new mapping (`mapping` nullptr) or for an existing one, which OK
/// replaces by a new object everywhere. The position of the new mapping in the file's list, or
/// -1 when the dialog was cancelled. `beforeChange` runs once OK is accepted and before the file's
/// list changes: a list showing the mappings lets go of them there, as the edited one is freed.
int showImportMappingForm(TImportDialogContext &context, TImportMapping *mapping, QWidget *owner,
                          const std::function<void()> &beforeChange = {});

} // namespace orvella
