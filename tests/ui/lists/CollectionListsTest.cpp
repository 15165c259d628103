#include "ListsFixture.h"

#include "ui/main/lists/TransListViewDelegate.h"

#include "model/ImportMapping.h"

#include <QSignalSpy>

namespace liststest {
namespace {

class CollectionListsTest : public ListsTest
{
protected:
    CollectionListsTest() : checking(addAccount(u"Checking"_qs)), food(addCategory(u"Food"_qs)) {}

    TTransaction &spend(TDate date, double amount, const QString &description = {})
    {
        TTransaction &t = place(date, {{&checking, -amount, u"101"_qs}, {&food, amount}});
        t.setDescription(description);
        return t;
    }
    /// Every row shows the collection's transaction at row + start.
    static void expectRowsMirror(const TCustomTransListViewDelegate &list)
    {
        for (int row = 0; row < list.rowCount(); ++row)
            EXPECT_EQ(list.transactionAt(row), list.transactions()->getItem(row + list.startIndex())) << row;
    }

    TAccount &checking;
    TCategory &food;
    const TDateRange aprilMay = range(ymd(2024, 4, 1), ymd(2024, 5, 31));
};

TEST_F(CollectionListsTest, MainListShowsThePeriodAndSelectsTheLastRowUpToToday)
{
    spend(ymd(2024, 3, 30), 1);
    spend(ymd(2024, 4, 10), 20, u"Groceries"_qs);
    spend(ymd(2024, 5, 15), 3);
    place(ymd(2024, 5, 20), {{&checking, 0}, {&food, 0}});
    spend(ymd(2024, 6, 2), 5);
    auto &list = make<TMainTransList>();
    auto details = recordDetails(list);
    list.loadList(books.transactions(), aprilMay);

    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.startIndex(), 1);
    EXPECT_EQ(cell(list, 0, 0), u"04/10/2024"_qs);
    EXPECT_EQ(cell(list, 0, 1), u"101"_qs);
    EXPECT_EQ(cell(list, 0, 2), u"Groceries"_qs);
    EXPECT_EQ(cell(list, 0, 3), QString());
    EXPECT_EQ(cell(list, 0, 4), u"20.00"_qs);
    EXPECT_EQ(cell(list, 2, 4), QString()) << "zero shows nothing";
    EXPECT_EQ(list.data(list.index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0, 0));
    EXPECT_EQ(list.data(list.index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(0x40, 0x40, 0x40));
    EXPECT_FALSE(list.data(list.index(0, 0), Qt::FontRole).isValid());
    EXPECT_EQ(list.data(list.index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);

    list.initialSelection();
    EXPECT_EQ(list.selectedRows(), std::vector<int>{1});
    EXPECT_TRUE(details->empty());

    // The whole history: every transaction, banded in threes.
    list.loadList(books.transactions(), TDateRange::wholeHistory());
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_FALSE(list.data(list.index(2, 0), Qt::BackgroundRole).isValid());
    EXPECT_EQ(list.data(list.index(3, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xF0, 0xF0, 0xF0));
}

TEST_F(CollectionListsTest, MainListWithNothingUpToTodaySelectsNothing)
{
    spend(ymd(2024, 5, 20), 1);
    auto &list = make<TMainTransList>();
    auto details = recordDetails(list);
    list.loadList(books.transactions(), aprilMay);
    list.initialSelection();
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.selectedCount(), 0);
    EXPECT_EQ(*details, std::vector<TTransaction *>{nullptr});
}

TEST_F(CollectionListsTest, MainListInsertsNewTransactionsAtTheirCollectionIndex)
{
    spend(ymd(2024, 4, 10), 1);
    spend(ymd(2024, 4, 20), 2);
    auto &list = make<TMainTransList>();
    list.loadList(books.transactions(), aprilMay);
    TTransaction &before = spend(ymd(2024, 3, 1), 3);
    list.addTransactions({&before});
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.startIndex(), 1);
    TTransaction &sameDay = spend(ymd(2024, 4, 10), 4);
    TTransaction &after = spend(ymd(2024, 6, 10), 5);
    list.addTransactions({&sameDay, &after});
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.transactionAt(1), &sameDay);
    EXPECT_EQ(list.selectedRows(), std::vector<int>{1});
    expectRowsMirror(list);
}

TEST_F(CollectionListsTest, MainListRowFollowsASameDateEditToTheEndOfItsDay)
{
    TTransaction &first = spend(ymd(2024, 4, 10), 1);
    spend(ymd(2024, 4, 10), 2);
    spend(ymd(2024, 4, 11), 3);
    auto &list = make<TMainTransList>();
    auto details = recordDetails(list);
    list.loadList(books.transactions(), aprilMay);
    list.selectAndShowItem(0);

    auto edited = build(ymd(2024, 4, 10), {{&checking, -9, u"101"_qs}, {&food, 9}});
    TTransaction *replacement = edited.get();
    books.transactions().replaceTransaction(first, std::move(edited));
    list.replaceSelectedTransaction(replacement, false);

    expectRowsMirror(list);
    EXPECT_EQ(list.transactionAt(list.selectedRow()), replacement);
    EXPECT_EQ(list.selectedCount(), 1);
    ASSERT_FALSE(details->empty());
    EXPECT_EQ(details->back(), replacement);
}

TEST_F(CollectionListsTest, MainListDropsAnEditMovedAfterThePeriod)
{
    TTransaction &first = spend(ymd(2024, 4, 10), 1);
    spend(ymd(2024, 4, 11), 2);
    auto &list = make<TMainTransList>();
    list.loadList(books.transactions(), aprilMay);
    list.selectAndShowItem(0);
    books.transactions().deleteTransaction(first);
    TTransaction &moved = spend(ymd(2024, 7, 1), 1);
    list.replaceSelectedTransaction(&moved, true);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.selectedCount(), 0);
    expectRowsMirror(list);
}

TEST_F(CollectionListsTest, DragReordersOnlyWithinADay)
{
    TTransaction &a = spend(ymd(2024, 4, 10), 1);
    TTransaction &b = spend(ymd(2024, 4, 10), 2);
    TTransaction &c = spend(ymd(2024, 4, 10), 3);
    TTransaction &d = spend(ymd(2024, 4, 11), 4);
    auto &list = make<TMainTransList>();
    QSignalSpy modified(&list, &TCustomListViewDelegate::fileModified);
    list.loadList(books.transactions(), aprilMay);

    list.selectAndShowItem(0);
    EXPECT_TRUE(list.canBeginDrag());
    list.dropOn(1); // directly below: nothing moves
    EXPECT_EQ(list.transactionAt(0), &a);
    EXPECT_TRUE(modified.isEmpty());

    list.dropOn(3); // the first row of the next day: the end of its own day
    EXPECT_EQ((std::vector{list.transactionAt(0), list.transactionAt(1), list.transactionAt(2), list.transactionAt(3)}),
              (std::vector<TTransaction *>{&b, &c, &a, &d}));
    EXPECT_EQ(list.selectedRows(), std::vector<int>{2});
    EXPECT_EQ(modified.count(), 1);
    expectRowsMirror(list);

    list.clearSelection();
    list.selectAndShowItem(3);
    EXPECT_FALSE(list.canDropOn(0)) << "another day";
    EXPECT_FALSE(list.canDropOn(2));
    list.selectRow(0);
    EXPECT_FALSE(list.canBeginDrag()) << "two rows";
}

TEST_F(CollectionListsTest, FutureRowsSelectedKeepTheViewsColourInThePendingListOnly)
{
    spend(ymd(2024, 6, 2), 5);
    books.pendingTransactions().placeTransaction(
        build<TPendingTransaction>(ymd(2024, 6, 2), {{&checking, -5}, {&food, 5}}));
    auto &main = make<TMainTransList>();
    main.loadList(books.transactions(), TDateRange::wholeHistory());
    auto &pending = make<TPendingTransList>();
    pending.loadList(books.pendingTransactions());
    const QColor future(0x80, 0, 0);
    for (TCustomTransListViewDelegate *list : {static_cast<TCustomTransListViewDelegate *>(&main),
                                               static_cast<TCustomTransListViewDelegate *>(&pending)})
        EXPECT_EQ(list->data(list->index(0, 0), Qt::ForegroundRole).value<QColor>(), future);
    main.selectAndShowItem(0);
    pending.selectAndShowItem(0);
    EXPECT_EQ(main.data(main.index(0, 0), Qt::ForegroundRole).value<QColor>(), future);
    EXPECT_FALSE(pending.data(pending.index(0, 0), Qt::ForegroundRole).isValid());
}

TEST_F(CollectionListsTest, PendingListNamesTheSourceAndAnEmptyListClearsTheDetails)
{
    auto &list = make<TPendingTransList>();
    auto details = recordDetails(list);
    list.loadList(books.pendingTransactions());
    list.initialSelection();
    EXPECT_EQ(*details, std::vector<TTransaction *>{nullptr});

    TImportMapping mapping;
    mapping.setKey(u"ACME STORE"_qs);
    auto add = [&](TTransSource source, TImportMapping *withMapping) {
        auto pending = build<TPendingTransaction>(ymd(2024, 5, 1), {{&checking, -5}, {&food, 5}});
        pending->setSource(source);
        pending->setCreationTime(ymd(2024, 5, 2).addDays(0));
        pending->setImportMapping(withMapping);
        books.pendingTransactions().placeTransaction(std::move(pending));
    };
    add(TTransSource::tsGenerated, nullptr);
    add(TTransSource::tsImported, nullptr);
    add(TTransSource::tsImported, &mapping);
    list.loadList(books.pendingTransactions());
    EXPECT_EQ(column(list, 5), (QStringList{u"Generated"_qs, u"Imported"_qs, u"ACME STORE"_qs}));
    EXPECT_EQ(cell(list, 0, 6), u"05/02/2024 00:00"_qs);
    list.initialSelection();
    EXPECT_EQ(list.selectedRows(), std::vector<int>{0});
    // The mapping goes before the books do: its transaction leaves first.
    books.pendingTransactions().removeTransaction(*books.pendingTransactions().getPendingTrans(2));
    list.rowsDeleted({2});
    EXPECT_EQ(list.rowCount(), 2);
}

TEST_F(CollectionListsTest, TemplatesReorderFreelyAndTellTheMenus)
{
    for (const char *name : {"One", "Two", "Three"}) {
        auto t = build<TTransactionTemplate>(ymd(2024, 1, 1), {{&checking, -1}, {&food, 1}});
        t->setName(QString::fromLatin1(name));
        books.templates().add(std::move(t));
    }
    auto &list = make<TTransTemplateList>();
    QSignalSpy reordered(&list, &TTransTemplateList::templatesOrderChanged);
    list.loadList(books.templates());
    list.selectAndShowItem(1);
    list.dropOn(2);
    EXPECT_TRUE(reordered.isEmpty());
    list.dropOn(0);
    EXPECT_EQ(column(list, 0), (QStringList{u"Two"_qs, u"One"_qs, u"Three"_qs}));
    EXPECT_EQ(books.templates().getItem(0)->name(), u"Two"_qs);
    EXPECT_EQ(reordered.count(), 1);

    // The controller moves the selected template down one place.
    books.templates().moveTrans(0, 1);
    list.moveSelectedItemToIndex(1);
    EXPECT_EQ(list.selectedRows(), std::vector<int>{1});
    EXPECT_EQ(cell(list, 1, 0), u"Two"_qs);
}

TEST_F(CollectionListsTest, ScheduleRowsShowTheNextOccurrenceWithItsValuesInBrackets)
{
    auto schedule = build<TTransactionSchedule>(ymd(2024, 6, 5), {{&checking, -700}, {&food, 700}});
    schedule->setDescription(u"Rent [NextOcc#]/[MaxOcc#]"_qs);
    schedule->setOccurrenceNumber(3);
    schedule->setTopOccurrence(12);
    schedule->setIsAutoAccept(true);
    books.schedules().placeSchedule(std::move(schedule));
    auto &list = make<TTransScheduleList>();
    list.loadList(books.schedules());
    EXPECT_EQ(cell(list, 0, 0), u"06/05/2024"_qs);
    EXPECT_EQ(cell(list, 0, 1), u"Rent [3]/[12]"_qs);
    EXPECT_EQ(cell(list, 0, 3), u"700.00"_qs);
    EXPECT_EQ(cell(list, 0, 5), books.schedules().getItem(0)->isAutoAcceptAsString());

    auto next = build<TTransactionSchedule>(ymd(2024, 5, 1), {{&checking, -1}, {&food, 1}});
    TTransactionSchedule *added = next.get();
    const int index = books.schedules().placeSchedule(std::move(next));
    list.insertTransScheduleRow(added, index);
    EXPECT_EQ(list.scheduleAt(0), added);
    EXPECT_EQ(list.selectedRows(), std::vector<int>{0});
}

} // namespace
} // namespace liststest
