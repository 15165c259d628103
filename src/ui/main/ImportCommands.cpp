#include "ImportCommands.h"

#include "MainCommands.h"
#include "MainForm.h"
#include "MainFormHost.h"
#include "tree/OwnerTree.h"

#include "app/FileController.h"
#include "import/ImportController.h"
#include "model/Account.h"
#include "model/Books.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/kit/MessageBoxQuestions.h"
#include "ui/main/lists/ImportMappingList.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace orvella {

namespace {

QAction *addEntry(QMenu *menu, const QString &caption, QAction *command)
{
    QAction *entry = menu->addAction(caption, command, &QAction::trigger);
    entry->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::enabledChanged, entry, &QAction::setEnabled);
    return entry;
}

} // namespace

TImportCommands::TImportCommands(TfmMain &form, TMainCommands &commands, TOwnerDialogContext &owners)
    : QObject(&form), fForm(form), fCommands(commands),
      fContext{owners, form.host().transactionController(), this}
{
    buildCommands();
    buildMenus();
    const auto updateLater = [this] { QTimer::singleShot(0, this, &TImportCommands::updateCommands); };
    connect(&owners.file, &TFileController::treeViewNodesLoaded, this, updateLater);
    connect(&owners.file, &TFileController::fileClosing, this, updateLater);
    updateCommands();
}

TImportCommands::~TImportCommands() = default;

QAction *TImportCommands::command(const char *name) const { return fCommands.action(QString::fromLatin1(name)); }

void TImportCommands::buildCommands()
{
    fCommands.addCommands({
        {"acImport", "File", "OFX / QFX / QIF file...", "Import a bank or card statement", [this] { importStatement(); }},
        {"acImportLoanCSV", "File", "Loan / Mortgage CSV file...", "Import a loan or mortgage payment schedule",
         [this] { importLoanSchedule(); }},
        {"acExport", "Account", "Export to QIF...", "Export an account's transactions to a QIF file",
         [this] { exportAccount(); }},
        {"acNewImportMapping", "Import Mapping", "&New Import Mapping...", "Create new import mapping",
         [this] { newImportMapping(); }},
        {"acEditImportMapping", "Import Mapping", "&Edit Import Mapping...", "View / modify import mapping",
         [this] { editImportMapping(); }},
        {"acDeleteImportMappings", "Import Mapping", "&Delete Import Mapping(s)...", "Delete selected import mappings",
         [this] { deleteImportMappings(); }},
    });
    command("acImport")->setIcon(QIcon(u":/orvella/icons/commands/import.svg"_qs));
    command("acNewImportMapping")->setIcon(QIcon(u":/orvella/icons/commands/new.svg"_qs));
    command("acEditImportMapping")->setIcon(QIcon(u":/orvella/icons/commands/edit.svg"_qs));
    command("acDeleteImportMappings")->setIcon(QIcon(u":/orvella/icons/commands/delete.svg"_qs));
    for (const auto &[name, label] : {std::pair{"acNewImportMapping", "New"}, std::pair{"acEditImportMapping", "Edit"},
                                      std::pair{"acDeleteImportMappings", "Delete"}})
        fCommands.addListButton(name, label, "acLVCopyToClipboard");
}

void TImportCommands::buildMenus()
{
    QMenuBar *bar = fForm.menuBar();
    for (QAction *entry : bar->actions()) {
        QMenu *menu = entry->menu();
        if (!menu)
            continue;
        if (menu->objectName() == u"miFile"_qs) {
            // Import follows the reports.
            QAction *before = nullptr;
            const QList<QAction *> items = menu->actions();
            for (int i = 0; i < items.size(); ++i)
                if (items.at(i)->menu() && items.at(i)->menu()->objectName() == u"miReports"_qs && i + 1 < items.size())
                    before = items.at(i + 1);
            auto *import = new QMenu(u"&Import"_qs, menu);
            import->setObjectName(u"miImport"_qs);
            import->addAction(command("acImport"));
            import->addAction(command("acImportLoanCSV"));
            menu->insertMenu(before, import);
        } else if (menu->objectName() == u"miAccounts"_qs) {
            menu->addSeparator();
            menu->addAction(command("acExport"));
        }
    }

    // The main toolbar's Import runs the statement import; its arrow offers both imports.
    QToolBar *main = fForm.fMainToolbar;
    QAction *before = nullptr;
    for (QAction *item : main->actions())
        if (auto *b = qobject_cast<QToolButton *>(main->widgetForAction(item)); b && b->objectName() == u"sbContextHelp"_qs)
            before = item;
    auto *pmImport = new QMenu(&fForm);
    pmImport->setObjectName(u"pmImport"_qs);
    QAction *statement = addEntry(pmImport, u"OFX / QFX / QIF file..."_qs, command("acImport"));
    pmImport->setDefaultAction(statement);
    addEntry(pmImport, u"Loan / Mortgage CSV file..."_qs, command("acImportLoanCSV"));
    auto *importButton = new QToolButton(main);
    importButton->setObjectName(u"sbImport"_qs);
    importButton->setDefaultAction(command("acImport"));
    importButton->setText(u"Import"_qs);
    importButton->setMenu(pmImport);
    importButton->setPopupMode(QToolButton::MenuButtonPopup);
    importButton->setToolButtonStyle(main->toolButtonStyle());
    importButton->setIconSize(main->iconSize());
    importButton->setAutoRaise(true);
    main->insertWidget(before, importButton);
    main->insertSeparator(before);
    // The default action renames the button after each change of the command; keep its label.
    connect(command("acImport"), &QAction::changed, importButton, [importButton] { importButton->setText(u"Import"_qs); });
}

void TImportCommands::updateCommands()
{
    const bool open = fForm.host().openBooks() != nullptr;
    for (const char *name : {"acImport", "acImportLoanCSV", "acExport", "acNewImportMapping"})
        command(name)->setEnabled(open);
    bool edit = false;
    bool remove = false;
    if (open && fForm.viewIndex() == TViewIndex::viImportMappings) {
        if (auto *list = dynamic_cast<TImportMappingList *>(fForm.currentView())) {
            const std::vector<int> rows = list->selectedRows();
            const std::vector<TImportMapping *> mappings = list->selectedImportMappings();
            edit = rows.size() == 1 && mappings.size() == 1;
            remove = !rows.empty() && mappings.size() == rows.size();
        }
    }
    command("acEditImportMapping")->setEnabled(edit);
    command("acDeleteImportMappings")->setEnabled(remove);
}

void TImportCommands::showStatus(const QString &text)
{
    fForm.fProcessPane->setText(text);
    fForm.fProcessPane->repaint();
}

TAccount *TImportCommands::selectedAccount() const
{
    const TOwnerTree &tree = fForm.treeView();
    QTreeWidgetItem *node = fForm.currentNode();
    if (TAccount *account = tree.accountOfNode(node))
        return account;
    if (TSubAccount *subAccount = tree.subAccountOfNode(node))
        return subAccount->account();
    return nullptr;
}

void TImportCommands::importStatement()
{
    if (!fForm.host().openBooks())
        return;
    TCategory *category = fForm.treeView().categoryOfNode(fForm.currentNode());
    if (showImportWizard(fContext, selectedAccount(), category, &fForm)
        && fForm.viewIndex() == TViewIndex::viImportMappings)
        fForm.refreshCurrentView();
}

void TImportCommands::importLoanSchedule()
{
    if (fForm.host().openBooks())
        showLoanImportWizardCSV(fContext, &fForm);
}

void TImportCommands::exportAccount()
{
    if (fForm.host().openBooks())
        showExportForm(fContext, selectedAccount(), &fForm);
}

void TImportCommands::newImportMapping()
{
    if (!fForm.host().openBooks())
        return;
    const int index = showImportMappingForm(fContext, nullptr, &fForm);
    if (index >= 0)
        showMappingAt(index);
}

void TImportCommands::editImportMapping()
{
    auto *list = dynamic_cast<TImportMappingList *>(fForm.currentView());
    if (!list || fForm.viewIndex() != TViewIndex::viImportMappings)
        return;
    TImportMapping *mapping = list->importMappingAt(list->selectedRow());
    if (!mapping)
        return;
    // The edited mapping is freed when OK replaces it: the list lets go of its rows first.
    const int index = showImportMappingForm(fContext, mapping, &fForm, [list] { list->releaseBooks(); });
    if (index >= 0)
        showMappingAt(index);
}

void TImportCommands::showMappingAt(int index)
{
    if (fForm.viewIndex() != TViewIndex::viImportMappings)
        return;
    if (auto *list = dynamic_cast<TImportMappingList *>(fForm.currentView()))
        list->setDefaultItemIndex(index);
    fForm.refreshCurrentView();
}

void TImportCommands::deleteImportMappings()
{
    auto *list = dynamic_cast<TImportMappingList *>(fForm.currentView());
    Books *books = fForm.host().openBooks();
    if (!list || !books || fForm.viewIndex() != TViewIndex::viImportMappings)
        return;
    const std::vector<int> rows = list->selectedRows();
    TMessageBoxQuestions questions(&fForm);
    if (!TImportController::deleteImportMappings(*books, questions, list->selectedImportMappings()))
        return;
    list->rowsDeleted(rows);
    fContext.owners.file.setFileModified();
    fForm.listSelectionChanged();
}

} // namespace orvella
