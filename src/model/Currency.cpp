#include "Currency.h"

#include "CommonUnit.h"
#include "NameCompare.h"
#include "Questions.h"

#include <algorithm>
#include <cmath>

namespace orvella {

// ---------------------------------------------------------------------------------------------
// TCurrency

std::unique_ptr<TCurrency> TCurrency::createWithName(const QString &fullName)
{
    auto ccy = std::make_unique<TCurrency>();
    ccy->setFullName(fullName);
    return ccy;
}

QString TCurrency::codeFromName(const QString &fullName)
{
    // "Euro (EUR)": the code stands between the blank-bracket and the closing bracket.
    if (fullName.size() < 4)
        return QString();
    return fullName.mid(fullName.size() - 4, 3);
}

QString TCurrency::fullName() const
{
    return fName + QStringLiteral(" (") + fCode + QLatin1Char(')');
}

void TCurrency::setFullName(const QString &fullName)
{
    fName = fullName.left(std::max<qsizetype>(0, fullName.size() - 6));
    fCode = codeFromName(fullName);
}

Extended getExchangeRate(const TCurrency *from, const TCurrency *to, const TCurrency *localCurrency)
{
    if (to == nullptr)
        to = localCurrency;
    if (from == localCurrency)
        return 1.0L / to->exchangeRate();
    if (to == localCurrency)
        return from->exchangeRate();
    return from->exchangeRate() / to->exchangeRate();
}

// ---------------------------------------------------------------------------------------------
// TCurrencies

int TCurrencies::indexOf(const TCurrency *ccy) const
{
    for (int i = 0; i < count(); ++i)
        if (fList[static_cast<std::size_t>(i)].get() == ccy)
            return i;
    return -1;
}

int TCurrencies::findByCcyCode(const QString &code) const
{
    for (int i = 0; i < count(); ++i)
        if (fList[static_cast<std::size_t>(i)]->code() == code)
            return i;
    return -1;
}

int TCurrencies::add(std::unique_ptr<TCurrency> ccy)
{
    fList.push_back(std::move(ccy));
    return count() - 1;
}

namespace {

int firstNotLess(const std::vector<std::unique_ptr<TCurrency>> &list, const QString &name)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (compareStr(list[i]->name(), name) >= 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int TCurrencies::place(std::unique_ptr<TCurrency> ccy)
{
    const int index = firstNotLess(fList, ccy->name());
    if (index < 0)
        return add(std::move(ccy));
    insert(std::move(ccy), index);
    return index;
}

void TCurrencies::insert(std::unique_ptr<TCurrency> ccy, int index)
{
    fList.insert(fList.begin() + index, std::move(ccy));
    if (fLocalCurrencyIndex >= index)
        ++fLocalCurrencyIndex;
}

std::unique_ptr<TCurrency> TCurrencies::remove(int index)
{
    std::unique_ptr<TCurrency> ccy = std::move(fList[static_cast<std::size_t>(index)]);
    fList.erase(fList.begin() + index);
    // The stored local index must keep naming the local currency.
    if (ccy.get() == fLocalCurrency) {
        fLocalCurrency = nullptr;
        fLocalCurrencyIndex = -1;
    } else if (fLocalCurrencyIndex > index) {
        --fLocalCurrencyIndex;
    }
    return ccy;
}

void TCurrencies::sortByName()
{
    std::stable_sort(fList.begin(), fList.end(),
                     [](const auto &a, const auto &b) { return compareStr(a->name(), b->name()) < 0; });
    fLocalCurrencyIndex = indexOf(fLocalCurrency);
}

TCurrency *TCurrencies::setLocalCurrency(std::unique_ptr<TCurrency> ccy)
{
    int index = firstNotLess(fList, ccy->name());
    if (index < 0) {
        index = add(std::move(ccy));
    } else if (fList[static_cast<std::size_t>(index)]->name() != ccy->name()) {
        fList.insert(fList.begin() + index, std::move(ccy));
    }
    fLocalCurrencyIndex = index;
    fLocalCurrency = fList[static_cast<std::size_t>(index)].get();
    return fLocalCurrency;
}

void TCurrencies::setLocalCurrencyIndex(int index)
{
    if (index < 0 || index >= count()) {
        fLocalCurrencyIndex = -1;
        fLocalCurrency = nullptr;
        return;
    }
    fLocalCurrencyIndex = index;
    fLocalCurrency = fList[static_cast<std::size_t>(index)].get();
}

namespace {

/// The service's answer as a rate: a decimal number with "." as the point, whatever the
/// locale, with blanks and control characters (a final line break, say) around it. Only a finite
/// number above zero is a rate.
bool rateFromAnswer(const QString &body, Extended &rate)
{
    qsizetype start = 0;
    qsizetype end = body.size();
    while (start < end && body.at(start).unicode() <= 32)
        ++start;
    while (end > start && body.at(end - 1).unicode() <= 32)
        --end;
    Extended value = 0;
    if (!tryStrToFloatVal(body.mid(start, end - start), value) || !(value > 0))
        return false;
    rate = value;
    return true;
}

void reportFailedRequest(const QString &error, Questions &questions)
{
    questions.inform(QStringLiteral("Unable to connect to currency exchange rates server.\r\n") + error
                     + QStringLiteral("\r\nPlease check your Internet connection and try again."));
}

} // namespace

Extended TCurrencies::exchangeRateFromNet(const QString &ccyFrom, const QString &ccyTo, Extended defaultRate,
                                          TRateSource &source, Questions &questions)
{
    if (ccyFrom == ccyTo)
        return 1.0L;
    const TRateSource::Answer answer = source.requestRate(ccyFrom, ccyTo);
    if (!answer.ok) {
        reportFailedRequest(answer.error, questions);
        return defaultRate;
    }
    Extended rate = defaultRate;
    if (answer.rate) {
        if (std::isfinite(*answer.rate) && *answer.rate > 0)
            rate = *answer.rate;
    } else if (!rateFromAnswer(answer.body, rate)) {
        rate = defaultRate;
    }
    if (rate == 0)
        rate = 1.0L;
    return rate;
}

void TCurrencies::loadCurrencyRates(TRateSource &source, Questions &questions)
{
    if (fLocalCurrency == nullptr)
        return;
    const TRateSource::Answer ready = source.beginRefresh();
    if (!ready.ok) {
        reportFailedRequest(ready.error, questions);
        return;
    }
    for (const auto &ccy : fList) {
        const Extended x = exchangeRateFromNet(ccy->code(), fLocalCurrency->code(), ccy->exchangeRate(), source, questions);
        if (x == 0)
            break;
        ccy->setExchangeRate(x);
    }
    source.endRefresh();
}

// ---------------------------------------------------------------------------------------------
// TCurrencyExchanges

int TCurrencyExchanges::add(std::unique_ptr<TCurrencyExchange> exchange)
{
    fList.push_back(std::move(exchange));
    return count() - 1;
}

TCurrencyExchange *TCurrencyExchanges::exchangeForCurrencies(const TCurrency *fromCurrency,
                                                             const TCurrency *toCurrency) const
{
    for (const auto &exchange : fList)
        if (exchange->fromCurrency() == fromCurrency && exchange->toCurrency() == toCurrency)
            return exchange.get();
    return nullptr;
}

} // namespace orvella
