#include "MainForm.h"

#include "BreadcrumbBar.h"
#include "CollapsibleSplitter.h"
#include "MainCommands.h"
#include "TransItemDrops.h"
#include "TransactionCommands.h"
#include "MainFormHost.h"
#include "ImportCommands.h"
#include "OwnerCommands.h"
#include "TransDtlsFrame.h"
#include "TransFindForm.h"
#include "TransListFrame.h"
#include "tree/OwnerTree.h"
#include "views/ViewFrames.h"

#include "app/PeriodController.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/Currency.h"
#include "model/Payee.h"
#include "model/Questions.h"
#include "model/Transaction.h"
#include "ui/kit/Edits.h"
#include "platform/KeyboardIndicators.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QShortcut>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

QLabel *statusPane(const char *name, int width, Qt::Alignment alignment, QWidget *parent)
{
    auto *pane = new QLabel(parent);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setTextFormat(Qt::PlainText);
    pane->setAlignment(alignment | Qt::AlignVCenter);
    pane->setMinimumWidth(width);
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setFrameShadow(QFrame::Sunken);
    return pane;
}

} // namespace

TfmMain::TfmMain(TMainFormHost &host, QWidget *parent) : QMainWindow(parent), fHost(&host)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Orvella 4"));
    setMinimumSize(640, 480);
    resize(981, 528);
    QFont menuFont = font();
    menuFont.setPointSize(10);
    menuBar()->setFont(menuFont);

    createFrame();
    createStatusBar();
    fCommands = std::make_unique<TMainCommands>(*this);
    fCommands->buildMenusAndToolbars();
    if (TOwnerDialogContext *owners = host.ownerDialogs())
    {
        fOwnerCommands = std::make_unique<TOwnerCommands>(*this, *fCommands, *owners);
        fImportCommands = std::make_unique<TImportCommands>(*this, *fCommands, *owners);
    }
    fTransCommands = new TTransactionCommands(*this);
    new TTransItemDrops(*this);
    createCategoryViewCommands();
    createNavigationButtons();
    fFindForm = new TfmFindTrans(*this, host);
    connect(fFindForm, &TfmFindTrans::readyToSearchChanged, this, &TfmMain::updateFindCommands);
    connectHost();
    // F10 opens the menu bar, as on the desktop.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        const QList<QAction *> menus = menuBar()->actions();
        if (!menus.isEmpty())
            menuBar()->setActiveAction(menus.constFirst());
    });
    updateRecentFilesMenu(host.recentFileNames());
    setPeriodCaption(QStringLiteral("None selected "));
    clearMainForm();
}

TfmMain::~TfmMain()
{
    // The lists are told first, so nothing reacts to the tree going away.
    disconnect(fTree, nullptr, this, nullptr);
    fCurrentView = nullptr;
}

void TfmMain::createFrame()
{
    fMainToolbar = addToolBar(QStringLiteral("Main Toolbar"));
    fMainToolbar->setObjectName(QStringLiteral("mainToolbar"));
    fMainToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fMainToolbar->setMovable(false);
    fMainToolbar->setIconSize(QSize(24, 24));

    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);

    // The navigation bar carries the period, centred in the free space.
    auto *navigationBar = new QWidget(central);
    navigationBar->setObjectName(QStringLiteral("navigationBar"));
    navigationBar->setMinimumHeight(27);
    auto *navLayout = new QHBoxLayout(navigationBar);
    navLayout->setContentsMargins(4, 1, 4, 1);
    QFont navFont(QStringLiteral("Arial"));
    navFont.setPixelSize(17);
    fPeriodLabel = new QLabel(QStringLiteral("Period: "), navigationBar);
    fPeriodLabel->setObjectName(QStringLiteral("laPeriod"));
    fPeriodLabel->setFont(navFont);
    QPalette navPalette = fPeriodLabel->palette();
    navPalette.setColor(QPalette::WindowText, QColor(0x00, 0x60, 0xBF)); // $BF6000
    navPalette.setColor(QPalette::ButtonText, QColor(0x00, 0x60, 0xBF));
    fPeriodLabel->setPalette(navPalette);
    fPeriodButton = new QToolButton(navigationBar);
    fPeriodButton->setObjectName(QStringLiteral("sbPeriod"));
    fPeriodButton->setFont(navFont);
    fPeriodButton->setPalette(navPalette);
    fPeriodButton->setMinimumWidth(150);
    fPeriodButton->setAutoRaise(true);
    fPeriodButton->setPopupMode(QToolButton::MenuButtonPopup);
    fPeriodButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fPeriodButton->setIcon(QIcon(QStringLiteral(":/orvella/icons/commands/period.svg")));
    fPeriodButton->setIconSize(QSize(16, 16));
    fBreadcrumbs = new TBreadcrumbBar(navigationBar);
    fBreadcrumbs->setPalette(navPalette);
    navLayout->addWidget(fBreadcrumbs);
    navLayout->addStretch(1);
    navLayout->addWidget(fPeriodLabel);
    navLayout->addWidget(fPeriodButton);
    navLayout->addStretch(1);
    centralLayout->addWidget(navigationBar);

    fMainSplitter = new TCollapsibleSplitter(Qt::Horizontal, 0, central);
    fMainSplitter->setObjectName(QStringLiteral("mainSplitter"));

    auto *leftPane = new QWidget(fMainSplitter);
    auto *leftLayout = new QVBoxLayout(leftPane);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    fTreeViewToolbar = new QToolBar(QStringLiteral("Tree View Toolbar"), leftPane);
    fTreeViewToolbar->setObjectName(QStringLiteral("treeviewToolbar"));
    // Icons only: the pane is narrow, and every button must stay in reach without an overflow
    // menu; the tooltips name them.
    fTreeViewToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    fTreeViewToolbar->setIconSize(QSize(16, 16));
    fTree = new TOwnerTree(leftPane);
    leftLayout->addWidget(fTreeViewToolbar);
    leftLayout->addWidget(fTree);

    auto *rightPane = new QWidget(fMainSplitter);
    auto *rightLayout = new QVBoxLayout(rightPane);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    fRightPaneToolbar = new QToolBar(QStringLiteral("Right Pane Toolbar"), rightPane);
    fRightPaneToolbar->setObjectName(QStringLiteral("rightPaneToolbar"));
    fRightPaneToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fRightPaneToolbar->setIconSize(QSize(16, 16));
    fRightPane = new QStackedWidget(rightPane);
    fEmptyFrame = new QWidget(fRightPane);
    fEmptyFrame->setObjectName(QStringLiteral("frmEmpty"));
    fTransListFrame = new TfrmTransList(
        *fHost, [this]() -> const TTransItemOwner * { return currentOwner(); }, fRightPane);
    fRightPane->addWidget(fEmptyFrame);
    fRightPane->addWidget(fTransListFrame);
    fViewFrames = new TViewFrames(*fHost, fTransListFrame->listEnvironment(), *fRightPane, this);
    fTabControl = new QTabBar(rightPane);
    fTabControl->setObjectName(QStringLiteral("tabControl"));
    fTabControl->setShape(QTabBar::RoundedSouth);
    fTabControl->setExpanding(false);
    fTabControl->setUsesScrollButtons(true);
    fTabControl->setDrawBase(true);
    rightLayout->addWidget(fRightPaneToolbar);
    rightLayout->addWidget(fRightPane, 1);
    rightLayout->addWidget(fTabControl);

    fMainSplitter->addWidget(leftPane);
    fMainSplitter->addWidget(rightPane);
    fMainSplitter->setStretchFactor(0, 0);
    fMainSplitter->setStretchFactor(1, 1);
    fMainSplitter->setSizes({230, 751});
    leftPane->setMinimumWidth(161);
    centralLayout->addWidget(fMainSplitter, 1);
    setCentralWidget(central);

    connect(fTree, &TOwnerTree::nodeChanged, this, &TfmMain::treeViewChange);
    connect(fTree, &TOwnerTree::listKeyPressed, this, &TfmMain::listViewKeyDown);
    connect(fTree, &TOwnerTree::nodeAboutToBeDeleted, this, &TfmMain::treeNodeAboutToBeDeleted);
    connect(fTree, &QWidget::customContextMenuRequested, this, &TfmMain::showTreeContextMenu);
    connect(fTabControl, &QTabBar::currentChanged, this, &TfmMain::tabControlChange);
    connect(&transDetailsFrame(), &TfrmTransDetails::itemDoubleClicked, this, &TfmMain::detailsItemDoubleClicked);
    // The tree is skipped by the Tab key while its pane is closed.
    connect(fMainSplitter, &TCollapsibleSplitter::closedChanged, this,
            [this](bool closed) { fTree->setFocusPolicy(closed ? Qt::NoFocus : Qt::StrongFocus); });
    TListView *listView = fTransListFrame->listView();
    // Tab and Shift+Tab go from pane to pane in reading order: the tree, the list, the item
    // details, the view tabs.
    setTabOrder(fTree, listView);
    setTabOrder(listView, transDetailsFrame().listView());
    setTabOrder(transDetailsFrame().listView(), fTabControl);
    bindListView(listView);
    for (TListView *view : fViewFrames->listViews())
        bindListView(view);
}

void TfmMain::bindListView(TListView *listView)
{
    listView->installEventFilter(this);
    listView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listView, &QWidget::customContextMenuRequested, this, [this, listView](const QPoint &pos) {
        if (fListMenu && fCurrentView && fListView == listView)
            fListMenu->exec(listView->viewport()->mapToGlobal(pos));
    });
    connect(listView, &QAbstractItemView::doubleClicked, this, [this] {
        // The flag keeps the press from starting a drag.
        if (fCurrentView)
            fCurrentView->setDoubleClicked(true);
        fTransCommands->editRow();
    });
}

void TfmMain::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    fFileStatusPane = statusPane("spFileStatus", 88, Qt::AlignLeft, bar);
    fProcessPane = statusPane("spProcessDesc", 253, Qt::AlignCenter, bar);
    fPasswordGlyph = statusPane("gsPassword", 20, Qt::AlignCenter, bar);
    // The program's own drawing: a glyph from a font may be missing on the desktop.
    fPasswordGlyph->setPixmap(QIcon(QStringLiteral(":/orvella/icons/status/locked.svg")).pixmap(QSize(16, 16)));
    fPasswordGlyph->setToolTip(QStringLiteral("The file is protected by a password"));
    fPasswordGlyph->hide();
    fNumLockPane = statusPane("ksNumLock", 40, Qt::AlignCenter, bar);
    fNumLockPane->setText(QStringLiteral("NUM"));
    fCapsLockPane = statusPane("ksCapsLock", 40, Qt::AlignCenter, bar);
    fCapsLockPane->setText(QStringLiteral("CAPS"));
    fCcyPane = statusPane("spCcy", 41, Qt::AlignCenter, bar);
    fClockPane = statusPane("clockStatus", 190, Qt::AlignCenter, bar);
    bar->addWidget(fFileStatusPane);
    bar->addWidget(fProcessPane);
    bar->addPermanentWidget(fPasswordGlyph);
    bar->addPermanentWidget(fNumLockPane);
    bar->addPermanentWidget(fCapsLockPane);
    bar->addPermanentWidget(fCcyPane);
    bar->addPermanentWidget(fClockPane);
    const auto tick = [this] {
        // The long date in the locale's own order and words.
        fClockPane->setText(QLocale().toString(fHost->today().toQDate(), QLocale::LongFormat));
    };
    tick();
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    // The lock indicators show as the desktop reports them, and not at all where it reports
    // nothing.
    const auto indicators = [this] {
        for (const auto &[pane, key] : {std::pair{fNumLockPane, TLockKey::numLock}, std::pair{fCapsLockPane, TLockKey::capsLock}}) {
            const std::optional<bool> on = lockKeyState(key);
            pane->setVisible(on.has_value());
            pane->setEnabled(on.value_or(false));
        }
    };
    indicators();
    auto *keys = new QTimer(this);
    connect(keys, &QTimer::timeout, this, indicators);
    keys->start(250);
    for (TCustomListViewDelegate *list : fTransListFrame->lists())
        connect(list, &TCustomListViewDelegate::statusText, fProcessPane, &QLabel::setText);
    for (TCustomListViewDelegate *list : fViewFrames->lists())
        connect(list, &TCustomListViewDelegate::statusText, fProcessPane, &QLabel::setText);
}

void TfmMain::connectHost()
{
    TPeriodController &period = fHost->periodController();
    connect(&period, &TPeriodController::periodChanged, this, &TfmMain::periodChanged);
    connect(&period, &TPeriodController::periodCaptionChanged, this, &TfmMain::setPeriodCaption);
    fPeriodButton->setMenu(fCommands->periodMenu());
    connect(fPeriodButton, &QToolButton::clicked, fCommands->action(QStringLiteral("acChangePeriod")), &QAction::trigger);
    connectTransactionController();
}

// ------------------------------------------------------------------------------------------------
// TMainView and published references

TViewIndex TfmMain::viewIndex() const
{
    return fShownView.value_or(TViewIndex::viTransactions);
}

bool TfmMain::isMainFormVisible() const
{
    return isVisible();
}

int TfmMain::homeNodeIndex() const
{
    // A home node that names no node of the tree writes the first root.
    const int index = fTree->absoluteIndex(fHomeNode);
    return index < 0 ? 0 : index;
}

TfrmTransDetails &TfmMain::transDetailsFrame() const { return fTransListFrame->details(); }
QTreeWidgetItem *TfmMain::accountsNode() const { return fTree->accountsNode(); }
QTreeWidgetItem *TfmMain::categoriesNode() const { return fTree->categoriesNode(); }
QTreeWidgetItem *TfmMain::payeesNode() const { return fTree->payeesNode(); }
QTreeWidgetItem *TfmMain::othersNode() const { return fTree->othersNode(); }

TDateRange TfmMain::dateRangeSelected() const
{
    return fHost->periodController().dateRange();
}

void TfmMain::treeViewNodeSelected(QTreeWidgetItem *node)
{
    if (!node)
        return;
    fTree->setCurrentItem(node);
    // Selecting is immediate here: the delay is for the user's arrow keys only.
    treeViewChange(node);
}

TTransItemOwner *TfmMain::currentOwner() const
{
    return fTree->ownerOfNode(fCurrentNode);
}

// ------------------------------------------------------------------------------------------------
// Controller call-backs

void TfmMain::setFormCaption(const QString &fileName, const QString &localCcy, bool isArchive)
{
    setWindowTitle(fileName + QStringLiteral(" - ") + localCcy + (isArchive ? QStringLiteral(" (Archive)") : QString())
                   + QStringLiteral(" - Orvella 4"));
}

void TfmMain::setFileStatus(const QString &text)
{
    fFileStatusPane->setText(text);
}

void TfmMain::setFilePasswordSet(bool isSet)
{
    fPasswordGlyph->setVisible(isSet);
}

void TfmMain::setTransactionTemplates(TTransactionTemplates *templates)
{
    fTransCommands->setTransactionTemplates(templates);
}

void TfmMain::refreshMainForm()
{
    Books *books = fHost->openBooks();
    if (!books) {
        clearMainForm();
        return;
    }
    const TCurrency *local = books->localCurrency();
    setFormCaption(fHost->fileName(), local ? local->code() : QString(), fHost->isArchive());
    setFileStatus(fHost->fileNew() ? QStringLiteral("New file") : QString());
    setFilePasswordSet(fHost->fileProtected());
    buildTreeViewNodes(books->accounts(), books->categories(), books->payees());
    setHomeNodeIndex(fHost->fileHomeNodeIndex());
    selectHomeNode();
}

void TfmMain::clearMainForm()
{
    releaseShownView();
    transDetailsFrame().setTransaction(nullptr);
    transDetailsFrame().setDefaultTransItem(nullptr);
    // The lists let go of the rows and owners of the old books, which are about to be freed.
    for (auto lists : {fTransListFrame->lists(), fViewFrames->lists()})
        for (TCustomListViewDelegate *list : lists) {
            list->setEnabled(false);
            list->releaseBooks();
        }
    fRightPane->setCurrentWidget(fEmptyFrame);
    fCurrentNode = nullptr;
    fHomeNode = nullptr;
    clearHistory();
    fTree->clearTree();
    resetDefaultInterfaceValues();
    setWindowTitle(QStringLiteral("Orvella 4"));
    setFileStatus(QString());
    setFilePasswordSet(false);
    fCcyPane->clear();
    fRightPaneToolbar->hide();
    setFileCommandsEnabled(false);
}

void TfmMain::resetDefaultInterfaceValues()
{
    fAccountsViewIndex = TViewIndex::viTransactions;
    fAccountViewIndex = TViewIndex::viTransactions;
    fCategoriesViewIndex = TViewIndex::viIncomeExpenses;
    fCategoryViewIndex = TViewIndex::viTransactions;
    fOthersViewIndex = TViewIndex::viPendingTrans;
    fTabControlGroup = TTabControlGroup::tcgNotSet;
    const QSignalBlocker blocker(fTabControl);
    while (fTabControl->count() > 0)
        fTabControl->removeTab(0);
}

void TfmMain::buildTreeViewNodes(TAccounts &accounts, TCategories &categories, TPayees &payees)
{
    fCurrentNode = nullptr;
    fHomeNode = nullptr;
    clearHistory();
    transDetailsFrame().setDefaultTransItem(nullptr);
    fTree->buildTreeViewNodes(accounts, categories, payees);
    // The tree is built once for every file opened or started: its commands apply from now on.
    setFileCommandsEnabled(true);
    transDetailsFrame().setTransaction(nullptr);
}

void TfmMain::setFileCommandsEnabled(bool enabled)
{
    for (const char *name : {"acSaveFile", "acSaveFileAs", "acCloseFile", "acFilePassword", "acPrint", "acFileBackupSettings",
                             "acArchiveFile"})
        fCommands->action(QString::fromLatin1(name))->setEnabled(enabled);
}

void TfmMain::setHomeNodeIndex(int index)
{
    fHomeNode = fTree->nodeAtAbsoluteIndex(index);
}

void TfmMain::selectHomeNode()
{
    // Without a home node the first root stands in for it.
    QTreeWidgetItem *node = fHomeNode ? fHomeNode : fTree->accountsNode();
    treeViewNodeSelected(node);
    fTree->setFocus();
}

void TfmMain::updateRecentFilesMenu(const QStringList &fileNames)
{
    fCommands->updateRecentFiles(fileNames);
}

void TfmMain::periodChanged()
{
    setPeriodCaption(fHost->periodController().dateRangeAsString());
    refreshCurrentView();
}

void TfmMain::setPeriodCaption(const QString &caption)
{
    fPeriodButton->setText(caption);
}

void TfmMain::setAccountViewIndex(TViewIndex viewIndex) { fAccountViewIndex = viewIndex; }
void TfmMain::setCategoryViewIndex(TViewIndex viewIndex) { fCategoryViewIndex = viewIndex; }

bool TfmMain::runWelcomeLoop()
{
    while (!fHost->openBooks())
        if (!fHost->showWelcomeForm())
            return false;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Window life cycle

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (fMaximiseWhenShown) {
        fMaximiseWhenShown = false;
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // The window manager's frame is known once the window is up.
    QTimer::singleShot(0, this, &TfmMain::keepOnScreen);
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    if (fHost->pendingChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}

// ------------------------------------------------------------------------------------------------
// The tree

void TfmMain::treeViewChange(QTreeWidgetItem *node)
{
    if (!node || node != fTree->currentItem() || node == fCurrentNode)
        return;
    fForwardList.clear();
    if (fCurrentNode)
        fBackwardList.insert(fBackwardList.begin(), fCurrentNode);
    fCurrentNode = node;
    updateHistoryCommands();
    currentNodeChanged();
}

void TfmMain::currentNodeChanged()
{
    fBreadcrumbs->rebuildBreadcrumbs(fCurrentNode);
    setTabControlGroup(tabControlGroupForNode(fCurrentNode));
    updateTreeWebLink();
    updateCurrencyPane();
    refreshCurrentView();
}

void TfmMain::treeNodeAboutToBeDeleted(QTreeWidgetItem *node)
{
    const auto below = [node](QTreeWidgetItem *n) { return n && TOwnerTree::isAtOrBelow(n, node); };
    if (below(fCurrentNode))
        fCurrentNode = nullptr;
    if (below(fHomeNode))
        fHomeNode = node->parent();
    forgetNode(node);
    // The panel's item may belong to the owner that goes.
    transDetailsFrame().setDefaultTransItem(nullptr);
}

void TfmMain::updateTreeWebLink()
{
    QString link;
    if (const auto *account = dynamic_cast<const TCustomAccount *>(currentOwner()))
        link = account->webLink();
    else if (const TPayee *payee = fTree->payeeOfNode(fCurrentNode))
        link = payee->webLink();
    fTreeWebLink = link;
    QAction *browse = fCommands->action(QStringLiteral("acTVBrowseWeb"));
    browse->setEnabled(!link.isEmpty());
    browse->setToolTip(link.isEmpty() ? QStringLiteral("Link to web site") : link);
}

void TfmMain::openWebLink(const QString &link)
{
    // Only a sound web address is handed on, and only to the desktop's browser: a link read from
    // a file never reaches a shell.
    if (openWebAddress(link))
        return;
    fHost->questions().inform(QStringLiteral("Unable to access ") + escapeAmpersands(link) + QStringLiteral(". ")
                              + QStringLiteral("\r\n")
                              + QStringLiteral("Please make sure this URL is valid and that you have access to the Internet."));
}

void TfmMain::openURLLink(const QString &urlLinkName)
{
    const QString address = fHost->urlLinkAddress(urlLinkName);
    if (address.isEmpty()) {
        fHost->questions().inform(QStringLiteral("Unable to open ") + escapeAmpersands(urlLinkName)
                                  + QStringLiteral(": the file is missing or holds no web address."));
        return;
    }
    openWebLink(address);
}

void TfmMain::showTreeContextMenu(const QPoint &pos)
{
    QTreeWidgetItem *node = fTree->itemAt(pos);
    QAction *expand = fCommands->action(QStringLiteral("acTVExpandCollapse"));
    expand->setEnabled(node && node->childCount() > 0);
    expand->setText(node && node->isExpanded() ? QStringLiteral("&Collapse") : QStringLiteral("&Expand"));
    fTree->setProperty("contextNode", node ? QVariant::fromValue(reinterpret_cast<quintptr>(node)) : QVariant());
    fCommands->treeMenu()->exec(fTree->viewport()->mapToGlobal(pos));
    fTree->setProperty("contextNode", QVariant());
    expand->setEnabled(true);
}

void TfmMain::updateCurrencyPane()
{
    Books *books = fHost->openBooks();
    const TCurrency *ccy = nullptr;
    if (const auto *account = dynamic_cast<const TCustomAccount *>(currentOwner()))
        ccy = account->ccy();
    else if (books)
        ccy = books->localCurrency();
    fCcyPane->setText(ccy ? ccy->code() : QString());
}

void TfmMain::detailsItemDoubleClicked(TTransItem *item)
{
    if (!item || !item->owner())
        return;
    TTransItemOwner *owner = item->owner();
    QTreeWidgetItem *node = fTree->nodeForOwner(owner);
    if (!node)
        return;
    const TItemOwnerType type = owner->ownerType();
    if (type == TItemOwnerType::otAccount)
        fAccountViewIndex = TViewIndex::viTransactions;
    else if (type == TItemOwnerType::otCategory)
        fCategoryViewIndex = TViewIndex::viTransactions;
    if (node == fCurrentNode) {
        // The node is current already, so no load follows: the row is selected at once and the
        // item is not left behind for a later load to find.
        if (auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(fCurrentView);
            register_ && viewIndex() == TViewIndex::viTransactions)
            register_->selectTransItem(item); // an item outside the period is not found
        transDetailsFrame().setDefaultTransItem(nullptr);
        return;
    }
    transDetailsFrame().setDefaultTransItem(item);
    treeViewNodeSelected(node);
    // The register's load takes the item; whatever it left is not kept for a later load.
    transDetailsFrame().setDefaultTransItem(nullptr);
}

} // namespace orvella
