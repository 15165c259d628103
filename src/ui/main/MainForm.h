#pragma once

#include "app/MainView.h"
#include "model/CommonTypes.h"
#include "model/DateRange.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTabBar;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class QKeyEvent;

namespace orvella {

class TAccount;
class TAccounts;
class TCategories;
class TMainController;
class TPayees;
class TSubAccount;
class TPayee;
class TTransaction;
class TTransactionTemplates;
class TTransItemOwner;
class TfrmTransList;
class TfrmTransDetails;
class TOwnerTree;
class TMainCommands;

/// The kind of the current tree node, which decides the tabs offered.
enum class TTabControlGroup : std::uint8_t {
    tcgNotSet,
    tcgAccounts,
    tcgAccount,
    tcgSubAccount,
    tcgCategories,
    tcgCategory,
    tcgPayees,
    tcgPayee,
    tcgOthers,
};

/// The program's main window: the tree of owners on the left, the view tabs with the shown
/// frame on the right, menus, toolbars and the status bar. It asks nothing of the books itself:
/// every command goes to a controller of `mainController`, and the window follows the
/// controllers' news.
///
/// Start-up builds it with the main controller, which it keeps for the whole run; the window
/// answers the controllers' questions through `TMainView`.
class TfmMain : public QMainWindow, public TMainView
{
    Q_OBJECT

public:
    explicit TfmMain(TMainController &mainController, QWidget *parent = nullptr);
    ~TfmMain() override;

    // TMainView
    TViewIndex viewIndex() const override;
    bool isMainFormVisible() const override;
    int homeNodeIndex() const override;

    // Frames published to the program (the lists and the transaction controller reach the
    // details panel through these).
    TfrmTransList &transListFrame() const { return *fTransListFrame; }
    TfrmTransDetails &transDetailsFrame() const;

    // Tree (read-only references to the roots and the current node).
    QTreeWidgetItem *accountsNode() const;
    QTreeWidgetItem *categoriesNode() const;
    QTreeWidgetItem *payeesNode() const;
    QTreeWidgetItem *othersNode() const;
    QTreeWidgetItem *currentNode() const { return fCurrentNode; }
    QTreeWidgetItem *homeNode() const { return fHomeNode; }
    /// The node of an owner, or nullptr.
    QTreeWidgetItem *nodeForOwner(const TTransItemOwner *owner) const;
    /// Selects the node in the tree, which makes it current.
    void treeViewNodeSelected(QTreeWidgetItem *node);

    /// The period of the shown views: the period controller's range.
    TDateRange dateRangeSelected() const;
    TTabControlGroup tabControlGroup() const { return fTabControlGroup; }
    /// The tabs offered now, in tab order.
    std::vector<TViewIndex> shownTabs() const;

    // Layout kept in the preferences store, restored before the window is first shown and saved
    // at shutdown.
    void restoreMainFormPreferences();
    void restoreApplicationPreferences();
    void updateApplicationPreferences();
    bool preferencesRetrieved() const { return fPreferencesRetrieved; }

public slots:
    // File controller
    void setFormCaption(const QString &fileName, const QString &localCcy, bool isArchive);
    void setFileStatus(const QString &text);
    void setFilePasswordSet(bool isSet);
    void setTransactionTemplates(TTransactionTemplates *templates);
    /// Caption, file status, templates, tree, password glyph and home node from the open file.
    void refreshMainForm();
    /// Empties the window when the file is closed.
    void clearMainForm();
    void resetDefaultInterfaceValues();
    void setHomeNodeIndex(int index);
    void selectHomeNode();
    void buildTreeViewNodes(TAccounts &accounts, TCategories &categories, TPayees &payees);

    // Settings controller
    void updateRecentFilesMenu(const QStringList &fileNames);

    // Period controller
    void periodChanged();
    void setPeriodCaption(const QString &caption);

    // Transaction controller
    void transactionCreated(TTransaction *transaction);
    void transactionsCreated(const std::vector<TTransaction *> &transactions);

    void refreshCurrentView();
    void setAccountViewIndex(TViewIndex viewIndex);
    void setCategoryViewIndex(TViewIndex viewIndex);

    /// Shows the welcome dialog until a file is open or the user leaves it; false when the
    /// program is to end.
    bool runWelcomeLoop();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TMainCommands;

    void createFrame();
    void createStatusBar();
    void connectControllers();

    // Tree
    void treeViewChange(QTreeWidgetItem *node);
    void currentNodeChanged();
    void updateTreeWebLink();
    void openWebLink(const QString &link);
    void treeViewKeyDown(QKeyEvent *event);

    // Tabs and views
    TTabControlGroup tabControlGroupForNode(QTreeWidgetItem *node) const;
    void setTabControlGroup(TTabControlGroup group);
    void tabControlChange(int index);
    void showView(TViewIndex view);
    void showTransactionView(TViewIndex view);
    void disableListOptions();
    void updateListOptions();
    void updateTransOptions();
    void listSelectionChanged();
    void listViewKeyDown(QKeyEvent *event);
    void listViewDblClick();
    void setPeriodControlsVisible(bool visible);
    void updateCurrencyPane();

    // Row commands of the shown transaction list
    void deleteSelectedTransactions();
    void clearSelectedTransactions();
    void acceptSelectedTransactions();
    void rejectSelectedPendingTransactions();
    void deleteSelectedSchedules();
    void deleteSelectedTemplates();
    void generateTransactions();
    void copySelectionToClipboard();

    TMainController &fMainController;

    std::unique_ptr<TMainCommands> fCommands;
    TOwnerTree *fTree = nullptr;
    QSplitter *fMainSplitter = nullptr;
    QTabBar *fTabControl = nullptr;
    TfrmTransList *fTransListFrame = nullptr;
    QToolBar *fMainToolbar = nullptr;
    QToolBar *fTreeViewToolbar = nullptr;
    QToolBar *fRightPaneToolbar = nullptr;
    QToolButton *fPeriodButton = nullptr;
    QLabel *fPeriodLabel = nullptr;
    QLabel *fFileStatusPane = nullptr;
    QLabel *fProcessPane = nullptr;
    QLabel *fPasswordGlyph = nullptr;
    QLabel *fCcyPane = nullptr;
    QLabel *fClockPane = nullptr;

    QTreeWidgetItem *fCurrentNode = nullptr;
    QTreeWidgetItem *fHomeNode = nullptr;

    TTabControlGroup fTabControlGroup = TTabControlGroup::tcgNotSet;
    TViewIndex fAccountsViewIndex = TViewIndex::viTransactions;
    TViewIndex fAccountViewIndex = TViewIndex::viTransactions;
    TViewIndex fCategoriesViewIndex = TViewIndex::viIncomeExpenses;
    TViewIndex fCategoryViewIndex = TViewIndex::viTransactions;
    TViewIndex fOthersViewIndex = TViewIndex::viPendingTrans;
    /// The view on screen; none when the current node offers no view that exists.
    std::optional<TViewIndex> fShownView;

    bool fMaximiseWhenShown = false;
    bool fPreferencesRetrieved = false;
    bool fShownOnce = false;
};

} // namespace orvella
