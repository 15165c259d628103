#pragma once

// What the older generations hold differently from the current books, turned into the current
// model while such a file is read: budget projections, occasional payees, opening balances kept
// as transactions, the older description tags, sub-account items doubled inside schedules and
// templates, replaced currency codes and parent categories with items of their own.

#include "model/CommonTypes.h"
#include "model/Date.h"
#include "model/Money.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class Books;
class Questions;
class TBudgetEntry;
class TCurrencies;
class TDataFileHost;
class TPayee;
class TTransaction;
class TTransactionSchedule;

/// 8-bit text of an older file up to its first zero byte.
QString legacyText(QByteArrayView bytes);

/// The budget frequency of a category's budget period code in versions 783 to 787: 0 daily,
/// 1 weekly, 2 monthly, 3 annually; any other code monthly.
TBudgetFrequency budgetFrequencyVer3(int code);
/// The budget frequency of a category's budget code in versions 581 and 682.
TBudgetFrequency budgetFrequencyVer1n2(int code);
/// |amount / divisor| rounded to `decimals`; a divisor of 0 counts as 1.
Money budgetAmountOf(Money amount, Extended rate, int divisor, int decimals);

/// The older description tags ("&MMMM;") in their current notation ("[MMMM]").
QString convertDescriptionTags(QString description);
/// The month-end offset that a schedule of this date had implicitly: 1 on the last day of a
/// month from the 28th on, else 6 on the 30th and 7 on the 29th, else 0.
int monthEndOffsetForDate(TDate date);

/// The budget entry that a projection schedule's item of `amount` stands for.
std::unique_ptr<TBudgetEntry> projectionBudgetEntry(const TTransactionSchedule &schedule, Money amount, int decimals);

/// Folds the sub-account items of a schedule or template into their account items; an account
/// item left at 0 goes.
void mergeSubAccountItems(TTransaction &transaction);

/// Asks whether the budget entries made from projection items go; true for Yes.
bool askDeleteProjections(Questions &questions, int count);
/// Asks whether the occasional payees move into their transactions' descriptions.
bool askFoldOccasionalPayees(Questions &questions, int count);

/// Replaced codes take their new code, every currency its name for its code, and the list is
/// sorted by name.
void convertCurrencyCodes(TCurrencies &currencies, const TDataFileHost &host);
/// Opening balances and their dates from the one- and two-item transactions and the first items.
/// `fileDay` is the data file's last-modified day.
void convertOpeningBalances(Books &books, TDate fileDay);
/// The names of occasional payees move into the descriptions of the transactions, schedules and
/// templates they fully account for; a payee with any other item stays as a regular payee.
void convertOccasionalPayees(Books &books, std::vector<std::unique_ptr<TPayee>> &occasional);
/// Every category with sub-categories becomes a group; what such a category held itself moves to
/// a new sub-category of its name.
void convertParentCategories(Books &books);

/// Checks that the books hold no more than a file of the current version may (damage otherwise),
/// sorts the owner lists by name and marks every owner for a recalculation from its first item.
void finishLegacyBooks(Books &books);

} // namespace orvella
