#include "ImportFixture.h"

#include "import/QIFImportFile.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

class QIFImport : public ImportTest
{
protected:
    /// Reads the statement with a new reader, kept in `reader`.
    TQIFImportFile &read(const QStringList &statement, const QString &order = TQIFImportFile::dateFormatMDY)
    {
        reader = std::make_unique<TQIFImportFile>(books, questions);
        setUp(*reader, statement);
        reader->setDateFormat(order);
        reader->prepare();
        return *reader;
    }
    /// Reads and imports the statement; false when the reader refused it.
    bool importStatement(const QStringList &statement, const QString &order = TQIFImportFile::dateFormatMDY)
    {
        if (!read(statement, order).goodToGo())
            return false;
        BooksTarget target(books);
        return reader->import(target);
    }

    std::unique_ptr<TQIFImportFile> reader;
};

TEST_F(QIFImport, RecordsWithoutSplitsGoThroughTheMappings)
{
    ASSERT_TRUE(importStatement(lines({
        "!Type:Bank",
        "D01/05/2024", "T-20.00", "PShop 1", "^",
        "D01/06/2024", "T-1,250.50", "PShop 12", "MCard 4411", "^",
        "D01/07/2024", "T3,000.00", "PACME &amp; Co", "A12 High Street", "^",
    })));
    ASSERT_EQ(books.pendingTransactions().count(), 3);
    ASSERT_EQ(books.importMappings().count(), 2);
    TImportMapping *acme = books.importMappings().getImportMapping(0);
    TImportMapping *shop = books.importMappings().getImportMapping(1);
    EXPECT_EQ(acme->key(), QStringLiteral("acme & co"));
    EXPECT_EQ(shop->key(), QStringLiteral("shop 1"));
    EXPECT_EQ(shop->pendingTransCount(), 2) << "\"Shop 12\" reuses the mapping of \"Shop 1\"";
    EXPECT_EQ(shop->category(), &uncategorised);

    EXPECT_EQ(pending(0).description(), QStringLiteral("Shop 1"));
    EXPECT_EQ(itemsOf(pending(0)), "Checking -20.00 Uncategorised 20.00");
    EXPECT_EQ(pending(1).description(), QStringLiteral("Shop 12; Card 4411"));
    EXPECT_EQ(itemsOf(pending(1)), "Checking -1250.50 Uncategorised 1250.50");
    EXPECT_EQ(pending(2).description(), QStringLiteral("ACME & Co"));
    EXPECT_EQ(itemsOf(pending(2)), "Uncategorised -3000.00 Checking 3000.00") << "a negative counter item comes first";
    EXPECT_EQ(pending(2).date(), ymd(2024, 1, 7));
    EXPECT_EQ(pending(2).importMapping(), acme);
    EXPECT_EQ(pending(0).source(), TTransSource::tsImported);
    EXPECT_EQ(usd->pendingTransCount(), 3);
}

TEST_F(QIFImport, SplitsCreateTheirOwnersWithTypesFromTheirAmounts)
{
    ASSERT_TRUE(importStatement(lines({
        "!Type:Bank",
        "D02/01/2024", "T-700.00", "PFuel Stop", "LFuel", "SFuel", "$300.00", "S[Savings]", "$200.00",
        "SFood", "$200.00", "^",
        "D02/15/2024", "T500.00", "CX", "N77", "PEmployer", "LIncome:Bonus", "^",
    })));
    ASSERT_EQ(books.pendingTransactions().count(), 2);
    // The payee receives what did not go to another account.
    EXPECT_EQ(itemsOf(pending(0)), "Checking -700.00 Fuel 300.00 Savings 200.00 Food 200.00 Fuel Stop 500.00");
    EXPECT_EQ(pending(0).payeeTransItem()->owner()->name(), QStringLiteral("Fuel Stop"));
    EXPECT_EQ(itemsOf(pending(1)), "Income\\Bonus -500.00 Checking 500.00 Employer -500.00");
    auto *accountItem = static_cast<TAccountTransItem *>(pending(1).getTransItem(1));
    EXPECT_TRUE(accountItem->cleared());
    EXPECT_EQ(accountItem->reference(), QStringLiteral("77"));

    auto *savings = static_cast<TAccount *>(books.accounts().itemByName(QStringLiteral("Savings")));
    ASSERT_NE(savings, nullptr);
    EXPECT_EQ(savings->accountType()->name(), QStringLiteral("Other Asset"));
    auto *fuel = static_cast<TCategory *>(books.categories().itemByName(QStringLiteral("Fuel")));
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->categoryType(), TCategoryType::ctExpense) << "money went into Fuel";
    auto *income = static_cast<TCategory *>(books.categories().itemByName(QStringLiteral("Income")));
    ASSERT_NE(income, nullptr);
    EXPECT_TRUE(income->isGroup());
    EXPECT_EQ(income->categoryType(), TCategoryType::ctIncome);
    auto *bonus = static_cast<TCategory *>(income->categories().itemByName(QStringLiteral("Bonus")));
    ASSERT_NE(bonus, nullptr);
    EXPECT_FALSE(bonus->isGroup());
    EXPECT_EQ(bonus->categoryType(), TCategoryType::ctIncome);
}

TEST_F(QIFImport, SummaryCountsEveryNewLevel)
{
    const TQIFImportFile &file = read(lines({
        "!Type:Cat", "NHome:Garden:Tools", "DThings for the garden", "E", "^", "NSalary", "I", "^",
        "!Type:Bank", "D03/01/2024", "T-5", "PHardware", "LHome:Paint", "^",
    }));
    ASSERT_TRUE(file.goodToGo());
    EXPECT_EQ(file.newCategoryCount(), 5) << "Home, Garden, Tools, Salary and Paint";
    EXPECT_EQ(file.newPayeeCount(), 1);
    EXPECT_EQ(file.newPendingTransCount(), 1);
    const TCategory *home = file.newCategories().getCategoryAtIndex(0);
    ASSERT_EQ(home->name(), QStringLiteral("Home"));
    const TCategory *tools = home->categories().getCategoryAtIndex(0)->categories().getCategoryAtIndex(0);
    EXPECT_EQ(tools->notes(), QStringLiteral("Things for the garden"));
    EXPECT_EQ(file.newCategories().getCategoryAtIndex(1)->categoryType(), TCategoryType::ctIncome);
    EXPECT_EQ(importSummaryCountLines(file),
              QStringList({"    5 new budget categories", "    1 new payee", "    1 transaction"}));
}

TEST(QIFDateOrder, TheFirstDecisiveDateLineDecides)
{
    struct Case
    {
        std::initializer_list<const char *> lines;
        int order;
        const char *sample;
    };
    const Case cases[] = {
        {{"!Type:Bank", "D13/01/2024"}, 2, "13/01/2024"},
        {{"D01/13/2024"}, 1, "01/13/2024"},
        {{"D2024/01/13"}, 0, "2024/01/13"},
        {{"D01/02/2024", "D01/02/03"}, -1, "01/02/03"},
        {{"D01/02/2024", "D01/25/2024", "D25/01/2024"}, 1, "01/25/2024"},
        {{"D1/25'24"}, 1, "1/25'24"},
        {{"D25/1'24"}, 2, "25/1'24"},
        {{"!Type:Cat", "NFood", "D31 day budget", "^", "NFuel", "D45 litres", "^"}, 0, "45 litres"},
        {{"!Account", "D2/3", "^", "!Type:Bank", "T1", "^"}, 0, ""}, // no date line at all
        {{"D", "Dx"}, -1, "x"},
    };
    for (const Case &c : cases) {
        QString sample;
        EXPECT_EQ(TQIFImportFile::detectQIFDateFormat(lines(c.lines), sample), c.order) << *c.lines.begin();
        EXPECT_EQ(sample, QString::fromLatin1(c.sample));
    }
    EXPECT_EQ(TQIFImportFile::dateFormatForShortDateFormat(QStringLiteral("yyyy-MM-dd")), TQIFImportFile::dateFormatYMD);
    EXPECT_EQ(statementKindForFileName(QStringLiteral("data.qif")), TStatementKind::skQIF);
    EXPECT_EQ(statementKindForFileName(QStringLiteral("BANK.QFX")), TStatementKind::skOFX);
    EXPECT_EQ(statementKindForFileName(QStringLiteral("bank.Ofx")), TStatementKind::skOFX);
    EXPECT_EQ(statementKindForFileName(QStringLiteral("data.txt")), TStatementKind::skNone);
}

TEST_F(QIFImport, RecordShapes)
{
    addAccount(QStringLiteral("Visa"));
    TCategory &dining = addCategory(QStringLiteral("Dining"));
    dining.setIsGroup(true);
    struct Case
    {
        const char *name;
        std::initializer_list<const char *> record;
        const char *items;
    };
    const Case cases[] = {
        {"a simple split", {"T-20", "PShop", "MLunch", "LFood"}, "Checking -20.00 Food 20.00 Shop 20.00"},
        {"an inflow's counter item first", {"T20", "LFood"}, "Food -20.00 Checking 20.00"},
        {"a transfer to itself", {"T-20", "L[Checking]"}, "Checking -20.00 Uncategorised 20.00"},
        {"a transfer", {"T-20", "L[Visa]"}, "Checking -20.00 Visa 20.00"},
        {"an amount of 0", {"T0", "LFood"}, "Food 0.00 Uncategorised 0.00"},
        {"a group", {"T-20", "LDining"}, "Checking -20.00 Uncategorised 20.00"},
        {"an empty transfer", {"T-20", "L[]"}, "Checking -20.00 Uncategorised 20.00"},
        {"an empty last level", {"T-20", "LFood:"}, "Checking -20.00 Food 20.00"},
        {"two splits of one owner", {"T-30", "SFood", "$10", "SFood", "$20"}, "Checking -30.00 Food 30.00"},
        {"no date", {"T-1"}, "Checking -1.00 Uncategorised 1.00"},
    };
    for (const Case &c : cases) {
        QStringList statement{QStringLiteral("!Type:Bank")};
        for (const char *line : c.record)
            statement.append(QString::fromUtf8(line));
        statement.append(QStringLiteral("^"));
        const TQIFImportFile &file = read(statement);
        ASSERT_TRUE(file.goodToGo()) << c.name;
        ASSERT_EQ(file.newPendingTransCount(), 1) << c.name;
        const TPendingTransaction &t = *file.newPendingTransactions().front();
        EXPECT_EQ(itemsOf(t), c.items) << c.name;
        EXPECT_EQ(file.newCategoryCount() + file.newAccountCount(), 0) << c.name << ": nothing new, no empty name";
    }
    const TPendingTransaction &undated = *reader->newPendingTransactions().front();
    EXPECT_EQ(undated.date(), today);
}

TEST_F(QIFImport, AccountRecordsChooseTheAccount)
{
    const TQIFImportFile &file = read(lines({
        "!Account", "TBank", "^", // no name: the account stays
        "!Type:Bank", "D1/1/24", "T-1", "^",
        "!Account", "NHoliday &amp; Travel", "TSavings Bank", "DFor trips", "L500.75", "^",
        "!Type:Bank", "D1/2/24", "T-2", "^",
        "!Type:Class", "NBusiness", "^",
        "!type:bank", "D1/3/24", "T-3", "^", // wrong case: nothing is read
    }));
    ASSERT_TRUE(file.goodToGo());
    ASSERT_EQ(file.newPendingTransCount(), 2);
    EXPECT_EQ(file.newPendingTransactions()[0]->getTransItem(0)->owner(), &checking);
    ASSERT_EQ(file.newAccountCount(), 1);
    const TAccount *holiday = file.newAccounts().getAccountAtIndex(0);
    EXPECT_EQ(holiday->name(), QStringLiteral("Holiday & Travel"));
    EXPECT_EQ(holiday->notes(), QStringLiteral("For trips"));
    EXPECT_EQ(holiday->minBalance(), 500);
    EXPECT_EQ(holiday->accountType()->name(), QStringLiteral("Savings Bank"));
    EXPECT_EQ(file.newAccountTypeCount(), 1);
    EXPECT_EQ(file.newPendingTransactions()[1]->getTransItem(0)->owner(), holiday);
}

TEST_F(QIFImport, DatesFollowTheChosenOrder)
{
    struct Case
    {
        const char *text;
        const QString &order;
        TDate date;
    };
    const Case cases[] = {
        {"12/31/2023", TQIFImportFile::dateFormatMDY, ymd(2023, 12, 31)},
        {"31.12.2023", TQIFImportFile::dateFormatDMY, ymd(2023, 12, 31)},
        {"2023-12-31", TQIFImportFile::dateFormatYMD, ymd(2023, 12, 31)},
        {"1/2/26", TQIFImportFile::dateFormatMDY, ymd(2026, 1, 2)},
        {"1/2/27", TQIFImportFile::dateFormatMDY, ymd(1927, 1, 2)}, // later than this year
        {"1/2/99", TQIFImportFile::dateFormatMDY, ymd(1999, 1, 2)},
        {"1/15'98", TQIFImportFile::dateFormatMDY, ymd(1998, 1, 15)},
        {"1/15", TQIFImportFile::dateFormatMDY, ymd(2026, 1, 15)},
    };
    for (const Case &c : cases) {
        const TQIFImportFile &file =
            read({QStringLiteral("!Type:Bank"), u'D' + QString::fromLatin1(c.text), QStringLiteral("T1"), QStringLiteral("^")},
                 c.order);
        ASSERT_EQ(file.newPendingTransCount(), 1) << c.text;
        EXPECT_EQ(file.newPendingTransactions().front()->date(), c.date) << c.text;
    }
}

TEST_F(QIFImport, MalformedRecordsRefuseTheFile)
{
    struct Case
    {
        const char *line;
        const char *message;
        bool dateError;
    };
    const Case cases[] = {
        {"D13/01/2024",
         "Year 2024, month 13, day 1 is not a valid date.\n\nDate '13/01/2024' found in QIF file does not match the date "
         "format selected (Month, Day, Year).",
         true},
        {"D02/30/2024", nullptr, true},
        {"Tabc",
         "'abc' is not a valid floating point value\n\nNumbers in QIF file do not match their format as set in the "
         "Windows Regional Settings.\n\nImport process aborted.",
         false},
        {"T1e30", nullptr, false}, // beyond the range of an amount
        {"$12x", nullptr, false},
        {"D1/1/99999999999", nullptr, false},
    };
    for (const Case &c : cases) {
        questions.clear();
        const TQIFImportFile &file = read({QStringLiteral("!Type:Bank"), QStringLiteral("D1/1/2024"), QStringLiteral("T-5"),
                                           QStringLiteral("PShop"), QStringLiteral("^"), QStringLiteral("T-6"),
                                           QStringLiteral("SFood"), QString::fromLatin1(c.line), QStringLiteral("^"),
                                           QStringLiteral("T-7"), QStringLiteral("^")});
        EXPECT_FALSE(file.goodToGo()) << c.line;
        EXPECT_EQ(file.dateFormatError(), c.dateError) << c.line;
        ASSERT_EQ(questions.shown().size(), 1u) << c.line;
        EXPECT_EQ(questions.shown()[0].kind, TMsgDlgType::mtInformation);
        if (c.message) {
            EXPECT_EQ(questions.lastText(), QString::fromLatin1(c.message));
        }
        EXPECT_EQ(file.newPendingTransCount(), 1) << c.line << ": the reading stopped at the bad line";
    }
    EXPECT_TRUE(questions.lastText().startsWith(QStringLiteral("QIF file error: ")));
}

TEST_F(QIFImport, AReaderThatGoesGivesBackEveryCount)
{
    TImportMapping &existing = *[&] {
        auto mapping = std::make_unique<TImportMapping>();
        mapping->setKey(QStringLiteral("bakery"));
        mapping->setCategory(&food);
        TImportMapping *result = mapping.get();
        books.importMappings().place(std::move(mapping));
        return result;
    }();
    TAccountType *asset = books.accountTypes().getAccountTypeWithName(QStringLiteral("Other Asset"), false);
    read(lines({
        "!Type:Bank", "T-5", "PBakery on Main", "^", "T-6", "PCafe", "^", "T-7", "L[New Savings]", "PCafe", "^",
    }));
    ASSERT_TRUE(reader->goodToGo());
    EXPECT_EQ(existing.pendingTransCount(), 1);
    EXPECT_EQ(uncategorised.importMappingCount(), 1) << "the new mapping to the default category";
    EXPECT_EQ(asset->accountCount(), 2);
    EXPECT_EQ(usd->accountCount(), 2);
    reader.reset();
    EXPECT_EQ(existing.pendingTransCount(), 0);
    EXPECT_EQ(uncategorised.importMappingCount(), 0);
    EXPECT_EQ(food.importMappingCount(), 1);
    EXPECT_EQ(asset->accountCount(), 1);
    EXPECT_EQ(usd->accountCount(), 1);
    EXPECT_EQ(usd->pendingTransCount(), 0);
    EXPECT_EQ(books.accountTypes().count(), 2);
}

TEST_F(QIFImport, AForeignAccountConvertsAtTheFileRate)
{
    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 1.0837L);
    TAccount &euroAccount = addAccount(QStringLiteral("Euro account"), 0, eur);
    for (const char *locale : {"en_US", "de_DE"}) {
        TFormatSettings localSettings = TFormatSettings::fromLocale(QLocale(QString::fromLatin1(locale)));
        const QString amount = QStringLiteral("-1") + localSettings.thousandSeparator + QStringLiteral("234")
            + localSettings.decimalSeparator + QStringLiteral("2565");
        TQIFImportFile file(books, questions);
        setUp(file, {QStringLiteral("!Type:Bank"), QStringLiteral("D1/1/2024"), u'T' + amount, QStringLiteral("^"),
                     QStringLiteral("T-10"), QStringLiteral("LFood"), QStringLiteral("^")});
        file.setFormatSettings(localSettings);
        file.setDateFormat(TQIFImportFile::dateFormatMDY);
        file.setDefaultAccount(&euroAccount);
        file.prepare();
        ASSERT_TRUE(file.goodToGo()) << locale;
        ASSERT_EQ(file.newPendingTransCount(), 2);
        const TPendingTransaction &plain = *file.newPendingTransactions()[0];
        EXPECT_EQ(plain.ccy(), eur);
        // 1,234.2565 EUR at 1.0837 is 1,337.5637... USD, rounded to the cent.
        EXPECT_EQ(itemsOf(plain), "Euro account -1234.26 Uncategorised 1337.56") << locale;
        EXPECT_EQ(plain.getTransItem(1)->amountInTransCcy(), Money::fromRaw(12342565));
        EXPECT_EQ(itemsOf(*file.newPendingTransactions()[1]), "Euro account -10.00 Food 10.84") << locale;
    }
}

} // namespace
