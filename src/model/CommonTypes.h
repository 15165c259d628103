#pragma once

// The shared enumerations of the books. Their ordinals are stored in data files: never reorder.

#include <array>
#include <cstdint>

#include <QString>

namespace orvella {

enum class TTransType : std::uint8_t { ttExpense = 0, ttIncome = 1, ttTransfer = 2, ttSplit = 3 };

enum class TTransGroup : std::uint8_t { tgRegular = 0, tgSchedule = 1, tgTemplate = 2, tgPendingTrans = 3 };

enum class TTransItemType : std::uint8_t {
    itUnknown = 0,
    itInvestment = 1, // declared for the format; no item class produces it
    itAccount = 2,
    itSubAccount = 3,
    itCategory = 4,
    itPayee = 5,
};

enum class TItemOwnerType : std::uint8_t { otUnknown = 0, otAccount = 1, otSubAccount = 2, otCategory = 3, otPayee = 4 };

enum class TCategoryType : std::uint8_t { ctIncome = 0, ctExpense = 1 };

enum class TBudgetFrequency : std::uint8_t {
    bfOnce = 0,
    bfDaily = 1,
    bfWeekly = 2,
    bfBiWeekly = 3,
    bfSemiMonthly = 4,
    bfMonthly = 5,
    bfQuarterly = 6,
    bfSemiAnnually = 7,
    bfAnnually = 8,
};

enum class TFrequency : std::uint8_t { frDaily = 0, frWeekly = 1, frMonthly = 2, frYearly = 3 };

enum class TTransSource : std::uint8_t { tsGenerated = 0, tsImported = 1 };

enum class TPhoneType : std::uint8_t { ptHome = 0, ptOffice = 1, ptMobile = 2, ptPager = 3, ptFax = 4 };

enum class TViewIndex : std::uint8_t {
    viTransactions = 0,
    viAccountsByName,
    viAccountsByType,
    viAccountsByCcy,
    viNetworthTransition,
    viSubAccounts,
    viBalanceTransition,
    viCashflowSummary,
    viCashflowByMonth,
    viIncomeExpenses,
    viBudgetActual,
    viBudgetSetup,
    viBudgetActualByMonth,
    viIncomeExpensesChart,
    viPayees,
    viPendingTrans,
    viImportMappings,
    viTransSchedules,
    viTransTemplates, // 18
};

/// The column layouts of the lists; each names a preferences section that keeps its columns.
enum class TListIndex : std::uint8_t {
    liAccountsByName = 0,
    liAccountsByType,
    liAccountsByCurrency,
    liSubAccounts,
    liIncomeExpenses,
    liBudgetActual,
    liBudgetSetup,
    liPayees,
    liMainTransactions,
    liAccountTransactions,
    liSubAccountTransactions,
    liCategoryTransactions,
    liPayeeTransactions,
    liPendingTransactions,
    liImportMappings,
    liTransactionSchedules,
    liTransactionTemplates,
    liBudgetSetupSub, // 17
};

/// Highest ordinal of each enumeration, for range checks of stored values.
template <typename E> constexpr int enumMax();
template <> constexpr int enumMax<TTransType>() { return 3; }
template <> constexpr int enumMax<TTransGroup>() { return 3; }
template <> constexpr int enumMax<TTransItemType>() { return 5; }
template <> constexpr int enumMax<TItemOwnerType>() { return 4; }
template <> constexpr int enumMax<TCategoryType>() { return 1; }
template <> constexpr int enumMax<TBudgetFrequency>() { return 8; }
template <> constexpr int enumMax<TFrequency>() { return 3; }
template <> constexpr int enumMax<TTransSource>() { return 1; }
template <> constexpr int enumMax<TPhoneType>() { return 4; }
template <> constexpr int enumMax<TViewIndex>() { return 18; }
template <> constexpr int enumMax<TListIndex>() { return 17; }

template <typename E> constexpr int ord(E value) { return static_cast<int>(value); }

/// The enumeration value of a stored ordinal, or false when it is out of range.
template <typename E> constexpr bool enumFromOrd(int ordinal, E &value)
{
    if (ordinal < 0 || ordinal > enumMax<E>())
        return false;
    value = static_cast<E>(ordinal);
    return true;
}

/// A SHA-256 digest: the stored password digest of a data file.
using TDigest = std::array<std::uint8_t, 32>;

} // namespace orvella
