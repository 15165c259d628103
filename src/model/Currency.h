#pragma once

#include "Money.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace orvella {

class Questions;

/// One currency of a data file: code, name, its value in local-currency units and the counts of
/// what uses it. The counts are kept by the collections that add and remove the users.
class TCurrency
{
public:
    TCurrency() = default;
    /// Name and code from a text of the form "Euro (EUR)"; rate 1.0, every count 0.
    static std::unique_ptr<TCurrency> createWithName(const QString &fullName);
    /// The three characters before the last one of "Name (COD)".
    static QString codeFromName(const QString &fullName);

    const QString &code() const { return fCode; }
    void setCode(const QString &code) { fCode = code; }
    const QString &name() const { return fName; }
    void setName(const QString &name) { fName = name; }
    /// Value of one unit of this currency in local-currency units.
    Extended exchangeRate() const { return fExchangeRate; }
    void setExchangeRate(Extended rate) { fExchangeRate = rate; }
    Extended reverseRate() const { return 1.0L / fExchangeRate; }

    /// "Euro (EUR)".
    QString fullName() const;
    void setFullName(const QString &fullName);

    int accountCount() const { return fAccountCount; }
    int transactionCount() const { return fTransactionCount; }
    int scheduleCount() const { return fScheduleCount; }
    int templateCount() const { return fTemplateCount; }
    int pendingTransCount() const { return fPendingTransCount; }
    void increaseAccountCount(int count = 1) { fAccountCount += count; }
    void decreaseAccountCount(int count = 1) { fAccountCount -= count; }
    void increaseTransactionCount(int count = 1) { fTransactionCount += count; }
    void decreaseTransactionCount(int count = 1) { fTransactionCount -= count; }
    void increaseScheduleCount(int count = 1) { fScheduleCount += count; }
    void decreaseScheduleCount(int count = 1) { fScheduleCount -= count; }
    void increaseTemplateCount(int count = 1) { fTemplateCount += count; }
    void decreaseTemplateCount(int count = 1) { fTemplateCount -= count; }
    void increasePendingTransCount(int count = 1) { fPendingTransCount += count; }
    void decreasePendingTransCount(int count = 1) { fPendingTransCount -= count; }

    /// Nothing in the books refers to the currency any more.
    bool isNotInUse() const
    {
        return fAccountCount == 0 && fTransactionCount == 0 && fScheduleCount == 0 && fTemplateCount == 0
            && fPendingTransCount == 0;
    }

private:
    // Counted in full integers: a counter that wrapped at 256 would let a currency in use look unused.
    int fAccountCount = 0;
    QString fCode;
    Extended fExchangeRate = 1.0L;
    QString fName;
    int fPendingTransCount = 0;
    int fScheduleCount = 0;
    int fTemplateCount = 0;
    int fTransactionCount = 0;
};

/// The factor that converts an amount in `from` into `to`; a null `to` means the local currency.
/// An amount times the factor, rounded by the conversion rule, is the amount in `to`.
Extended getExchangeRate(const TCurrency *from, const TCurrency *to, const TCurrency *localCurrency);

/// Where the books get an exchange rate from. The program answers with an HTTPS request, to a
/// service that prices one pair at a time or for a document of reference rates; tests answer
/// directly.
class TRateSource
{
public:
    struct Answer
    {
        bool ok = false;
        QString body;  // the service's answer when ok
        QString error; // the failure's own message otherwise
        /// A rate the source has already read, which stands for the body when present.
        std::optional<Extended> rate;
    };
    virtual ~TRateSource() = default;
    /// The service's answer for the price of one unit of `ccyFrom` in `ccyTo`. Runs to the end
    /// (answer, failure or time-out) before it returns.
    virtual Answer requestRate(const QString &ccyFrom, const QString &ccyTo) = 0;
    /// Opens a refresh of every currency: a source that holds all rates in one document fetches
    /// it here, once, and answers the refresh's requests from it. When this fails the refresh
    /// asks for nothing.
    virtual Answer beginRefresh() { return {true, {}, {}, {}}; }
    /// Closes the refresh; later requests fetch again.
    virtual void endRefresh() {}
};

/// The currencies of a data file and which of them is the local currency.
class TCurrencies
{
public:
    TCurrencies() = default;
    TCurrencies(const TCurrencies &) = delete;
    TCurrencies &operator=(const TCurrencies &) = delete;

    int count() const { return static_cast<int>(fList.size()); }
    TCurrency *getItem(int index) const { return fList[static_cast<std::size_t>(index)].get(); }
    int indexOf(const TCurrency *ccy) const;
    /// Position of the first currency whose code is exactly `code`, -1 when none.
    int findByCcyCode(const QString &code) const;

    /// Appends (the file reader, which stores the list in order).
    int add(std::unique_ptr<TCurrency> ccy);
    /// Inserts before the first currency whose name compares greater or equal; returns the position.
    int place(std::unique_ptr<TCurrency> ccy);
    /// Inserts at a position, keeping the local currency's index on it.
    void insert(std::unique_ptr<TCurrency> ccy, int index);
    /// Takes the currency at a position out of the list and hands it back.
    std::unique_ptr<TCurrency> remove(int index);
    void sortByName();

    TCurrency *localCurrency() const { return fLocalCurrency; }
    int localCurrencyIndex() const { return fLocalCurrencyIndex; }
    /// Makes a currency the local one, placing it by name; when a currency of the same name
    /// already stands there, that one becomes local and `ccy` is dropped. Returns the local one.
    TCurrency *setLocalCurrency(std::unique_ptr<TCurrency> ccy);
    /// Makes the currency at a position (or none, for -1) the local one.
    void setLocalCurrencyIndex(int index);

    Extended getExchangeRate(const TCurrency *from, const TCurrency *to = nullptr) const
    {
        return orvella::getExchangeRate(from, to, fLocalCurrency);
    }

    /// The price of one unit of `ccyFrom` in `ccyTo` from the rate service; `defaultRate` when the
    /// answer is no usable rate, and after a failed request, which is reported through `questions`.
    static Extended exchangeRateFromNet(const QString &ccyFrom, const QString &ccyTo, Extended defaultRate,
                                        TRateSource &source, Questions &questions);
    /// Refreshes every currency's rate against the local currency from the rate service. A
    /// refresh that cannot start is reported once and changes no rate.
    void loadCurrencyRates(TRateSource &source, Questions &questions);

private:
    std::vector<std::unique_ptr<TCurrency>> fList;
    TCurrency *fLocalCurrency = nullptr;
    int fLocalCurrencyIndex = -1;
};

/// One currency pair of a transaction under edit, with its amount and rate.
class TCurrencyExchange
{
public:
    TCurrencyExchange(TCurrency *fromCurrency, TCurrency *toCurrency, Extended exchangeRate, Money amount)
        : fAmount(amount), fExchangeRate(exchangeRate), fFromCurrency(fromCurrency), fToCurrency(toCurrency)
    {
    }

    Money amount() const { return fAmount; }
    void setAmount(Money amount) { fAmount = amount; }
    Extended exchangeRate() const { return fExchangeRate; }
    void setExchangeRate(Extended rate) { fExchangeRate = rate; }
    TCurrency *fromCurrency() const { return fFromCurrency; }
    TCurrency *toCurrency() const { return fToCurrency; }
    bool needsConfirmation() const { return fNeedsConfirmation; }
    void setNeedsConfirmation(bool needs) { fNeedsConfirmation = needs; }

private:
    Money fAmount;
    Extended fExchangeRate;
    TCurrency *fFromCurrency;
    bool fNeedsConfirmation = true;
    TCurrency *fToCurrency;
};

/// The currency pairs that the transaction editor collects for confirmation.
class TCurrencyExchanges
{
public:
    int count() const { return static_cast<int>(fList.size()); }
    int add(std::unique_ptr<TCurrencyExchange> exchange);
    void clear() { fList.clear(); }
    TCurrencyExchange *getCurrencyExchange(int index) const { return fList[static_cast<std::size_t>(index)].get(); }
    /// The first pair of exactly these two currencies, or null.
    TCurrencyExchange *exchangeForCurrencies(const TCurrency *fromCurrency, const TCurrency *toCurrency) const;

private:
    std::vector<std::unique_ptr<TCurrencyExchange>> fList;
};

} // namespace orvella
