#include "TransactionCommands.h"

#include "MainCommands.h"
#include "MainForm.h"
#include "MainFormHost.h"
#include "tree/OwnerTree.h"

#include "model/CommonUnit.h"
#include "model/Schedule.h"
#include "ui/dialogs/transaction/HotKeyEdit.h"
#include "ui/main/lists/ListViewDelegate.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidgetItem>

namespace orvella {

TTransactionCommands::TTransactionCommands(TfmMain &form) : QObject(&form), fForm(form)
{
    // A window without an editor behind it offers none of these commands.
    if (!fForm.host().canEditTransactions())
        return;
    struct NewCommand { const char *name; const char *caption; const char *shortcut; const char *hint; TTransType type; TTransGroup group; };
    static const NewCommand newCommands[] = {
        {"acNewExpenseTrans", "New E&xpense...", "Ctrl+X", "Create new expense transaction", TTransType::ttExpense, TTransGroup::tgRegular},
        {"acNewIncomeTrans", "New &Income...", "Ctrl+I", "Create new income transaction", TTransType::ttIncome, TTransGroup::tgRegular},
        {"acNewTransferTrans", "New &Transfer...", "Ctrl+T", "Create new transfer transaction", TTransType::ttTransfer, TTransGroup::tgRegular},
        {"acNewSplitTrans", "New Sp&lit...", "Ctrl+L", "Create new split transaction", TTransType::ttSplit, TTransGroup::tgRegular},
        {"acNewSchedule", "New Transaction &Schedule...", "", "Create new transaction schedule", TTransType::ttExpense, TTransGroup::tgSchedule},
        {"acNewTemplate", "New Transaction T&emplate...", "", "Create new transaction template", TTransType::ttExpense, TTransGroup::tgTemplate},
    };
    // The New button of the transaction lists: an expense, its arrow the whole New menu.
    {
        QAction *a = addCommand("acNewTrans", "&New Transaction...", "", "Create new transaction");
        connect(a, &QAction::triggered, this, [this] { newTransaction(TTransType::ttExpense, TTransGroup::tgRegular); });
    }
    for (const NewCommand &c : newCommands) {
        QAction *a = addCommand(c.name, c.caption, c.shortcut, c.hint);
        const TTransType type = c.type;
        const TTransGroup group = c.group;
        connect(a, &QAction::triggered, this, [this, type, group] { newTransaction(type, group); });
    }
    struct RowCommand { const char *name; const char *caption; const char *shortcut; const char *hint; bool isNew; TTransGroup group; };
    static const RowCommand rowCommands[] = {
        {"acEditTrans", "&Edit Transaction...", "", "View / modify transaction details (Enter)", false, TTransGroup::tgRegular},
        {"acEditPendingTrans", "&Edit Transaction...", "", "View / modify transaction details (Enter)", false, TTransGroup::tgRegular},
        {"acEditSchedule", "&Edit Schedule...", "", "View / modify schedule details (Enter)", false, TTransGroup::tgRegular},
        {"acEditTemplate", "&Edit Template...", "", "View / modify template details (Enter)", false, TTransGroup::tgRegular},
        {"acReplicateTrans", "&Regular Transaction...", "Shift+Ins", "Replicate selected transaction", true, TTransGroup::tgRegular},
        {"acReplicateTransAsSchedule", "Transaction &Schedule...", "", "Replicate as transaction schedule", true, TTransGroup::tgSchedule},
        {"acReplicateTransAsTemplate", "Transaction &Template...", "", "Replicate as transaction template", true, TTransGroup::tgTemplate},
        {"acReplicateSchedule", "&Replicate Schedule...", "", "Replicate selected schedule", true, TTransGroup::tgSchedule},
        {"acReplicateTemplate", "&Replicate Template...", "", "Replicate selected template", true, TTransGroup::tgTemplate},
    };
    for (const RowCommand &c : rowCommands) {
        QAction *a = addCommand(c.name, c.caption, c.shortcut, c.hint);
        a->setEnabled(false);
        const bool isNew = c.isNew;
        const TTransGroup group = c.group;
        connect(a, &QAction::triggered, this, [this, isNew, group] { editSelected(isNew, group); });
        fRowCommands.push_back(a);
    }

    // The Transactions menu: New (the four kinds, the template entries, schedule and template),
    // Edit and "Replicate as" stand before the commands it holds already.
    QMenu *transactions = nullptr;
    for (QAction *entry : fForm.menuBar()->actions())
        if (entry->text() == QStringLiteral("&Transactions"))
            transactions = entry->menu();
    auto command = [this](const char *name) { return fForm.fCommands->action(QString::fromLatin1(name)); };
    fNewMenu = new QMenu(QStringLiteral("&New"), &fForm);
    fNewMenu->setObjectName(QStringLiteral("miTransNew"));
    for (const char *name : {"acNewExpenseTrans", "acNewIncomeTrans", "acNewTransferTrans", "acNewSplitTrans"})
        fNewMenu->addAction(command(name));
    fNewMenu->addSeparator();
    fTemplatesEnd = fNewMenu->addSeparator();
    fNewMenu->addAction(command("acNewSchedule"));
    fNewMenu->addAction(command("acNewTemplate"));
    auto *replicate = new QMenu(QStringLiteral("&Replicate as"), &fForm);
    replicate->setObjectName(QStringLiteral("miReplicateAs"));
    for (const char *name : {"acReplicateTrans", "acReplicateTransAsSchedule", "acReplicateTransAsTemplate"})
        replicate->addAction(command(name));
    // The lists' buttons: New and Replicate lead, Edit stands before Delete.
    TMainCommands &commands = *fForm.fCommands;
    commands.addListButton("acNewTrans", "New", "acAcceptTrans", fNewMenu);
    commands.addListButton("acReplicateTrans", "Replicate", "acAcceptTrans", replicate);
    for (const auto &[name, label] : {std::pair{"acNewSchedule", "New"}, std::pair{"acNewTemplate", "New"},
                                      std::pair{"acReplicateSchedule", "Replicate"},
                                      std::pair{"acReplicateTemplate", "Replicate"}})
        commands.addListButton(name, label, "acAcceptTrans");
    for (const char *name : {"acEditTrans", "acEditPendingTrans", "acEditSchedule", "acEditTemplate"})
        commands.addListButton(name, "Edit", "acDeleteTrans");
    if (transactions) {
        QAction *first = transactions->actions().value(0);
        transactions->insertMenu(first, fNewMenu);
        transactions->insertAction(first, command("acEditTrans"));
        transactions->insertSeparator(first);
        transactions->insertMenu(first, replicate);
        transactions->insertSeparator(first);
    }
}

QAction *TTransactionCommands::addCommand(const char *name, const char *caption, const char *shortcut, const char *hint)
{
    auto *a = new QAction(QString::fromLatin1(caption), &fForm);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("category", QStringLiteral("Transaction"));
    if (*shortcut)
        a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    a->setToolTip(QString::fromLatin1(hint));
    a->setStatusTip(QString::fromLatin1(hint));
    a->setShortcutContext(Qt::WindowShortcut);
    fForm.fCommands->addCommand(a);
    return a;
}

void TTransactionCommands::newTransaction(TTransType type, TTransGroup group)
{
    if (!fForm.host().openBooks() || !fForm.host().canEditTransactions())
        return;
    // An owner node presets its owner; a root node presets nothing.
    TTransItemOwner *preset = fForm.fCurrentNode && fForm.fCurrentNode->parent() ? fForm.currentOwner() : nullptr;
    fForm.host().showNewTransactionForm(type, preset, group);
}

TTransaction *TTransactionCommands::selectedTransaction() const
{
    TCustomListViewDelegate *list = fForm.currentView();
    if (!list)
        return nullptr;
    const std::vector<int> rows = list->selectedRows();
    if (rows.size() != 1)
        return nullptr;
    if (auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(list)) {
        TTransItem *item = register_->transItemAt(rows.front());
        return item ? item->transaction() : nullptr;
    }
    if (auto *collection = dynamic_cast<TCustomTransListViewDelegate *>(list))
        return collection->transactionAt(rows.front());
    return nullptr;
}

void TTransactionCommands::updateRowCommands()
{
    for (QAction *a : fRowCommands)
        a->setEnabled(false);
    if (fRowCommands.empty() || !selectedTransaction())
        return;
    std::vector<const char *> names;
    switch (fForm.viewIndex()) {
    case TViewIndex::viTransactions:
        names = {"acEditTrans", "acReplicateTrans", "acReplicateTransAsSchedule", "acReplicateTransAsTemplate"};
        break;
    case TViewIndex::viPendingTrans: names = {"acEditPendingTrans"}; break;
    case TViewIndex::viTransSchedules: names = {"acEditSchedule", "acReplicateSchedule"}; break;
    case TViewIndex::viTransTemplates: names = {"acEditTemplate", "acReplicateTemplate"}; break;
    default: break;
    }
    for (const char *name : names)
        fForm.fCommands->action(QString::fromLatin1(name))->setEnabled(true);
}

void TTransactionCommands::editRow()
{
    for (const char *name : {"acEditTrans", "acEditPendingTrans", "acEditSchedule", "acEditTemplate"}) {
        QAction *a = fForm.fCommands->action(QString::fromLatin1(name));
        if (a && a->isEnabled()) {
            a->trigger();
            return;
        }
    }
}

void TTransactionCommands::editSelected(bool isNew, TTransGroup group)
{
    if (TTransaction *transaction = selectedTransaction())
        fForm.host().showTransactionDetailsForm(*transaction, isNew, group);
}

void TTransactionCommands::setTransactionTemplates(TTransactionTemplates *templates)
{
    for (QAction *a : fTemplateActions)
        delete a; // leaves every menu that shows it
    fTemplateActions.clear();
    if (!templates || !fNewMenu)
        return;
    for (int i = 0; i < templates->count(); ++i) {
        const TTransactionTemplate *t = templates->getItem(i);
        auto *a = new QAction(escapeAmpersands(t->name()) + QStringLiteral("..."), &fForm);
        a->setObjectName(QStringLiteral("acTemplate%1").arg(i));
        a->setShortcut(qtKeySequence(t->shortcut()));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setData(i);
        connect(a, &QAction::triggered, this, [this, i] {
            if (fForm.host().openBooks())
                fForm.host().startTransactionFromTemplateIndex(i);
        });
        fForm.addAction(a);
        fNewMenu->insertAction(fTemplatesEnd, a);
        fTemplateActions.push_back(a);
    }
}

} // namespace orvella
