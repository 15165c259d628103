// The main window over small books built in the test: the commands, the routing of new
// transactions, the caption and menus, and what the user meets in the window.

#include "MainFormHostFixture.h"
#include "model/BooksFixture.h"

#include "app/AppData.h"
#include "app/PeriodController.h"
#include "app/TransactionController.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/Schedule.h"
#include "ui/dialogs/app/PeriodForm.h"
#include "ui/main/CollapsibleSplitter.h"
#include "ui/main/MainForm.h"
#include "ui/main/MainFormHost.h"
#include "ui/main/TransDtlsFrame.h"
#include "ui/main/TransListFrame.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"
#include "ui/main/tree/OwnerTree.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace windowtest {
namespace {

using namespace orvella;
using namespace bookstest;

/// Answers the window from the test's own books.
class HandHost : public orvella::test::OwnServicesHost
{
public:
    explicit HandHost(Books &books) : fBooks(books) {}

    QString shownFileName = QStringLiteral("/books/home.ovl");
    bool archive = false;
    bool locked = false;
    QStringList recentFiles;
    std::vector<TDate> proposedStopDates;

    // TMainFormHost
    Books *openBooks() override { return &fBooks; }
    QString fileName() const override { return shownFileName; }
    bool isArchive() const override { return archive; }
    bool fileProtected() const override { return locked; }
    QStringList recentFileNames() const override { return recentFiles; }
    void openRecentFile(int index) override { openedRecent.push_back(index); }
    bool showTransactionGeneratorForm(const std::vector<TTransactionSchedule *> &, TDate stopDate) override
    {
        proposedStopDates.push_back(stopDate);
        return true;
    }
    bool canGenerateTransactions() const override { return true; }

    // TTransactionFileAccess
    Books &books() override { return fBooks; }

    std::vector<int> openedRecent;

private:
    Books &fBooks;
};

class MainWindowTest : public BooksTest
{
protected:
    MainWindowTest()
        : bank(addAccount(u"Bank"_qs, 100)), cash(addAccount(u"Cash"_qs)), food(addCategory(u"Food"_qs)),
          host(std::make_unique<HandHost>(books))
    {
        bank.setOpeningBalanceDate(ymd(2024, 1, 1));
        cash.setOpeningBalanceDate(ymd(2024, 1, 1));
    }

    /// Builds the window over the books as they stand, with the given period.
    void open(TPeriodSelection period = TPeriodSelection::psAll)
    {
        host->periodController().selectPeriod(period, false);
        form = std::make_unique<TfmMain>(*host);
        form->restoreMainFormPreferences();
        form->restoreApplicationPreferences();
        form->refreshMainForm();
        form->show();
    }

    QAction *command(const char *name) const
    {
        auto *a = form->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    void select(const TTransItemOwner *owner) { form->treeViewNodeSelected(form->treeView().nodeForOwner(owner)); }
    void selectTab(TViewIndex view)
    {
        auto *tabs = form->findChild<QTabBar *>(QStringLiteral("tabControl"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toInt() == ord(view))
                tabs->setCurrentIndex(i);
    }
    TCustomListViewDelegate &shown() const { return *form->currentView(); }
    /// Rows of the shown list whose item or transaction is `transaction`.
    std::vector<int> rowsOf(const TTransaction *transaction) const
    {
        std::vector<int> rows;
        auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(form->currentView());
        auto *collection = dynamic_cast<TCustomTransListViewDelegate *>(form->currentView());
        for (int row = 0; row < shown().rowCount(); ++row) {
            const TTransItem *item = register_ ? register_->transItemAt(row) : nullptr;
            const TTransaction *at = item ? item->transaction() : collection ? collection->transactionAt(row) : nullptr;
            if (at == transaction)
                rows.push_back(row);
        }
        return rows;
    }

    TAccount &bank;
    TAccount &cash;
    TCategory &food;
    std::unique_ptr<HandHost> host;
    std::unique_ptr<TfmMain> form;

    void TearDown() override { form.reset(); }
};

TEST_F(MainWindowTest, DeleteActsOnceOnASplitWithTwoRowsInTheRegister)
{
    TCategory &rent = addCategory(u"Rent"_qs);
    place(ymd(2024, 3, 1), {{&bank, -5}, {&rent, 5}});
    TTransaction &split = place(ymd(2024, 3, 2), {{&bank, -30}, {&food, 10}, {&food, 20}});
    place(ymd(2024, 3, 3), {{&bank, -7}, {&food, 7}});
    open();
    select(&food);
    const std::vector<int> rows = rowsOf(&split);
    ASSERT_EQ(rows.size(), 2u);
    shown().clearSelection();
    for (int row : rows)
        shown().selectRow(row);
    host->questionsBox.answer({ModalResult::mrYes});
    command("acDeleteTrans")->trigger();
    EXPECT_EQ(host->questionsBox.lastText(), QStringLiteral("Delete transactions selected?"));
    EXPECT_EQ(books.transactions().count(), 2);
    EXPECT_EQ(food.transItemCount(), 1);
    EXPECT_EQ(bank.transItemCount(), 2);
    EXPECT_EQ(shown().rowCount(), 1);
}

TEST_F(MainWindowTest, ClearTogglesEachSelectedItemOnceAndRebalancesTheRegister)
{
    bank.setReconcilable(true);
    place(ymd(2024, 3, 1), {{&bank, -10}, {&food, 10}});
    TTransaction &transfer = place(ymd(2024, 3, 2), {{&bank, -20}, {&food, 5}, {&food, 15}});
    place(ymd(2024, 3, 3), {{&bank, 40}, {&cash, -40}});
    open();
    select(&bank);
    auto *list = dynamic_cast<TAccountTransList *>(form->currentView());
    ASSERT_NE(list, nullptr);
    enum { clearedColumn = 6, clearBalance = 7 };
    const auto cell = [list](int row, int column) { return list->data(list->index(row, column)).toString(); };
    const int first = rowsOf(&transfer).front();
    list->clearSelection();
    list->selectRow(first);
    list->selectRow(first + 1);
    const int modified = host->modifiedCount;
    command("acClearTrans")->trigger();
    const auto *item = static_cast<const TAccountTransItem *>(transfer.transItemForOwner(&bank));
    EXPECT_TRUE(item->cleared());
    EXPECT_FALSE(static_cast<const TAccountTransItem *>(list->transItemAt(first - 1))->cleared());
    EXPECT_EQ(cell(first, clearedColumn), u"Yes"_qs);
    EXPECT_EQ(cell(first + 1, clearBalance), u"120.00 "_qs) << "100 opening, 20 out, 40 in";
    EXPECT_EQ(cell(first + 1, clearedColumn), u"Yes"_qs);
    EXPECT_GT(host->modifiedCount, modified);
    // Once more: both unclear again, the cleared balance back to the opening balance.
    command("acClearTrans")->trigger();
    EXPECT_FALSE(item->cleared());
    EXPECT_EQ(cell(first + 1, clearedColumn), u"No"_qs);
    EXPECT_EQ(cell(first + 1, clearBalance), u"100.00 "_qs);
}

TEST_F(MainWindowTest, ANewTransactionReachesOnlyTheListsThatShowIt)
{
    TCategory &dining = addCategory(u"Dining"_qs, TCategoryType::ctExpense, &food);
    TSubAccount &spare = addSubAccount(cash, u"Spare"_qs);
    TSubAccount &trip = addSubAccount(cash, u"Trip"_qs);
    cash.setHideSubTransfers(true);
    place(ymd(2024, 4, 2), {{&bank, -1}, {&food, 1}});
    place(ymd(2024, 4, 3), {{&cash, -1}, {&food, 1}});
    struct Case
    {
        const char *what;
        const TTransItemOwner *node; // nullptr: the Accounts root
        TDate date;
        TTransItemOwner *from;
        TTransItemOwner *to;
        int newRows;
    };
    const std::vector<Case> cases = {
        {"main list", nullptr, ymd(2024, 4, 10), &cash, &food, 1},
        {"main list, after the period", nullptr, ymd(2024, 7, 1), &cash, &food, 0},
        {"the account's register", &bank, ymd(2024, 4, 20), &bank, &food, 1},
        {"after the period", &bank, ymd(2024, 5, 2), &bank, &food, 0},
        {"another account", &bank, ymd(2024, 4, 20), &cash, &food, 0},
        {"a parent category's register", &food, ymd(2024, 4, 20), &cash, &dining, 0},
        {"the category's register", &dining, ymd(2024, 4, 21), &cash, &dining, 1},
        {"a transfer the account hides", &cash, ymd(2024, 4, 22), &spare, &trip, 0},
        {"a sub-account's own register", &trip, ymd(2024, 4, 23), &spare, &trip, 1},
    };
    open(TPeriodSelection::psLastMonth); // April 2024
    for (const Case &c : cases) {
        if (c.node)
            select(c.node);
        else
            form->treeViewNodeSelected(form->accountsNode());
        const int before = shown().rowCount();
        auto transaction = build(c.date, {{c.from, -3}, {c.to, 3}});
        TTransaction *added = host->transactionController().addTransaction(std::move(transaction), true);
        EXPECT_EQ(shown().rowCount() - before, c.newRows) << c.what;
        if (c.newRows > 0) {
            EXPECT_EQ(rowsOf(added).size(), 1u) << c.what;
        }
    }
}

TEST_F(MainWindowTest, CaptionNamesTheFileTheLocalCurrencyAndAnArchive)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("/books/home.ovl - USD - Orvella 4"));
    form->setFormCaption(QStringLiteral("C:\\Books\\home.ovl"), QStringLiteral("EUR"), true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("C:\\Books\\home.ovl - EUR (Archive) - Orvella 4"));
    form->clearMainForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Orvella 4"));
}

TEST_F(MainWindowTest, RecentFilesAreNumberedInTheMenuAndBareOnTheOpenButton)
{
    for (int i = 1; i <= 10; ++i)
        host->recentFiles << QStringLiteral("/books/r&d %1.ovl").arg(i);
    open();
    auto *menu = form->findChild<QMenu *>(QStringLiteral("miOpenRecent"));
    auto *button = form->findChild<QMenu *>(QStringLiteral("pmReopen"));
    ASSERT_TRUE(menu && button);
    ASSERT_EQ(menu->actions().size(), 10);
    ASSERT_EQ(button->actions().size(), 10);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&1 /books/r&&d 1.ovl"));
    EXPECT_EQ(menu->actions()[9]->text(), QStringLiteral("&10 /books/r&&d 10.ovl"));
    EXPECT_EQ(button->actions()[9]->text(), QStringLiteral("/books/r&&d 10.ovl"));
    menu->actions()[2]->trigger();
    button->actions()[4]->trigger();
    EXPECT_EQ(host->openedRecent, (std::vector<int>{2, 4}));
    form->updateRecentFilesMenu({QStringLiteral("/books/only.ovl")});
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&1 /books/only.ovl"));
    form->updateRecentFilesMenu({});
    EXPECT_FALSE(menu->isEnabled());
}

TEST_F(MainWindowTest, GenerateProposesThePeriodsEndOrTheEndOfThisMonth)
{
    auto schedule = build<TTransactionSchedule>(ymd(2024, 3, 1), {{&bank, -5}, {&food, 5}});
    schedule->setRepeatFrequency(TFrequency::frMonthly);
    schedule->setRepeatCount(1);
    books.schedules().placeSchedule(std::move(schedule));
    open(TPeriodSelection::psLastQuarter); // January to March 2024
    for (const auto &[period, stop] : {std::pair{TPeriodSelection::psLastQuarter, ymd(2024, 3, 31)},
                                       std::pair{TPeriodSelection::psAll, ymd(2024, 5, 31)}}) {
        host->periodController().selectPeriod(period, true);
        form->treeViewNodeSelected(form->othersNode());
        selectTab(TViewIndex::viTransSchedules);
        shown().clearSelection();
        shown().selectAndShowItem(0);
        ASSERT_TRUE(command("acGenerateTrans")->isEnabled());
        command("acGenerateTrans")->trigger();
        ASSERT_FALSE(host->proposedStopDates.empty());
        EXPECT_EQ(host->proposedStopDates.back(), stop);
    }
}

TEST_F(MainWindowTest, ThePeriodMenuOffersEveryPresetInItsOrder)
{
    open();
    auto *menu = form->findChild<QMenu *>(QStringLiteral("pmPeriod"));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    QList<int> tags;
    for (QAction *item : menu->actions()) {
        captions << (item->isSeparator() ? u"-"_qs : item->text());
        if (!item->isSeparator() && item != menu->defaultAction())
            tags << item->data().toInt();
    }
    EXPECT_EQ(captions, (QStringList{u"&Custom period..."_qs, u"&Default period"_qs, u"&None ( show all )"_qs, u"-"_qs,
                                     u"This month"_qs, u"This quarter"_qs, u"This half-year"_qs, u"This year"_qs, u"-"_qs,
                                     u"This quarter to current month"_qs, u"This half-year to current month"_qs,
                                     u"This year to current month"_qs, u"-"_qs, u"Last month"_qs, u"Last quarter"_qs,
                                     u"Last half-year"_qs, u"Last year"_qs}));
    EXPECT_EQ(tags, (QList<int>{0, 1, 8, 7, 6, 5, 4, 3, 2, 12, 11, 10, 9}));
    // A preset selects its period.
    menu->actions()[menu->actions().size() - 1]->trigger();
    EXPECT_EQ(host->periodController().dateRange(), range(ymd(2023, 1, 1), ymd(2023, 12, 31)));
}

TEST_F(MainWindowTest, ChangePeriodAndTheCustomPeriodEntryShowTheOnePopupThatChangesThePeriod)
{
    open(TPeriodSelection::psThisMonth);
    auto *menu = form->findChild<QMenu *>(QStringLiteral("pmPeriod"));
    ASSERT_NE(menu, nullptr);
    for (QAction *command : {this->command("acChangePeriod"), menu->defaultAction()}) {
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
        QApplication::processEvents();
        auto *popup = form->findChild<TfmPeriod *>(QStringLiteral("fmPeriod"));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(form->findChildren<TfmPeriod *>().size(), 1);
        popup->findChild<QComboBox *>(QStringLiteral("cbStartMonth"))->setCurrentIndex(1); // February
        popup->findChild<QSpinBox *>(QStringLiteral("seStartYear"))->setValue(2023);
        popup->findChild<QComboBox *>(QStringLiteral("cbEndMonth"))->setCurrentIndex(2);   // March
        popup->findChild<QSpinBox *>(QStringLiteral("seEndYear"))->setValue(2023);
        QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("buOK")), Qt::LeftButton);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(host->periodController().dateRange(), range(ymd(2023, 2, 1), ymd(2023, 3, 31)));
        host->periodController().selectPeriod(TPeriodSelection::psThisMonth, true);
    }
}

TEST_F(MainWindowTest, AClosedPaneKeepsItsHotSpotAndTheViewMenuOpensIt)
{
    place(ymd(2024, 3, 1), {{&bank, -5}, {&food, 5}});
    open();
    form->resize(1000, 700);
    TCollapsibleSplitter &details = form->transListFrame().detailsSplitter();
    auto *main = form->findChild<TCollapsibleSplitter *>(QStringLiteral("mainSplitter"));
    ASSERT_NE(main, nullptr);
    struct Pane
    {
        TCollapsibleSplitter &splitter;
        QWidget *contents;
        const char *command;
    };
    for (const Pane &pane : {Pane{*main, &form->treeView(), "acTreeViewShowHide"},
                             Pane{details, form->transDetailsFrame().listView(), "acTransDetailsShowHide"}}) {
        SCOPED_TRACE(pane.command);
        QAction *showHide = command(pane.command);
        ASSERT_TRUE(showHide->isChecked());
        const int openSize = pane.splitter.paneSize();
        pane.splitter.closePane();
        QApplication::processEvents();
        EXPECT_FALSE(showHide->isChecked());
        EXPECT_FALSE(pane.contents->isVisible());
        // The bar and its hot spot stay on screen to open the pane again.
        EXPECT_TRUE(pane.splitter.handle(1)->isVisible());
        EXPECT_GT(pane.splitter.handle(1)->width() * pane.splitter.handle(1)->height(), 0);
        showHide->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(pane.splitter.isClosed());
        EXPECT_TRUE(pane.contents->isVisible());
        EXPECT_EQ(pane.splitter.paneSize(), openSize);
        // And closed from the menu as well.
        showHide->trigger();
        EXPECT_TRUE(pane.splitter.isClosed());
        showHide->trigger();
    }
    // Restored closed, the details panel still shows its bar.
    details.closeWithPendingSize(150);
    QApplication::processEvents();
    EXPECT_TRUE(details.handle(1)->isVisible());
}

TEST_F(MainWindowTest, SelectAllIsOneSelectionChangeAndTabMovesBetweenThePanes)
{
    for (int day = 1; day <= 28; ++day)
        place(ymd(2024, 2, day), {{&bank, -1}, {&food, 1}});
    open();
    form->treeViewNodeSelected(form->accountsNode());
    TListView *list = form->transListFrame().listView();
    QSignalSpy changes(list->selectionModel(), &QItemSelectionModel::selectionChanged);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shown().selectedCount(), shown().rowCount());
    EXPECT_EQ(changes.size(), 1);

    // Arrows move between rows, Tab and Shift+Tab between the panes.
    shown().clearSelection();
    shown().selectAndShowItem(3);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(shown().selectedRow(), 4);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->transDetailsFrame().listView());
    EXPECT_EQ(shown().selectedRow(), 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &form->treeView());
}

TEST_F(MainWindowTest, MenusShowTheDesktopsKeysAndTheHideClearedHintFollowsTheButton)
{
    bank.setReconcilable(true);
    open();
    const auto keys = [this](const char *name) {
        QStringList texts;
        for (const QKeySequence &key : command(name)->shortcuts())
            texts << key.toString(QKeySequence::NativeText);
        return texts.join(u' ');
    };
    EXPECT_EQ(keys("acExitApp"), u"Ctrl+Q Alt+F4"_qs);
    EXPECT_EQ(keys("acCloseFile"), u"Ctrl+W"_qs);
    EXPECT_EQ(keys("acSaveFileAs"), u"Ctrl+Shift+S"_qs);
    EXPECT_EQ(keys("acDeleteTrans"), u"Del"_qs);
    EXPECT_EQ(keys("acClearTrans"), u"Space"_qs);
    // Delete and Space stay the focused widget's: the list runs them, an edit keeps them.
    EXPECT_EQ(command("acDeleteTrans")->shortcutContext(), Qt::WidgetShortcut);
    EXPECT_EQ(command("acClearTrans")->shortcutContext(), Qt::WidgetShortcut);

    select(&bank);
    QAction *hide = command("acHideClearTrans");
    EXPECT_EQ(hide->statusTip(), u"Hide cleared transactions"_qs);
    hide->trigger();
    EXPECT_EQ(hide->statusTip(), u"Show cleared transactions"_qs);
    EXPECT_EQ(hide->toolTip(), u"Show cleared transactions"_qs);
    hide->trigger();
    EXPECT_EQ(hide->statusTip(), u"Hide cleared transactions"_qs);

    // F10 opens the menu bar.
    QTest::keyClick(form.get(), Qt::Key_F10);
    EXPECT_NE(form->menuBar()->activeAction(), nullptr);
    if (QAction *active = form->menuBar()->activeAction())
        active->menu()->close();
}

TEST_F(MainWindowTest, TheLockIsTheProgramsOwnIconAndTheWindowFitsTheScreen)
{
    host->locked = true;
    host->preferences().setInt(TIntPref::mainFormWidth, 5000);
    host->preferences().setInt(TIntPref::mainFormHeight, 4000);
    host->preferences().setInt(TIntPref::mainFormLeft, 3000);
    host->preferences().setInt(TIntPref::mainFormTop, -200);
    open();
    auto *glyph = form->findChild<QLabel *>(QStringLiteral("gsPassword"));
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(glyph->isVisible());
    EXPECT_TRUE(glyph->text().isEmpty());
    EXPECT_FALSE(glyph->pixmap().isNull());
    QApplication::processEvents();
    const QRect area = form->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(form->frameGeometry())) << form->frameGeometry().width() << "x"
                                                      << form->frameGeometry().height();
}

TEST_F(MainWindowTest, TheStatusBarsDateFollowsTheLocalesOrder)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open();
    QLocale::setDefault(before);
    auto *clock = form->findChild<QLabel *>(QStringLiteral("clockStatus"));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->text(), QStringLiteral("Mittwoch, 15. Mai 2024"));
}

} // namespace
} // namespace windowtest
