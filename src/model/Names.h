#pragma once

#include "CommonTypes.h"

#include <QString>

namespace orvella {

/// The fixed texts of the books, one table of 42, each row read by an ordinal.
namespace Names {

QString sectionName(TCategoryType type);           // "INCOME", "EXPENSES"
QString ownerTypeIdent(TItemOwnerType type);       // "unknown" ... "payee"
QString budgetFrequencyName(TBudgetFrequency frequency);
constexpr int descMaskVariableCount = 13;
QString descMaskVariable(int position);            // "Date", "M", ... "MaxOcc#"
QString transTypeName(TTransType type);            // "Expense" ... "Split"
QString frequencyUnitName(TFrequency frequency);   // "Day" ... "Year"
QString monthEndOffsetName(int kind);              // kind 1..5: "last" ... "last week"

} // namespace Names
} // namespace orvella
