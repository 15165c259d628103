// The item-details panel: which rows a transaction gives, how account rows are netted against
// their sub-accounts, and the summary totals.

#include "ListsFixture.h"

#include "model/Account.h"
#include "model/Category.h"
#include "ui/main/TransDtlsFrame.h"

#include <QLabel>

namespace liststest {
namespace {

class DetailsPanelTest : public ListsTest
{
protected:
    DetailsPanelTest()
        : bank(addAccount(u"Bank"_qs)), holiday(addSubAccount(bank, u"Holiday"_qs)), rainyDay(addSubAccount(bank, u"Rainy"_qs)),
          food(addCategory(u"Food"_qs)), gifts(addCategory(u"Gifts"_qs)), shop(addPayee(u"Shop"_qs)),
          panel(environment.settings, [] { return QStringLiteral("#,##0.00;(#,##0.00)"); }, [] { return nullptr; })
    {
        gifts.setIsTracking(false);
    }

    /// Each row as "from/to|group|name|code|amount".
    QStringList rows() const
    {
        QStringList texts;
        const TTransDetailsModel &model = panel.model();
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model.columnCount(); ++c)
                cells << model.data(model.index(r, c), Qt::DisplayRole).toString();
            texts << cells.join(u'|');
        }
        return texts;
    }
    QString label(const char *name) const { return panel.findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    /// Inflow, outflow, net flow, income, expenses, net income as the labels show them.
    QStringList totals() const
    {
        return {label("laInflowAmt"),  label("laOutflowAmt"),  label("laInOutTotalAmt"),
                label("laIncomeAmt"), label("laExpenseAmt"), label("laIncExpTotalAmt")};
    }

    TAccount &bank;
    TSubAccount &holiday;
    TSubAccount &rainyDay;
    TCategory &food;
    TCategory &gifts;
    TPayee &shop;
    TfrmTransDetails panel;
};

TEST_F(DetailsPanelTest, AccountRowsAreNettedAgainstTheirSubAccountsAndFeedTheTotals)
{
    struct Case
    {
        const char *what;
        std::initializer_list<Item> items;
        QStringList rows;
        QStringList totals;
    };
    const Case cases[] = {
        {"a transfer between two sub-accounts shows no account row",
         {{&holiday, -50}, {&rainyDay, 50}},
         {u"From|Sub-Account|Bank\\Holiday||50.00"_qs, u"To|Sub-Account|Bank\\Rainy||50.00"_qs},
         {u"50.00 "_qs, u"50.00 "_qs, u"0.00 "_qs, u"0.00 "_qs, u"0.00 "_qs, u"0.00 "_qs}},
        {"the account's own share beside a sub-account's",
         {{&bank, -100, u"12"_qs}, {&holiday, -40}, {&food, 140}},
         {u"From|Account|Bank|12|100.00"_qs, u"From|Sub-Account|Bank\\Holiday|12|40.00"_qs, u"To|Category|Food||140.00"_qs},
         {u"0.00 "_qs, u"140.00 "_qs, u"(140.00) "_qs, u"0.00 "_qs, u"140.00 "_qs, u"(140.00) "_qs}},
        {"income into the account, a payee and a category that does not track",
         {{&bank, 30}, {&food, -25}, {&gifts, -5}, {&shop, -30}},
         {u"To|Account|Bank||30.00"_qs, u"From|Category|Food||25.00"_qs, u"From|Category|Gifts||5.00"_qs,
          u"|Payer|Shop||30.00"_qs},
         {u"30.00 "_qs, u"0.00 "_qs, u"30.00 "_qs, u"25.00 "_qs, u"0.00 "_qs, u"25.00 "_qs}},
    };
    for (const Case &c : cases) {
        TTransaction &transaction = place(ymd(2024, 4, 1), c.items);
        panel.setTransaction(&transaction);
        EXPECT_EQ(rows().join(u"; "), c.rows.join(u"; ")) << c.what;
        EXPECT_EQ(totals().join(u"; "), c.totals.join(u"; ")) << c.what;
    }
    // The category that does not track is drawn in italics, the one that tracks is not.
    const TTransDetailsModel &model = panel.model();
    EXPECT_TRUE(model.data(model.index(2, 0), Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::FontRole).value<QFont>().italic());

    panel.setTransaction(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.headerData(TTransDetailsModel::colAmount, Qt::Horizontal, Qt::DisplayRole).toString(), u"Amount"_qs);
    EXPECT_EQ(totals(), QStringList(6, u"0.00 "_qs));
}

} // namespace
} // namespace liststest
