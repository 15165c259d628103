#pragma once

#include "app/MainView.h"
#include "model/CommonTypes.h"
#include "model/DateRange.h"
#include "model/Schedule.h"
#include "model/Transaction.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;

namespace orvella {

class TAccounts;
class TCategories;
class TBreadcrumbBar;
class TBudgetEntry;
class TCollapsibleSplitter;
class TCustomListViewDelegate;
class TMainCommands;
class TMainFormHost;
class TImportCommands;
class TOwnerCommands;
class TOwnerTree;
class TPayees;
class TTransaction;
class TPendingTransaction;
class TTransactionSchedule;
class TTransactionTemplate;
class TTransactionTemplates;
class TTransItem;
class TTransItemOwner;
class TfrmTransDetails;
class TfrmTransList;
class TTransactionCommands;
class TListView;
class TViewFrames;
class TfmFindTrans;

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
/// frame on the right, menus, toolbars and the status bar. It changes nothing in the books
/// itself: every command goes to a controller, and the window follows the controllers' news.
///
/// Start-up builds it over a host that answers from the program's controllers and outlives it;
/// the window answers the controllers' questions through `TMainView`. Tests build it over a
/// host of their own.
/// The help context of a view shown for a kind of node: each kind of node has a register of its
/// own, the other views one topic each; 0 for no topic.
int viewHelpContext(TViewIndex view, TTabControlGroup group);

class TfmMain : public QMainWindow, public TMainView
{
    Q_OBJECT

public:
    explicit TfmMain(TMainFormHost &host, QWidget *parent = nullptr);
    ~TfmMain() override;

    // TMainView
    TViewIndex viewIndex() const override;
    bool isMainFormVisible() const override;
    int homeNodeIndex() const override;

    /// The report wizard, preset from the tree selection and the period; `reportTag` 0 to 10
    /// opens that report's parameters, -1 the choice of report.
    void printReport(int reportTag);

    /// The transaction frame and its details panel, published to the lists and controllers.
    TfrmTransList &transListFrame() const { return *fTransListFrame; }
    TfrmTransDetails &transDetailsFrame() const;
    TOwnerTree &treeView() const { return *fTree; }
    /// The list and chart frames of the other views.
    TViewFrames &viewFrames() const { return *fViewFrames; }
    /// The list view of the shown view, nullptr while a chart or nothing is shown.
    TListView *listView() const { return fListView; }

    QTreeWidgetItem *accountsNode() const;
    QTreeWidgetItem *categoriesNode() const;
    QTreeWidgetItem *payeesNode() const;
    QTreeWidgetItem *othersNode() const;
    QTreeWidgetItem *currentNode() const { return fCurrentNode; }
    QTreeWidgetItem *homeNode() const { return fHomeNode; }
    /// Selects the node in the tree, which makes it current.
    void treeViewNodeSelected(QTreeWidgetItem *node);
    TBreadcrumbBar &breadcrumbs() const { return *fBreadcrumbs; }
    /// The find dialog, made with the window and kept.
    TfmFindTrans &findForm() const { return *fFindForm; }
    /// The nodes Back and Forward reach, most recent first.
    const std::vector<QTreeWidgetItem *> &backwardList() const { return fBackwardList; }
    const std::vector<QTreeWidgetItem *> &forwardList() const { return fForwardList; }
    /// A renamed node shows its new name in the breadcrumbs.
    void updateNavigationButtonForNode(QTreeWidgetItem *node);

    /// The period of the shown views: the period controller's range.
    TDateRange dateRangeSelected() const;
    TTabControlGroup tabControlGroup() const { return fTabControlGroup; }
    /// The views offered now, in tab order.
    std::vector<TViewIndex> shownTabs() const;
    /// The view on screen; none when the current node offers no view that exists yet.
    std::optional<TViewIndex> shownView() const { return fShownView; }
    /// The list on screen, or nullptr.
    TCustomListViewDelegate *currentView() const { return fCurrentView; }
    /// The help topic of the view on screen; 0 while no view is shown.
    int helpContext() const;

    // Layout kept in the preferences store: restored before the window is first shown and after
    // the frames exist, saved at shutdown.
    void restoreMainFormPreferences();
    /// Makes the window no larger than the screen's available area and moves it inside.
    void keepOnScreen();
    void restoreApplicationPreferences();
    void updateApplicationPreferences();
    bool preferencesRetrieved() const { return fPreferencesRetrieved; }

public slots:
    // File controller
    void setFormCaption(const QString &fileName, const QString &localCcy, bool isArchive);
    void setFileStatus(const QString &text);
    void setFilePasswordSet(bool isSet);
    void setTransactionTemplates(TTransactionTemplates *templates);
    /// Caption, file status, tree, password glyph and home node from the open file.
    void refreshMainForm();
    /// Empties the window when the file is closed or about to be replaced: no view keeps a
    /// reference into the old books.
    void clearMainForm();
    void resetDefaultInterfaceValues();
    void setHomeNodeIndex(int index);
    void selectHomeNode();
    void buildTreeViewNodes(TAccounts &accounts, TCategories &categories, TPayees &payees);

    // Settings controller
    void updateRecentFilesMenu(const QStringList &fileNames);
    /// The tree takes the look the preferences hold now.
    void treeViewLookChanged();
    /// Every list of the window takes the font size, in points.
    void listViewFontSizeChanged(int points);

    /// Opens the address of the internet shortcut file `urlLinkName` of the program's folder,
    /// by the rule of every web link: http and https only.
    void openURLLink(const QString &urlLinkName);

    // Period controller
    void periodChanged();
    void setPeriodCaption(const QString &caption);

    // Transaction controller. Rows follow the collections; a removed object is already freed
    // when its news arrives, so only its position is used.
    void transactionCreated(TTransaction *transaction);
    void transactionsCreated(const std::vector<TTransaction *> &transactions);
    void transactionReplaced(TTransaction *newTransaction, bool dateChanged);
    void transactionsDeleted();
    void transactionsChanged();
    void pendingTransactionsAdded();
    void pendingTransactionReplaced(int oldIndex, int newIndex, TPendingTransaction *newTransaction, bool dateChanged);
    void pendingTransactionRemoved(int index);
    void transScheduleInserted(TTransactionSchedule *schedule, int index);
    void transScheduleReplaced(int oldIndex, int newIndex, TTransactionSchedule *newSchedule, bool dateChanged);
    void transScheduleRemoved(int index);
    void transScheduleChanged(int index);
    void transScheduleMoved(int fromIndex, int toIndex);
    void transTemplatesChanged();
    void transTemplateAdded(TTransactionTemplate *transTemplate, int index);
    void transTemplateReplaced(int index, TTransactionTemplate *newTransTemplate);
    void transTemplateRemoved(int index);
    void transTemplateMoved(int fromIndex, int toIndex);

    void refreshCurrentView();
    void setAccountViewIndex(TViewIndex viewIndex);
    void setCategoryViewIndex(TViewIndex viewIndex);

    /// Shows the welcome dialog until a file is open; false when the user leaves the program.
    bool runWelcomeLoop();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TMainCommands;
    friend class TOwnerCommands;
    friend class TImportCommands;
    friend class TTransactionCommands;
    friend class TTransItemDrops;

    void createFrame();
    void createStatusBar();
    void createLists();
    void connectHost();
    void connectTransactionController();
    /// Save, Save As, Close and Password, which need an open file.
    void setFileCommandsEnabled(bool enabled);
    /// The shown list when it is `list`, else nullptr.
    template <class List> List *shownList(List &list) const
    {
        return fCurrentView == &list ? &list : nullptr;
    }
    /// The collection row of `index` leaves the shown list when that is `list`.
    void collectionRowRemoved(TCustomListViewDelegate &list, int index);
    /// The rows of the shown list whose transactions the next delete removes: they go as the
    /// controller announces the deletion, before anything can read them.
    void setRowsToDelete(std::vector<int> rows) { fRowsToDelete = std::move(rows); }

    // Tree
    void treeViewChange(QTreeWidgetItem *node);
    void currentNodeChanged();
    void treeNodeAboutToBeDeleted(QTreeWidgetItem *node);
    void updateTreeWebLink();
    void openWebLink(const QString &link);
    void showTreeContextMenu(const QPoint &pos);

    // Navigation
    void createNavigationButtons();
    void goBackward();
    void goForward();
    /// Makes `node` the home node; the file is modified only when the home node changes.
    void setHomeNode(QTreeWidgetItem *node);
    void forgetNode(QTreeWidgetItem *node);
    void clearHistory();
    void updateHistoryCommands();

    // Tabs and views
    TTabControlGroup tabControlGroupForNode(QTreeWidgetItem *node) const;
    void setTabControlGroup(TTabControlGroup group);
    void tabControlChange(int index);
    std::optional<TViewIndex> rememberedView() const;
    void rememberView(TViewIndex view);
    void showTransactionView(TViewIndex view);
    /// The summary lists and the charts; false when the view does not exist for the node.
    bool showSummaryView(TViewIndex view);
    bool showChartView(TViewIndex view);
    /// Income and expenses, budget against actual and the budget setup.
    bool showCategoryView(TViewIndex view);
    void createCategoryViewCommands();
    void categorySelectionChanged();
    /// Expand All (true) or Collapse All of the category list on screen.
    void categoryTreeList(bool expand);
    bool categoryViewShown() const;
    /// The entries the budget-entry commands act on: the pane's or the Budget Setup view's.
    std::vector<TBudgetEntry *> shownBudgetEntries() const;
    /// Keys, pop-up menu and double click of a list view reach the shown list.
    void bindListView(TListView *listView);
    /// Makes `list` the shown list on its view, with its buttons and pop-up menu.
    void showList(TViewIndex view, TCustomListViewDelegate &list, QWidget &frame,
                  const std::vector<const char *> &buttons, const char *menuName,
                  const std::vector<const char *> &menuEntries, bool periodControls);
    void disableListOptions();
    void releaseShownView();
    void listSelectionChanged();
    /// Select in Tree View and Visit Web Site of a summary list.
    void summarySelectionChanged();
    void selectInTreeView();
    void listViewKeyDown(QKeyEvent *event);
    void setPeriodControlsVisible(bool visible);
    /// Find while a list with Find is shown; Find Again and Previous once a value is confirmed.
    void updateFindCommands();
    void updateCurrencyPane();
    void detailsItemDoubleClicked(TTransItem *item);
    TTransItemOwner *currentOwner() const;

    TMainFormHost &host() const { return *fHost; }

    TMainFormHost *fHost;
    std::unique_ptr<TMainCommands> fCommands;
    std::unique_ptr<TOwnerCommands> fOwnerCommands;
    std::unique_ptr<TImportCommands> fImportCommands;
    TTransactionCommands *fTransCommands = nullptr;

    TOwnerTree *fTree = nullptr;
    TCollapsibleSplitter *fMainSplitter = nullptr;
    QStackedWidget *fRightPane = nullptr;
    QWidget *fEmptyFrame = nullptr;
    QTabBar *fTabControl = nullptr;
    TfrmTransList *fTransListFrame = nullptr;
    TViewFrames *fViewFrames = nullptr;
    TListView *fListView = nullptr;
    QToolBar *fMainToolbar = nullptr;
    QToolBar *fTreeViewToolbar = nullptr;
    QToolBar *fRightPaneToolbar = nullptr;
    QToolButton *fPeriodButton = nullptr;
    QLabel *fPeriodLabel = nullptr;
    QLabel *fFileStatusPane = nullptr;
    QLabel *fProcessPane = nullptr;
    QLabel *fPasswordGlyph = nullptr;
    QLabel *fNumLockPane = nullptr;
    QLabel *fCapsLockPane = nullptr;
    QLabel *fCcyPane = nullptr;
    QLabel *fClockPane = nullptr;

    QTreeWidgetItem *fCurrentNode = nullptr;
    QTreeWidgetItem *fHomeNode = nullptr;
    std::vector<QTreeWidgetItem *> fBackwardList;
    std::vector<QTreeWidgetItem *> fForwardList;
    TBreadcrumbBar *fBreadcrumbs = nullptr;
    TfmFindTrans *fFindForm = nullptr;
    /// The shown list offers Find.
    bool fFindShown = false;

    TTabControlGroup fTabControlGroup = TTabControlGroup::tcgNotSet;
    TViewIndex fAccountsViewIndex = TViewIndex::viTransactions;
    TViewIndex fAccountViewIndex = TViewIndex::viTransactions;
    TViewIndex fCategoriesViewIndex = TViewIndex::viIncomeExpenses;
    TViewIndex fCategoryViewIndex = TViewIndex::viTransactions;
    TViewIndex fOthersViewIndex = TViewIndex::viPendingTrans;
    std::optional<TViewIndex> fShownView;
    TCustomListViewDelegate *fCurrentView = nullptr;
    /// The pop-up menu of the shown list, nullptr while none is shown.
    QMenu *fListMenu = nullptr;
    QString fTreeWebLink;
    std::vector<int> fRowsToDelete;

    bool fMaximiseWhenShown = false;
    bool fPreferencesRetrieved = false;
};

} // namespace orvella
