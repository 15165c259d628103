#include "Schedule.h"

#include "Account.h"
#include "BooksContext.h"
#include "CommonUnit.h"
#include "Currency.h"
#include "Names.h"
#include "NameCompare.h"
#include "PendingTransaction.h"
#include "TransItemOwner.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace orvella {
namespace {

const QString chequeNumberPlaceholder = QStringLiteral("CHECK#");

/// `amountInTransCcy` as the owner keeps it: unchanged in the transaction's own currency, else
/// behind a token at the current rate.
void setConvertedAmount(TTransItem &item, Money amountInTransCcy, const TCurrency *transCcy, const TCurrency *ownerCcy)
{
    const TBooksContext &context = item.owner()->context();
    if (transCcy == ownerCcy) {
        item.setAmount(amountInTransCcy);
        return;
    }
    const Extended rate = getExchangeRate(transCcy, ownerCcy, context.localCurrency());
    auto token = TExchangeToken::createWith(rate, amountInTransCcy);
    item.setAmount(token->amountInOwnerCcy(context.currencyDecimals()));
    item.setExchangeToken(std::move(token));
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0')); }

QString listEntry(const QStringList &list, int index) { return index >= 0 && index < list.size() ? list.at(index) : QString(); }

} // namespace

// -- TTransactionSchedule ------------------------------------------------------------------------

QString TTransactionSchedule::isAutoAcceptAsString() const
{
    return fIsAutoAccept ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString TTransactionSchedule::stopDateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const
{
    return fIsUntil ? formatDateLiteralSeparators(shortDateFormat, fStopDate, settings) : QStringLiteral("N / A");
}

QString TTransactionSchedule::frequencyDescription() const
{
    QString text = QStringLiteral("Every ");
    if (fRepeatCount >= 2)
        text += QString::number(fRepeatCount) + u' ';
    text += Names::frequencyUnitName(fRepeatFrequency).toLower();
    text += fRepeatCount >= 2 ? QStringLiteral("s ") : QStringLiteral(" ");
    // The month-end day only applies to monthly and yearly cycles.
    const bool monthly = fRepeatFrequency == TFrequency::frMonthly || fRepeatFrequency == TFrequency::frYearly;
    if (monthly && fMonthEndOffset >= 1 && fMonthEndOffset <= 5)
        text += QStringLiteral("on the ") + Names::monthEndOffsetName(fMonthEndOffset) + QStringLiteral(" day");
    return text;
}

QString TTransactionSchedule::descMaskResult(const QString &mask, int nextOccNo, int maxOccNo,
                                             const QString &shortDateFormat, TDate descDate,
                                             const QString &leftBracket, const QString &rightBracket,
                                             const TFormatSettings &settings)
{
    const int month = descDate.month();
    const int day = descDate.day();
    const int year = descDate.year();
    const int weekDay = descDate.dayOfWeek() % 7; // Sunday first, as the name lists are
    const QString yyyy = QStringLiteral("%1").arg(year, 4, 10, QChar(u'0'));
    const std::pair<const char16_t *, QString> variables[] = {
        {u"[Date]", formatDateLiteralSeparators(shortDateFormat, descDate, settings)},
        {u"[M]", QString::number(month)},
        {u"[MM]", twoDigits(month)},
        {u"[MMM]", listEntry(settings.shortMonthNames, month - 1)},
        {u"[MMMM]", listEntry(settings.longMonthNames, month - 1)},
        {u"[D]", QString::number(day)},
        {u"[DD]", twoDigits(day)},
        {u"[DDD]", listEntry(settings.shortDayNames, weekDay)},
        {u"[DDDD]", listEntry(settings.longDayNames, weekDay)},
        {u"[YY]", yyyy.mid(2, 2)},
        {u"[YYYY]", yyyy},
        {u"[NextOcc#]", QString::number(nextOccNo)},
        {u"[MaxOcc#]", QString::number(maxOccNo)},
    };
    QString result = mask;
    for (const auto &[variable, value] : variables)
        result.replace(QString::fromUtf16(variable), leftBracket + value + rightBracket, Qt::CaseSensitive);
    return result;
}

TDate TTransactionSchedule::nextOccurrenceDate(TDate aDate) const
{
    TDate next;
    switch (fRepeatFrequency) {
    case TFrequency::frDaily: next = aDate.addDays(fRepeatCount); break;
    case TFrequency::frWeekly: next = aDate.addDays(7 * fRepeatCount); break;
    case TFrequency::frMonthly: next = incMonthKeepEnd(fRepeatCount, true, aDate); break;
    case TFrequency::frYearly: next = incMonthKeepEnd(12 * fRepeatCount, true, aDate); break;
    }
    // A month-end day belongs to monthly and yearly cycles only: applied to a daily or weekly
    // cycle it would pull every occurrence back to the same day of the month.
    const bool monthly = fRepeatFrequency == TFrequency::frMonthly || fRepeatFrequency == TFrequency::frYearly;
    if (monthly && fMonthEndOffset != 0)
        next = monthEndDateOf(fMonthEndOffset, next);
    return next;
}

void TTransactionSchedule::advance()
{
    ++fOccurrenceNumber;
    if (fOccurrenceNumber > fTopOccurrence)
        fOccurrenceNumber = 1;
    const TDate next = nextOccurrenceDate(date());
    fDescriptionDate = TDate(fDescriptionDate.value() + (next.value() - date().value()));
    setDate(next);
}

std::unique_ptr<TTransaction> TTransactionSchedule::nextTransaction(bool accept, TDate creationTime,
                                                                    const QString &shortDateFormat,
                                                                    const TFormatSettings &settings)
{
    std::unique_ptr<TTransaction> trans;
    // The occurrence has no more items than the schedule; a regular one also needs room for the
    // parent-account items of its sub-account items, or it waits as a pending one.
    accept = accept && canTakeImplicitAccountTransItems();
    if (accept) {
        trans = std::make_unique<TTransaction>();
    } else {
        auto pending = std::make_unique<TPendingTransaction>();
        pending->setCreationTime(creationTime);
        pending->setSource(TTransSource::tsGenerated);
        trans = std::move(pending);
    }
    trans->setCcy(ccy());
    trans->setDate(date());
    trans->setDescription(descMaskResult(description(), fOccurrenceNumber, fTopOccurrence, shortDateFormat,
                                         fDescriptionDate, QString(), QString(), settings));

    for (int i = 0; i < transItemCount(); ++i) {
        const TTransItem *source = getTransItem(i);
        TTransItemOwner *owner = source->owner();
        if (!owner)
            continue;
        std::unique_ptr<TTransItem> item = newTransItemFor(*owner);
        if (!item)
            continue;
        const TCurrency *local = owner->context().localCurrency();
        const TCurrency *transCcy = ccy() ? ccy() : local;
        const Money amount = source->amountInTransCcy();
        switch (owner->ownerType()) {
        case TItemOwnerType::otAccount: {
            auto *account = static_cast<TAccount *>(owner);
            setConvertedAmount(*item, amount, transCcy, account->ccy());
            QString reference = source->reference();
            if (account->isChequing() && item->amount().isNegative() && reference == chequeNumberPlaceholder) {
                const int number = account->nextChequeNumber();
                reference = QString::number(number);
                // The file keeps the next number in 16 bits: at the top it stays where it is.
                if (number < TAccount::maxNextChequeNumber)
                    account->setNextChequeNumber(number + 1);
            }
            item->setReference(reference);
            break;
        }
        case TItemOwnerType::otSubAccount:
            setConvertedAmount(*item, amount, transCcy, owner->ccy());
            item->setReference(source->reference());
            break;
        default:
            setConvertedAmount(*item, amount, transCcy, local);
            break;
        }
        TTransItem *added = item.get();
        if (!trans->addTransItem(std::move(item)))
            throw std::logic_error("an occurrence with more items than its schedule");
        if (added->itemType() == TTransItemType::itPayee) {
            const TTransItem *current = trans->payeeTransItem();
            if (!current || added->amount().abs() > current->amount().abs())
                trans->setPayeeTransItem(added);
        }
    }
    if (accept && !trans->createImplicitAccountTransItems())
        throw std::logic_error("an occurrence without the room its schedule had");
    advance();
    return trans;
}

// -- TTransactionSchedules -----------------------------------------------------------------------

void TTransactionSchedules::replaceSchedule(TTransactionSchedule &oldSchedule,
                                            std::unique_ptr<TTransactionSchedule> newSchedule)
{
    const int index = indexOfTransaction(oldSchedule);
    if (index < 0) {
        placeSchedule(std::move(newSchedule));
        return;
    }
    adjustUsageCounts(oldSchedule, -1);
    TTransactionSchedule &added = *newSchedule;
    std::unique_ptr<TTransaction> old = putAt(index, std::move(newSchedule));
    adjustUsageCounts(added, +1);
}

void TTransactionSchedules::adjustUsageCounts(const TTransaction &transaction, int delta)
{
    for (int i = 0; i < transaction.transItemCount(); ++i)
        if (TTransItemOwner *owner = transaction.getTransItem(i)->owner())
            delta > 0 ? owner->increaseScheduleCount() : owner->decreaseScheduleCount();
    if (TCurrency *ccy = transaction.ccy())
        delta > 0 ? ccy->increaseScheduleCount() : ccy->decreaseScheduleCount();
}

// -- TTransactionTemplates -----------------------------------------------------------------------

int TTransactionTemplates::indexOfTransaction(const TTransaction &transaction) const
{
    for (int i = 0; i < count(); ++i)
        if (TTransactions::getItem(i) == &transaction)
            return i;
    return -1;
}

int TTransactionTemplates::replaceTemplate(TTransactionTemplate &oldTemplate,
                                           std::unique_ptr<TTransactionTemplate> newTemplate)
{
    const int index = indexOfTransaction(oldTemplate);
    if (index < 0)
        return add(std::move(newTemplate));
    adjustUsageCounts(oldTemplate, -1);
    TTransactionTemplate &added = *newTemplate;
    std::unique_ptr<TTransaction> old = putAt(index, std::move(newTemplate));
    adjustUsageCounts(added, +1);
    return index;
}

TTransactionTemplate *TTransactionTemplates::templateByName(const QString &name) const
{
    for (int i = 0; i < count(); ++i)
        if (sameText(getItem(i)->name(), name))
            return getItem(i);
    return nullptr;
}

void TTransactionTemplates::adjustUsageCounts(const TTransaction &transaction, int delta)
{
    for (int i = 0; i < transaction.transItemCount(); ++i)
        if (TTransItemOwner *owner = transaction.getTransItem(i)->owner())
            delta > 0 ? owner->increaseTemplateCount() : owner->decreaseTemplateCount();
    if (TCurrency *ccy = transaction.ccy())
        delta > 0 ? ccy->increaseTemplateCount() : ccy->decreaseTemplateCount();
}

} // namespace orvella
