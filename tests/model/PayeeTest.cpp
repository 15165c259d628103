#include "BooksFixture.h"

using namespace bookstest;

TEST_F(BooksTest, PayeeFiguresForAPeriod)
{
    TAccount &bank = addAccount(QStringLiteral("Bank"));
    TCategory &food = addCategory(QStringLiteral("Food"));
    TPayee &grocer = addPayee(QStringLiteral("Grocer"));
    place(ymd(2024, 6, 2), {{&bank, -40}, {&food, 40}, {&grocer, 40}});
    place(ymd(2024, 6, 5), {{&food, -100}, {&bank, 100}, {&grocer, -100}});
    place(ymd(2024, 6, 9), {{&bank, -10}, {&food, 10}, {&grocer, 10}});

    struct Case { TDateRange period; double received, paid; };
    const Case cases[] = {
        {range(ymd(2024, 6, 1), ymd(2024, 6, 30)), 50, 100},
        {range(ymd(2024, 6, 3), ymd(2024, 6, 30)), 10, 100},
        {range(ymd(2024, 7, 1), ymd(2024, 7, 31)), 0, 0},
        {TDateRange::wholeHistory(), 50, 100},
    };
    for (const Case &c : cases) {
        const auto f = grocer.getSummaryFigures(c.period);
        EXPECT_EQ(f.received, money(c.received)) << c.period.startDate.value();
        EXPECT_EQ(f.paid, money(c.paid)) << c.period.startDate.value();
    }
}

TEST_F(BooksTest, FreeUnusedPayeesKeepsPayeesThatAreReferredTo)
{
    addPayee(QStringLiteral("Nobody"));
    addPayee(QStringLiteral("Template user")).increaseTemplateCount();
    TPayee &withPhones = addPayee(QStringLiteral("With phones"));
    withPhones.contactPhones().add(std::make_unique<TPhone>(TPhoneType::ptMobile, QStringLiteral("555 0100")));
    TPhone copy;
    copy.assign(*withPhones.contactPhones().getItem(0));
    EXPECT_EQ(copy.phoneType(), TPhoneType::ptMobile);
    EXPECT_EQ(copy.number(), QStringLiteral("555 0100"));

    EXPECT_EQ(books.payees().freeUnusedPayees(), 2); // the phones go with their payee
    ASSERT_EQ(books.payees().count(), 1);
    EXPECT_EQ(books.payees().getPayeeAtIndex(0)->name(), QStringLiteral("Template user"));
}
