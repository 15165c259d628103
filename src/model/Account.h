#pragma once

#include "Contact.h"
#include "DateRange.h"
#include "FormatSettings.h"
#include "Money.h"
#include "TransItemOwner.h"

#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class TAccount;
class TAccountTransItem;
class TCustomAccountTransItem;
class TAccountType;
class TAccountTypes;
class TCurrency;
class TTransItem;

/// What accounts and sub-accounts share: an opening balance, card and online-access details,
/// inflows first within a day, and a running cleared balance on every item.
class TCustomAccount : public TTransItemOwner
{
public:
    explicit TCustomAccount(TBooksContext &context);

    const QString &cardNumber() const { return fCardNumber; }
    void setCardNumber(const QString &value) { fCardNumber = value; }
    const QString &expiryDate() const { return fExpiryDate; }
    void setExpiryDate(const QString &value) { fExpiryDate = value; }
    const QString &nameOnCard() const { return fNameOnCard; }
    void setNameOnCard(const QString &value) { fNameOnCard = value; }
    Money openingBalance() const { return fOpeningBalance; }
    void setOpeningBalance(Money value);  // the running totals start from it
    /// Never later than the first item's date: placing an earlier item moves it back.
    TDate openingBalanceDate() const { return fOpeningBalanceDate; }
    void setOpeningBalanceDate(TDate value) { fOpeningBalanceDate = value; }
    /// The opening date in the program's short date format.
    QString openingBalanceDateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const;
    const QString &password() const { return fPassword; }
    void setPassword(const QString &value) { fPassword = value; }
    const QString &pinNumber() const { return fPinNumber; }
    void setPinNumber(const QString &value) { fPinNumber = value; }
    bool reconcilable() const { return fReconcilable; }
    void setReconcilable(bool value) { fReconcilable = value; }
    const QString &securityCode() const { return fSecurityCode; }
    void setSecurityCode(const QString &value) { fSecurityCode = value; }
    const QString &serviceNumber() const { return fServiceNumber; }
    void setServiceNumber(const QString &value) { fServiceNumber = value; }
    const QString &userId() const { return fUserId; }
    void setUserId(const QString &value) { fUserId = value; }
    const QString &webLink() const { return fWebLink; }
    void setWebLink(const QString &value) { fWebLink = value; }

    /// Inflows go at the end of their day's inflows, anything else after every item of its day.
    int insertIndexForTransItem(const TTransItem *transItem) const override;
    int placeTransItem(TTransItem *transItem) override;

    virtual bool hideSubTransfers() const { return false; }
    virtual bool isChequing() const = 0;
    virtual int nextChequeNumber() const = 0;

    /// The account's figures for a period, in its own currency.
    struct SummaryFigures
    {
        Money startBal;
        Money inflow;
        Money outflow;
        Money netFlow;
        Money endBal;
    };
    SummaryFigures getSummaryFigures(const TDateRange &dateRange);

    TCustomAccountTransItem *getItem(int index) const;

protected:
    /// Running inflow, outflow and cleared balance start from the opening balance.
    TRunningTotals startingTotals() const override;

private:
    QString fCardNumber;
    QString fExpiryDate;
    QString fNameOnCard;
    Money fOpeningBalance;
    TDate fOpeningBalanceDate;
    QString fPassword;
    QString fPinNumber;
    bool fReconcilable = false;
    QString fSecurityCode;
    QString fServiceNumber;
    QString fUserId;
    QString fWebLink;
};

/// A sub-account: shares its parent's currency and cheque book.
class TSubAccount : public TCustomAccount
{
public:
    explicit TSubAccount(TBooksContext &context) : TCustomAccount(context) {}

    TAccount *account() const { return fAccount; }
    void setAccount(TAccount *account) { fAccount = account; }

    TCurrency *ccy() const override;
    QString fullName() const override;
    TItemOwnerType ownerType() const override { return TItemOwnerType::otSubAccount; }
    bool isChequing() const override;
    int nextChequeNumber() const override;

private:
    TAccount *fAccount = nullptr;
};

/// An account of the books, with its currency, type, contact, cheque book and sub-accounts.
class TAccount : public TCustomAccount
{
public:
    explicit TAccount(TBooksContext &context);
    /// Lowers the counts of its type and currency; frees its sub-accounts.
    ~TAccount() override;

    const QString &accountNumber() const { return fAccountNumber; }
    void setAccountNumber(const QString &value) { fAccountNumber = value; }
    TAccountType *accountType() const { return fAccountType; }
    /// Moves the account to another type, keeping both types' counts; a former type that no
    /// account uses any more leaves `types` (the books' list) and is freed.
    void setAccountType(TAccountType *accountType, TAccountTypes &types);
    const QString &address() const { return fAddress; }
    void setAddress(const QString &value) { fAddress = value; }
    /// Moves the account to another currency, keeping both currencies' account counts.
    void setCcy(TCurrency *ccy);
    const QString &contactEmail() const { return fContactEmail; }
    void setContactEmail(const QString &value) { fContactEmail = value; }
    const QString &contactFirstName() const { return fContactFirstName; }
    void setContactFirstName(const QString &value) { fContactFirstName = value; }
    const QString &contactLastName() const { return fContactLastName; }
    void setContactLastName(const QString &value) { fContactLastName = value; }
    const QString &contactTitle() const { return fContactTitle; }
    void setContactTitle(const QString &value) { fContactTitle = value; }
    TPhoneList &contactPhones() { return fContactPhones; }
    const TPhoneList &contactPhones() const { return fContactPhones; }
    void setHideSubTransfers(bool value) { fHideSubTransfers = value; }
    /// Minimum balance in whole currency units.
    int minBalance() const { return fMinBalance; }
    void setMinBalance(int value) { fMinBalance = value; }
    void setNextChequeNumber(int value) { fNextChequeNumber = value; }
    /// The highest next cheque number the books keep: the data file stores it in 16 bits.
    static constexpr int maxNextChequeNumber = 65535;

    TTransItemOwners &subAccounts() { return fSubAccounts; }
    const TTransItemOwners &subAccounts() const { return fSubAccounts; }
    /// Appends (the file reader) and makes this account the parent.
    int addSubAccount(std::unique_ptr<TSubAccount> subAccount);
    /// Inserts in name order and makes this account the parent.
    int placeSubAccount(std::unique_ptr<TSubAccount> subAccount);
    void insertSubAccountAtIndex(int index, std::unique_ptr<TSubAccount> subAccount);
    TSubAccount *getSubAccountAtIndex(int index) const;
    /// Frees the listed sub-accounts.
    void freeSubAccounts(const std::vector<TSubAccount *> &subAccounts);

    /// Sets an item's reconciliation mark; the cleared balances are recalculated from it on.
    void clearTransItem(TAccountTransItem *transItem, bool cleared);

    TCurrency *ccy() const override { return fCurrency; }
    TItemOwnerType ownerType() const override { return TItemOwnerType::otAccount; }
    bool isForeign() const override;
    int placeTransItem(TTransItem *transItem) override;
    void replaceTransItem(TTransItem *oldTransItem, TTransItem *newTransItem) override;
    bool hideSubTransfers() const override { return fHideSubTransfers; }
    bool isChequing() const override { return fNextChequeNumber > 0; }
    int nextChequeNumber() const override { return fNextChequeNumber; }

private:
    /// A cheque numbered beyond the next number moves the next number past it.
    void applyChequeNumberRule(const TTransItem *transItem);

    QString fAccountNumber;
    TAccountType *fAccountType = nullptr;
    QString fAddress;
    TCurrency *fCurrency = nullptr;
    QString fContactEmail;
    QString fContactFirstName;
    QString fContactLastName;
    QString fContactTitle;
    TPhoneList fContactPhones;
    bool fHideSubTransfers = false;
    int fMinBalance = 0;
    int fNextChequeNumber = 0;
    TTransItemOwners fSubAccounts;
};

/// The accounts of the books, in case-insensitive name order.
class TAccounts : public TTransItemOwners
{
public:
    TAccount *getAccountAtIndex(int index) const;
    /// Frees every account with no opening balance that nothing uses, nor any of its
    /// sub-accounts; returns how many.
    int freeUnusedAccounts();
};

/// Accounts by type: the type's name followed by the account's name, compared as one text.
int compareAccountsByType(const TAccount &a, const TAccount &b);

} // namespace orvella
