#include "ListsFixture.h"

#include "ui/main/lists/ColumnTables.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"

#include <QHeaderView>

#include <ostream>

namespace liststest {
namespace {

QString order(const std::vector<TColumnMetadata> &columns) { return columnOrderText(columns); }
QString widths(const std::vector<TColumnMetadata> &columns) { return columnWidthsText(columns); }

TEST(ColumnTables, EveryListHasAsManyTitlesAndWidthsAsAlignments)
{
    for (int i = 0; i <= enumMax<TListIndex>(); ++i) {
        const TListColumnTable &table = listColumnTable(static_cast<TListIndex>(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(table.titles.count(u','), table.columnCount());
        EXPECT_EQ(table.defaultWidths.count(u','), table.columnCount());
        EXPECT_TRUE(table.titles.endsWith(u',') && table.defaultWidths.endsWith(u','));
    }
    const auto &main = listColumnTable(TListIndex::liMainTransactions);
    EXPECT_EQ(main.titles, u"Date,Code / C#,Description,Inflow,Outflow,"_qs);
    EXPECT_EQ(main.defaultOrder(), u"0,1,2,3,4,"_qs);
}

TEST(ColumnTables, AlignEachColumnAsItsListShowsIt)
{
    // One digit a column: 0 left, 1 right, 2 centred.
    const char *const alignments[] = {
        "0021111111", "021111111", "001111111", "011111",  "01",      "0111",    "0010221", "0111",    "22011",
        "22011121",   "220111",    "2011",      "20111",   "2201100", "000001",  "2011022", "00110",   "010221",
    };
    ASSERT_EQ(std::size(alignments), static_cast<std::size_t>(enumMax<TListIndex>() + 1));
    for (int i = 0; i <= enumMax<TListIndex>(); ++i)
        EXPECT_EQ(listColumnTable(static_cast<TListIndex>(i)).alignments, QLatin1String(alignments[i])) << i;
}

TEST(ColumnLayout, ReadsTitlesAlignmentsOrderAndWidths)
{
    const auto columns = readColumnsMetadata(TListIndex::liMainTransactions, u"2,0,1,3,4,"_qs, u"150,79,69,79,79,"_qs);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].fColumnTitle, u"Description"_qs);
    EXPECT_EQ(columns[0].fColumnAlignment, Qt::AlignLeft);
    EXPECT_EQ(columns[1].fColumnTitle, u"Date"_qs);
    EXPECT_EQ(columns[1].fColumnAlignment, Qt::AlignHCenter);
    EXPECT_EQ(columns[3].fColumnAlignment, Qt::AlignRight);
    EXPECT_EQ(order(columns), u"2,0,1,3,4,"_qs);
    EXPECT_EQ(widths(columns), u"150,79,69,79,79,"_qs);
}

struct StoredLayout
{
    const char *order;
    const char *widths;
    const char *expectedOrder;
    const char *expectedWidths;
};

// Names the case by what is stored, so the test's name is the same in every run.
void PrintTo(const StoredLayout &layout, std::ostream *os)
{
    *os << "order " << layout.order << " widths " << layout.widths;
}

class StoredLayouts : public ::testing::TestWithParam<StoredLayout>
{
};

TEST_P(StoredLayouts, AreReadOrReplacedByTheDefaults)
{
    const StoredLayout &layout = GetParam();
    const auto columns = readColumnsMetadata(TListIndex::liMainTransactions, QString::fromLatin1(layout.order),
                                             QString::fromLatin1(layout.widths));
    EXPECT_EQ(order(columns), QString::fromLatin1(layout.expectedOrder));
    EXPECT_EQ(widths(columns), QString::fromLatin1(layout.expectedWidths));
}

INSTANTIATE_TEST_SUITE_P(
    MainList, StoredLayouts,
    ::testing::Values(
        // Never stored: the table's order and widths.
        StoredLayout{"0,1,2,3,4,", "79,69,150,79,79,", "0,1,2,3,4,", "79,69,150,79,79,"},
        // Stored before the table grew: completed in table order at width 80.
        StoredLayout{"1,0,", "50,60,", "1,0,2,3,4,", "50,60,80,80,80,"},
        StoredLayout{"3,", "40,", "3,0,1,2,4,", "40,80,80,80,80,"},
        // Broken: out of range, repeated, not a number, too few widths, too many entries.
        StoredLayout{"0,1,7,", "1,2,3,", "0,1,2,3,4,", "79,69,150,79,79,"},
        StoredLayout{"0,0,1,", "1,2,3,", "0,1,2,3,4,", "79,69,150,79,79,"},
        StoredLayout{"0,x,1,", "1,2,3,", "0,1,2,3,4,", "79,69,150,79,79,"},
        StoredLayout{"-1,", "1,", "0,1,2,3,4,", "79,69,150,79,79,"},
        StoredLayout{"0,1,2,", "10,20,", "0,1,2,3,4,", "79,69,150,79,79,"},
        StoredLayout{"0,1,2,", "10,abc,30,", "0,1,2,3,4,", "79,69,150,79,79,"},
        StoredLayout{"0,1,2,3,4,0,", "1,1,1,1,1,1,", "0,1,2,3,4,", "79,69,150,79,79,"}));

class ListLayoutTest : public ListsTest
{
};

TEST_F(ListLayoutTest, SharedViewKeepsEachListsLayoutAndShutdownStoresIt)
{
    TListView view;
    // Narrower than the columns: no room is left for the description to take.
    view.resize(300, 200);
    view.show();
    auto &main = make<TMainTransList>(&view);
    auto &pending = make<TPendingTransList>(&view);
    main.loadList(books.transactions(), TDateRange::wholeHistory());
    QHeaderView &header = *view.horizontalHeader();
    ASSERT_EQ(header.count(), 5);
    EXPECT_EQ(header.sectionSize(2), 150);
    // The user drags "Description" to the front and widens it.
    header.moveSection(header.visualIndex(2), 0);
    header.resizeSection(2, 200);

    pending.loadList(books.pendingTransactions());
    EXPECT_EQ(view.model(), &pending);
    ASSERT_EQ(header.count(), 7);
    EXPECT_EQ(header.logicalIndex(0), 0);
    EXPECT_EQ(header.sectionSize(5), 130);

    main.loadList(books.transactions(), TDateRange::wholeHistory());
    EXPECT_EQ(header.logicalIndex(0), 2);
    EXPECT_EQ(header.logicalIndex(1), 0);
    EXPECT_EQ(header.sectionSize(2), 200);
    EXPECT_EQ(main.headerData(2, Qt::Horizontal).toString(), u"Description"_qs);

    // Shutdown: the shown list reads the header back, then every list writes its layout.
    main.getColumnsMetadata(header);
    lists.clear();
    testers.clear();
    EXPECT_EQ(preferences->getListColumnIndexes(TListIndex::liMainTransactions, 5), u"2,0,1,3,4,"_qs);
    EXPECT_EQ(preferences->getListColumnWidths(TListIndex::liMainTransactions, {}), u"200,79,69,79,79,"_qs);
    EXPECT_EQ(preferences->getListColumnIndexes(TListIndex::liPendingTransactions, 7), u"0,1,2,3,4,5,6,"_qs);
}

TEST_F(ListLayoutTest, CellsOfAFixedFormFitTheirColumnsWhateverTheStoredWidth)
{
    TAccount &checking = addAccount(u"Checking"_qs);
    TCategory &food = addCategory(u"Food"_qs);
    auto groceries = build<TTransactionTemplate>(ymd(2024, 1, 1), {{&checking, -1}, {&food, 1}});
    groceries->setName(u"Groceries"_qs);
    groceries->setShortcut(0x2000 | 0x4000 | 'M'); // Ctrl+Shift+M
    books.templates().add(std::move(groceries));
    place(ymd(2024, 12, 28), {{&checking, -1}, {&food, 1}});
    for (TListIndex index : {TListIndex::liTransactionTemplates, TListIndex::liMainTransactions})
        preferences->setListColumnWidths(index, u"10,10,10,10,10,"_qs);

    TListView view;
    auto &templates = make<TTransTemplateList>(&view);
    auto &main = make<TMainTransList>(&view);
    const auto fits = [&view](const TCustomListViewDelegate &list, int column) {
        const QString text = list.data(list.index(0, column)).toString();
        return view.fontMetrics().horizontalAdvance(text) < view.horizontalHeader()->sectionSize(column);
    };
    templates.loadList(books.templates());
    EXPECT_EQ(cell(templates, 0, 4), u"Ctrl+Shift+M"_qs); // the desktop's order
    EXPECT_TRUE(fits(templates, 4)) << "the shortcut";
    main.loadList(books.transactions(), TDateRange::wholeHistory());
    EXPECT_TRUE(fits(main, 0)) << "the date";
}

TEST_F(ListLayoutTest, AnAmountColumnWidensToTheLargestFigureItsRowsShow)
{
    TAccount &savings = addAccount(u"Savings"_qs);
    TCategory &salary = addCategory(u"Salary"_qs);
    place(ymd(2024, 3, 1), {{&savings, 1234567}, {&salary, -1234567}});
    TListView view;
    auto &list = make<TAccountTransList>(&view);
    int balance = -1;
    const auto fitsEveryRow = [&] {
        for (int row = 0; row < list.rowCount(); ++row) {
            const QString text = list.data(list.index(row, balance)).toString();
            if (view.fontMetrics().horizontalAdvance(text) >= view.horizontalHeader()->sectionSize(balance))
                return false;
        }
        return true;
    };
    list.loadList(savings, TDateRange::wholeHistory());
    for (int c = 0; c < list.columnCount(); ++c)
        if (list.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == u"Balance"_qs)
            balance = c;
    ASSERT_GE(balance, 0);
    const int stored = view.horizontalHeader()->sectionSize(balance);
    EXPECT_TRUE(fitsEveryRow());
    // Loaded again while shown, with a figure a thousand times larger.
    place(ymd(2024, 3, 2), {{&savings, 1234567000}, {&salary, -1234567000}});
    list.loadList(savings, TDateRange::wholeHistory());
    EXPECT_TRUE(fitsEveryRow());
    EXPECT_GT(view.horizontalHeader()->sectionSize(balance), stored);
}

TEST_F(ListLayoutTest, TheDescriptionTakesTheWidthLeftAndKeepsItsOwnWidthAsTheMinimum)
{
    TListView view;
    view.resize(900, 300);
    view.show();
    auto &main = make<TMainTransList>(&view);
    main.loadList(books.transactions(), TDateRange::wholeHistory());
    QHeaderView &header = *view.horizontalHeader();
    const auto others = [&header] { return header.sectionSize(0) + header.sectionSize(1) + header.sectionSize(3) + header.sectionSize(4); };
    EXPECT_EQ(header.sectionSize(2), view.viewport()->width() - others());
    // Another column widened: the description gives up the room, down to its own width.
    header.resizeSection(3, 500);
    EXPECT_EQ(header.sectionSize(2), std::max(150, view.viewport()->width() - others()));
    header.resizeSection(3, 79);
    view.resize(1200, 300);
    EXPECT_EQ(header.sectionSize(2), view.viewport()->width() - others());
    // What is stored is the column's own width, not the room it was given.
    main.getColumnsMetadata(header);
    main.saveColumnsMetadata();
    EXPECT_EQ(preferences->getListColumnWidths(TListIndex::liMainTransactions, {}), u"79,69,150,79,79,"_qs);
}

TEST_F(ListLayoutTest, CellsAndCaptionsTakeTheirColumnsAlignment)
{
    TAccount &checking = addAccount(u"Checking"_qs);
    TCategory &food = addCategory(u"Food"_qs);
    place(ymd(2024, 2, 1), {{&checking, -1}, {&food, 1}});
    auto &main = make<TMainTransList>();
    main.loadList(books.transactions(), TDateRange::wholeHistory());
    const Qt::Alignment expected[] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    for (int c = 0; c < 5; ++c) {
        const auto cellAlignment = main.data(main.index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
        const auto captionAlignment = main.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(cellAlignment & Qt::AlignHorizontal_Mask, expected[c]) << c;
        EXPECT_EQ(captionAlignment & Qt::AlignHorizontal_Mask, expected[c]) << c;
    }
}

TEST_F(ListLayoutTest, BrokenStoredLayoutLoadsTheDefaults)
{
    preferences->setListColumnIndexes(TListIndex::liCategoryTransactions, u"0,0,"_qs);
    preferences->setListColumnWidths(TListIndex::liCategoryTransactions, u"10,10,"_qs);
    auto &list = make<TCategoryTransList>();
    EXPECT_EQ(columnOrderText({list.columnMetadata(0), list.columnMetadata(1), list.columnMetadata(2),
                               list.columnMetadata(3)}),
              u"0,1,2,3,"_qs);
    EXPECT_EQ(list.columnMetadata(1).fColumnWidth, 200);
}

} // namespace
} // namespace liststest
