#include "ui/kit/WidgetUtils.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace orvella;

namespace {

// A flat list of accounts with an indented sub-account row, as the account lists show them.
struct AccountList
{
    AccountList()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Currency"), QStringLiteral("Balance")});
        addRow(QStringLiteral("Checking"), QStringLiteral("USD"), QStringLiteral("1,200.00"), 0);
        addRow(QStringLiteral("Holiday fund"), QStringLiteral("USD"), QStringLiteral("300.00"), 1);
        addRow(QStringLiteral("Savings"), QStringLiteral("EUR"), QStringLiteral("5,000.00"), 0);
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
    }

    void addRow(const QString &name, const QString &currency, const QString &balance, int indent)
    {
        auto *caption = new QStandardItem(name);
        caption->setData(indent, ListRole::Indent);
        model.appendRow({caption, new QStandardItem(currency), new QStandardItem(balance)});
    }

    void select(std::initializer_list<int> rows)
    {
        for (int row : rows)
            view.selectionModel()->select(model.index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QStandardItemModel model;
    QTreeView view;
};

QString copied(const QAbstractItemView &view)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    copyListViewSelectionToClipboard(view);
    return QGuiApplication::clipboard()->text();
}

} // namespace

TEST(CopyListViewSelection, CopiesHeaderAndSelectedRowsInListOrderWithIndents)
{
    AccountList list;
    list.select({2, 1});
    EXPECT_EQ(copied(list.view), QStringLiteral("Name\tCurrency\tBalance\r\n"
                                                "   Holiday fund\tUSD\t300.00\r\n"
                                                "Savings\tEUR\t5,000.00\r\n"));
}

TEST(CopyListViewSelection, FollowsTheColumnsAsShownAndTheirTags)
{
    AccountList list;
    list.view.header()->moveSection(2, 0); // Balance dragged to the front
    list.view.header()->hideSection(1);
    list.select({1});
    EXPECT_EQ(copied(list.view), QStringLiteral("Balance\tName\r\n300.00\t   Holiday fund\r\n"));

    // A tag sends a column to another sub-item, or to the indented caption.
    list.view.header()->showSection(1);
    list.model.setHeaderData(1, Qt::Horizontal, 2, ListRole::ColumnTag);
    list.model.setHeaderData(2, Qt::Horizontal, 0, ListRole::ColumnTag);
    EXPECT_EQ(copied(list.view), QStringLiteral("Balance\tName\tCurrency\r\n   Holiday fund\t   Holiday fund\t300.00\r\n"));
}

TEST(CopyListViewSelection, TreeRowsIndentByDepth)
{
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("Category")});
    auto *food = new QStandardItem(QStringLiteral("Food"));
    auto *dining = new QStandardItem(QStringLiteral("Dining"));
    food->appendRow(dining);
    dining->appendRow(new QStandardItem(QStringLiteral("Lunch")));
    model.appendRow(food);
    model.appendRow(new QStandardItem(QStringLiteral("Travel")));
    QTreeView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const QModelIndex &index : {model.index(1, 0), dining->child(0)->index(), food->index()})
        view.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(copied(view), QStringLiteral("Category\r\nFood\r\n      Lunch\r\nTravel\r\n"));
}

TEST(CopyListViewSelection, NothingSelectedLeavesTheClipboardAlone)
{
    AccountList list;
    EXPECT_EQ(copied(list.view), QStringLiteral("untouched"));
}

TEST(ChildNodeInsertPoint, FindsTheFirstChildNotBeforeTheName)
{
    QStandardItemModel model;
    auto *parent = new QStandardItem(QStringLiteral("Expenses"));
    for (const char *name : {"apple", "Banana", "cherry"})
        parent->appendRow(new QStandardItem(QLatin1String(name)));
    model.appendRow(parent);

    const std::pair<const char *, int> cases[] = {
        {"Aardvark", 0}, {"apple", 0}, {"BANANA", 1}, {"Bananas", 2}, {"Blueberry", 2}, {"zebra", -1}};
    for (const auto &[name, expectedRow] : cases) {
        const QModelIndex found = childNodeInsertPoint(model, parent->index(), QLatin1String(name));
        EXPECT_EQ(found.isValid() ? found.row() : -1, expectedRow) << name;
        if (found.isValid()) {
            EXPECT_EQ(found.parent(), parent->index());
        }
    }
    EXPECT_FALSE(childNodeInsertPoint(model, model.index(0, 0, parent->index()), QStringLiteral("x")).isValid());
}

TEST(SelectComboItemByText, SelectsTheMatchingItemIgnoringCase)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Cash"), QStringLiteral("Bank"), QStringLiteral("Credit card")});
    combo.setCurrentIndex(0);

    combo.setEditText(QStringLiteral("bank"));
    EXPECT_TRUE(selectComboItemByText(combo));
    EXPECT_EQ(combo.currentIndex(), 1);

    combo.setEditText(QStringLiteral("Brokerage"));
    EXPECT_FALSE(selectComboItemByText(combo));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Brokerage"));
}

TEST(AccelDisplayText, ShowsCaptionsAsLabelsDo)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Tom && Jerry", "Tom & Jerry"}, {"&Yes", "Yes"}, {"a&&&b", "a&b"}, {"100 %&", "100 %&"}, {"", ""}};
    for (const auto &[caption, shown] : cases)
        EXPECT_EQ(accelDisplayText(QLatin1String(caption)), QLatin1String(shown)) << caption;
}

TEST(ShortCutDisplayText, NamesTheKeysInTheDesktopsOrder)
{
    const std::pair<int, const char *> cases[] = {
        {0x2000 | 0x4000 | 'G', "Ctrl+Shift+G"},
        {0x8000 | 0x4000 | 0x70, "Ctrl+Alt+F1"},
        {0x2000 | 0x2E, "Shift+Del"},
        {'7', "7"},
        {0x4000 | 0x0A, ""}, // no key of that code
        {0, ""},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(shortCutDisplayText(code), QLatin1String(text)) << code;
}

TEST(ComboRowLimit, AFixedListOpensNoTallerThanItsRowLimit)
{
    QComboBox combo;
    for (int i = 0; i < 60; ++i)
        combo.addItem(QStringLiteral("Currency %1").arg(i));
    combo.setMaxVisibleItems(12);
    combo.show();
    combo.showPopup();
    QWidget *popup = combo.view()->window();
    ASSERT_TRUE(popup->isVisible());
    const int rowHeight = combo.view()->sizeHintForRow(0);
    EXPECT_LE(popup->height(), 13 * rowHeight) << "12 rows and the frame";
    EXPECT_GE(popup->height(), 11 * rowHeight);
    combo.hidePopup();
}
