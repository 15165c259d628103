#include "OwnerCommands.h"

#include "MainCommands.h"
#include "MainForm.h"
#include "MainFormHost.h"
#include "TransDtlsFrame.h"
#include "lists/ListViewDelegate.h"
#include "tree/OwnerTree.h"

#include "app/CategoryController.h"
#include "app/FileController.h"
#include "app/PayeeController.h"
#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/Questions.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/WidgetUtils.h"

#include <QAction>

#include <algorithm>
#include <optional>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

namespace orvella {

namespace {

bool isTransactionView(TViewIndex view)
{
    return view == TViewIndex::viTransactions || view == TViewIndex::viPendingTrans
           || view == TViewIndex::viTransSchedules || view == TViewIndex::viTransTemplates;
}

/// A menu entry with a caption of its own that runs a command and follows its enabled state.
QAction *addEntry(QMenu *menu, const QString &caption, QAction *command)
{
    QAction *entry = menu->addAction(caption, command, &QAction::trigger);
    entry->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::enabledChanged, entry, &QAction::setEnabled);
    return entry;
}

} // namespace

TOwnerCommands::TOwnerCommands(TfmMain &form, TMainCommands &commands, TOwnerDialogContext &context)
    : QObject(&form), fForm(form), fCommands(commands), fContext(context)
{
    buildCommands();
    buildMenus();
    // The buttons of the account, sub-account and payee lists: New leads, Edit and Delete stand
    // where the lists' Edit and Delete buttons go.
    for (const char *name : {"acNewAccount", "acNewSubAccount", "acNewPayee"})
        commands.addListButton(name, "New", "acAcceptTrans");
    for (const char *name : {"acEditAccount", "acEditPayee"})
        commands.addListButton(name, "Edit", "acDeleteTrans");
    for (const char *name : {"acDeleteAccounts", "acDeletePayees"})
        commands.addListButton(name, "Delete", "acDeletePendingTrans");

    TAccountController &accounts = context.accounts;
    accounts.setOwnerView(this);
    connect(&accounts, &TAccountController::accountCreated, this, &TOwnerCommands::accountCreated);
    connect(&accounts, &TAccountController::subAccountCreated, this, &TOwnerCommands::subAccountCreated);
    connect(&accounts, &TAccountController::accountsDeleted, this, &TOwnerCommands::accountsDeleted);
    connect(&accounts, &TAccountController::subAccountsDeleted, this, &TOwnerCommands::subAccountsDeleted);
    connect(&accounts, &TAccountController::accountModified, this, &TOwnerCommands::accountModified);
    connect(&accounts, &TAccountController::subAccountModified, this, &TOwnerCommands::subAccountModified);
    TPayeeController &payees = context.payees;
    connect(&payees, &TPayeeController::payeeCreated, this, &TOwnerCommands::payeeCreated);
    connect(&payees, &TPayeeController::payeesDeleted, this, &TOwnerCommands::payeesDeleted);
    connect(&payees, &TPayeeController::payeeModified, this, &TOwnerCommands::payeeModified);
    connect(&payees, &TPayeeController::payeesMerged, this,
            [this](const TPayee *, TPayee *target) { payeesMerged(target); });

    fCategoryObserver.onNewCategory = [this](TCategory *category) { categoryCreated(category); };
    fCategoryObserver.onCategoryUpdated = [this](void *data) {
        categoriesChanged();
        if (const auto *changes = static_cast<const TCategoryChangeRec *>(data); changes && changes->nameChanged)
            ownerRenamed(changes->category);
    };
    fCategoryObserver.onCategoryDeleted = [this](TCategory *) { tree().deleteOwnerNodes(tree().categoriesNode()); };
    fCategoryObserver.onCategoriesChanged = [this](void *) { categoriesChanged(); };
    fCategoryObserver.enabled = true;
    context.categories.registerObserver(&fCategoryObserver);

    connect(&tree(), &TOwnerTree::nodeChanged, this, &TOwnerCommands::updateCommands);
    // After the window has rebuilt itself from the file (or emptied itself).
    const auto updateLater = [this] { QTimer::singleShot(0, this, &TOwnerCommands::updateCommands); };
    connect(&context.file, &TFileController::treeViewNodesLoaded, this, updateLater);
    connect(&context.file, &TFileController::fileClosing, this, updateLater);

    // Categories are dragged onto other nodes; nothing else is dropped on the tree here.
    tree().setDragEnabled(true);
    tree().setDragDropMode(QAbstractItemView::DragDrop);
    tree().setDefaultDropAction(Qt::CopyAction);
    tree().viewport()->setAcceptDrops(true);
    tree().viewport()->installEventFilter(this);
    updateCommands();
}

TOwnerCommands::~TOwnerCommands()
{
    fContext.categories.unregisterObserver(&fCategoryObserver);
    fContext.accounts.setOwnerView(nullptr);
}

TOwnerTree &TOwnerCommands::tree() const { return fForm.treeView(); }

QAction *TOwnerCommands::command(const char *name) const { return fCommands.action(QString::fromLatin1(name)); }

void TOwnerCommands::buildCommands()
{
    fCommands.addCommands({
        {"acNewAccount", "Account", "&New...", "Create new account", [this] { newAccount(true); }},
        {"acNewSubAccount", "Account", "New &Sub-Account...", "Create new sub-account", [this] { newAccount(false); }},
        {"acEditAccount", "Account", "Edit...", "View / modify account details",
         [this] { editOwner(menuOwners().empty() ? nullptr : menuOwners().front()); }},
        {"acDeleteAccounts", "Account", "&Delete...", "Delete account", [this] { deleteOwners(menuOwners()); }},
        {"acDeleteUnusedAccounts", "Account", "Delete all Unused...", "Delete all unused accounts",
         [this] { fContext.accounts.deleteUnusedAccounts(); }},
        {"acNewCategoryGroup", "Category", "Category &Group...", "Create a new category group", [this] { newCategory(true); }},
        {"acNewCategory", "Category", "&Category...", "Create a new income or expense category", [this] { newCategory(false); }},
        {"acEditCategory", "Category", "Edit...", "View / modify category details",
         [this] { editOwner(menuOwners().empty() ? nullptr : menuOwners().front()); }},
        {"acDeleteCategory", "Category", "Delete...", "Delete category",
         [this] { deleteOwners({menuOwners().empty() ? nullptr : menuOwners().front()}); }},
        {"acMergeCategories", "Category", "&Merge...", "Merge two categories", [this] { mergeCategories(); }},
        {"acDeleteUnusedCategories", "Category", "Delete all Unused...", "Delete all unused categories",
         [this] { deleteUnusedCategories(); }},
        {"acNewPayee", "Payee", "&New...", "Create a new payer or payee", [this] { newPayee(); }},
        {"acEditPayee", "Payee", "Edit...", "View / modify payee details",
         [this] { editOwner(menuOwners().empty() ? nullptr : menuOwners().front()); }},
        {"acDeletePayees", "Payee", "Delete...", "Delete payee", [this] { deleteOwners(menuOwners()); }},
        {"acMergePayees", "Payee", "Merge...", "Merge two payees", [this] { mergePayees(); }},
        {"acDeleteUnusedPayees", "Payee", "Delete all Unused...", "Delete all unused payees",
         [this] { fContext.payees.deleteUnusedPayees(); }},
        {"acNewBudgetEntry", "Budget Entry", "&New Budget Entry...", "Create new budget entry", [this] { newBudgetEntry(); }},
        {"acFileCurrencies", "File", "&Currencies...", "File currencies and exchange rates", [this] { fileCurrencies(); }},
        {"acFileReferenceCodes", "File", "&Transaction Codes...", "Transaction reference codes", [this] { referenceCodes(); }},
        {"acTVEditNode", "TreeView", "&Edit...", "View / modify details", [this] { editNode(); }},
        {"acTVDeleteNode", "TreeView", "&Delete...", "Delete", [this] { deleteNode(); }},
    });
}

void TOwnerCommands::buildMenus()
{
    QMenuBar *bar = fForm.menuBar();
    // The owner menus stand between View and Transactions.
    QAction *before = nullptr;
    for (QAction *entry : bar->actions())
        if (entry->text() == u"&Transactions"_qs)
            before = entry;
    const auto menu = [&](const QString &caption, const char *name) {
        auto *m = new QMenu(caption, bar);
        m->setObjectName(QLatin1String(name));
        bar->insertMenu(before, m);
        return m;
    };
    QMenu *accounts = menu(u"Acc&ounts"_qs, "miAccounts");
    accounts->addAction(command("acNewAccount"));
    accounts->addAction(command("acNewSubAccount"));
    accounts->addAction(command("acEditAccount"));
    accounts->addAction(command("acDeleteAccounts"));
    accounts->addSeparator();
    accounts->addAction(command("acDeleteUnusedAccounts"));

    QMenu *categories = menu(u"&Categories"_qs, "miCategories");
    QMenu *newCategory = categories->addMenu(u"New"_qs);
    newCategory->addAction(command("acNewCategoryGroup"));
    newCategory->addAction(command("acNewCategory"));
    categories->addAction(command("acEditCategory"));
    categories->addAction(command("acDeleteCategory"));
    categories->addSeparator();
    categories->addAction(command("acMergeCategories"));
    categories->addAction(command("acDeleteUnusedCategories"));
    categories->addSeparator();
    categories->addAction(command("acNewBudgetEntry"));

    QMenu *payees = menu(u"&Payees"_qs, "miPayees");
    payees->addAction(command("acNewPayee"));
    payees->addAction(command("acEditPayee"));
    payees->addAction(command("acDeletePayees"));
    payees->addSeparator();
    payees->addAction(command("acMergePayees"));
    payees->addAction(command("acDeleteUnusedPayees"));

    // File: Currencies and Transaction Codes follow Password.
    for (QAction *entry : bar->actions())
        if (QMenu *file = entry->menu(); file && file->objectName() == u"miFile"_qs) {
            file->addAction(command("acFileCurrencies"));
            file->addAction(command("acFileReferenceCodes"));
        }

    // The tree: a New drop-down, Edit and Delete in its toolbar and pop-up menu.
    auto *newNodes = new QMenu(&fForm);
    newNodes->setObjectName(u"pmNewNode"_qs);
    addEntry(newNodes, u"New Account / Sub-Account..."_qs, command("acNewAccount"));
    addEntry(newNodes, u"New Category Group..."_qs, command("acNewCategoryGroup"));
    addEntry(newNodes, u"New Category..."_qs, command("acNewCategory"));
    addEntry(newNodes, u"New Payee..."_qs, command("acNewPayee"));
    QToolBar *toolbar = fForm.fTreeViewToolbar;
    QAction *first = toolbar->actions().isEmpty() ? nullptr : toolbar->actions().front();
    auto *newButton = new QToolButton(toolbar);
    newButton->setObjectName(u"sbNewNode"_qs);
    newButton->setText(u"New"_qs);
    newButton->setToolTip(u"Create new item"_qs);
    newButton->setIcon(QIcon(u":/orvella/icons/commands/new.svg"_qs));
    newButton->setMenu(newNodes);
    newButton->setPopupMode(QToolButton::InstantPopup);
    newButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    newButton->setAutoRaise(true);
    toolbar->insertWidget(first, newButton);
    toolbar->insertSeparator(first);
    for (const auto &[name, label, image] : {std::tuple{"acTVEditNode", "Edit", "edit"}, std::tuple{"acTVDeleteNode", "Delete", "delete"}}) {
        QAction *c = command(name);
        c->setIconText(QString::fromLatin1(label));
        c->setIcon(QIcon(u":/orvella/icons/commands/%1.svg"_qs.arg(QLatin1String(image))));
        toolbar->insertAction(first, c);
        if (auto *b = qobject_cast<QToolButton *>(toolbar->widgetForAction(c))) {
            b->setObjectName(u"sb"_qs + (QLatin1String(name) == "acTVEditNode" ? u"NodeProps"_qs : u"DeleteNode"_qs));
        }
    }
    toolbar->insertSeparator(first);
    // The tree's pane is narrow: its buttons show their images and name themselves in hints.
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    QMenu *treeMenu = fCommands.treeMenu();
    QAction *expandAll = command("acTVExpandAll") ? command("acTVExpandAll") : nullptr;
    QAction *beforeExpand = nullptr;
    const QList<QAction *> entries = treeMenu->actions();
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i) == expandAll && i > 0)
            beforeExpand = entries.at(i - 1); // the separator in front of Expand All
    auto *newMenu = new QMenu(u"&New"_qs, treeMenu);
    addEntry(newMenu, u"&Account / Sub-Account..."_qs, command("acNewAccount"));
    addEntry(newMenu, u"Category &Group..."_qs, command("acNewCategoryGroup"));
    addEntry(newMenu, u"&Category..."_qs, command("acNewCategory"));
    addEntry(newMenu, u"&Payee..."_qs, command("acNewPayee"));
    treeMenu->insertMenu(beforeExpand, newMenu);
    treeMenu->insertAction(beforeExpand, command("acTVEditNode"));
    treeMenu->insertAction(beforeExpand, command("acTVDeleteNode"));
    treeMenu->insertSeparator(beforeExpand);
    // The pop-up acts on the node under the mouse, which may not be current yet.
    connect(treeMenu, &QMenu::aboutToShow, this, [this] {
        QTreeWidgetItem *node = actionNode();
        const bool owner = fForm.host().openBooks() && node && !TOwnerTree::isRoot(node);
        command("acTVEditNode")->setEnabled(owner);
        command("acTVDeleteNode")->setEnabled(owner);
    });
    connect(treeMenu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &TOwnerCommands::updateCommands); });
}

QTreeWidgetItem *TOwnerCommands::actionNode() const
{
    // The pop-up menu acts on the node under the mouse, everything else on the current node.
    const QVariant context = tree().property("contextNode");
    if (context.isValid())
        return reinterpret_cast<QTreeWidgetItem *>(context.value<quintptr>());
    return fForm.currentNode();
}

void TOwnerCommands::updateCommands()
{
    const bool open = fForm.host().openBooks() != nullptr;
    QTreeWidgetItem *node = fForm.currentNode();
    TOwnerTree &t = tree();
    const std::vector<TTransItemOwner *> owners = open ? menuOwners() : std::vector<TTransItemOwner *>{};
    const auto all = [&owners](TItemOwnerType a, TItemOwnerType b) {
        return !owners.empty() && std::all_of(owners.begin(), owners.end(), [a, b](const TTransItemOwner *o) {
                   return o && (o->ownerType() == a || o->ownerType() == b);
               });
    };
    const bool account = all(TItemOwnerType::otAccount, TItemOwnerType::otSubAccount);
    // A category list's Edit and Delete act on one selected category row, else on the node.
    const std::optional<TViewIndex> shown = fForm.shownView();
    const bool categoryList = shown == TViewIndex::viIncomeExpenses || shown == TViewIndex::viBudgetActual;
    const bool category = categoryList ? open && selectedListOwners().size() == 1 && fForm.currentView()->selectedCount() == 1
                                       : t.isCategoryNode(node);
    const bool payee = all(TItemOwnerType::otPayee, TItemOwnerType::otPayee);
    for (const char *name : {"acNewAccount", "acDeleteUnusedAccounts", "acNewCategoryGroup", "acNewCategory",
                             "acMergeCategories", "acDeleteUnusedCategories", "acNewPayee", "acMergePayees",
                             "acDeleteUnusedPayees", "acNewBudgetEntry", "acFileCurrencies", "acFileReferenceCodes"})
        command(name)->setEnabled(open);
    command("acNewSubAccount")->setEnabled(open && fForm.host().openBooks()->accounts().count() > 0);
    command("acEditAccount")->setEnabled(open && account);
    command("acDeleteAccounts")->setEnabled(open && account);
    command("acEditCategory")->setEnabled(open && category);
    command("acDeleteCategory")->setEnabled(open && category);
    command("acEditPayee")->setEnabled(open && payee);
    command("acDeletePayees")->setEnabled(open && payee);
    const bool owner = open && node && !TOwnerTree::isRoot(node);
    command("acTVEditNode")->setEnabled(owner);
    command("acTVDeleteNode")->setEnabled(owner);
}

bool TOwnerCommands::refreshRegisterFor(const TCustomAccount &account)
{
    if (fForm.viewIndex() != TViewIndex::viTransactions || !fForm.shownView())
        return false;
    const TTransItemOwner *shown = tree().ownerOfNode(fForm.currentNode());
    const auto *sub = dynamic_cast<const TSubAccount *>(&account);
    const bool showsIt = shown == &account || (sub && shown == sub->account() && !sub->account()->hideSubTransfers());
    if (!showsIt)
        return false;
    fForm.refreshCurrentView();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Effects

void TOwnerCommands::newAccount(bool mainSelected)
{
    TOwnerTree &t = tree();
    QTreeWidgetItem *node = fForm.currentNode();
    TAccount *main = t.accountOfNode(node);
    if (!main)
        if (TSubAccount *sub = t.subAccountOfNode(node))
            main = sub->account();
    showNewAccountWizard(fContext, mainSelected, main, QString(), &fForm);
}

void TOwnerCommands::newCategory(bool isGroup)
{
    TCategory *parent = nullptr;
    if (TCategory *category = tree().categoryOfNode(fForm.currentNode()))
        parent = category->isGroup() ? category : category->parentCategory();
    showNewCategoryWizard(fContext, isGroup, parent, QString(), &fForm);
}

void TOwnerCommands::newPayee() { showNewPayeeWizard(fContext, QString(), &fForm); }

std::vector<TTransItemOwner *> TOwnerCommands::selectedListOwners() const
{
    std::vector<TTransItemOwner *> owners;
    const std::optional<TViewIndex> view = fForm.shownView();
    TCustomListViewDelegate *list = fForm.currentView();
    if (!view || !list
        || (*view != TViewIndex::viAccountsByName && *view != TViewIndex::viAccountsByType
            && *view != TViewIndex::viAccountsByCcy && *view != TViewIndex::viSubAccounts
            && *view != TViewIndex::viPayees && *view != TViewIndex::viIncomeExpenses
            && *view != TViewIndex::viBudgetActual))
        return owners;
    for (int row : list->selectedRows())
        if (const void *data = list->rowData(row))
            owners.push_back(static_cast<TTransItemOwner *>(const_cast<void *>(data)));
    return owners;
}

std::vector<TTransItemOwner *> TOwnerCommands::menuOwners() const
{
    std::vector<TTransItemOwner *> owners = selectedListOwners();
    if (owners.empty())
        if (TTransItemOwner *owner = tree().ownerOfNode(fForm.currentNode()))
            owners.push_back(owner);
    return owners;
}

void TOwnerCommands::editOwner(TTransItemOwner *owner)
{
    if (!owner)
        return;
    switch (owner->ownerType()) {
    case TItemOwnerType::otAccount:
        showAccountDetailsForm(fContext, *static_cast<TAccount *>(owner), &fForm);
        break;
    case TItemOwnerType::otSubAccount:
        showSubAccountDetailsForm(fContext, *static_cast<TSubAccount *>(owner), &fForm);
        break;
    case TItemOwnerType::otCategory:
        showCategoryDetailsForm(fContext, *static_cast<TCategory *>(owner), &fForm);
        break;
    case TItemOwnerType::otPayee:
        showPayeeDetailsForm(fContext, *static_cast<TPayee *>(owner), &fForm);
        break;
    case TItemOwnerType::otUnknown:
        break;
    }
}

void TOwnerCommands::deleteOwners(const std::vector<TTransItemOwner *> &owners)
{
    if (owners.empty() || !owners.front())
        return;
    std::vector<TAccount *> accounts;
    std::vector<TSubAccount *> subAccounts;
    std::vector<TPayee *> payees;
    for (TTransItemOwner *owner : owners) {
        if (owner->ownerType() == TItemOwnerType::otAccount)
            accounts.push_back(static_cast<TAccount *>(owner));
        else if (owner->ownerType() == TItemOwnerType::otSubAccount)
            subAccounts.push_back(static_cast<TSubAccount *>(owner));
        else if (owner->ownerType() == TItemOwnerType::otPayee)
            payees.push_back(static_cast<TPayee *>(owner));
    }
    if (owners.front()->ownerType() == TItemOwnerType::otCategory)
        fContext.categories.deleteCategory(*static_cast<TCategory *>(owners.front()));
    else if (!accounts.empty())
        fContext.accounts.deleteAccounts(accounts);
    else if (!subAccounts.empty())
        // The parent of the last selected sub-account, as the lists select within one account.
        fContext.accounts.deleteSubAccounts(*subAccounts.back()->account(), subAccounts);
    else if (!payees.empty())
        fContext.payees.deletePayees(payees);
}

void TOwnerCommands::editNode() { editOwner(tree().ownerOfNode(actionNode())); }

void TOwnerCommands::deleteNode()
{
    if (TTransItemOwner *owner = tree().ownerOfNode(actionNode()))
        deleteOwners({owner});
}

void TOwnerCommands::deleteUnusedCategories()
{
    Questions &questions = fForm.host().questions();
    if (!questions.confirm(u"Delete all unused category groups and categories?"_qs))
        return;
    const int n = fContext.categories.deleteUnusedCategories();
    questions.inform(QString::number(n) + (n == 1 ? u" category / category group deleted."_qs
                                                  : u" categories / category groups deleted."_qs));
}

void TOwnerCommands::followMerge(QTreeWidgetItem *targetNode)
{
    QTreeWidgetItem *current = fForm.currentNode();
    if (!current && targetNode) {
        fForm.treeViewNodeSelected(targetNode);
        return;
    }
    if (current == targetNode || (targetNode && TOwnerTree::isAtOrBelow(targetNode, current))
        || fForm.viewIndex() == TViewIndex::viImportMappings)
        fForm.refreshCurrentView();
    else if (isTransactionView(fForm.viewIndex()))
        fForm.transDetailsFrame().refreshListView();
}

void TOwnerCommands::mergeCategories()
{
    TCategory *source = tree().categoryOfNode(fForm.currentNode());
    if (TCategory *target = showCategoriesMergeForm(fContext, source, &fForm))
        followMerge(tree().nodeForOwner(target));
}

void TOwnerCommands::mergePayees()
{
    TPayee *source = tree().payeeOfNode(fForm.currentNode());
    showPayeesMergeForm(fContext, source, &fForm); // the news follows through payeesMerged
}

void TOwnerCommands::newBudgetEntry()
{
    TCategory *category = tree().categoryOfNode(fForm.currentNode());
    showBudgetEntryForm(fContext, nullptr, true, false, category, &fForm);
}

void TOwnerCommands::fileCurrencies()
{
    if (showCurrenciesForm(fContext, &fForm) && fForm.shownView())
        fForm.refreshCurrentView();
}

void TOwnerCommands::referenceCodes() { showReferenceCodesForm(fContext, &fForm); }

// ---------------------------------------------------------------------------------------------
// News

void TOwnerCommands::checkRefreshForNode(QTreeWidgetItem *node)
{
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    QTreeWidgetItem *current = fForm.currentNode();
    if (!parent || !current || (current != parent && current != parent->parent()))
        return;
    const TViewIndex view = fForm.viewIndex();
    if (view != TViewIndex::viTransactions && view != TViewIndex::viIncomeExpenses
        && view != TViewIndex::viBudgetActual && view != TViewIndex::viBudgetSetup)
        fForm.refreshCurrentView();
}

void TOwnerCommands::ownerRenamed(const TTransItemOwner *owner)
{
    if (isTransactionView(fForm.viewIndex()))
        fForm.transDetailsFrame().nameChangedForOwner(owner);
}

void TOwnerCommands::accountCreated(TAccount *account)
{
    tree().accountCreated(*account);
    checkRefreshForNode(tree().nodeForOwner(account));
    updateCommands();
}

void TOwnerCommands::subAccountCreated(TSubAccount *subAccount)
{
    tree().subAccountCreated(*subAccount);
    checkRefreshForNode(tree().nodeForOwner(subAccount));
}

void TOwnerCommands::accountsDeleted()
{
    QTreeWidgetItem *before = fForm.currentNode();
    tree().deleteOwnerNodes(tree().accountsNode());
    if (before && before == fForm.currentNode() && before == tree().accountsNode())
        fForm.refreshCurrentView();
    updateCommands();
}

void TOwnerCommands::subAccountsDeleted(TAccount *parentAccount)
{
    QTreeWidgetItem *parentNode = tree().nodeForOwner(parentAccount);
    tree().deleteOwnerNodes(parentNode);
    if (parentNode && fForm.currentNode() == parentNode)
        fForm.refreshCurrentView();
}

void TOwnerCommands::accountModified(TAccount *account, TAccountChanges changes)
{
    QTreeWidgetItem *node = tree().nodeForOwner(account);
    if (changes.nameModified)
        tree().renameNode(node, account->name());
    QTreeWidgetItem *current = fForm.currentNode();
    const bool shown = current && (current == node || current == tree().accountsNode());
    if (shown && (changes.nameModified || changes.typeModified || changes.openingBalanceModified
                  || changes.crLimitModified || changes.reconcilableModified || changes.internalTransferViewModified))
        fForm.refreshCurrentView();
    else if (changes.nameModified)
        ownerRenamed(account);
    if (changes.webAddressModified)
        fForm.updateTreeWebLink();
}

void TOwnerCommands::subAccountModified(TSubAccount *subAccount, TSubAccountChanges changes)
{
    QTreeWidgetItem *node = tree().nodeForOwner(subAccount);
    if (changes.nameModified)
        tree().renameNode(node, subAccount->name());
    QTreeWidgetItem *current = fForm.currentNode();
    const bool shown = current
                       && (current == node
                           || (current == tree().nodeForOwner(subAccount->account())
                               && !subAccount->account()->hideSubTransfers()));
    if (shown && (changes.nameModified || changes.openingBalanceModified))
        fForm.refreshCurrentView();
    else if (changes.nameModified)
        ownerRenamed(subAccount);
    if (changes.webAddressModified)
        fForm.updateTreeWebLink();
}

void TOwnerCommands::payeeCreated(TPayee *payee)
{
    tree().payeeCreated(*payee);
    checkRefreshForNode(tree().nodeForOwner(payee));
}

void TOwnerCommands::payeesDeleted()
{
    QTreeWidgetItem *before = fForm.currentNode();
    tree().deleteOwnerNodes(tree().payeesNode());
    if (before && before == fForm.currentNode() && before == tree().payeesNode())
        fForm.refreshCurrentView();
}

void TOwnerCommands::payeeModified(TPayee *payee, bool nameModified, bool webAddressModified)
{
    QTreeWidgetItem *node = tree().nodeForOwner(payee);
    if (nameModified) {
        tree().renameNode(node, payee->name());
        QTreeWidgetItem *current = fForm.currentNode();
        if (current && (current == node || current == tree().payeesNode()))
            fForm.refreshCurrentView();
        else
            ownerRenamed(payee);
    }
    if (webAddressModified)
        fForm.updateTreeWebLink();
}

void TOwnerCommands::payeesMerged(TPayee *target)
{
    tree().deleteOwnerNodes(tree().payeesNode());
    followMerge(tree().nodeForOwner(target));
}

void TOwnerCommands::categoryCreated(TCategory *category)
{
    tree().categoryCreated(*category);
    checkRefreshForNode(tree().nodeForOwner(category));
}

void TOwnerCommands::categoriesChanged()
{
    tree().syncCategoryNodes();
    updateCommands();
}

// ---------------------------------------------------------------------------------------------
// Dragging a category

bool TOwnerCommands::canDropCategory(QTreeWidgetItem *dragged, QTreeWidgetItem *target) const
{
    const TOwnerTree &t = tree();
    if (!t.isCategoryNode(dragged) || !target || target == dragged || TOwnerTree::isAtOrBelow(target, dragged))
        return false;
    return target == t.categoriesNode() || t.isGroupNode(target);
}

bool TOwnerCommands::mergeOrMoveCategoryNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target)
{
    TOwnerTree &t = tree();
    if (!canDropCategory(dragged, target) || dragged->parent() == target)
        return false;
    TCategory *source = t.categoryOfNode(dragged);
    TCategory *newParent = t.categoryOfNode(target); // nullptr for the Categories root
    const TCategories &list = newParent ? newParent->categories() : fContext.file.books().categories();
    auto *existing = static_cast<TCategory *>(list.itemByName(source->name()));
    Questions &questions = fForm.host().questions();
    if (existing) {
        const QString where = newParent ? u"'"_qs + newParent->fullDisplayName() + u"'"_qs : u"The 'Categories' branch"_qs;
        const QString start = where + u" already has a category "_qs;
        const QString named = u"named '"_qs + existing->displayName() + u"'"_qs;
        if (existing->isGroup()) {
            questions.inform(start + u"group "_qs + named + u".\r\nMerging to a category group is not possible."_qs);
            return false;
        }
        if (source->isGroup()) {
            questions.inform(start + named + u".\r\nMerging a category group to a category is not possible."_qs);
            return false;
        }
        if (existing->isBudgeting() != source->isBudgeting() || existing->isTracking() != source->isTracking()) {
            questions.inform(start + named + u", but with a different purpose.\r\nThese two categories can not be merged together."_qs);
            return false;
        }
        if (!questions.confirm(start + named + u".\r\nDo you want to merge the two categories together?"_qs))
            return false;
        fContext.categories.mergeCategories(*source, *existing);
        followMerge(t.nodeForOwner(existing));
        return true;
    }
    fContext.categories.moveCategory(*source, newParent);
    if (QTreeWidgetItem *current = fForm.currentNode(); current && TOwnerTree::isAtOrBelow(dragged, current) && current != dragged)
        fForm.refreshCurrentView();
    return true;
}

bool TOwnerCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != tree().viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        QTreeWidgetItem *target = tree().itemAt(drag->position().toPoint());
        if (drag->source() == &tree() && canDropCategory(tree().currentItem(), target)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QTreeWidgetItem *dragged = tree().currentItem();
        QTreeWidgetItem *target = tree().itemAt(drop->position().toPoint());
        // The drop is taken as a copy, so the view never removes the dragged node itself.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (drop->source() == &tree())
            mergeOrMoveCategoryNode(dragged, target);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace orvella
