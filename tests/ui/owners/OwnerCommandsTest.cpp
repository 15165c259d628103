// The main window's side of accounts, categories and payees, over a new file of a real file
// controller: the tree follows the controllers, the commands follow the current node, and a
// dragged category moves or merges.

#include "ui/main/MainForm.h"
#include "ui/main/OwnerCommands.h"

#include "app/AccountController.h"
#include "app/CategoryController.h"
#include "app/FileControllerKit.h"
#include "app/PayeeController.h"
#include "app/TransactionController.h"
#include "model/Books.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/main/MainFormHost.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/tree/OwnerTree.h"

#include "../MainFormHostFixture.h"
#include "../ModalDriver.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace orvella::test {
namespace {

/// Answers the window from a file controller's open file.
class FileHost : public FixedMainFormHost
{
    FileControllerKit &fKit; // first: every member below is made over it

public:
    explicit FileHost(FileControllerKit &kit) : fKit(kit) {}

    Books *openBooks() override { return fKit.files->fileLoaded() ? &fKit.files->books() : nullptr; }
    TApplicationData &preferences() override { return fKit.settings->appData(); }
    TPeriodController &periodController() override { return *fKit.period; }
    TTransactionController &transactionController() override { return fTransactions; }
    Questions &questions() override { return fKit.questions; }
    const TFormatSettings &formatSettings() const override { return fKit.locale; }
    QString applicationPath() const override { return programFolder(); }
    QString fileName() const override { return fKit.files->fileName(); }
    bool fileNew() const override { return true; }
    void setFileModified() override { fKit.files->setFileModified(); }
    TOwnerDialogContext *ownerDialogs() override { return &context; }

    TAccountController accounts{*fKit.files, fKit.questions, fKit.locale};
    TCategoryController categories{*fKit.files, fKit.questions};
    TPayeeController payees{*fKit.files, fKit.questions};
    TOwnerDialogContext context{*fKit.files, *fKit.settings, accounts, categories, payees};

private:
    TTransactionController fTransactions{*fKit.files, fKit.settings->appData(), fKit.questions, fKit.locale,
                                         hostToday};
};

class OwnerCommandsTest : public ::testing::Test
{
protected:
    OwnerCommandsTest()
    {
        kit.files->startNewFile(u"US Dollar (USD)"_qs, QString());
        form = std::make_unique<TfmMain>(host);
        Books &b = books();
        form->buildTreeViewNodes(b.accounts(), b.categories(), b.payees());
        form->show();
    }

    Books &books() { return kit.files->books(); }
    TOwnerTree &tree() { return form->treeView(); }
    QAction *command(const char *name) { return form->findChild<QAction *>(QString::fromLatin1(name)); }
    void select(QTreeWidgetItem *node)
    {
        form->treeViewNodeSelected(node);
        QTest::qWait(80); // the tree tells the window after its short delay
    }

    TCategory &addCategory(const QString &name, TCategory *parent, bool group)
    {
        auto category = std::make_unique<TCategory>(books());
        category->setName(name);
        category->setIsGroup(group);
        category->setParentCategory(parent);
        TCategory &made = *category;
        (parent ? parent->categories() : books().categories()).placeitem(std::move(category));
        host.categories.categoryCreatedByWizard(made);
        return made;
    }

    /// An account in the local currency, made as the new-account wizard makes one.
    TAccount &addAccount(const QString &name)
    {
        auto account = std::make_unique<TAccount>(books());
        account->setName(name);
        account->setCcy(books().localCurrency());
        TAccount &made = *account;
        books().accounts().placeitem(std::move(account));
        host.accounts.accountCreatedByWizard(made);
        return made;
    }

    FileControllerKit kit;
    FileHost host{kit};
    std::unique_ptr<TfmMain> form;
};

TEST_F(OwnerCommandsTest, TheTreeFollowsNewRenamedAndDeletedOwners)
{
    auto payee = std::make_unique<TPayee>(books());
    payee->setName(u"Zed"_qs);
    TPayee &zed = *payee;
    books().payees().placeitem(std::move(payee));
    host.payees.payeeCreatedByWizard(zed);
    QTreeWidgetItem *node = tree().nodeForOwner(&zed);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), tree().payeesNode());

    books().payees().renameItem(zed, u"Abe"_qs);
    host.payees.payeeDetailsDone(zed, true, false);
    EXPECT_EQ(node->text(0), u"Abe"_qs);

    kit.questions.answer({ModalResult::mrYes});
    host.payees.deletePayees({&zed});
    EXPECT_EQ(tree().payeesNode()->childCount(), 0);

    // A category made under a group lands under the group's node in name order.
    TCategory &car = addCategory(u"Car Costs"_qs, nullptr, true);
    addCategory(u"Tyres"_qs, &car, false);
    TCategory &fuel = addCategory(u"Fuel"_qs, &car, false);
    QTreeWidgetItem *carNode = tree().nodeForOwner(&car);
    ASSERT_NE(carNode, nullptr);
    ASSERT_EQ(carNode->childCount(), 2);
    EXPECT_EQ(carNode->child(0), tree().nodeForOwner(&fuel));

    kit.questions.answer({ModalResult::mrYes});
    host.categories.deleteCategory(fuel);
    EXPECT_EQ(carNode->childCount(), 1);
}

TEST_F(OwnerCommandsTest, EditAndDeleteFollowTheCurrentNode)
{
    TAccount &bank = addAccount(u"Bank"_qs);

    select(tree().accountsNode());
    EXPECT_FALSE(command("acTVEditNode")->isEnabled());
    EXPECT_FALSE(command("acEditAccount")->isEnabled());
    EXPECT_TRUE(command("acNewSubAccount")->isEnabled());
    select(tree().nodeForOwner(&bank));
    EXPECT_TRUE(command("acTVEditNode")->isEnabled());
    EXPECT_TRUE(command("acDeleteAccounts")->isEnabled());
    EXPECT_FALSE(command("acEditPayee")->isEnabled());

    kit.questions.answer({ModalResult::mrYes});
    command("acTVDeleteNode")->trigger();
    EXPECT_EQ(kit.questions.shown().front().text, u"Delete Bank account?"_qs);
    EXPECT_EQ(books().accounts().count(), 0);
    EXPECT_EQ(tree().accountsNode()->childCount(), 0);
}

TEST_F(OwnerCommandsTest, ADraggedCategoryMovesOrMergesAsItsTargetSays)
{
    while (books().categories().count() > 0)
        books().freeCategory(*books().categories().getCategoryAtIndex(0));
    form->buildTreeViewNodes(books().accounts(), books().categories(), books().payees());
    TCategory &car = addCategory(u"Car"_qs, nullptr, true);
    TCategory &home = addCategory(u"Home"_qs, nullptr, true);
    TCategory &fuel = addCategory(u"Fuel"_qs, &car, false);
    TCategory &homeFuel = addCategory(u"FUEL"_qs, &home, false);
    TCategory &plain = addCategory(u"Plain"_qs, nullptr, false);
    auto *commands = form->findChild<TOwnerCommands *>();
    ASSERT_NE(commands, nullptr);
    TOwnerTree &t = tree();
    auto node = [&t](TCategory &c) { return t.nodeForOwner(&c); };

    EXPECT_FALSE(commands->mergeOrMoveCategoryNode(node(fuel), node(plain))) << "a plain category takes no drop";
    EXPECT_FALSE(commands->mergeOrMoveCategoryNode(node(fuel), node(car))) << "its own parent changes nothing";
    EXPECT_TRUE(kit.questions.shown().empty());

    // A same-named category under the target asks; No leaves everything.
    kit.questions.answer({ModalResult::mrNo});
    EXPECT_FALSE(commands->mergeOrMoveCategoryNode(node(fuel), node(home)));
    EXPECT_EQ(kit.questions.lastText(),
              u"'Home' already has a category named 'FUEL'.\r\nDo you want to merge the two categories together?"_qs);
    EXPECT_EQ(car.categories().count(), 1);

    kit.questions.answer({ModalResult::mrYes});
    EXPECT_TRUE(commands->mergeOrMoveCategoryNode(node(fuel), node(home)));
    EXPECT_EQ(car.categories().count(), 0);
    EXPECT_EQ(node(car)->childCount(), 0);
    ASSERT_EQ(node(home)->childCount(), 1);
    EXPECT_EQ(node(home)->child(0), node(homeFuel));

    // A move to the top level puts the node there in name order.
    EXPECT_TRUE(commands->mergeOrMoveCategoryNode(node(homeFuel), tree().categoriesNode()));
    EXPECT_EQ(homeFuel.parentCategory(), nullptr);
    QTreeWidgetItem *root = tree().categoriesNode();
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(root->child(1), node(homeFuel)); // Car, FUEL, Home, Plain
    EXPECT_EQ(root->child(3), node(plain));
}

} // namespace
} // namespace orvella::test

namespace orvella::test {
namespace {

TEST_F(OwnerCommandsTest, EnterOnAnAccountRowOpensItsDetails)
{
    TAccount &bank = addAccount(u"Bank"_qs);
    select(tree().accountsNode());
    auto *tabs = form->findChild<QTabBar *>(QStringLiteral("tabControl"));
    ASSERT_NE(tabs, nullptr);
    int byName = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).remove(u'&') == u"Accounts by Name")
            byName = i;
    ASSERT_GE(byName, 0);
    tabs->setCurrentIndex(byName);
    // The account lists' own buttons stand in the right-pane toolbar.
    const auto shown = [this](const char *name) {
        const QList<QToolButton *> buttons = form->findChildren<QToolButton *>(QLatin1String(name));
        return std::any_of(buttons.begin(), buttons.end(), [](const QToolButton *b) { return b->isVisible(); });
    };
    QTest::qWait(20); // the toolbar lays its buttons out when it next gets the chance
    for (const char *name : {"sbNewAccount", "sbEditAccount", "sbDeleteAccounts"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("sbEditPayee"));
    TListView *list = form->listView();
    ASSERT_NE(list, nullptr);
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QString opened;
    onNextModal([&opened](QWidget &dialog) {
        opened = dialog.objectName();
        if (auto *d = qobject_cast<QDialog *>(&dialog))
            d->reject();
    });
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(opened, u"fmAccountDetails");
}

TEST_F(OwnerCommandsTest, TheCategoryListsPopupMenuOpensWithItsNewChoices)
{
    select(tree().categoriesNode());
    auto *tabs = form->findChild<QTabBar *>(QStringLiteral("tabControl"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(0);
    auto *popup = form->findChild<QMenu *>(QStringLiteral("pmCatgList"));
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->actions().isEmpty());
    QAction *first = popup->actions().first();
    EXPECT_EQ(first->text(), u"&New"_qs);
    ASSERT_NE(first->menu(), nullptr);
    EXPECT_EQ(first->menu()->actions().size(), 2);
}

} // namespace
} // namespace orvella::test
