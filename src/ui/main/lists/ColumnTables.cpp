#include "ColumnTables.h"

#include <array>

namespace orvella {

namespace {

using Table = std::array<TListColumnTable, enumMax<TListIndex>() + 1>;

const Table &tables()
{
    static const Table table{{
        // liAccountsByName
        {u"Account Name,Type,Currency,Start Bal,Inflow,Outflow,Net Flow,End Bal,Min Bal,Available,"_qs,
         u"0021111111"_qs, u"110,86,61,83,64,64,66,83,70,78,"_qs},
        // liAccountsByType
        {u"Account Name / TYPE,Currency,Start Bal,Inflow,Outflow,Net Flow,End Bal,Min Bal,Available,"_qs,
         u"021111111"_qs, u"131,61,83,64,64,66,83,70,78,"_qs},
        // liAccountsByCurrency
        {u"Account Name / CCY,Type,Start Bal,Inflow,Outflow,Net Flow,End Bal,Min Bal,Available,"_qs,
         u"001111111"_qs, u"126,86,83,64,64,66,83,70,78,"_qs},
        // liSubAccounts
        {u"Sub-Account Name,Start Bal,Inflow,Outflow,Total,End Bal,"_qs, u"011111"_qs, u"118,84,80,80,80,84,"_qs},
        // liIncomeExpenses
        {u"Category Group / Name,Amount,"_qs, u"01"_qs, u"110,81,"_qs},
        // liBudgetActual
        {u"Category Group / Name,Budget,Actual,Variance,"_qs, u"0111"_qs, u"110,81,81,81,"_qs},
        // liBudgetSetup
        {u"Category Name,Type,Amount,Frequency,Start Date,End Date,Current,"_qs, u"0010221"_qs,
         u"110,81,81,100,79,79,81,"_qs},
        // liPayees
        {u"Payee Name,Paid,Received,Net Paid,"_qs, u"0111"_qs, u"123,81,81,81,"_qs},
        // liMainTransactions
        {u"Date,Code / C#,Description,Inflow,Outflow,"_qs, u"22011"_qs, u"79,69,150,79,79,"_qs},
        // liAccountTransactions
        {u"Date,Code / C#,Description,Inflow,Outflow,Balance,Cleared,Clear Balance,"_qs, u"22011121"_qs,
         u"79,69,150,79,79,83,56,90,"_qs},
        // liSubAccountTransactions
        {u"Date,Code / C#,Description,Inflow,Outflow,Balance,"_qs, u"220111"_qs, u"79,69,150,79,79,83,"_qs},
        // liCategoryTransactions
        {u"Date,Description,Amount,Total,"_qs, u"2011"_qs, u"79,200,80,80,"_qs},
        // liPayeeTransactions
        {u"Date,Description,Paid,Received,Total,"_qs, u"20111"_qs, u"79,200,80,80,80,"_qs},
        // liPendingTransactions
        {u"Date,Code / C#,Description,Inflow,Outflow,Source / Mapping Key,Created,"_qs, u"2201100"_qs,
         u"79,69,150,79,79,130,150,"_qs},
        // liImportMappings
        {u"Mapping Key,Account,Category,Payee,Description,Count,"_qs, u"000001"_qs, u"250,150,200,150,150,55,"_qs},
        // liTransactionSchedules
        {u"Next Date,Description,Inflow,Outflow,Frequency,Auto Accept,Stop Date,"_qs, u"2011022"_qs,
         u"79,200,79,79,100,53,66,"_qs},
        // liTransactionTemplates
        {u"Template Name,Description,Inflow,Outflow,Shortcut,"_qs, u"00110"_qs, u"100,200,79,79,57,"_qs},
        // liBudgetSetupSub
        {u"Type,Amount,Frequency,Start Date,End Date,Current,"_qs, u"010221"_qs, u"116,80,108,88,88,80,"_qs},
    }};
    return table;
}

} // namespace

QString TListColumnTable::defaultOrder() const
{
    QString order;
    for (int i = 0; i < columnCount(); ++i)
        order += QString::number(i) + u',';
    return order;
}

const TListColumnTable &listColumnTable(TListIndex listIndex)
{
    return tables()[static_cast<std::size_t>(listIndex)];
}

} // namespace orvella
