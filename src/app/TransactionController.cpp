#include "TransactionController.h"

#include "AppData.h"

#include "datafile/ShortCutText.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/Questions.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace orvella {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString crlflf = QStringLiteral("\r\n\n");

/// Empty for one selected object, "s" for more: "Delete transaction template" + s + " selected?".
QString pluralS(std::size_t count)
{
    return count == 1 ? QString() : QStringLiteral("s");
}

/// The selected objects in the order of their list, those no longer in it left out.
template <typename List, typename Item> std::vector<int> selectedIndexes(const List &list, const std::vector<Item *> &selected)
{
    std::vector<int> indexes;
    indexes.reserve(selected.size());
    for (Item *item : selected)
        if (item) {
            const int index = list.indexOfTransaction(*item);
            if (index >= 0)
                indexes.push_back(index);
        }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

} // namespace

TTransactionController::TTransactionController(TTransactionFileAccess &file, TApplicationData &settings,
                                               Questions &questions, const TFormatSettings &locale, TNow now,
                                               QObject *parent)
    : QObject(parent), fFile(file), fSettings(settings), fQuestions(questions), fLocale(locale), fNow(std::move(now))
{
}

TTransactionController::~TTransactionController() = default;

void TTransactionController::registerObserver(TTransactionObserver *observer)
{
    fObservers.add(observer);
}

// ---------------------------------------------------------------------------------------------
// The file's collections, asked for at every use: opening another file replaces them all.

TTransactions &TTransactionController::transactions()
{
    return fFile.books().transactions();
}

TPendingTransactions &TTransactionController::pendingTransactions()
{
    return fFile.books().pendingTransactions();
}

TTransactionSchedules &TTransactionController::transactionSchedules()
{
    return fFile.books().schedules();
}

TTransactionTemplates &TTransactionController::transactionTemplates()
{
    return fFile.books().templates();
}

QStringList &TTransactionController::reservedKeys()
{
    return fFile.reservedKeys();
}

void TTransactionController::setFileModified()
{
    fFile.setFileModified();
}

void TTransactionController::notifyObservers(TTransEventType eventType, TTransaction *transaction)
{
    fObservers.notify(eventType, transaction);
}

TDate TTransactionController::today() const
{
    return fNow().dateOnly();
}

QString TTransactionController::shortDateFormat() const
{
    return fSettings.getString(TStringPref::shortDateFormat);
}

QString TTransactionController::transactionLine(const TTransaction &transaction) const
{
    return transaction.dateAsString(shortDateFormat(), fLocale) + QStringLiteral(" - ") + transaction.fullDescription();
}

// ---------------------------------------------------------------------------------------------
// Regular transactions

TTransaction *TTransactionController::addTransaction(std::unique_ptr<TTransaction> transaction, bool refresh)
{
    TTransaction *placed = transaction.get();
    transactions().placeTransaction(std::move(transaction));
    placed->placeTransItems();
    if (refresh)
        emit transactionCreated(placed);
    notifyObservers(TTransEventType::evTransCreated, placed);
    setFileModified();
    return placed;
}

void TTransactionController::addTransactions(std::vector<std::unique_ptr<TTransaction>> newTransactions)
{
    std::vector<TTransaction *> placed;
    placed.reserve(newTransactions.size());
    for (std::unique_ptr<TTransaction> &transaction : newTransactions) {
        TTransaction *t = transaction.get();
        transactions().placeTransaction(std::move(transaction));
        t->placeTransItems();
        placed.push_back(t);
    }
    emit transactionsCreated(placed);
    notifyObservers(TTransEventType::evTransCreated, placed.empty() ? nullptr : placed.back());
    setFileModified();
}

TTransaction *TTransactionController::replaceTransaction(TTransaction &oldTransaction,
                                                         std::unique_ptr<TTransaction> newTransaction)
{
    TTransaction *replacement = newTransaction.get();
    const bool dateChanged = oldTransaction.date() != newTransaction->date();
    if (!dateChanged) {
        transactions().replaceTransaction(oldTransaction, std::move(newTransaction));
    } else {
        newTransaction->matchClearFlagsFromTransaction(oldTransaction);
        transactions().deleteTransaction(oldTransaction);
        transactions().placeTransaction(std::move(newTransaction));
        replacement->placeTransItems();
    }
    emit transactionReplaced(replacement, dateChanged);
    setFileModified();
    return replacement;
}

void TTransactionController::deleteTransactions(const std::vector<TTransaction *> &list)
{
    for (TTransaction *transaction : list)
        transactions().deleteTransaction(*transaction);
    setFileModified();
    emit transactionsDeleted();
}

// ---------------------------------------------------------------------------------------------
// Pending transactions

void TTransactionController::addPendingTransactions(std::vector<std::unique_ptr<TPendingTransaction>> newTransactions)
{
    if (newTransactions.empty())
        return;
    const TDate creationTime = fNow();
    for (std::unique_ptr<TPendingTransaction> &transaction : newTransactions) {
        transaction->setCreationTime(creationTime);
        pendingTransactions().placeTransaction(std::move(transaction));
    }
    emit pendingTransactionsAdded();
}

std::vector<TPendingTransaction *>
TTransactionController::acceptSelectedTransactions(const std::vector<TPendingTransaction *> &selected)
{
    if (selected.empty())
        return {};
    if (selected.size() != 1 && !fQuestions.confirm(QStringLiteral("Accept selected transactions?")))
        return selected;
    if (!fFile.checkCutoffDate(3, selected.front()->date()))
        return selected;

    std::vector<TPendingTransaction *> skipped;
    int accepted = 0;
    for (TPendingTransaction *pending : selected) {
        if (!isAcceptable(*pending)) {
            skipped.push_back(pending);
            continue;
        }
        const int index = pendingTransactions().indexOfTransaction(*pending);
        if (!acceptPendingTransaction(*pending)) {
            skipped.push_back(pending);
            continue;
        }
        ++accepted;
        emit pendingTransactionRemoved(index);
    }
    if (accepted > 0) {
        setFileModified();
        emit transactionsChanged();
        if (accepted > 1) {
            QString text = QString::number(accepted) + QStringLiteral(" transactions accepted.");
            if (!skipped.empty())
                text += crlf + QString::number(skipped.size()) + QStringLiteral(" transactions skipped.");
            fQuestions.inform(text);
        }
    }
    return skipped;
}

bool TTransactionController::isAcceptable(const TTransaction &transaction)
{
    const TTransSummaryRec summary = transaction.transTestSummary();
    if (summary.inflow != summary.outflow) {
        fQuestions.inform(QStringLiteral("The following transaction is unbalanced:") + crlf + transactionLine(transaction)
                          + crlflf + QStringLiteral("Pending transactions must be balanced before they can be accepted."));
        return false;
    }
    if (!transaction.canTakeImplicitAccountTransItems()) {
        fQuestions.inform(QStringLiteral("The following transaction has too many items to be accepted:") + crlf
                          + transactionLine(transaction) + crlflf + QStringLiteral("A transaction holds at most ")
                          + QString::number(TTransaction::maxTransItems)
                          + QStringLiteral(" items, one of them for each account whose sub-accounts it uses."));
        return false;
    }
    if (summary.inflow.isZero()
        && !fQuestions.confirm(QStringLiteral("The following transaction amount is zero.") + crlf
                               + transactionLine(transaction) + crlflf + QStringLiteral("Accept transaction as is?")))
        return false;
    return checkOpeningBalanceDates(transaction);
}

bool TTransactionController::checkOpeningBalanceDates(const TTransaction &transaction)
{
    for (int i = 0; i < transaction.transItemCount(); ++i) {
        TTransItemOwner *owner = transaction.getTransItem(i)->owner();
        if (!owner)
            continue;
        const TItemOwnerType ownerType = owner->ownerType();
        if (ownerType != TItemOwnerType::otAccount && ownerType != TItemOwnerType::otSubAccount)
            continue;
        const auto *account = static_cast<const TCustomAccount *>(owner);
        if (account->openingBalanceDate() <= transaction.date())
            continue;
        // A schedule is checked while its occurrences are accepted without anyone to ask.
        if (transaction.transGroup() == TTransGroup::tgSchedule)
            return false;
        const QString text =
            QStringLiteral("Transaction date (i.e. ") + transaction.dateAsString(shortDateFormat(), fLocale)
            + QStringLiteral(") for ") + crlf + u'"' + transaction.fullDescription() + u'"' + crlf
            + QStringLiteral("precedes opening balance date (i.e. ")
            + account->openingBalanceDateAsString(shortDateFormat(), fLocale) + QStringLiteral(") for ")
            + owner->fullDisplayName()
            + (ownerType == TItemOwnerType::otSubAccount ? QStringLiteral(" sub-account") : QStringLiteral(" account"))
            + u'.' + crlflf + QStringLiteral("Update opening balance date to match the transaction date?");
        if (!fQuestions.confirm(text))
            return false;
    }
    return true;
}

TTransaction *TTransactionController::acceptPendingTransaction(TPendingTransaction &pendingTransaction)
{
    // A regular transaction adds the parent-account items of its sub-account items; when they
    // do not fit, the pending transaction stays as it is.
    if (!pendingTransaction.canTakeImplicitAccountTransItems())
        return nullptr;
    auto transaction = std::make_unique<TTransaction>();
    transaction->setCcy(pendingTransaction.ccy());
    transaction->setDate(pendingTransaction.date());
    transaction->setDescription(pendingTransaction.description());

    // The items move over; the owners stop counting them as pending, since the pending list
    // will find none left to uncount.
    pendingTransaction.setPayeeTransItem(nullptr);
    while (pendingTransaction.transItemCount() > 0) {
        std::unique_ptr<TTransItem> item = pendingTransaction.deleteTransItemAtIndex(0);
        if (TTransItemOwner *owner = item->owner())
            owner->decreasePendingTransCount();
        TTransItem *moved = item.get();
        if (!transaction->addTransItem(std::move(item)))
            throw std::logic_error("a pending transaction with more items than a transaction holds");
        if (moved->itemType() == TTransItemType::itPayee)
            transaction->setPayeeTransItem(moved);
    }
    if (!transaction->createImplicitAccountTransItems())
        throw std::logic_error("an accepted transaction without the room it was checked for");

    TTransaction *accepted = transaction.get();
    transactions().placeTransaction(std::move(transaction));
    accepted->placeTransItems();
    pendingTransactions().removeTransaction(pendingTransaction);
    return accepted;
}

TPendingTransaction *TTransactionController::replacePendingTransaction(TPendingTransaction &oldTransaction,
                                                                       std::unique_ptr<TPendingTransaction> newTransaction)
{
    TPendingTransaction *replacement = newTransaction.get();
    const int oldIndex = pendingTransactions().indexOfTransaction(oldTransaction);
    const bool dateChanged = oldTransaction.date() != newTransaction->date();
    int newIndex = oldIndex;
    if (dateChanged) {
        pendingTransactions().removeTransaction(oldTransaction);
        newIndex = pendingTransactions().placeTransaction(std::move(newTransaction));
    } else {
        pendingTransactions().replacePendingTrans(oldTransaction, std::move(newTransaction));
    }
    emit pendingTransactionReplaced(oldIndex, newIndex, replacement, dateChanged);
    setFileModified();
    return replacement;
}

bool TTransactionController::deleteSelectedPendingTransactions(const std::vector<TPendingTransaction *> &selected)
{
    if (selected.empty())
        return false;
    if (!fQuestions.confirm(QStringLiteral("Reject (delete) pending transaction") + pluralS(selected.size())
                            + QStringLiteral(" selected?")))
        return false;
    for (TPendingTransaction *pending : selected) {
        const int index = pendingTransactions().indexOfTransaction(*pending);
        pendingTransactions().removeTransaction(*pending);
        emit pendingTransactionRemoved(index);
    }
    setFileModified();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Schedules

TTransactionSchedule *TTransactionController::placeTransactionSchedule(std::unique_ptr<TTransactionSchedule> transSchedule)
{
    TTransactionSchedule *placed = transSchedule.get();
    const int index = transactionSchedules().placeSchedule(std::move(transSchedule));
    emit transScheduleInserted(placed, index);
    setFileModified();
    return placed;
}

TTransactionSchedule *TTransactionController::replaceTransSchedule(TTransactionSchedule &schedule,
                                                                   std::unique_ptr<TTransactionSchedule> newTransSchedule)
{
    TTransactionSchedule *replacement = newTransSchedule.get();
    const int oldIndex = transactionSchedules().indexOfTransaction(schedule);
    const bool dateChanged = schedule.date() != newTransSchedule->date();
    int newIndex = oldIndex;
    if (dateChanged) {
        transactionSchedules().deleteSchedule(schedule);
        newIndex = transactionSchedules().placeSchedule(std::move(newTransSchedule));
    } else {
        transactionSchedules().replaceSchedule(schedule, std::move(newTransSchedule));
    }
    emit transScheduleReplaced(oldIndex, newIndex, replacement, dateChanged);
    setFileModified();
    return replacement;
}

bool TTransactionController::deleteSelectedTransSchedules(const std::vector<TTransactionSchedule *> &selected)
{
    if (selected.empty())
        return false;
    if (!fQuestions.confirm(QStringLiteral("Delete transaction schedule") + pluralS(selected.size())
                            + QStringLiteral(" selected?")))
        return false;
    for (TTransactionSchedule *schedule : selected) {
        const int index = transactionSchedules().indexOfTransaction(*schedule);
        transactionSchedules().deleteSchedule(*schedule);
        emit transScheduleRemoved(index);
    }
    setFileModified();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Templates

void TTransactionController::reserveShortcut(int shortcut)
{
    if (shortcut != 0)
        reservedKeys().append(shortCutToText(shortcut));
}

void TTransactionController::releaseShortcut(int shortcut)
{
    if (shortcut == 0)
        return;
    const int index = reservedKeys().indexOf(shortCutToText(shortcut));
    if (index >= 0)
        reservedKeys().removeAt(index);
}

TTransactionTemplate *TTransactionController::addTransTemplate(std::unique_ptr<TTransactionTemplate> transTemplate)
{
    TTransactionTemplate *added = transTemplate.get();
    // The template list raises the owners' template counts as the template enters it.
    const int index = transactionTemplates().add(std::move(transTemplate));
    emit transTemplatesChanged();
    reserveShortcut(added->shortcut());
    emit transTemplateAdded(added, index);
    setFileModified();
    return added;
}

TTransactionTemplate *TTransactionController::replaceTransTemplate(TTransactionTemplate &oldTransTemplate,
                                                                   std::unique_ptr<TTransactionTemplate> newTransTemplate)
{
    TTransactionTemplate *replacement = newTransTemplate.get();
    if (oldTransTemplate.shortcut() != newTransTemplate->shortcut()) {
        releaseShortcut(oldTransTemplate.shortcut());
        reserveShortcut(newTransTemplate->shortcut());
    }
    const int index = transactionTemplates().replaceTemplate(oldTransTemplate, std::move(newTransTemplate));
    emit transTemplatesChanged();
    emit transTemplateReplaced(index, replacement);
    setFileModified();
    return replacement;
}

bool TTransactionController::deleteSelectedTransTemplates(const std::vector<TTransactionTemplate *> &selected)
{
    if (selected.empty())
        return false;
    if (!fQuestions.confirm(QStringLiteral("Delete transaction template") + pluralS(selected.size())
                            + QStringLiteral(" selected?")))
        return false;
    for (TTransactionTemplate *transTemplate : selected) {
        releaseShortcut(transTemplate->shortcut());
        const int index = transactionTemplates().indexOfTransaction(*transTemplate);
        transactionTemplates().removeTemplate(*transTemplate);
        emit transTemplateRemoved(index);
    }
    emit transTemplatesChanged();
    setFileModified();
    return true;
}

void TTransactionController::moveTemplate(TTransactionTemplate &transTemplate, int delta)
{
    const int from = transactionTemplates().indexOfTransaction(transTemplate);
    const int to = from + delta;
    if (from < 0 || to < 0 || to >= transactionTemplates().count())
        return;
    transactionTemplates().moveTrans(from, to);
    emit transTemplateMoved(from, to);
    emit transTemplatesChanged();
    setFileModified();
}

void TTransactionController::moveTemplateUp(TTransactionTemplate &transTemplate)
{
    moveTemplate(transTemplate, -1);
}

void TTransactionController::moveTemplateDown(TTransactionTemplate &transTemplate)
{
    moveTemplate(transTemplate, +1);
}

void TTransactionController::transTemplatesOrderChanged()
{
    emit transTemplatesChanged();
}

TTransactionTemplate *TTransactionController::transTemplateByName(const QString &name) const
{
    return fFile.books().templates().templateByName(name);
}

// ---------------------------------------------------------------------------------------------
// Generation of scheduled transactions

int TTransactionController::datePlaceAfter(int index) const
{
    const TTransactionSchedules &schedules = fFile.books().schedules();
    const TDate date = schedules.getItem(index)->date();
    int place = index;
    while (place + 1 < schedules.count() && schedules.getItem(place + 1)->date() <= date)
        ++place;
    return place;
}

void TTransactionController::checkScheduledTransactions()
{
    const TDate todayDate = today();
    const TDate lastDay = TDate::fromYmd(todayDate.year(), todayDate.month(), todayDate.daysInMonth());
    const TDate horizon = incMonthKeepEnd(1, false, todayDate);
    const TDate creationTime = fNow();
    const QString dateFormat = shortDateFormat();
    QStringList lines;

    TTransactionSchedules &schedules = transactionSchedules();
    int index = 0;
    while (index < schedules.count()) {
        TTransactionSchedule *schedule = schedules.getItem(index);
        const bool shortCycle = schedule->repeatFrequency() == TFrequency::frDaily
                                || schedule->repeatFrequency() == TFrequency::frWeekly;
        // A schedule whose next date would not move on (a damaged cycle) is left alone: it
        // would produce the same occurrence for ever.
        if (schedule->done() || schedule->date() >= horizon || (shortCycle && schedule->date() > lastDay)
            || !schedule->advancesDate()) {
            ++index;
            continue;
        }
        std::unique_ptr<TTransaction> transaction =
            schedule->nextTransaction(schedule->isAutoAccept(), creationTime, dateFormat, fLocale);
        TTransaction *made = transaction.get();
        if (made->transGroup() == TTransGroup::tgPendingTrans) {
            pendingTransactions().placeTransaction(std::move(transaction));
            lines.append(transactionLine(*made) + QStringLiteral(" (pending acceptance)"));
        } else {
            transactions().placeTransaction(std::move(transaction));
            made->placeTransItems();
            lines.append(transactionLine(*made) + QStringLiteral(" (accepted)"));
        }
        // The schedule moves on to its new date's place; the one now at `index` comes next.
        const int place = datePlaceAfter(index);
        if (place > index)
            schedules.moveTrans(index, place);
    }
    if (lines.isEmpty())
        return;

    // The file is being opened: the main window is refreshed from the new books right after,
    // so no row is announced here.
    setFileModified();
    const int n = static_cast<int>(lines.size());
    QString text = QString::number(n) + QStringLiteral(" scheduled transaction") + (n > 1 ? QStringLiteral("s") : QString())
                   + QStringLiteral(" generated:") + crlf;
    const int listed = n <= 12 ? n : 10;
    for (int i = 0; i < listed; ++i)
        text += crlf + lines[i];
    if (listed < n)
        text += crlflf + QStringLiteral("and ") + QString::number(n - listed) + QStringLiteral(" more");
    fQuestions.inform(text);
}

bool TTransactionController::checkGenerationCutoff(TAutoAccept autoAccept,
                                                   const std::vector<TTransactionSchedule *> &selected)
{
    if (autoAccept == TAutoAccept::aaNone)
        return true;
    TTransactionSchedules &schedules = transactionSchedules();
    const std::vector<int> rows = selectedIndexes(schedules, selected);
    if (rows.empty())
        return true;
    const TTransactionSchedule *schedule = schedules.getItem(rows.front());
    if (autoAccept == TAutoAccept::aaDefault) {
        const auto first = std::find_if(rows.begin(), rows.end(),
                                        [&](int row) { return schedules.getItem(row)->isAutoAccept(); });
        if (first == rows.end())
            return true;
        schedule = schedules.getItem(*first);
    }
    return fFile.checkCutoffDate(2, schedule->date());
}

int TTransactionController::generateScheduledTransactions(TAutoAccept autoAccept,
                                                          const std::vector<TTransactionSchedule *> &selected,
                                                          TDate stopDate, Questions &questions)
{
    if (selected.empty())
        return 0;
    const TDate creationTime = fNow();
    if (!checkGenerationCutoff(autoAccept, selected))
        return 0;

    const QString dateFormat = shortDateFormat();
    TTransactionSchedules &schedules = transactionSchedules();
    int generated = 0; // p
    int toPending = 0; // q
    int refused = 0;   // pending because acceptance was tried and failed
    int accepted = 0;

    // The selected schedules keep their selection as they move; rows are taken in list order.
    const auto firstSelectedAfter = [&](int after) {
        const std::vector<int> rows = selectedIndexes(schedules, selected);
        const auto next = std::upper_bound(rows.begin(), rows.end(), after);
        return next == rows.end() ? -1 : *next;
    };

    const auto finish = [&] {
        if (toPending > 0)
            emit pendingTransactionsAdded();
        if (accepted > 0)
            emit transactionsChanged();
        if (generated == 0) {
            questions.inform(QStringLiteral("Nothing to generate for the stop date selected."));
            return;
        }
        setFileModified();
        QString text = QString::number(generated) + QStringLiteral(" scheduled transaction")
                       + (generated == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" generated.");
        if (refused > 0) {
            QString subject;
            if (refused == 1)
                subject = generated == 1 ? QStringLiteral("Transaction") : QStringLiteral("One transaction");
            else if (refused == generated)
                subject = QStringLiteral("Transactions");
            else
                subject = QString::number(refused) + QStringLiteral(" transactions");
            text += crlflf + QStringLiteral("Note: ") + subject + QStringLiteral(" added to the pending transactions")
                    + crlf
                    + (refused == 1 ? QStringLiteral("list because it could not be accepted as is.")
                                    : QStringLiteral("list because they could not be accepted as is."));
        }
        questions.inform(text);
    };

    try {
        int row = firstSelectedAfter(-1);
        while (row >= 0) {
            TTransactionSchedule *schedule = schedules.getItem(row);
            if (stopDate < schedule->date())
                break; // the rows stand in date order
            // A done schedule, or one whose cycle would not move its date on, makes nothing.
            if (schedule->done() || !schedule->advancesDate()) {
                row = firstSelectedAfter(row);
                continue;
            }
            const bool tryAccept = autoAccept == TAutoAccept::aaAll
                                   || (autoAccept == TAutoAccept::aaDefault && schedule->isAutoAccept());
            bool accept = tryAccept;
            if (accept) {
                const TTransSummaryRec summary = schedule->transTestSummary();
                accept = !summary.outflow.isZero() && summary.inflow == summary.outflow
                         && checkOpeningBalanceDates(*schedule);
            }
            std::unique_ptr<TTransaction> transaction =
                schedule->nextTransaction(accept, creationTime, dateFormat, fLocale);
            ++generated;
            // An occurrence too large to accept comes back pending.
            if (transaction->transGroup() == TTransGroup::tgRegular) {
                TTransaction *made = transaction.get();
                transactions().placeTransaction(std::move(transaction));
                made->placeTransItems();
                ++accepted;
            } else {
                pendingTransactions().placeTransaction(std::move(transaction));
                ++toPending;
                if (tryAccept)
                    ++refused;
            }
            // Keep the list in date order; the same schedule is examined again when it stays.
            const int place = datePlaceAfter(row);
            if (place > row) {
                schedules.moveTrans(row, place);
                emit transScheduleMoved(row, place);
                row = firstSelectedAfter(-1);
            } else {
                emit transScheduleChanged(row);
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return generated;
}

} // namespace orvella
