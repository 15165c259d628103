#include "MainCommands.h"

#include "CollapsibleSplitter.h"
#include "MainForm.h"
#include "MainFormHost.h"
#include "TransDtlsFrame.h"
#include "TransFindForm.h"
#include "TransListFrame.h"
#include "tree/OwnerTree.h"

#include "app/AppData.h"
#include "app/PeriodController.h"
#include "app/TransactionController.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/PendingTransaction.h"
#include "model/Questions.h"
#include "model/Schedule.h"
#include "platform/DesktopPrograms.h"
#include "ui/dialogs/app/PeriodForm.h"
#include "ui/dialogs/report/ReportsForm.h"
#include "ui/kit/Help.h"
#include "ui/kit/WidgetUtils.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace orvella {

struct TMainCommands::Command
{
    const char *name;
    const char *category;
    const char *caption;
    const char *shortcut; // empty for none
    const char *hint;
    bool enabled;         // at start
    bool checkable;
    void (TMainCommands::*effect)();
};

namespace {

using C = TMainCommands;

/// Each object once, in the order of its first row: the rows of one transaction (a split with
/// two lines of one owner) name it more than once, and a command acts on it only once.
template <class T> std::vector<T *> eachOnce(std::vector<T *> objects)
{
    std::vector<T *> seen;
    std::vector<T *> once;
    seen.reserve(objects.size());
    once.reserve(objects.size());
    for (T *object : objects) {
        if (!object)
            continue;
        const auto at = std::lower_bound(seen.begin(), seen.end(), object);
        if (at != seen.end() && *at == object)
            continue;
        seen.insert(at, object);
        once.push_back(object);
    }
    return once;
}

} // namespace

// Every command of the window: name, category, caption, shortcut, hint, enabled at start,
// checkable, effect. Row commands start disabled; a selection that fits enables them.
void TMainCommands::buildMenusAndToolbars()
{
    static const Command commands[] = {
        {"acAppPreferences", "Application", "&Preferences...", "", "Application preferences", true, false,
         &C::appPreferences},
        {"acCheckAppForUpdates", "Application", "Check for &Updates", "", "Check for a newer version of Orvella",
         true, false, &C::checkForUpdates},
        {"acExitApp", "Application", "E&xit", "Ctrl+Q", "Exit application", true, false, &C::exitApp},
        {"acNewFile", "File", "&New...", "Ctrl+N", "Create a new file", true, false, &C::newFile},
        {"acOpenFile", "File", "&Open...", "Ctrl+O", "Open an existing file", true, false, &C::openFile},
        {"acSaveFile", "File", "&Save", "Ctrl+S", "Save current file", true, false, &C::saveFile},
        {"acSaveFileAs", "File", "Save &as...", "Ctrl+Shift+S", "Save current file under a new name", true, false, &C::saveFileAs},
        {"acCloseFile", "File", "&Close", "Ctrl+W", "Close current file", true, false, &C::closeFile},
        {"acFilePassword", "File", "&Password...", "", "Set, modify or remove file password", true, false,
         &C::filePassword},
        {"acFileBackupSettings", "File", "&Backup Schedule...", "", "Set the backup schedule of the current file or back it up now",
         false, false, &C::fileBackupSettings},
        {"acArchiveFile", "File", "Archive...", "", "Archive outdated transactions into a separate file", false, false,
         &C::archiveFile},
        {"acPrint", "File", "&Print...", "Ctrl+P", "Print a report", false, false, &C::print},
        {"acMainTBShowHide", "View", "Main Toolbar", "", "Show / hide the main toolbar", true, true,
         &C::toggleMainToolbar},
        {"acTVTBShowHide", "View", "Tree View Toolbar", "", "Show / hide the tree view toolbar", true, true,
         &C::toggleTreeViewToolbar},
        {"acRPTBShowHide", "View", "Right Pane Toolbar", "", "Show / hide the right pane toolbar", true, true,
         &C::toggleRightPaneToolbar},
        {"acSBShowHide", "View", "Status Bar", "", "Show / hide the status bar", true, true, &C::toggleStatusBar},
        {"acTreeViewShowHide", "View", "Tree View", "", "Show / hide the tree view", true, true, &C::toggleTreePane},
        {"acTransDetailsShowHide", "View", "Transaction Details", "", "Show / hide the transaction details panel",
         true, true, &C::toggleDetailsPane},
        {"acHomeNode", "View", "Goto Home Node", "", "Goto home node", true, false, &C::homeNode},
        {"acBackward", "View", "Goto Previous Node", "", "Goto previous node", false, false, &C::backward},
        {"acForward", "View", "Goto Next Node", "", "Goto next node", false, false, &C::forward},
        {"acSetHomeNode", "View", "Set Current as &Home Node", "", "Set current node as home node", true, false,
         &C::setHomeNode},
        {"acChangePeriod", "Transaction", "Change &Period...", "", "Select a custom period", true, false,
         &C::changePeriod},
        {"acDeleteTrans", "Transaction", "&Delete Transaction(s)...", "Del", "Delete selected transactions (Delete)",
         false, false, &C::deleteTrans},
        {"acClearTrans", "Transaction", "C&lear / Unclear Transaction", "Space", "Clear / unclear selected transactions (C)",
         false, false, &C::clearTrans},
        {"acHideClearTrans", "Transaction", "Hide cleared", "", "Hide cleared transactions", true, true,
         &C::hideClearTrans},
        {"acAcceptTrans", "Transaction", "&Accept Transaction(s)", "", "Accept selected transactions", false, false,
         &C::acceptTrans},
        {"acDeletePendingTrans", "Transaction", "&Reject (delete) Transaction(s)...", "Del",
         "Reject (delete) selected transactions (Delete)", false, false, &C::deletePendingTrans},
        {"acDeleteSchedules", "Transaction", "&Delete Schedule(s)...", "Del", "Delete selected schedules (Delete)", false,
         false, &C::deleteSchedules},
        {"acDeleteTemplates", "Transaction", "&Delete Template(s)...", "Del", "Delete selected templates (Delete)", false,
         false, &C::deleteTemplates},
        {"acMoveTemplateUp", "Transaction", "Move &Up", "", "Move selected template up", false, false,
         &C::moveTemplateUp},
        {"acMoveTemplateDown", "Transaction", "Move Do&wn", "", "Move selected template down", false, false,
         &C::moveTemplateDown},
        {"acGenerateTrans", "Transaction", "&Generate Transactions...", "",
         "Generate transactions from the selected schedules", false, false, &C::generateTrans},
        {"acFindTrans", "Transaction", "&Find...", "Ctrl+F", "Find transaction (Ctrl+F)", false, false, &C::findTrans},
        {"acFindNextTrans", "Transaction", "Find &Again", "F3", "Find next transaction (F3)", false, false,
         &C::findNextTrans},
        {"acFindPrevTrans", "Transaction", "acFindPrevTrans", "Shift+F3", "Find previous transaction (Shift+F3)",
         false, false, &C::findPrevTrans},
        {"acLVCopyToClipboard", "ListView", "&Copy Selection to Clipboard", "Ctrl+C",
         "Copy selected rows to clipboard (Ctrl+C)", false, false, &C::copyToClipboard},
        {"acTVExpandCollapse", "TreeView", "&Expand", "", "Expand / collapse the node", true, false,
         &C::treeExpandCollapse},
        {"acTVExpandAll", "TreeView", "E&xpand All", "", "Expand every node", true, false, &C::treeExpandAll},
        {"acTVCollapseAll", "TreeView", "C&ollapse All", "", "Collapse every node", true, false, &C::treeCollapseAll},
        {"acTVBrowseWeb", "TreeView", "Visit Web Site", "", "Link to web site", false, false, &C::treeBrowseWeb},
        {"acLVBrowseWeb", "ListView", "Visit Web Site", "", "Link to web site", false, false, &C::browseListWeb},
        {"acContextHelp", "Help", "Contextual help", "F1", "Help on the view shown (F1)", true, false, &C::contextHelp},
        {"acLVSelectInTreeView", "ListView", "Select in Tree &View", "", "Select the row's item in the tree view",
         false, false, &C::selectInTreeView},
        {"acTVPreferences", "TreeView", "Tree View &Preferences...", "", "Tree view preferences", true, false,
         &C::treeViewPreferences},
        {"acHelpSupportOnWeb", "Help", "Tolvane &Support Page", "", "Support on the web", true, false,
         &C::helpSupportOnWeb},
        {"acHelpAboutOV", "Help", "&About Orvella", "", "About Orvella", true, false, &C::helpAboutOV},
    };
    for (const Command &command : commands)
        create(command);
    // Alt+F4 closes the window as well; the menu shows the desktop's common key.
    action(QStringLiteral("acExitApp"))->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_F4)});
    // The hint says what a press does now, whoever changes the state.
    QAction *hideCleared = action(QStringLiteral("acHideClearTrans"));
    connect(hideCleared, &QAction::toggled, hideCleared, [hideCleared](bool pressed) {
        const QString hint = pressed ? QStringLiteral("Show cleared transactions") : QStringLiteral("Hide cleared transactions");
        hideCleared->setToolTip(hint);
        hideCleared->setStatusTip(hint);
    });
    // One drawn image a toolbar command; the menus show the same.
    static const std::pair<const char *, const char *> images[] = {
        {"acAppPreferences", "preferences"},
        {"acTVPreferences", "preferences"},
        {"acHelpSupportOnWeb", "web"},
        {"acExitApp", "exit"},
        {"acNewFile", "new"},
        {"acOpenFile", "open"},
        {"acSaveFile", "save"},
        {"acFilePassword", "password"},
        {"acPrint", "print"},
        {"acChangePeriod", "period"},
        {"acHomeNode", "home"},
        {"acBackward", "back"},
        {"acForward", "forward"},
        {"acDeleteTrans", "delete"},
        {"acDeletePendingTrans", "reject"},
        {"acDeleteSchedules", "delete"},
        {"acDeleteTemplates", "delete"},
        {"acAcceptTrans", "accept"},
        {"acClearTrans", "clear"},
        {"acHideClearTrans", "hide-cleared"},
        {"acMoveTemplateUp", "move-up"},
        {"acMoveTemplateDown", "move-down"},
        {"acGenerateTrans", "generate"},
        {"acLVCopyToClipboard", "copy"},
        {"acFindTrans", "find"},
        {"acFindNextTrans", "find-next"},
        {"acTVBrowseWeb", "web"},
        {"acLVBrowseWeb", "web"},
    };
    for (const auto &[name, image] : images)
        action(QString::fromLatin1(name))
            ->setIcon(QIcon(QStringLiteral(":/orvella/icons/commands/%1.svg").arg(QLatin1String(image))));

    action(QStringLiteral("acContextHelp"))->setIcon(QIcon(QStringLiteral(":/orvella/icons/help/help.svg")));

    // Menus.
    QMenuBar *bar = fForm.menuBar();
    QMenu *application = bar->addMenu(QStringLiteral("&Application"));
    application->setObjectName(QStringLiteral("miApplication"));
    application->addAction(action(QStringLiteral("acAppPreferences")));
    application->addSeparator();
    application->addAction(action(QStringLiteral("acCheckAppForUpdates")));
    application->addSeparator();
    application->addAction(action(QStringLiteral("acExitApp")));

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("miFile"));
    file->addAction(action(QStringLiteral("acNewFile")));
    file->addAction(action(QStringLiteral("acOpenFile")));
    fRecentFilesMenu = file->addMenu(QStringLiteral("Open &Recent"));
    fRecentFilesMenu->setObjectName(QStringLiteral("miOpenRecent"));
    file->addSeparator();
    file->addAction(action(QStringLiteral("acSaveFile")));
    file->addAction(action(QStringLiteral("acSaveFileAs")));
    file->addSeparator();
    file->addAction(action(QStringLiteral("acPrint")));
    QMenu *reports = file->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("miReports"));
    for (int tag = 0; tag < static_cast<int>(reportCaptions().size()); ++tag) {
        QAction *item = reports->addAction(reportCaptions()[static_cast<std::size_t>(tag)]);
        item->setObjectName(QStringLiteral("miReport%1").arg(tag));
        connect(item, &QAction::triggered, this, [this, tag] { fForm.printReport(tag); });
        connect(action(QStringLiteral("acPrint")), &QAction::changed, item,
                [this, item] { item->setEnabled(action(QStringLiteral("acPrint"))->isEnabled()); });
        item->setEnabled(false);
    }
    file->addSeparator();
    file->addAction(action(QStringLiteral("acCloseFile")));
    file->addSeparator();
    file->addAction(action(QStringLiteral("acFilePassword")));
    file->addAction(action(QStringLiteral("acFileBackupSettings")));
    file->addSeparator();
    file->addAction(action(QStringLiteral("acArchiveFile")));

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    for (const char *name : {"acMainTBShowHide", "acTVTBShowHide", "acRPTBShowHide", "acSBShowHide"}) {
        action(QString::fromLatin1(name))->setChecked(true);
        view->addAction(action(QString::fromLatin1(name)));
    }
    // The two panes that their splitters' hot spots close can be opened from here too.
    view->addSeparator();
    const auto paneCommand = [this, view](const char *name, TCollapsibleSplitter &splitter) {
        QAction *command = action(QString::fromLatin1(name));
        command->setChecked(!splitter.isClosed());
        connect(&splitter, &TCollapsibleSplitter::closedChanged, command, [command](bool closed) {
            command->setChecked(!closed);
        });
        view->addAction(command);
    };
    paneCommand("acTreeViewShowHide", *fForm.fMainSplitter);
    paneCommand("acTransDetailsShowHide", fForm.fTransListFrame->detailsSplitter());
    view->addSeparator();
    for (const char *name : {"acHomeNode", "acBackward", "acForward", "acSetHomeNode"})
        view->addAction(action(QString::fromLatin1(name)));
    view->addSeparator();
    view->addAction(action(QStringLiteral("acChangePeriod")));

    QMenu *transactions = bar->addMenu(QStringLiteral("&Transactions"));
    transactions->addAction(action(QStringLiteral("acDeleteTrans")));
    transactions->addSeparator();
    transactions->addAction(action(QStringLiteral("acClearTrans")));
    transactions->addSeparator();
    transactions->addAction(action(QStringLiteral("acFindTrans")));
    transactions->addAction(action(QStringLiteral("acFindNextTrans")));

    QMenu *tools = bar->addMenu(QStringLiteral("T&ools"));
    tools->setObjectName(QStringLiteral("miTools"));
    const auto program = [this, tools](const char *name, const QString &caption, const QStringList &programs,
                                       const QString &missing) {
        QAction *item = tools->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, programs, missing] {
            if (!startKnownProgram(programs))
                fForm.host().questions().inform(missing);
        });
    };
    program("miCalculator", QStringLiteral("&Calculator"), knownCalculators(),
            QStringLiteral("No calculator program was found on this computer."));
    program("miNotepad", QStringLiteral("&Notepad"), knownTextEditors(),
            QStringLiteral("No text editor program was found on this computer."));

    // The help items open the topic of the help context they carry.
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("miHelp"));
    static const std::pair<const char *, int> helpItems[] = {
        {"&Contents", 1001}, {"Getting Started", 1002}, {"User Interface", 1003}, {"Reference", 1004}};
    for (const auto &[caption, helpContext] : helpItems) {
        QAction *item = help->addAction(QString::fromLatin1(caption));
        item->setObjectName(QStringLiteral("miHelp%1").arg(helpContext));
        item->setData(helpContext);
        connect(item, &QAction::triggered, this, [context = helpContext] { showHelpContext(context); });
    }
    addHelpMenuLinks(*help);

    fPeriodForm = new TfmPeriod(fForm.host().periodController(), &fForm);

    // The period menu: the custom period first, then the presets with their selection.
    fPeriodMenu = new QMenu(&fForm);
    fPeriodMenu->setObjectName(QStringLiteral("pmPeriod"));
    fPeriodMenu->setDefaultAction(fPeriodMenu->addAction(QStringLiteral("&Custom period..."), this, &C::changePeriod));
    const auto preset = [this](const QString &caption, TPeriodSelection selection) {
        QAction *item = fPeriodMenu->addAction(caption);
        item->setData(ord(selection));
        item->setObjectName(QStringLiteral("pmiPeriod%1").arg(ord(selection)));
        connect(item, &QAction::triggered, this,
                [this, selection] { fForm.host().periodController().selectPeriod(selection, true); });
    };
    using PS = TPeriodSelection;
    preset(QStringLiteral("&Default period"), PS::psDefault);
    preset(QStringLiteral("&None ( show all )"), PS::psAll);
    fPeriodMenu->addSeparator();
    for (PS s : {PS::psThisMonth, PS::psThisQuarter, PS::psThisHalfYear, PS::psThisYear})
        preset(periodSelectionCaption(s), s);
    fPeriodMenu->addSeparator();
    for (PS s : {PS::psThisQuarterTCM, PS::psThisHalfYearTCM, PS::psThisYearTCM})
        preset(periodSelectionCaption(s), s);
    fPeriodMenu->addSeparator();
    for (PS s : {PS::psLastMonth, PS::psLastQuarter, PS::psLastHalfYear, PS::psLastYear})
        preset(periodSelectionCaption(s), s);

    // The tree's pop-up menu.
    fTreeMenu = new QMenu(&fForm);
    fTreeMenu->setObjectName(QStringLiteral("pmTreeView"));
    fTreeMenu->addAction(action(QStringLiteral("acTVExpandCollapse")));
    fTreeMenu->addSeparator();
    fTreeMenu->addAction(action(QStringLiteral("acTVExpandAll")));
    fTreeMenu->addAction(action(QStringLiteral("acTVCollapseAll")));
    fTreeMenu->addSeparator();
    QAction *homeBranch = fTreeMenu->addAction(QStringLiteral("Set as &Home Branch"));
    homeBranch->setObjectName(QStringLiteral("miSetHomeBranch"));
    homeBranch->setToolTip(QStringLiteral("Set current branch as home branch"));
    connect(homeBranch, &QAction::triggered, this, [this] {
        // The node under the pop-up menu, else the selected one.
        TOwnerTree &tree = *fForm.fTree;
        const quintptr context = tree.property("contextNode").value<quintptr>();
        fForm.setHomeNode(context ? reinterpret_cast<QTreeWidgetItem *>(context) : tree.currentItem());
    });
    fTreeMenu->addAction(action(QStringLiteral("acTVPreferences")));

    // Toolbars: labels under the buttons.
    const auto button = [](QToolBar *toolbar, QAction *command, const QString &label) {
        toolbar->addAction(command);
        command->setIconText(label);
        auto *b = qobject_cast<QToolButton *>(toolbar->widgetForAction(command));
        if (b) {
            b->setObjectName(QStringLiteral("sb") + command->objectName().mid(2));
        }
        return b;
    };
    QToolBar *main = fForm.fMainToolbar;
    button(main, action(QStringLiteral("acAppPreferences")), QStringLiteral("Preferences"));
    button(main, action(QStringLiteral("acExitApp")), QStringLiteral("Exit"));
    main->addSeparator();
    button(main, action(QStringLiteral("acNewFile")), QStringLiteral("New"));
    QToolButton *open = button(main, action(QStringLiteral("acOpenFile")), QStringLiteral("Open"));
    fOpenButtonMenu = new QMenu(&fForm);
    fOpenButtonMenu->setObjectName(QStringLiteral("pmReopen"));
    open->setMenu(fOpenButtonMenu);
    open->setPopupMode(QToolButton::MenuButtonPopup);
    button(main, action(QStringLiteral("acSaveFile")), QStringLiteral("Save"));
    button(main, action(QStringLiteral("acPrint")), QStringLiteral("Print"));
    main->addSeparator();
    button(main, action(QStringLiteral("acFilePassword")), QStringLiteral("Password"));
    main->addSeparator();
    button(main, action(QStringLiteral("acContextHelp")), QStringLiteral("Help"));

    button(fForm.fTreeViewToolbar, action(QStringLiteral("acTVBrowseWeb")), QStringLiteral("Visit Web Site"));

    // The right-pane buttons stand in the toolbar on their own, so that a list's set-up can hide
    // a button without hiding its command in the menus.
    QToolBar *right = fForm.fRightPaneToolbar;
    static const std::pair<const char *, const char *> listButtons[] = {
        {"acAcceptTrans", "Accept"},
        {"acClearTrans", "Clear"},
        {"acDeleteTrans", "Delete"},
        {"acDeletePendingTrans", "Reject"},
        {"acDeleteSchedules", "Delete"},
        {"acDeleteTemplates", "Delete"},
        {"acFindTrans", "Find"},
        {"acFindNextTrans", "Find Again"},
        {"acHideClearTrans", "Hide cleared"},
        {"acMoveTemplateUp", "Move Up"},
        {"acMoveTemplateDown", "Move Down"},
        {"acGenerateTrans", "Generate"},
        {"acLVBrowseWeb", "Web Site"},
        {"acLVCopyToClipboard", "Copy"},
    };
    for (const auto &[name, label] : listButtons)
        addListButton(name, label);

    // Each toolbar's own pop-up menu hides it.
    const auto toolbarMenu = [this](QToolBar *toolbar, const char *menuName, const char *command) {
        auto *menu = new QMenu(&fForm);
        menu->setObjectName(QString::fromLatin1(menuName));
        QAction *hide = menu->addAction(QStringLiteral("&Hide Toolbar"));
        hide->setObjectName(QString::fromLatin1(menuName) + QStringLiteral("Hide"));
        connect(hide, &QAction::triggered, this, [this, command] {
            QAction *showHide = action(QString::fromLatin1(command));
            if (showHide->isChecked())
                showHide->trigger();
        });
        toolbar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(toolbar, &QWidget::customContextMenuRequested, menu,
                [toolbar, menu](const QPoint &pos) { menu->exec(toolbar->mapToGlobal(pos)); });
    };
    toolbarMenu(main, "pmMainToolbar", "acMainTBShowHide");
    toolbarMenu(fForm.fTreeViewToolbar, "pmTreeViewToolbar", "acTVTBShowHide");
    toolbarMenu(right, "pmRightPaneToolbar", "acRPTBShowHide");
}

void TMainCommands::showListButtons(const std::vector<const char *> &names)
{
    for (auto it = fListButtons.begin(); it != fListButtons.end(); ++it)
        it.value()->setVisible(std::any_of(names.begin(), names.end(),
                                           [&it](const char *name) { return it.key() == QLatin1String(name); }));
}

bool TMainCommands::listButtonShown(const QString &name) const
{
    const QAction *place = fListButtons.value(name, nullptr);
    return place && place->isVisible();
}

QMenu *TMainCommands::listMenu(const char *name, const std::vector<const char *> &entries)
{
    QMenu *&menu = fListMenus[QString::fromLatin1(name)];
    if (!menu) {
        menu = new QMenu(&fForm);
        menu->setObjectName(QString::fromLatin1(name));
    }
    menu->clear();
    // A separator stands only between two entries whose commands exist.
    bool separate = false;
    for (const char *entry : entries) {
        QAction *command = entry ? action(QString::fromLatin1(entry)) : nullptr;
        if (!entry) {
            separate = !menu->isEmpty();
            continue;
        }
        if (!command)
            continue;
        if (separate)
            menu->addSeparator();
        separate = false;
        menu->addAction(command);
    }
    return menu;
}

TMainCommands::TMainCommands(TfmMain &form) : QObject(&form), fForm(form) {}

void TMainCommands::create(const Command &command)
{
    auto *a = new QAction(QString::fromLatin1(command.caption), &fForm);
    a->setObjectName(QString::fromLatin1(command.name));
    a->setProperty("category", QString::fromLatin1(command.category));
    const QKeySequence key(QString::fromLatin1(command.shortcut), QKeySequence::PortableText);
    a->setShortcut(key);
    a->setToolTip(QString::fromLatin1(command.hint));
    a->setStatusTip(QString::fromLatin1(command.hint));
    a->setEnabled(command.enabled);
    a->setCheckable(command.checkable);
    const bool functionKey = !key.isEmpty() && key[0].key() >= Qt::Key_F1 && key[0].key() <= Qt::Key_F35;
    if (!key.isEmpty() && key[0].keyboardModifiers() == Qt::NoModifier && !functionKey) {
        // A plain key (Delete, Space) belongs to the widget that has the focus: the list's key
        // handler runs the command, an edit keeps its own key, and the menus only show it.
        // Function keys (F1, F3) are the window's wherever the focus is.
        a->setShortcutContext(Qt::WidgetShortcut);
    } else {
        // List shortcuts act only while the window has the focus; Ctrl+C stays the edits' own.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, command.effect);
    fForm.addAction(a);
    fActions.insert(a->objectName(), a);
}

QAction *TMainCommands::addCommand(const char *name, const char *category, const char *caption, const char *hint,
                                   bool enabled, std::function<void()> effect)
{
    auto *a = new QAction(QString::fromLatin1(caption), &fForm);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("category", QString::fromLatin1(category));
    a->setToolTip(QString::fromLatin1(hint));
    a->setStatusTip(QString::fromLatin1(hint));
    a->setEnabled(enabled);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, std::move(effect));
    fForm.addAction(a);
    fActions.insert(a->objectName(), a);
    return a;
}

void TMainCommands::addCommands(std::initializer_list<PartCommand> table)
{
    for (const PartCommand &c : table)
        addCommand(c.name, c.category, c.caption, c.hint, false, c.effect);
}

void TMainCommands::addCommand(QAction *command)
{
    fActions.insert(command->objectName(), command);
    fForm.addAction(command);
}

void TMainCommands::disableRowCommands()
{
    for (const char *name : {"acDeleteTrans", "acClearTrans", "acAcceptTrans", "acDeletePendingTrans",
                             "acDeleteSchedules", "acDeleteTemplates", "acMoveTemplateUp", "acMoveTemplateDown",
                             "acGenerateTrans", "acLVCopyToClipboard", "acLVBrowseWeb", "acLVSelectInTreeView"})
        action(QString::fromLatin1(name))->setEnabled(false);
    // The budget-entry commands exist only where budget entries can be edited.
    for (const char *name : {"acEditBudgetEntry", "acReplicateBudgetEntry", "acDeleteBudgetEntries"})
        if (QAction *command = action(QString::fromLatin1(name)))
            command->setEnabled(false);
    action(QStringLiteral("acLVBrowseWeb"))->setToolTip(QStringLiteral("Link to web site"));
}

void TMainCommands::updateRecentFiles(const QStringList &fileNames)
{
    fRecentFilesMenu->clear();
    fOpenButtonMenu->clear();
    for (int i = 0; i < fileNames.size(); ++i) {
        // Names are shown as they are: an "&" in a path is not an access key.
        QString shown = fileNames[i];
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = fRecentFilesMenu->addAction(QStringLiteral("&%1 ").arg(i + 1) + shown);
        item->setObjectName(QStringLiteral("miRecent%1").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { fForm.host().openRecentFile(i); });
        QAction *bare = fOpenButtonMenu->addAction(shown);
        connect(bare, &QAction::triggered, this, [this, i] { fForm.host().openRecentFile(i); });
    }
    fRecentFilesMenu->setEnabled(!fileNames.isEmpty());
}

void TMainCommands::addHelpMenuLinks(QMenu &help)
{
    // Entries that open an internet shortcut file of the program's folder.
    const auto link = [this](QMenu *menu, const char *name, const char *caption, const char *fileName) {
        QAction *item = menu->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        const QString file = QString::fromLatin1(fileName);
        connect(item, &QAction::triggered, this, [this, file] { fForm.openURLLink(file); });
        return item;
    };
    link(&help, "miHelpTutorial", "Tutotial", "ovTutorial.url");
    help.addSeparator();
    QMenu *web = help.addMenu(QStringLiteral("Tolvane on the Web"));
    web->setObjectName(QStringLiteral("miHelpOnTheWeb"));
    link(web, "miHelpHomePage", "Orvella &Home Page", "OV.url");
    link(web, "miHelpComments", "&Comments and suggestions", "Comments.url")->setVisible(false);
    web->addSeparator();
    web->addAction(action(QStringLiteral("acHelpSupportOnWeb")));
    link(web, "miHelpMakerHomePage", "&Tolvane Home Page", "Tolvane.url");
    help.addSeparator();
    help.addAction(action(QStringLiteral("acHelpAboutOV")));
}

void TMainCommands::appPreferences() { fForm.host().showApplicationPreferencesForm(0); }
void TMainCommands::treeViewPreferences() { fForm.host().showApplicationPreferencesForm(2); }
void TMainCommands::checkForUpdates() { fForm.host().checkForApplicationUpdates(); }
void TMainCommands::helpSupportOnWeb() { fForm.openURLLink(QStringLiteral("Support.url")); }
void TMainCommands::helpAboutOV() { fForm.host().showAboutForm(); }

void TMainCommands::newFile() { fForm.host().newFile(); }
void TMainCommands::openFile() { fForm.host().openFile(); }
void TMainCommands::saveFile() { fForm.host().saveFile(); }
void TMainCommands::saveFileAs() { fForm.host().saveFileAs(); }
void TMainCommands::closeFile() { fForm.host().closeFile(); }
void TMainCommands::filePassword() { fForm.host().changePassword(); }
void TMainCommands::fileBackupSettings() { fForm.host().showBackupSettings(); }
void TMainCommands::archiveFile() { fForm.host().archiveFile(); }
void TMainCommands::print() { fForm.printReport(-1); }
void TMainCommands::exitApp() { fForm.close(); }

void TMainCommands::toggleMainToolbar()
{
    const bool visible = action(QStringLiteral("acMainTBShowHide"))->isChecked();
    fForm.fMainToolbar->setVisible(visible);
    fForm.host().preferences().setBool(TBoolPref::mainToolBarVisible, visible);
}

void TMainCommands::toggleTreeViewToolbar()
{
    const bool visible = action(QStringLiteral("acTVTBShowHide"))->isChecked();
    fForm.fTreeViewToolbar->setVisible(visible);
    fForm.host().preferences().setBool(TBoolPref::treeViewToolBarVisible, visible);
}

void TMainCommands::toggleRightPaneToolbar()
{
    const bool visible = action(QStringLiteral("acRPTBShowHide"))->isChecked();
    fForm.fRightPaneToolbar->setVisible(visible && fForm.fListView);
    fForm.host().preferences().setBool(TBoolPref::rightPaneToolBarVisible, visible);
}

void TMainCommands::toggleStatusBar()
{
    const bool visible = action(QStringLiteral("acSBShowHide"))->isChecked();
    fForm.statusBar()->setVisible(visible);
    fForm.host().preferences().setBool(TBoolPref::statusBarVisible, visible);
}

void TMainCommands::toggleTreePane()
{
    TCollapsibleSplitter &splitter = *fForm.fMainSplitter;
    if (action(QStringLiteral("acTreeViewShowHide"))->isChecked())
        splitter.openPane();
    else
        splitter.closePane();
}

void TMainCommands::toggleDetailsPane()
{
    TCollapsibleSplitter &splitter = fForm.fTransListFrame->detailsSplitter();
    if (action(QStringLiteral("acTransDetailsShowHide"))->isChecked())
        splitter.openPane();
    else
        splitter.closePane();
}

void TMainCommands::changePeriod()
{
    // The pop-up is modeless and outlives the command: it closes itself on OK, Cancel or when
    // it loses the focus. It opens one pixel below the period button's left edge.
    fPeriodForm->showPeriodForm(fForm.fPeriodButton->mapToGlobal(QPoint(0, fForm.fPeriodButton->height() + 1)));
}

void TMainCommands::deleteTrans()
{
    TCustomListViewDelegate *list = fForm.fCurrentView;
    if (!list || list->selectedCount() == 0)
        return;
    const std::vector<int> rows = list->selectedRows();
    Questions &questions = fForm.host().questions();
    if (!questions.confirm(rows.size() == 1 ? QStringLiteral("Delete transaction selected?")
                                            : QStringLiteral("Delete transactions selected?")))
        return;
    std::vector<TTransaction *> transactions;
    if (auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(list)) {
        for (TTransItem *item : register_->selectedTransItems())
            transactions.push_back(item->transaction());
    } else if (auto *collection = dynamic_cast<TCustomTransListViewDelegate *>(list)) {
        transactions = collection->selectedTransactions();
    }
    transactions = eachOnce(std::move(transactions));
    const int first = rows.front();
    // Nothing may point at the deleted transactions once they are gone: the panel lets go
    // first, and the rows go as the controller announces the deletion.
    TfrmTransDetails &details = fForm.transDetailsFrame();
    details.setTransaction(nullptr);
    details.setDefaultTransItem(nullptr);
    fForm.setRowsToDelete(rows);
    fForm.host().transactionController().deleteTransactions(transactions);
    const int count = list->rowCount();
    if (count == 0) {
        list->clearSelection();
        fForm.listSelectionChanged();
    } else {
        list->selectAndShowItem(std::min(first, count - 1));
    }
}

void TMainCommands::clearTrans()
{
    auto *list = dynamic_cast<TAccountTransList *>(fForm.fCurrentView);
    if (!list || list->selectedCount() == 0)
        return;
    const std::vector<int> rows = list->selectedRows();
    auto *account = dynamic_cast<TAccount *>(list->owner());
    if (!account)
        return;
    for (TTransItem *item : eachOnce(list->selectedTransItems()))
        if (item->itemType() == TTransItemType::itAccount) {
            auto *accountItem = static_cast<TAccountTransItem *>(item);
            account->clearTransItem(accountItem, !accountItem->cleared());
        }
    list->updateList(rows.front(), -1);
    fForm.transDetailsFrame().listView()->viewport()->update();
    fForm.host().setFileModified();
}

void TMainCommands::hideClearTrans()
{
    const bool pressed = action(QStringLiteral("acHideClearTrans"))->isChecked();
    if (auto *list = dynamic_cast<TAccountTransList *>(fForm.fCurrentView))
        list->setHiddenClearTrans(pressed);
}

namespace {

/// After rows left a list: the row that holds the focus now, if any, is selected.
void selectFocusedRow(TCustomListViewDelegate &list)
{
    const QModelIndex focused = list.selectionModel()->currentIndex();
    if (focused.isValid())
        list.selectAndShowItem(focused.row());
}

template <class T, class List, class At> std::vector<T *> selectedObjects(const List &list, At at)
{
    std::vector<T *> selected;
    for (int row : list.selectedRows())
        selected.push_back((list.*at)(row));
    return eachOnce(std::move(selected));
}

} // namespace

void TMainCommands::acceptTrans()
{
    auto *list = dynamic_cast<TPendingTransList *>(fForm.fCurrentView);
    if (!list || list->selectedCount() == 0)
        return;
    const auto selected = selectedObjects<TPendingTransaction>(*list, &TPendingTransList::pendingTransactionAt);
    fForm.transDetailsFrame().setTransaction(nullptr);
    // The accepted rows leave the list as the controller announces them.
    const std::vector<TPendingTransaction *> stayed =
        fForm.host().transactionController().acceptSelectedTransactions(selected);
    if (!stayed.empty())
        list->selectTransactions(std::vector<TTransaction *>(stayed.begin(), stayed.end()));
    else
        selectFocusedRow(*list);
    fForm.listSelectionChanged();
}

void TMainCommands::deletePendingTrans()
{
    auto *list = dynamic_cast<TPendingTransList *>(fForm.fCurrentView);
    if (!list || list->selectedCount() == 0)
        return;
    const auto selected = selectedObjects<TPendingTransaction>(*list, &TPendingTransList::pendingTransactionAt);
    fForm.transDetailsFrame().setTransaction(nullptr);
    if (fForm.host().transactionController().deleteSelectedPendingTransactions(selected))
        selectFocusedRow(*list);
    fForm.listSelectionChanged();
}

void TMainCommands::deleteSchedules()
{
    auto *list = dynamic_cast<TTransScheduleList *>(fForm.fCurrentView);
    if (!list || list->selectedCount() == 0)
        return;
    const auto selected = selectedObjects<TTransactionSchedule>(*list, &TTransScheduleList::scheduleAt);
    fForm.transDetailsFrame().setTransaction(nullptr);
    if (fForm.host().transactionController().deleteSelectedTransSchedules(selected))
        selectFocusedRow(*list);
    fForm.listSelectionChanged();
}

void TMainCommands::deleteTemplates()
{
    auto *list = dynamic_cast<TTransTemplateList *>(fForm.fCurrentView);
    if (!list || list->selectedCount() == 0)
        return;
    const auto selected = selectedObjects<TTransactionTemplate>(*list, &TTransTemplateList::templateAt);
    fForm.transDetailsFrame().setTransaction(nullptr);
    if (fForm.host().transactionController().deleteSelectedTransTemplates(selected))
        selectFocusedRow(*list);
    fForm.listSelectionChanged();
}

void TMainCommands::moveTemplate(int delta)
{
    auto *list = dynamic_cast<TTransTemplateList *>(fForm.fCurrentView);
    if (!list || list->selectedCount() != 1)
        return;
    TTransactionTemplate *transTemplate = list->templateAt(list->selectedRow());
    if (!transTemplate)
        return;
    TTransactionController &controller = fForm.host().transactionController();
    // The row follows as the controller announces the move.
    if (delta < 0)
        controller.moveTemplateUp(*transTemplate);
    else
        controller.moveTemplateDown(*transTemplate);
}

void TMainCommands::moveTemplateUp() { moveTemplate(-1); }
void TMainCommands::moveTemplateDown() { moveTemplate(+1); }

void TMainCommands::generateTrans()
{
    auto *list = dynamic_cast<TTransScheduleList *>(fForm.fCurrentView);
    if (!list || list->selectedCount() == 0)
        return;
    const auto selected = selectedObjects<TTransactionSchedule>(*list, &TTransScheduleList::scheduleAt);
    // The period's end, or the end of the current month when the period has none.
    const TDateRange range = fForm.dateRangeSelected();
    const TDate stopDate = range.endDate.value() < 0 ? monthEndDateOf(1, fForm.host().today()) : range.endDate;
    // The schedules' rows follow the generation as the controller announces each step.
    fForm.host().showTransactionGeneratorForm(selected, stopDate);
    fForm.listSelectionChanged();
}

void TMainCommands::copyToClipboard()
{
    if (fForm.fCurrentView && fForm.fCurrentView->selectedCount() > 0)
        copyListViewSelectionToClipboard(*fForm.fListView);
}

void TMainCommands::browseListWeb()
{
    fForm.openWebLink(action(QStringLiteral("acLVBrowseWeb"))->toolTip());
}

void TMainCommands::selectInTreeView() { fForm.selectInTreeView(); }
void TMainCommands::findTrans() { fForm.findForm().showFindForm(); }
void TMainCommands::findNextTrans() { fForm.findForm().searchAgain(false); }
void TMainCommands::findPrevTrans() { fForm.findForm().searchAgain(true); }
void TMainCommands::homeNode() { fForm.selectHomeNode(); }
void TMainCommands::backward() { fForm.goBackward(); }
void TMainCommands::forward() { fForm.goForward(); }
void TMainCommands::setHomeNode() { fForm.setHomeNode(fForm.fCurrentNode); }

void TMainCommands::treeBrowseWeb()
{
    fForm.openWebLink(fForm.fTreeWebLink);
}

void TMainCommands::treeExpandAll()
{
    TOwnerTree &tree = *fForm.fTree;
    const QModelIndex top = tree.indexAt(QPoint(0, 0));
    tree.expandAll();
    if (top.isValid())
        tree.scrollTo(top, QAbstractItemView::PositionAtTop);
}

void TMainCommands::treeCollapseAll()
{
    TOwnerTree &tree = *fForm.fTree;
    tree.collapseAll();
    // Collapsing can move the selection to a visible ancestor.
    if (QTreeWidgetItem *selected = tree.currentItem())
        fForm.treeViewChange(selected);
}

void TMainCommands::treeExpandCollapse()
{
    TOwnerTree &tree = *fForm.fTree;
    QTreeWidgetItem *node = tree.property("contextNode").value<quintptr>()
                                ? reinterpret_cast<QTreeWidgetItem *>(tree.property("contextNode").value<quintptr>())
                                : tree.currentItem();
    tree.setProperty("contextNode", QVariant());
    if (!node || node->childCount() == 0)
        return;
    if (node->isExpanded()) {
        node->setExpanded(false);
        if (QTreeWidgetItem *selected = tree.currentItem(); selected && selected != fForm.fCurrentNode)
            fForm.treeViewChange(selected);
    } else {
        node->setExpanded(true);
    }
}

void TMainCommands::contextHelp()
{
    showHelpContext(fForm.helpContext());
}

void TMainCommands::addListButton(const char *name, const char *label, const char *before, QMenu *dropDown)
{
    QToolBar *right = fForm.fRightPaneToolbar;
    QAction *command = action(QString::fromLatin1(name));
    command->setIconText(QString::fromLatin1(label));
    // A command without a drawing of its own takes the one of its button's kind.
    static const std::pair<const char *, const char *> kinds[] = {
        {"New", "new"}, {"Replicate", "replicate"}, {"Edit", "edit"}, {"Delete", "delete"}};
    if (command->icon().isNull())
        for (const auto &[kind, image] : kinds)
            if (qstrcmp(label, kind) == 0)
                command->setIcon(QIcon(QStringLiteral(":/orvella/icons/commands/%1.svg").arg(QLatin1String(image))));
    auto *b = new QToolButton(right);
    b->setObjectName(QStringLiteral("sb") + command->objectName().mid(2));
    b->setDefaultAction(command);
    b->setToolButtonStyle(right->toolButtonStyle());
    b->setIconSize(right->iconSize());
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (dropDown) {
        b->setMenu(dropDown);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    const QString nextName = before ? QString::fromLatin1(before) : QStringLiteral("acLVCopyToClipboard");
    QAction *next = fListButtons.value(nextName, nullptr);
    QAction *place = next ? right->insertWidget(next, b) : right->addWidget(b);
    // The place passes its own enabled state on to the button whenever it changes (shown
    // or hidden), so it follows the command too.
    place->setEnabled(command->isEnabled());
    connect(command, &QAction::enabledChanged, place, &QAction::setEnabled);
    fListButtons.insert(command->objectName(), place);
}

} // namespace orvella
