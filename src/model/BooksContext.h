#pragma once

namespace orvella {

class TCurrency;
class TTransItemOwner;

/// What the objects of one set of books share without a global: the file's local currency and
/// the locale's currency decimals, by which converted amounts are rounded. Every owner is created
/// with the context of the books it belongs to, so two open sets of books never mix.
class TBooksContext
{
public:
    virtual ~TBooksContext() = default;
    virtual TCurrency *localCurrency() const = 0;
    virtual int currencyDecimals() const = 0;
    /// Told by an account, category or payee as it is being destroyed, while it is still whole,
    /// so that nothing else in the books keeps pointing at it.
    virtual void ownerDestroyed(TTransItemOwner &) {}
};

} // namespace orvella
