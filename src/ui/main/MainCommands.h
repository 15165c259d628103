#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace orvella {

class TfmMain;
class TfmPeriod;

/// The main window's commands: one action each, built from one table, bound to the menus and
/// toolbar buttons. A command's enabled state shows on every control bound to it.
class TMainCommands : public QObject
{
    Q_OBJECT

public:
    explicit TMainCommands(TfmMain &form);

    /// The command of that name (its object name); nullptr for none.
    QAction *action(const QString &name) const { return fActions.value(name, nullptr); }

    QMenu *recentFilesMenu() const { return fRecentFilesMenu; }
    QMenu *openButtonMenu() const { return fOpenButtonMenu; }
    QMenu *periodMenu() const { return fPeriodMenu; }
    QMenu *treeMenu() const { return fTreeMenu; }
    /// The custom-period pop-up, made once with the menus and kept for the whole run.
    TfmPeriod *periodForm() const { return fPeriodForm; }

    /// The right-pane toolbar shows the buttons of these commands only. A button is hidden on
    /// its own: the command stays in the menus.
    void showListButtons(const std::vector<const char *> &names);
    /// A right-pane toolbar button for the command, hidden until a list shows it.
    /// `before` names the command whose button it goes in front of; without it the button goes
    /// in front of Copy, which stays the last button of every list.
    /// `dropDown` makes it a button whose arrow opens that menu.
    void addListButton(const char *name, const char *label, const char *before = nullptr, QMenu *dropDown = nullptr);
    /// Whether the right-pane toolbar shows the button of the command.
    bool listButtonShown(const QString &name) const;
    /// The pop-up menu of a list, filled with the entries whose commands exist, in their order;
    /// nullptr entries are separators. Reuses the menu of that name.
    QMenu *listMenu(const char *name, const std::vector<const char *> &entries);

    /// A command of another part of the window (its own table), added like the commands here.
    QAction *addCommand(const char *name, const char *category, const char *caption, const char *hint, bool enabled,
                        std::function<void()> effect);
    /// A row of another part's command table.
    struct PartCommand
    {
        const char *name;
        const char *category;
        const char *caption;
        const char *hint;
        std::function<void()> effect;
    };
    /// Each command of the table, added as above, disabled until its part updates it.
    void addCommands(std::initializer_list<PartCommand> table);
    /// Adds a command made elsewhere to the window's list of commands.
    void addCommand(QAction *command);

    /// The row commands, disabled at every refresh of a view.
    void disableRowCommands();
    void updateRecentFiles(const QStringList &fileNames);
    /// Builds the menu bar and the three toolbars.
    void buildMenusAndToolbars();

private:
    struct Command;
    void create(const Command &command);

    /// The Help menu's entries after its topics: the tutorial, the web pages and the about box.
    void addHelpMenuLinks(QMenu &help);

    // Effects.
    void appPreferences();
    void treeViewPreferences();
    void checkForUpdates();
    void helpSupportOnWeb();
    void helpAboutOV();
    void newFile();
    void openFile();
    void saveFile();
    void saveFileAs();
    void closeFile();
    void filePassword();
    void fileBackupSettings();
    void archiveFile();
    void print();
    void exitApp();
    void toggleMainToolbar();
    void toggleTreeViewToolbar();
    void toggleRightPaneToolbar();
    void toggleStatusBar();
    void toggleTreePane();
    void toggleDetailsPane();
    void changePeriod();
    void deleteTrans();
    void clearTrans();
    void acceptTrans();
    void deletePendingTrans();
    void deleteSchedules();
    void deleteTemplates();
    void moveTemplate(int delta);
    void moveTemplateUp();
    void moveTemplateDown();
    void generateTrans();
    void hideClearTrans();
    void copyToClipboard();
    void browseListWeb();
    void selectInTreeView();
    void findTrans();
    void findNextTrans();
    void findPrevTrans();
    void homeNode();
    void backward();
    void forward();
    void setHomeNode();
    void treeBrowseWeb();
    void treeExpandAll();
    void treeCollapseAll();
    void treeExpandCollapse();
    void contextHelp();

    TfmMain &fForm;
    QHash<QString, QAction *> fActions;
    QMenu *fRecentFilesMenu = nullptr;
    QMenu *fOpenButtonMenu = nullptr;
    QMenu *fPeriodMenu = nullptr;
    QMenu *fTreeMenu = nullptr;
    TfmPeriod *fPeriodForm = nullptr;
    /// The toolbar place of each right-pane button, by command name.
    QHash<QString, QAction *> fListButtons;
    QHash<QString, QMenu *> fListMenus;
};

} // namespace orvella
