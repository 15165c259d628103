#include "ImportFixture.h"

#include "import/LoanImport.h"
#include "import/StatementText.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

TEST(LoanPreview, FieldsAndHeaders)
{
    TLoanImportPreview preview;
    ASSERT_TRUE(preview.parseStrings(lines({"Date,Principal,Interest", "2024-01-31, 500.00 ,20.00,", "\"2024-02-29\",\"1,234.56\",\"7\""})));
    EXPECT_EQ(preview.columns(), QStringList({"Row #", "Date", "Principal", "Interest"}));
    ASSERT_EQ(preview.rowCount(), 2);
    EXPECT_EQ(preview.row(0).caption, QStringLiteral("1"));
    EXPECT_EQ(preview.row(0).cells, QStringList({"2024-01-31", "500.00 ", "20.00"})) << "trailing blanks stay";
    EXPECT_EQ(preview.row(1).cells, QStringList({"2024-02-29", "1,234.56", "7"}));

    QString rest = QStringLiteral("\"open, 5");
    EXPECT_EQ(TLoanImportPreview::nextField(rest), QString()) << "no closing quote";
    EXPECT_EQ(rest, QStringLiteral("pen, 5"));
}

TEST(LoanPreview, RefusesWhatDoesNotFit)
{
    QString header35;
    for (int i = 1; i <= 35; ++i)
        header35 += QStringLiteral("C%1,").arg(i);
    struct Case
    {
        QStringList text;
        const char *message;
    };
    const Case cases[] = {
        {lines({"Date,,Interest", "1,2,3"}), "Missing header for column number 2 in import file."},
        {lines({"Date,Principal", "1,2"}), "Import file must have a minimum of 3 columns."},
        {{header35 + QStringLiteral("C36"), QStringLiteral("1")}, "Number of columns in import file exceeds the maximum of 35 allowed."},
        {lines({"Date,Principal,Interest", "2024-01-31,500"}), "Missing values on line 2 in import file."},
        {lines({"Date,Principal,Interest", "1,2,3", "2024-01-31,,20"}), "Missing value for 'Principal' column on line 3 in import file."},
        {lines({"Date,Principal,Interest", "1,2,3,4"}), "Number of values on line 2 exceeds the number of columns in import file."},
        {lines({"Date,Principal,Interest", "1,2,3", ""}), "Missing values on line 3 in import file."},
    };
    for (const Case &c : cases) {
        TLoanImportPreview preview;
        EXPECT_FALSE(preview.parseStrings(c.text)) << c.message;
        EXPECT_EQ(preview.errorMessage(), QString::fromLatin1(c.message));
    }
    TLoanImportPreview wide;
    EXPECT_TRUE(wide.parseStrings({header35, QStringLiteral("1,") .repeated(35)})) << wide.errorMessage().toStdString();
    EXPECT_EQ(wide.dataColumnCount(), 35);
}

TEST(LoanPreview, DatesAtTheirPlaces)
{
    EXPECT_EQ(cellDate(QStringLiteral("2024-01-31"), u'y'), ymd(2024, 1, 31));
    EXPECT_EQ(cellDate(QStringLiteral("01/31/2024"), u'm'), ymd(2024, 1, 31));
    EXPECT_EQ(cellDate(QStringLiteral("31.01.2024"), u'd'), ymd(2024, 1, 31));
    EXPECT_EQ(cellDate(QStringLiteral("2024x01x31"), u'y'), ymd(2024, 1, 31)) << "separators are not checked";
    EXPECT_FALSE(cellDate(QStringLiteral("2024-01-31"), u'm'));
    EXPECT_FALSE(cellDate(QStringLiteral("2024-02-30"), u'y'));
    EXPECT_FALSE(cellDate(QStringLiteral("1/5/2024"), u'm'));
    EXPECT_FALSE(cellDate(QStringLiteral("2024-01"), u'y'));
    EXPECT_EQ(loanDateFormatCode(loanDateFormats()[4]), u'm');
    EXPECT_EQ(loanDateFormatCode(loanDateFormats()[8]), u'd');
}

class LoanImport : public ImportTest
{
protected:
    LoanImport()
        : loan(addAccount(QStringLiteral("Car loan"))),
          interest(addCategory(QStringLiteral("Interest"))),
          bank(addPayee(QStringLiteral("Bank")))
    {
        options.dateCell = 0;
        options.dateFormatCode = u'y';
        options.description = QStringLiteral("Loan payment # [pmtNo]");
        options.principalCell = 1;
        options.interestCell = 2;
        options.owners.payingAccount = &checking;
        options.owners.princAccount = &loan;
        options.owners.intCategory = &interest;
        options.owners.intPayee = &bank;
    }

    /// Parses the schedule and converts rows `from` to `to`; the transactions land in `added`.
    bool convert(const QStringList &schedule, int from, int to)
    {
        EXPECT_TRUE(preview.parseStrings(schedule)) << preview.errorMessage().toStdString();
        options.fromRow = from;
        options.toRow = to;
        TLoanImport import(preview, options, usd, settings, questions);
        return import.run([this](std::vector<std::unique_ptr<TPendingTransaction>> list) { added = std::move(list); });
    }

    TAccount &loan;
    TCategory &interest;
    TPayee &bank;
    TLoanImportOptions options;
    TLoanImportPreview preview;
    std::vector<std::unique_ptr<TPendingTransaction>> added;
};

TEST_F(LoanImport, RowsBecomeSplitPendingTransactions)
{
    ASSERT_TRUE(convert(lines({"Payment Date,Principal Paid,Interest Paid", "2024-01-31,500.00,20.00",
                               "2024-02-29,\"1,502.00\",18.00"}),
                        1, 2));
    EXPECT_EQ(questions.lastText(), QStringLiteral("2 pending transactions created."));
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->description(), QStringLiteral("Loan payment # 1"));
    EXPECT_EQ(added[0]->date(), ymd(2024, 1, 31));
    EXPECT_EQ(added[0]->ccy(), usd);
    EXPECT_EQ(itemsOf(*added[0]), "Checking -520.00 Car loan 500.00 Interest 20.00 Bank 20.00");
    EXPECT_EQ(added[0]->payeeTransItem()->owner(), &bank);
    EXPECT_EQ(itemsOf(*added[1]), "Checking -1520.00 Car loan 1502.00 Interest 18.00 Bank 18.00");
    EXPECT_EQ(usd->pendingTransCount(), 0) << "counted when the transactions enter the pending list";
}

TEST_F(LoanImport, MortgagePartsAndPayees)
{
    TCategory &mtgIns = addCategory(QStringLiteral("Mortgage insurance"));
    TCategory &tax = addCategory(QStringLiteral("Property tax"));
    TCategory &life = addCategory(QStringLiteral("Life insurance"));
    TCategory &budget = addCategory(QStringLiteral("Housing budget"));
    TAccount &escrow = addAccount(QStringLiteral("Escrow"));
    TPayee &insurer = addPayee(QStringLiteral("Insurer"));
    options.mortgage = true;
    options.description = QStringLiteral("Payment [pmtNo] of [pmtNo]");
    options.pmtNoFromColumn = false;
    options.pmtStartNo = 7;
    options.mtgIns = {false, 0, money(30)};
    options.mtgInsLastRow = 1;
    options.tax = {true, 3, {}};
    options.propIns = {false, 0, money(12)};
    options.propInsByAccount = true;
    options.lifeIns = {false, 0, money(5)};
    options.owners.mtgInsCategory = &mtgIns;
    options.owners.mtgInsPayee = &insurer;
    options.owners.taxCategory = &tax;
    options.owners.taxPayee = &bank; // the same payee as the interest
    options.owners.propInsAccount = &escrow;
    options.owners.propInsPayee = &insurer; // funded by the account: no payee item
    options.owners.lifeInsCategory = &life;
    options.owners.lifeInsPayee = &insurer;
    options.owners.budgetCategory = &budget;
    ASSERT_TRUE(convert(lines({"Date,Principal,Interest,Tax", "2024-01-31,0,20,100", "2024-02-29,400,0,0"}), 1, 2));
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->description(), QStringLiteral("Payment 7 of [pmtNo]"));
    EXPECT_EQ(added[1]->description(), QStringLiteral("Payment 8 of [pmtNo]"));
    EXPECT_EQ(itemsOf(*added[0]), "Checking -167.00 Interest 20.00 Mortgage insurance 30.00 Property tax 100.00 "
                                  "Escrow 12.00 Life insurance 5.00 Housing budget 167.00 Bank 120.00 Insurer 35.00");
    EXPECT_EQ(itemsOf(*added[1]), "Checking -417.00 Car loan 400.00 Escrow 12.00 Life insurance 5.00 "
                                  "Housing budget 417.00 Insurer 5.00")
        << "the insurance ended with row 1";
    for (int i = 0; i < added[0]->transItemCount(); ++i)
        EXPECT_EQ(added[0]->getTransItem(i)->index(), i);
}

TEST_F(LoanImport, ABadCellStopsTheWholeImport)
{
    const QStringList schedule = lines({"Payment Date,Principal Paid,Interest Paid", "2024-01-31,500,20",
                                        "2024-02-29,500,19", "2024-03-31,abc,18"});
    bool handedOver = false;
    ASSERT_TRUE(preview.parseStrings(schedule));
    options.fromRow = 1;
    options.toRow = 3;
    TLoanImport import(preview, options, usd, settings, questions);
    EXPECT_FALSE(import.run([&](auto) { handedOver = true; }));
    EXPECT_FALSE(handedOver);
    EXPECT_EQ(questions.lastText(), QStringLiteral("Principal Paid column value in row 3 is not a valid amount.\n\n"
                                                   "Import process aborted."));
    EXPECT_EQ(questions.shown().size(), 1u);

    EXPECT_EQ(TLoanImport::checkDateFormat(preview, 0, u'd', 1),
              QStringLiteral("Date format selected does not match the Payment Date value found in row 1."));
    EXPECT_EQ(TLoanImport::checkDateFormat(preview, 0, u'y', 1), QString());

    options.dateFormatCode = u'm';
    EXPECT_FALSE(convert(schedule, 2, 2));
    EXPECT_EQ(questions.lastText(), QStringLiteral("Payment Date value found in row 2 cannot be converted to\n"
                                                   "a valid date using the currently selected date format.\n\n"
                                                   "Import process aborted."));
    options.dateFormatCode = u'y';
    EXPECT_FALSE(convert(lines({"Date,Principal,Interest", "2024-01-31,1e20,20"}), 1, 1)) << "beyond the range of an amount";
    EXPECT_TRUE(added.empty());
}

} // namespace
