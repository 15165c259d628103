#include "Names.h"

#include <array>

namespace orvella::Names {
namespace {

// Rows in order: section names, owner type idents, budget frequencies, description-mask
// variables, transaction types, frequency units, month-end offsets.
constexpr std::array<const char *, 42> table = {
    "INCOME", "EXPENSES",
    "unknown", "account", "sub-account", "category", "payee",
    "Once", "Daily", "Weekly", "Bi-Weekly", "Semi-Monthly", "Monthly", "Quarterly", "Semi-Annually", "Annually",
    "Date", "M", "MM", "MMM", "MMMM", "D", "DD", "DDD", "DDDD", "YY", "YYYY", "NextOcc#", "MaxOcc#",
    "Expense", "Income", "Transfer", "Split",
    "Day", "Week", "Month", "Year",
    "last", "second to last", "third to last", "fourth to last", "last week",
};

constexpr int sectionRow = 0;
constexpr int ownerTypeRow = 2;
constexpr int budgetFrequencyRow = 7;
constexpr int descMaskRow = 16;
constexpr int transTypeRow = 29;
constexpr int frequencyUnitRow = 33;
constexpr int monthEndOffsetRow = 37;

QString entry(int index)
{
    return QString::fromLatin1(table.at(static_cast<std::size_t>(index)));
}

} // namespace

QString sectionName(TCategoryType type) { return entry(sectionRow + ord(type)); }
QString ownerTypeIdent(TItemOwnerType type) { return entry(ownerTypeRow + ord(type)); }
QString budgetFrequencyName(TBudgetFrequency frequency) { return entry(budgetFrequencyRow + ord(frequency)); }
QString descMaskVariable(int position) { return entry(descMaskRow + position); }
QString transTypeName(TTransType type) { return entry(transTypeRow + ord(type)); }
QString frequencyUnitName(TFrequency frequency) { return entry(frequencyUnitRow + ord(frequency)); }
QString monthEndOffsetName(int kind) { return entry(monthEndOffsetRow + kind - 1); }

} // namespace orvella::Names
