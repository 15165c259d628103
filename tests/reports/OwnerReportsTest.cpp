#include "ReportsFixture.h"

#include "reports/OwnerReports.h"

#include "model/AccountType.h"

#include <QFile>
#include <QTemporaryDir>

using namespace reportstest;

namespace {

class OwnerReportsTest : public ReportsTest
{
protected:
    TAccountType *type(const QString &name) { return books.accountTypes().getAccountTypeWithName(name, true); }

    template <class Module, class Owner>
    bool runTrans(Module &module, Owner &owner, const TDateRange &period)
    {
        return module.executeReport(QStringLiteral("2024-04-02"), owner, QStringLiteral("GROUP"), QStringLiteral("TITLE"),
                                    QStringLiteral("PERIOD"), QStringLiteral("OV4"), period, false);
    }

    TAccount &bank = addAccount(QStringLiteral("Bank"), 100);
    TCategory &food = addCategory(QStringLiteral("Food"));
};

TEST_F(OwnerReportsTest, AccountSummaryConvertsForeignAccountsAndGroupsByTypeBeforeName)
{
    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 1.1);
    TAccount &euro = addAccount(QStringLiteral("Euro"), 100, eur);
    euro.setMinBalance(20);
    TAccount &alpha = addAccount(QStringLiteral("Alpha"));
    TAccount &zed = addAccount(QStringLiteral("Zed"));
    // A type whose name begins another's keeps its accounts together.
    zed.setAccountType(type(QStringLiteral("Saving")), books.accountTypes());
    euro.setAccountType(type(QStringLiteral("Savings")), books.accountTypes());
    alpha.setAccountType(type(QStringLiteral("Savings")), books.accountTypes());
    TdmAccountSummaryReport module(settings, output, questions);
    ASSERT_TRUE(module.executeReport(QStringLiteral("2024-04-02"), QStringLiteral("ACCOUNT ACTIVITIES SUMMARY"),
                                     QStringLiteral("FOR THE MONTH OF MARCH 2024"), QStringLiteral("OV4"),
                                     books.accounts(), march2024, false));
    EXPECT_FALSE(output.lastWasPreview);
    ASSERT_EQ(module.rows().size(), 4u);
    EXPECT_EQ(module.rows()[0].account, &bank); // no type
    EXPECT_EQ(module.rows()[1].account, &zed);
    EXPECT_EQ(module.rows()[2].account, &alpha);
    EXPECT_EQ(module.rows()[3].account, &euro);
    EXPECT_EQ(module.rows()[3].endBalance, money(110));
    EXPECT_EQ(module.rows()[3].available, money(88));
    const QStringList lines = output.lines();
    EXPECT_TRUE(lines.contains(u"SAVINGS"_qs)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"Euro|EUR|0.00 |0.00 |0.00 |110.00 |88.00 "_qs));
    EXPECT_TRUE(lines.contains(u"TOTAL (USD)|0.00 |0.00 |0.00 |210.00 |188.00 "_qs));
}

TEST_F(OwnerReportsTest, AccountTransactionsOpenOnTheBalanceBeforeThePeriod)
{
    place(ymd(2024, 2, 10), {{&bank, -30}, {&food, 30}});
    TdmAccountTransRep module(settings, output, questions);
    // Every item before the period: the opening row alone.
    ASSERT_TRUE(runTrans(module, bank, march2024));
    QStringList lines = output.lines();
    EXPECT_TRUE(lines.contains(u"2024-03-01|Period Starting Balance|0.00 |70.00 "_qs)) << lines.join(u'\n').toStdString();

    place(ymd(2024, 3, 10), {{&bank, -20}, {&food, 20}});
    place(ymd(2024, 3, 12), {{&bank, 500}, {&food, -500}});
    ASSERT_TRUE(runTrans(module, bank, march2024));
    lines = output.lines();
    EXPECT_TRUE(lines.contains(u"2024-03-10|20.00 |(20.00)|50.00 "_qs)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"2024-03-12|500.00 |500.00 |550.00 "_qs));
    EXPECT_TRUE(lines.contains(u"MAR 2024 TOTAL|500.00 |20.00 |480.00 "_qs));
    EXPECT_TRUE(lines.contains(u"Date|Description|Inflow|Outflow|Net Flow|Balance (USD)"_qs));

    TAccount &empty = addAccount(QStringLiteral("Empty"));
    EXPECT_FALSE(runTrans(module, empty, march2024));
}

TEST_F(OwnerReportsTest, AReconcilableAccountLeavesOutZeroAmounts)
{
    TAccount &savings = addAccount(QStringLiteral("Savings"));
    place(ymd(2024, 3, 3), {{&bank, 0}, {&savings, 0}});
    place(ymd(2024, 3, 4), {{&bank, -10}, {&food, 10}});
    TdmAccountTransRep module(settings, output, questions);
    ASSERT_TRUE(runTrans(module, bank, march2024));
    const int shown = static_cast<int>(output.lines().filter(u"2024-03-0"_qs).size());
    bank.setReconcilable(true);
    ASSERT_TRUE(runTrans(module, bank, march2024));
    EXPECT_EQ(output.lines().filter(u"2024-03-0"_qs).size(), shown - 1);
}

TEST_F(OwnerReportsTest, CategoryAndPayeeReportsDifferOnAPeriodWithoutItems)
{
    TPayee &grocer = addPayee(QStringLiteral("Grocer"));
    place(ymd(2024, 2, 1), {{&bank, -5}, {&food, 5}, {&grocer, 5}});
    place(ymd(2024, 4, 1), {{&bank, -6}, {&food, 6}, {&grocer, 6}});
    TdmCategoryTransRep category(settings, output, questions);
    EXPECT_FALSE(runTrans(category, food, march2024));
    TdmPayeeTransRep payee(settings, output, questions);
    EXPECT_TRUE(runTrans(payee, grocer, march2024));
    EXPECT_EQ(output.runs, 1);

    place(ymd(2024, 3, 15), {{&bank, -40}, {&food, 40}, {&grocer, 40}});
    ASSERT_TRUE(runTrans(category, food, march2024));
    EXPECT_TRUE(output.lines().contains(u"MAR 2024"_qs));
    EXPECT_TRUE(output.lines().join(u'\n').contains(u"|40.00 |(40.00)"));
    ASSERT_TRUE(runTrans(payee, grocer, march2024));
    EXPECT_TRUE(output.lines().contains(u"Date|Description|PAID|RECEIVED|NET"_qs)) << output.lines().join(u'\n').toStdString();
}

TEST_F(OwnerReportsTest, DetailedListShowsTheSubAccountAndLeavesOutTheImplicitParentItem)
{
    TSubAccount &visa = addSubAccount(bank, QStringLiteral("Visa"));
    place(ymd(2024, 3, 5), {{&visa, -50, QStringLiteral("1001")}, {&food, 50}});
    place(ymd(2024, 3, 6), {{&bank, -100}, {&visa, 100}});
    TdmTransDtlsRep module(settings, output, questions, ymd(2024, 4, 2));
    ASSERT_TRUE(module.executeReport(bank, QStringLiteral("ACCOUNT: BANK - USD"), QStringLiteral("DETAILED TRANSACTION LIST"),
                                     QStringLiteral("FOR THE MONTH OF MARCH 2024"), QStringLiteral("OV4"), march2024, true));
    const QStringList lines = output.lines();
    EXPECT_TRUE(lines.contains(u"From|1001|Account: Bank\\Visa|(50.00)"_qs)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"To|Category: Food|50.00 "_qs));
    EXPECT_TRUE(lines.contains(u"From|Account: Bank|(100.00)"_qs));
    EXPECT_TRUE(lines.contains(u"To|Account: Bank\\Visa|100.00 "_qs));
    EXPECT_EQ(lines.filter(u"Account: Bank|"_qs).size(), 1); // no line for the implicit item of the expense
    EXPECT_TRUE(lines.join(u'\n').contains(u"2024-04-02"));
}

TEST_F(OwnerReportsTest, PayeeSummaryListsOnlyPayeesWithFigures)
{
    TPayee &grocer = addPayee(QStringLiteral("Grocer"));
    TPayee &idle = addPayee(QStringLiteral("Idle"));
    Q_UNUSED(idle);
    TdmPayeeSmryRep module(settings, output, questions);
    auto run = [&] {
        return module.executeReport(QStringLiteral("2024-04-02"), QStringLiteral("PAYEE ACTIVITIES SUMMARY"),
                                    QStringLiteral("PERIOD"), QStringLiteral("OV4"), books.payees(), march2024, true);
    };
    EXPECT_FALSE(run());
    place(ymd(2024, 3, 15), {{&bank, -40}, {&food, 40}, {&grocer, 40}});
    ASSERT_TRUE(run());
    ASSERT_EQ(module.rows().size(), 1u);
    EXPECT_EQ(module.rows()[0].fPayee, &grocer);
    EXPECT_EQ(module.rows()[0].fReceived, money(40));
    EXPECT_EQ(module.rows()[0].fNetPaid, money(-40));
}

TEST_F(OwnerReportsTest, AMissingOrDamagedTemplateSaysSoAndPrintsNothing)
{
    place(ymd(2024, 3, 15), {{&bank, -40}, {&food, 40}});
    QTemporaryDir folder;
    settings.templateFolder = folder.path();
    TdmCategoryTransRep module(settings, output, questions);
    EXPECT_FALSE(runTrans(module, food, march2024));
    EXPECT_EQ(questions.lastText(), u"Report template 'TransSmry.ovt' could not be loaded.");

    QFile damaged(folder.filePath(QStringLiteral("TransSmry.ovt")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"bands\": [{\"kind\": \"detail\"}]}");
    damaged.close();
    questions.clear();
    EXPECT_FALSE(runTrans(module, food, march2024));
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(output.runs, 0);
}

} // namespace
