// The right pane's category views: income and expenses, budget against actual with its budget
// entries, and the budget setup, with the commands that serve them.

#include "MainForm.h"

#include "MainCommands.h"
#include "MainFormHost.h"
#include "tree/OwnerTree.h"
#include "views/BudgetActualFrame.h"
#include "views/MainListFrame.h"
#include "views/ViewFrames.h"

#include "model/Books.h"
#include "model/Category.h"
#include "app/CategoryController.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/main/lists/BudgetSetupLists.h"
#include "ui/main/lists/CategoryLists.h"
#include "ui/main/lists/ListView.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>

namespace orvella {

namespace {

const std::vector<const char *> categoryButtons = {"acCatgListNew", "acEditCategory", "acDeleteCategory", "acLVCopyToClipboard"};
// "acCatgListNew" carries the New menu: the pop-up shows it as its "&New" sub-menu.
const std::vector<const char *> categoryMenu = {"acCatgListNew", nullptr, "acEditCategory", "acDeleteCategory",
                                                nullptr, "acLVSelectInTreeView", nullptr, "acExpandAllCategories",
                                                "acCollapseAllCategories", nullptr, "acLVCopyToClipboard"};
const std::vector<const char *> budgetSetupButtons = {"acNewBudgetEntry", "acReplicateBudgetEntry",
                                                      "acEditBudgetEntry", "acDeleteBudgetEntries",
                                                      "acLVCopyToClipboard"};
const std::vector<const char *> budgetSetupMenu = {"acNewBudgetEntry", "acReplicateBudgetEntry", "acEditBudgetEntry",
                                                   "acDeleteBudgetEntries", nullptr, "acLVCopyToClipboard"};

std::vector<TCategory *> topLevelOf(TCategories &categories)
{
    std::vector<TCategory *> result;
    for (int i = 0; i < categories.count(); ++i)
        result.push_back(categories.getCategoryAtIndex(i));
    return result;
}

/// Names and paths are never cut: the first column widens to the longest one shown.
void fitFirstColumn(TCustomListViewDelegate &list)
{
    TListView *view = list.listView();
    if (!view || list.rowCount() == 0)
        return;
    QHeaderView &header = *view->horizontalHeader();
    const int wanted = static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(0);
    if (header.sectionSize(0) < wanted)
        header.resizeSection(0, wanted);
}

} // namespace

void TfmMain::createCategoryViewCommands()
{
    TOwnerDialogContext *context = fHost->ownerDialogs();
    fCommands->addCommand("acExpandAllCategories", "Category", "Expand All", "Expand every category", false,
                          [this] { categoryTreeList(true); });
    fCommands->addCommand("acCollapseAllCategories", "Category", "Collapse All", "Collapse every category", false,
                          [this] { categoryTreeList(false); });
    if (!context)
        return;
    fCommands->addCommand("acReplicateBudgetEntry", "Budget Entry", "&Replicate Selected Budget Entry...",
                          "Replicate budget entry", false, [this, context] {
                              const std::vector<TBudgetEntry *> entries = shownBudgetEntries();
                              if (entries.size() == 1)
                                  showBudgetEntryForm(*context, entries.front(), true, false, nullptr, this);
                          });
    fCommands->addCommand("acEditBudgetEntry", "Budget Entry", "&Edit Budget Entry...",
                          "View / modify budget entry details", false, [this, context] {
                              const std::vector<TBudgetEntry *> entries = shownBudgetEntries();
                              if (entries.size() == 1)
                                  showBudgetEntryForm(*context, entries.front(), false, false, nullptr, this);
                          });
    fCommands->addCommand("acDeleteBudgetEntries", "Budget Entry", "Delete Selected Budget Entry(ies)",
                          "Delete selected budget entries", false, [context, this] {
                              const std::vector<TBudgetEntry *> entries = shownBudgetEntries();
                              if (!entries.empty())
                                  context->categories.deleteSelectedBudgetEntries(entries);
                          });
    QAction *newEntry = fCommands->action(QStringLiteral("acNewBudgetEntry"));
    newEntry->setIcon(QIcon(QStringLiteral(":/orvella/icons/commands/new.svg")));
    static const std::pair<const char *, const char *> images[] = {
        {"acReplicateBudgetEntry", "replicate"}, {"acEditBudgetEntry", "edit"}, {"acDeleteBudgetEntries", "delete"},
        {"acEditCategory", "edit"}, {"acDeleteCategory", "delete"}};
    for (const auto &[name, image] : images)
        fCommands->action(QString::fromLatin1(name))
            ->setIcon(QIcon(QStringLiteral(":/orvella/icons/commands/%1.svg").arg(QLatin1String(image))));

    // The right-pane buttons, each before Copy. New of the category views only drops down its choices.
    QAction *newNode = fCommands->addCommand("acCatgListNew", "Category", "&New", "Create new category group / category",
                                             true, [] {});
    newNode->setIcon(QIcon(QStringLiteral(":/orvella/icons/commands/new.svg")));
    auto *newMenu = new QMenu(this);
    newMenu->setObjectName(QStringLiteral("pmNewCategory"));
    const auto entry = [this, newMenu](const char *caption, const char *command) {
        QAction *item = newMenu->addAction(QString::fromLatin1(caption));
        QAction *target = fCommands->action(QString::fromLatin1(command));
        connect(item, &QAction::triggered, target, &QAction::trigger);
    };
    entry("New Category &Group...", "acNewCategoryGroup");
    entry("New &Category...", "acNewCategory");
    newNode->setMenu(newMenu);
    fCommands->addListButton("acCatgListNew", "New");
    if (auto *button = findChild<QToolButton *>(QStringLiteral("sbCatgListNew")))
        button->setPopupMode(QToolButton::InstantPopup);

    static const std::pair<const char *, const char *> buttons[] = {
        {"acNewBudgetEntry", "New"}, {"acReplicateBudgetEntry", "Replicate"}, {"acEditBudgetEntry", "Edit"},
        {"acDeleteBudgetEntries", "Delete"}, {"acEditCategory", "Edit"}, {"acDeleteCategory", "Delete"}};
    for (const auto &[name, label] : buttons)
        fCommands->addListButton(name, label);

    // The Categories menu gains the budget-entry and the list commands.
    if (auto *menu = findChild<QMenu *>(QStringLiteral("miCategories"))) {
        menu->addAction(fCommands->action(QStringLiteral("acEditBudgetEntry")));
        menu->addAction(fCommands->action(QStringLiteral("acReplicateBudgetEntry")));
        menu->addAction(fCommands->action(QStringLiteral("acDeleteBudgetEntries")));
        menu->addSeparator();
        menu->addAction(fCommands->action(QStringLiteral("acExpandAllCategories")));
        menu->addAction(fCommands->action(QStringLiteral("acCollapseAllCategories")));
    }

    // A double click edits the row, as Enter does.
    for (TListView *view : {fViewFrames->mainList().listView(), fViewFrames->listLeftChartRight().listView()})
        connect(view, &QAbstractItemView::doubleClicked, this, [this] {
            if (!categoryViewShown())
                return;
            for (const char *name : {"acEditCategory", "acEditBudgetEntry"})
                if (QAction *edit = fCommands->action(QString::fromLatin1(name));
                    edit && fCommands->listButtonShown(edit->objectName()) && edit->isEnabled())
                    edit->trigger();
        });

    // The budget-entries pane opens the dialog with the category fixed.
    TfrmListLeftChartRight &frame = fViewFrames->listLeftChartRight();
    frame.editBudgetEntry = [this, context](TBudgetEntry *entry, bool isNew, TCategory *category) {
        showBudgetEntryForm(*context, entry, isNew, true, category, this);
    };
    frame.deleteBudgetEntries = [context](const std::vector<TBudgetEntry *> &entries) {
        context->categories.deleteSelectedBudgetEntries(entries);
    };
}

bool TfmMain::categoryViewShown() const
{
    return fShownView == TViewIndex::viIncomeExpenses || fShownView == TViewIndex::viBudgetActual
           || fShownView == TViewIndex::viBudgetSetup;
}

void TfmMain::categoryTreeList(bool expand)
{
    TViewFrames &frames = *fViewFrames;
    TCategoryTreeList *list = frames.incomeExpensesList().enabled()
                                  ? static_cast<TCategoryTreeList *>(&frames.incomeExpensesList())
                                  : &frames.budgetActualList();
    if (!list->enabled())
        return;
    if (expand)
        list->expandAll();
    else
        list->collapseAll();
}

std::vector<TBudgetEntry *> TfmMain::shownBudgetEntries() const
{
    if (fShownView == TViewIndex::viBudgetActual)
        return fViewFrames->detailBudgetSetupList().selectedEntries();
    if (fShownView == TViewIndex::viBudgetSetup)
        return fViewFrames->budgetSetupList().selectedEntries();
    return {};
}

bool TfmMain::showCategoryView(TViewIndex view)
{
    Books &books = *fHost->openBooks();
    const TDateRange range = dateRangeSelected();
    TViewFrames &frames = *fViewFrames;
    TCategory *node = fTree->categoryOfNode(fCurrentNode);
    switch (view) {
    case TViewIndex::viIncomeExpenses: {
        TIncomeExpensesList &list = frames.incomeExpensesList();
        list.setCategories(&books.categories());
        list.loadList(node, range);
        showList(view, list, frames.mainList(), categoryButtons, "pmCatgList", categoryMenu, true);
        break;
    }
    case TViewIndex::viBudgetActual: {
        TBudgetActualList &list = frames.budgetActualList();
        list.setCategories(&books.categories());
        list.loadList(node, range);
        frames.detailBudgetSetupList().setDateRange(range);
        frames.detailBudgetSetupList().setCategory(nullptr);
        showList(view, list, frames.listLeftChartRight(), categoryButtons, "pmCatgList", categoryMenu, true);
        break;
    }
    case TViewIndex::viBudgetSetup: {
        TMainBudgetSetupList &list = frames.budgetSetupList();
        list.loadList(node, topLevelOf(books.categories()), range);
        showList(view, list, frames.mainList(), budgetSetupButtons, "pmBudgetSetupList", budgetSetupMenu, true);
        break;
    }
    default:
        return false;
    }
    fitFirstColumn(*fCurrentView);
    return true;
}

void TfmMain::categorySelectionChanged()
{
    TCustomListViewDelegate *list = fCurrentView;
    const std::vector<int> rows = list->selectedRows();
    const bool one = rows.size() == 1 && list->rowHasData(rows.front());
    const bool all = !rows.empty() && std::all_of(rows.begin(), rows.end(), [list](int r) { return list->rowHasData(r); });
    const auto enable = [this](const char *name, bool on) {
        if (QAction *a = fCommands->action(QString::fromLatin1(name)))
            a->setEnabled(on);
    };
    if (fShownView == TViewIndex::viBudgetSetup) {
        enable("acEditBudgetEntry", one);
        enable("acReplicateBudgetEntry", one);
        enable("acDeleteBudgetEntries", all);
        return;
    }
    const bool hasRows = list->rowCount() > 0;
    enable("acExpandAllCategories", hasRows);
    enable("acCollapseAllCategories", hasRows);
    enable("acLVSelectInTreeView", one);
    // One category row at a time.
    enable("acEditCategory", one);
    enable("acDeleteCategory", one);
    const auto *category = one ? static_cast<const TCategory *>(list->rowData(rows.front())) : nullptr;
    const QString words = !category ? QString()
                          : category->isGroup() ? QStringLiteral(" Category Group")
                                                : QStringLiteral(" Category");
    if (QAction *edit = fCommands->action(QStringLiteral("acEditCategory"))) {
        edit->setText(QStringLiteral("&Edit") + words + QStringLiteral("..."));
        edit->setToolTip(QStringLiteral("View / modify") + words.toLower() + QStringLiteral(" details (Enter)"));
    }
    if (QAction *remove = fCommands->action(QStringLiteral("acDeleteCategory"))) {
        remove->setText(QStringLiteral("&Delete") + words + QStringLiteral("..."));
        remove->setToolTip(QStringLiteral("Delete selected") + words.toLower() + QStringLiteral(" (Delete)"));
    }
    fCommands->action(QStringLiteral("acLVSelectInTreeView"))
        ->setText(QStringLiteral("&Select") + words + QStringLiteral(" in Tree View..."));
    if (fShownView == TViewIndex::viBudgetActual) {
        TDetailBudgetSetupList &detail = fViewFrames->detailBudgetSetupList();
        TCategory *shown = one ? static_cast<TCategory *>(const_cast<void *>(list->rowData(rows.front()))) : nullptr;
        if (detail.category() != shown)
            detail.setCategory(shown);
        fViewFrames->listLeftChartRight().refreshBudgetEntryOptions();
    }
}

} // namespace orvella
