#pragma once

// The transaction editor's arithmetic without a window: the split rows and their totals, the
// work items of the simple page, the currency pairs of a transaction, the building of the
// transaction from the work items, and the checks that need no control.

#include "model/CommonTypes.h"
#include "model/Currency.h"
#include "model/Date.h"
#include "model/Money.h"
#include "model/WorkItems.h"

#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class TAccount;
class TPendingTransaction;
class TTransaction;
class TTransItemOwner;

/// The owner kinds of the split page.
enum class TSplitOwnerKind : std::uint8_t { okAccount, okCategory, okPayee };

/// The reference that schedules and templates hold for "the account's next cheque number".
extern const QString chequePlaceholder;
/// The most items a transaction may hold, the implicit parent-account items included.
constexpr int maxTransItems = 256;

/// The currency an owner's amounts are kept in: its own for accounts and sub-accounts, else local.
TCurrency *ownerCurrency(const TTransItemOwner *owner, TCurrency *localCurrency);
/// A category that only budgets: outside the From and To totals, marked " (B)".
bool isBudgetingOnly(const TTransItemOwner *owner);
bool isAccountOwner(const TTransItemOwner *owner);
/// The account that keeps the cheque numbers of an account or sub-account, or null.
TAccount *chequeAccount(const TTransItemOwner *owner);
/// The next cheque number of that account, 0 when it keeps none.
int nextChequeNumberOf(const TTransItemOwner *owner);
/// The owner's full name as the combos list it ("Bank\Visa", "Food (B)").
QString comboName(const TTransItemOwner *owner);

/// The rows of the split page: one work item a row, in row order, with the totals that tell how
/// much is still unassigned. Amounts are signed: negative rows come From, positive go To.
class TSplitItems
{
public:
    int count() const { return static_cast<int>(fRows.size()); }
    TWorkTransItem *item(int row) const { return fRows[static_cast<std::size_t>(row)].get(); }
    int rowOfOwner(const TTransItemOwner *owner) const;
    /// "From Bank\Visa account", "To Food", "Payee: Grocer".
    QString caption(int row) const;

    Money totalFrom() const { return fTotalFrom; }
    Money totalTo() const { return fTotalTo; }
    Money accountTotal() const { return fAccountTotal; }
    Money payeeTotal() const { return fPayeeTotal; }

    /// False when a row for the owner would take the transaction past `maxTransItems`.
    bool canAdd(const TTransItemOwner &owner) const;
    /// Puts the owner's row, new or existing, at the amount; returns the row.
    int place(TTransItemOwner &owner, const QString &reference, Money amount);
    /// The row takes another owner, keeping its direction, at the magnitude of `amount`.
    void replace(int row, TTransItemOwner &owner, const QString &reference, Money amount);
    void removeRow(int row);
    /// The row moves in front of `beforeRow`; `beforeRow` equal to `count()` moves it to the end.
    /// Returns its new position.
    int moveRow(int row, int beforeRow);
    void clear();
    /// A row for each work item whose amount is not zero, in order.
    void load(const TWorkTransItems &workItems);
    /// Copies of the rows' work items, in row order.
    void buildWorkItems(TWorkTransItems &workItems) const;

    /// What the unassigned button shows for the chosen kind and owner (signed).
    Money unassigned(TSplitOwnerKind kind, const TTransItemOwner *owner) const;
    /// The amount proposed for an owner that has no row yet.
    Money proposedAmount(TSplitOwnerKind kind, const TTransItemOwner *owner) const { return unassigned(kind, owner).abs(); }
    /// The unassigned button: gives the rest to the owner's row. Returns the row placed, or -1
    /// when the owner's row (the selected one) took the whole rest away and was removed.
    int assignRest(TSplitOwnerKind kind, TTransItemOwner &owner, const QString &reference, int selectedRow);

    /// Some row's owner keeps another currency than `splitCcy`.
    bool needsExchange(const TCurrency *splitCcy, TCurrency *localCurrency) const;
    /// The first row of a category with sub-categories, or -1.
    int masterCategoryRow() const;
    /// Some row belongs to an account, sub-account or category.
    bool hasAccountOrCategory() const;

private:
    void setItem(int row, const QString &reference, Money amount);
    void removeFromTotals(int row);

    std::vector<std::unique_ptr<TWorkTransItem>> fRows;
    Money fAccountTotal;
    Money fPayeeTotal;
    Money fTotalFrom;
    Money fTotalTo;
};

/// The simple page's items: an expense From -X, category +X, payee +X; an income category -X,
/// To +X, payer -X; a transfer From -X, To +X. A missing owner gives no item.
void buildSimpleWorkItems(TTransType type, TTransItemOwner *from, TTransItemOwner *to, TTransItemOwner *category,
                          TTransItemOwner *payee, const QString &reference, Money amount, TWorkTransItems &workItems);

/// Marks the pairs that the work items need confirmed; schedules and templates need none. A pair
/// met before keeps its last rate; a new one starts at the file's rate. A work item that brings
/// the rate of an edited object's item gives the pair that rate.
void buildCurrencyExchanges(TCurrencyExchanges &exchanges, const TWorkTransItems &workItems, TCurrency *transCcy,
                            const TCurrencies &currencies, TTransGroup group);
bool exchangeConfirmationPending(const TCurrencyExchanges &exchanges);

/// The exchange page's arithmetic over one pair: a rate is usable only above 0.
class TExchangeRateEntry
{
public:
    static bool rateAcceptable(Extended rate) { return rate > 0; }
    void load(const TCurrencyExchange &pair);
    Money amount() const { return fAmount; }
    Extended rate() const { return fRate; }
    void setRate(Extended rate) { fRate = rate; }
    /// The amount in the to-currency at the rate, to 4 decimals as the edit holds it.
    Extended convertedAmount() const;
    /// The rate that gives this converted amount; unchanged for an amount of 0.
    void setConvertedAmount(Extended converted);
    /// The file's rate of the foreign currency of the pair against the local one takes this
    /// rate. False (nothing changed) when neither currency is local or the rate is not usable.
    bool setRateAsDefault(const TCurrencyExchange &pair, const TCurrency *localCurrency) const;

private:
    Money fAmount;
    Extended fRate = 1.0L;
};

/// What a transaction is built from.
struct TTransactionBuild
{
    TTransGroup group = TTransGroup::tgRegular;
    TDate date;
    QString description;
    TCurrency *currency = nullptr;
    TCurrency *localCurrency = nullptr;
    const TCurrencyExchanges *exchanges = nullptr;
    /// The object being edited: a pending transaction keeps its creation time and source, and
    /// an item whose amount and rate did not change keeps its amount in its owner's currency.
    const TTransaction *original = nullptr;
};

/// Work items rebuilt from a page take the rate of the edited object's item of the same owner,
/// so that confirming an edit proposes the rates the object was booked at.
void inheritExchangeRates(TWorkTransItems &workItems, const TTransaction *original);

/// A new transaction (a pending one for that group) from the work items. Regular and pending
/// transactions get exchange tokens and advance cheque numbers (the work items' references move
/// on with them, for the next occurrence of a series); regular ones also get their implicit
/// parent-account items.
std::unique_ptr<TTransaction> createTransaction(const TTransactionBuild &build, TWorkTransItems &workItems);
/// The items of the work items added to a transaction (or schedule or template).
void createTransItems(TTransaction &transaction, const TTransactionBuild &build, TWorkTransItems &workItems);
/// Raises the account's next cheque number past an outgoing whole-number reference, never
/// beyond `TAccount::maxNextChequeNumber`.
void advanceChequeNumber(TAccount &account, TWorkTransItem &workItem);

/// The split page's balance check: the message, or empty when the rows balance.
QString splitBalanceMessage(const TSplitItems &rows);
/// "Transaction schedules must have ..." / "Transaction templates must have ...".
QString missingItemMessage(TTransGroup group);
/// The repeat page's verdict on a series or schedule with that many occurrences: empty when
/// accepted, else the message; `question` says it is a question the user may answer Yes to.
QString repeatCycleMessage(bool isSeries, int occurrences, bool &question);

} // namespace orvella
