#pragma once

#include "app/AccountController.h"
#include "app/OwnerWizards.h"
#include "model/Observers.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class QTreeWidgetItem;

namespace orvella {

class TAccount;
class TCategory;
class TMainCommands;
class TOwnerTree;
class TPayee;
class TSubAccount;
class TTransItemOwner;
class TfmMain;
struct TOwnerDialogContext;

/// The main window's side of accounts, categories and payees: their commands in the menus, the
/// tree's toolbar and pop-up menu, the controllers' news that keep the tree and the shown view in
/// step, and dragging a category onto another node to move or merge it.
class TOwnerCommands : public QObject, public TOwnerView
{
    Q_OBJECT

public:
    TOwnerCommands(TfmMain &form, TMainCommands &commands, TOwnerDialogContext &context);
    ~TOwnerCommands() override;

    // TOwnerView
    bool refreshRegisterFor(const TCustomAccount &account) override;

    /// The shown list's selection changed: the owner commands follow its rows.
    void listSelectionChanged() { updateCommands(); }

    /// A category node dropped on `target`: the move or merge of a drop, after its question;
    /// false when nothing changed.
    bool mergeOrMoveCategoryNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCommands();
    void buildMenus();
    /// Enabled states that follow the current node and whether a file is open.
    void updateCommands();
    QAction *command(const char *name) const;
    QTreeWidgetItem *actionNode() const;
    /// The owners of the selected rows of a shown list of accounts, sub-accounts or payees, in
    /// row order; empty for any other view.
    std::vector<TTransItemOwner *> selectedListOwners() const;
    /// What Edit and Delete of the owner menus act on: the selected rows, else the current node.
    std::vector<TTransItemOwner *> menuOwners() const;
    void editOwner(TTransItemOwner *owner);
    void deleteOwners(const std::vector<TTransItemOwner *> &owners);
    TOwnerTree &tree() const;

    // Effects.
    void newAccount(bool mainSelected);
    void newCategory(bool isGroup);
    void newPayee();
    void editNode();
    void deleteNode();
    void deleteUnusedCategories();
    void mergeCategories();
    void mergePayees();
    void newBudgetEntry();
    void fileCurrencies();
    void referenceCodes();

    // News from the controllers.
    void accountCreated(TAccount *account);
    void subAccountCreated(TSubAccount *subAccount);
    void accountsDeleted();
    void subAccountsDeleted(TAccount *parentAccount);
    void accountModified(TAccount *account, TAccountChanges changes);
    void subAccountModified(TSubAccount *subAccount, TSubAccountChanges changes);
    void payeeCreated(TPayee *payee);
    void payeesDeleted();
    void payeeModified(TPayee *payee, bool nameModified, bool webAddressModified);
    void payeesMerged(TPayee *target);
    void categoryCreated(TCategory *category);
    void categoriesChanged();
    /// After a node was added: the view of its parent (or grandparent) shows it too.
    void checkRefreshForNode(QTreeWidgetItem *node);
    /// A name shown in the details panel of a transaction view.
    void ownerRenamed(const TTransItemOwner *owner);
    /// After a merge: the target is selected when the merged node was current, else the view
    /// that shows either of them is refreshed.
    void followMerge(QTreeWidgetItem *targetNode);

    bool canDropCategory(QTreeWidgetItem *dragged, QTreeWidgetItem *target) const;

    TfmMain &fForm;
    TMainCommands &fCommands;
    TOwnerDialogContext &fContext;
    TCategoryObserver fCategoryObserver;
};

} // namespace orvella
