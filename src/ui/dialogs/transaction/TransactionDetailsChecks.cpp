// The transaction editor's page checks, in the order in which they run, and the building and
// saving of its result.

#include "TransactionDetailsForm.h"

#include "CalculatorAmountEdit.h"
#include "HotKeyEdit.h"
#include "TransDescMaskFrame.h"
#include "TransOtherPages.h"
#include "TransRepeatFrame.h"
#include "TransSimplePage.h"
#include "TransSplitPage.h"

#include "app/TransactionController.h"
#include "model/Account.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/DisplayMask.h"
#include "model/NameCompare.h"
#include "model/Names.h"
#include "model/PendingTransaction.h"
#include "model/Questions.h"
#include "model/Schedule.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>

namespace orvella {

namespace {

const QString crlf = QStringLiteral("\r\n");

} // namespace

// -- The simple page -------------------------------------------------------------------------------------

bool TfmTransactionDetails::validSimpleSelections(bool required)
{
    Questions &q = fContext.questions;
    TOwnerCreation &creation = *fContext.creation;
    auto account = [&](TOwnerCombo *combo, bool need) {
        return validOwnerSelection(*combo, TItemOwnerType::otAccount, need, q, creation, this);
    };
    auto payee = [&] { return validOwnerSelection(*fSimple->cbSimplePayee, TItemOwnerType::otPayee, false, q, creation, this); };
    auto category = [&] {
        TOwnerCombo &combo = *fSimple->cbSimpleCategory;
        if (!validOwnerSelection(combo, TItemOwnerType::otCategory, required, q, creation, this))
            return false;
        if (required && !combo.selectedOwner()) {
            q.inform(QStringLiteral("Category groups and budgeting-only categories") + crlf
                     + QStringLiteral("can not be used in simple transactions."));
            combo.setFocus();
            return false;
        }
        return true;
    };
    switch (fSimple->transType()) {
    case TTransType::ttExpense: return account(fSimple->cbAccountFrom, required) && category() && payee();
    case TTransType::ttIncome: return category() && account(fSimple->cbAccountTo, required) && payee();
    case TTransType::ttTransfer:
        if (!account(fSimple->cbAccountFrom, required) || !account(fSimple->cbAccountTo, required))
            return false;
        if (fSimple->cbAccountFrom->selectedOwner()
            && fSimple->cbAccountFrom->selectedOwner() == fSimple->cbAccountTo->selectedOwner()) {
            q.inform(QStringLiteral("Transfers 'from' and 'to' the same account are not allowed."));
            fSimple->cbAccountFrom->setFocus();
            return false;
        }
        return true;
    case TTransType::ttSplit: break;
    }
    return true;
}

bool TfmTransactionDetails::validSimpleAmount(bool required)
{
    Questions &q = fContext.questions;
    const Money amount = fSimple->neSimpleTransAmt->value();
    if (amount.isPositive())
        return true;
    const TTransType type = fSimple->transType();
    if (amount.isNegative()) {
        const QString question = type == TTransType::ttTransfer ? QStringLiteral("Swap the transfer 'from' and 'to' accounts?")
                                 : type == TTransType::ttExpense ? QStringLiteral("Change transaction type from expense to income?")
                                                                 : QStringLiteral("Change transaction type from income to expense?");
        if (q.confirm(QStringLiteral("Negative transaction amount entered.\r\n\n") + question)) {
            fSimple->reverseTransaction();
            q.inform(QStringLiteral("Transaction details modified as per your request, please review."));
            (type == TTransType::ttExpense ? fSimple->cbSimpleCategory : fSimple->cbAccountFrom)->setFocus();
        } else {
            fSimple->neSimpleTransAmt->setFocus();
        }
        return false;
    }
    if (!required)
        return true;
    bool ok = false;
    if (fSimple->autoAccept())
        q.inform(QStringLiteral("Amount cannot be zero for scheduled transactions to be accepted automatically."));
    else
        ok = q.confirm(QStringLiteral("Transaction amount is zero.\r\n\nAccept transaction as is?"));
    if (!ok)
        fSimple->neSimpleTransAmt->setFocus();
    return ok;
}

bool TfmTransactionDetails::validSimpleHasItem()
{
    const bool loose = (fTransGroup == TTransGroup::tgSchedule || fTransGroup == TTransGroup::tgTemplate) && !fSimple->autoAccept();
    if (!loose)
        return true;
    const bool from = fSimple->cbAccountFrom->selectedOwner();
    const bool to = fSimple->cbAccountTo->selectedOwner();
    const bool category = fSimple->cbSimpleCategory->selectedOwner();
    const TTransType type = fSimple->transType();
    const bool named = type == TTransType::ttTransfer ? from || to : type == TTransType::ttExpense ? category || from : category || to;
    if (named)
        return true;
    fContext.questions.inform(missingItemMessage(fTransGroup));
    (type == TTransType::ttIncome ? fSimple->cbSimpleCategory : fSimple->cbAccountFrom)->setFocus();
    return false;
}

bool TfmTransactionDetails::acceptSimplePage()
{
    const bool required = fTransGroup == TTransGroup::tgRegular || fSimple->autoAccept();
    if (!validSimpleSelections(required) || !validSimpleAmount(required) || !validSimpleHasItem())
        return false;
    fSimple->buildWorkItems(fWorkItems);
    inheritExchangeRates(fWorkItems, fTransaction);
    fTransDate = fSimple->date();
    fTransCurrency = fSimple->currency();
    fTransDescription = fSimple->description();
    return true;
}

// -- The split page --------------------------------------------------------------------------------------

bool TfmTransactionDetails::acceptSplitPage()
{
    const TSplitItems &rows = fSplit->rows();
    const bool loose = (fTransGroup == TTransGroup::tgSchedule && !fSplit->autoAccept()) || fTransGroup == TTransGroup::tgTemplate;
    const QString message = loose ? (rows.hasAccountOrCategory() ? QString() : missingItemMessage(fTransGroup))
                                  : splitBalanceMessage(rows);
    if (!message.isEmpty()) {
        fContext.questions.inform(message);
        if (fSplit->ownerKind() == TSplitOwnerKind::okPayee)
            fSplit->setOwnerKind(TSplitOwnerKind::okAccount);
        fSplit->ownerCombo()->setFocus();
        return false;
    }
    if (const int row = rows.masterCategoryRow(); row >= 0) {
        fContext.questions.inform(rows.item(row)->owner->fullDisplayName() + QStringLiteral(" is a master category.")
                                  + crlf + QStringLiteral("Master categories can not be used in transactions."));
        fSplit->selectOnly(row);
        fSplit->lvFromTo->setFocus();
        return false;
    }
    rows.buildWorkItems(fWorkItems);
    fTransDate = fSplit->date();
    fTransCurrency = fSplit->currency();
    fTransDescription = fSplit->description();
    return true;
}

bool TfmTransactionDetails::acceptDetailsPage()
{
    return fActivePanel == fSplit ? acceptSplitPage() : acceptSimplePage();
}

bool TfmTransactionDetails::confirmOpeningBalanceDates(TDate date)
{
    if (fTransGroup == TTransGroup::tgPendingTrans)
        return true;
    for (int i = 0; i < fWorkItems.count(); ++i) {
        const TTransItemOwner *owner = fWorkItems.getWorkItem(i)->owner;
        if (!isAccountOwner(owner))
            continue;
        const auto *account = static_cast<const TCustomAccount *>(owner);
        if (account->openingBalanceDate() <= date.dateOnly())
            continue;
        const bool sub = owner->ownerType() == TItemOwnerType::otSubAccount;
        if (!fContext.questions.confirm(
                QStringLiteral("Transaction date precedes opening balance date (i.e. ")
                + account->openingBalanceDateAsString(fContext.shortDateFormat, fContext.locale) + QStringLiteral(") for ")
                + owner->fullDisplayName() + (sub ? QStringLiteral(" sub-account.") : QStringLiteral(" account."))
                + QStringLiteral("\r\n\nUpdate opening balance date to match the transaction date?")))
            return false;
    }
    return true;
}

bool TfmTransactionDetails::validRepeatCycle()
{
    TTransRepeatCycle &cycle = fRepeat->cycle();
    const bool series = fTransGroup == TTransGroup::tgRegular;
    if (series && (!confirmOpeningBalanceDates(cycle.startDate()) || !fFile.checkCutoffDate(2, cycle.startDate())))
        return false;
    if (fRepeat->indefinitely())
        return true;
    fOccurrenceCount = cycle.numberOfOccurrences();
    bool question = false;
    const QString message = repeatCycleMessage(series, fOccurrenceCount, question);
    if (message.isEmpty())
        return true;
    const bool ok = question ? fContext.questions.confirm(message) : (fContext.questions.inform(message), false);
    if (!ok)
        fRepeat->repeatFactorEdit()->setFocus();
    return ok;
}

bool TfmTransactionDetails::validTemplateName()
{
    QLineEdit *edit = fTemplatePage->edTemplateName;
    const QString name = edit->text().trimmed();
    edit->setText(name);
    if (auto *loaded = dynamic_cast<TTransactionTemplate *>(fTransaction); loaded && sameText(loaded->name(), name))
        return true;
    if (fController.transTemplateByName(name)) {
        fContext.questions.inform(QStringLiteral("Template name already exists."));
        edit->setFocus();
        return false;
    }
    return true;
}

// -- The confirmation page -------------------------------------------------------------------------------

void TfmTransactionDetails::buildConfirmation()
{
    std::vector<TConfirmationLine> lines;
    auto add = [&](const QString &label, const QString &value) { lines.push_back({label, value}); };
    const QString code = fTransCurrency ? fTransCurrency->code() : QString();
    add(QStringLiteral("Transaction type:"), Names::transTypeName(fTransType));
    if (fTransType == TTransType::ttSplit) {
        add(QStringLiteral("Currency:"), code);
        add({}, {});
        for (int i = 0; i < fWorkItems.count(); ++i) {
            const TWorkTransItem &work = *fWorkItems.getWorkItem(i);
            QString text = formatAmount(fContext.currencyMask, work.amount.abs(), fContext.locale)
                           + (work.amount.isNegative() ? QStringLiteral("  from ") : QStringLiteral("  to "));
            const TItemOwnerType type = work.owner->ownerType();
            if (type == TItemOwnerType::otPayee) {
                text += (work.amount.isNegative() ? QStringLiteral("payer ") : QStringLiteral("payee ")) + work.owner->fullName();
            } else {
                text += work.owner->fullName()
                        + (type == TItemOwnerType::otCategory ? QStringLiteral(" category")
                           : type == TItemOwnerType::otAccount ? QStringLiteral(" account") : QStringLiteral(" sub-account"));
                if (!work.reference.isEmpty()) {
                    text += QStringLiteral(" - (") + work.reference + u')';
                    int n = 0;
                    if (work.amount.isNegative() && tryStrToIntExact(work.reference, n) && n == nextChequeNumberOf(work.owner))
                        text += QStringLiteral(" (next check number)");
                }
            }
            add(QString(), text);
        }
    } else {
        add(QStringLiteral("Amount (") + code + QStringLiteral("):"), fSimple->neSimpleTransAmt->text());
        add({}, {});
        const QString reference = fSimple->cbSimpleReference->currentText();
        const bool nextNumber = fSimple->chequeNumberShown() != 0 && fSimple->cbSimpleReference->currentIndex() == 0
                                && reference == fSimple->cbSimpleReference->itemText(0);
        if (fTransType == TTransType::ttIncome) {
            add(QStringLiteral("From:"), fSimple->cbSimpleCategory->currentText() + QStringLiteral(" category"));
            add(QStringLiteral("To:"), fSimple->cbAccountTo->currentText() + QStringLiteral(" account"));
            if (!reference.isEmpty())
                add(QStringLiteral("Code / Check#:"), reference);
            if (fSimple->cbSimplePayee->selectedOwner())
                add(QStringLiteral("Payer:"), fSimple->cbSimplePayee->currentText());
        } else {
            add(QStringLiteral("From:"), fSimple->cbAccountFrom->currentText() + QStringLiteral(" account"));
            if (!reference.isEmpty())
                add(QStringLiteral("Code / Check#:"), reference + (nextNumber ? QStringLiteral(" (next check number)") : QString()));
            if (fTransType == TTransType::ttTransfer) {
                add(QStringLiteral("To:"), fSimple->cbAccountTo->currentText() + QStringLiteral(" account"));
            } else {
                add(QStringLiteral("To:"), fSimple->cbSimpleCategory->currentText() + QStringLiteral(" category"));
                if (fSimple->cbSimplePayee->selectedOwner())
                    add(QStringLiteral("Payee:"), fSimple->cbSimplePayee->currentText());
            }
        }
    }
    add({}, {});
    add(QStringLiteral("Description mask:"), fMask->mask().descriptionMask());
    add(QStringLiteral("Mask rendering:"), fMask->maskResult());
    add({}, {});
    add(QStringLiteral("Repeat frequency:"), fRepeat->cycle().frequencyAsString());
    add(QStringLiteral("Starting on:"), fRepeat->cycle().startDateAsString(fContext.shortDateFormat, fContext.locale));
    add(QStringLiteral("Duration:"), fRepeat->cycle().durationAsString(fContext.shortDateFormat, fContext.locale));
    fConfirm->setLines(lines);
}

// -- Saving ----------------------------------------------------------------------------------------------

TTransactionBuild TfmTransactionDetails::transactionBuild() const
{
    TTransactionBuild build;
    build.group = fTransGroup;
    build.date = fTransDate;
    build.description = fTransDescription;
    build.currency = fTransCurrency ? fTransCurrency : localCurrency();
    build.localCurrency = localCurrency();
    build.exchanges = &fCurrencyExchanges;
    build.original = fTransaction;
    return build;
}

void TfmTransactionDetails::createItems(TTransaction &transaction)
{
    const TTransactionBuild build = transactionBuild();
    transaction.setCcy(build.currency);
    createTransItems(transaction, build, fWorkItems);
}

void TfmTransactionDetails::saveTransaction()
{
    std::unique_ptr<TTransaction> made = createTransaction(transactionBuild(), fWorkItems);
    TTransaction *loaded = fTransaction;
    fTransaction = nullptr; // the controller frees a replaced object
    if (!loaded) {
        const TDate date = made->date();
        fController.addTransaction(std::move(made), true);
        fDefaultTransDate = date;
    } else if (auto *pending = dynamic_cast<TPendingTransaction *>(loaded)) {
        std::unique_ptr<TPendingTransaction> replacement(static_cast<TPendingTransaction *>(made.release()));
        fController.replacePendingTransaction(*pending, std::move(replacement));
    } else {
        fController.replaceTransaction(*loaded, std::move(made));
    }
    done(ModalResult::mrOk);
}

void TfmTransactionDetails::saveTransactionSeries()
{
    TTransRepeatCycle &cycle = fRepeat->cycle();
    const int n = cycle.numberOfOccurrences();
    fTransDate = cycle.startDate();
    const int offset = static_cast<int>(fMask->mask().descriptionDate().value() - fTransDate.value());
    std::vector<std::unique_ptr<TTransaction>> series;
    for (int i = 0; i < n; ++i) {
        fTransDescription = fMask->maskResult();
        series.push_back(createTransaction(transactionBuild(), fWorkItems));
        fTransDate = cycle.nextDate();
        fMask->rollToNextOccurrence(fTransDate.addDays(offset));
    }
    fController.addTransactions(std::move(series));
    fContext.questions.inform(QString::number(n) + QStringLiteral(" transaction")
                              + (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" created."));
    done(ModalResult::mrOk);
}

void TfmTransactionDetails::saveTransactionSchedule()
{
    TTransRepeatCycle &cycle = fRepeat->cycle();
    auto schedule = std::make_unique<TTransactionSchedule>();
    schedule->setDate(cycle.startDate());
    schedule->setMonthEndOffset(cycle.monthEndOffset());
    schedule->setStopDate(cycle.stopDate());
    schedule->setIsAutoAccept(fSplit->autoAccept());
    schedule->setIsUntil(!fRepeat->indefinitely());
    schedule->setRepeatCount(cycle.repeatFactor());
    schedule->setRepeatFrequency(cycle.repeatUnit());
    const TTransDescMask &mask = fMask->mask();
    schedule->setDescriptionDate(mask.descriptionDate());
    schedule->setDescription(mask.descriptionMask());
    schedule->setOccurrenceNumber(mask.occurrenceNumber());
    schedule->setTopOccurrence(mask.topOccurrence());
    createItems(*schedule);
    auto *loaded = dynamic_cast<TTransactionSchedule *>(fTransaction);
    fTransaction = nullptr;
    if (loaded)
        fController.replaceTransSchedule(*loaded, std::move(schedule));
    else
        fController.placeTransactionSchedule(std::move(schedule));
    done(ModalResult::mrOk);
}

void TfmTransactionDetails::saveTransactionTemplate()
{
    auto transTemplate = std::make_unique<TTransactionTemplate>();
    transTemplate->setName(fTemplatePage->edTemplateName->text().trimmed());
    transTemplate->setShortcut(fTemplatePage->hkTemplateShortcut->hotKey());
    transTemplate->setDescription(fTransDescription);
    // A template has no date of its own: an edited one keeps what it had.
    transTemplate->setDate(fTransaction ? fTransaction->date() : TDate());
    createItems(*transTemplate);
    auto *loaded = dynamic_cast<TTransactionTemplate *>(fTransaction);
    fTransaction = nullptr;
    if (loaded)
        fController.replaceTransTemplate(*loaded, std::move(transTemplate));
    else
        fController.addTransTemplate(std::move(transTemplate));
    done(ModalResult::mrOk);
}

void TfmTransactionDetails::addNewReferenceCodes()
{
    for (int i = 0; i < fWorkItems.count(); ++i) {
        const QString reference = fWorkItems.getWorkItem(i)->reference;
        int n = 0;
        if (reference.isEmpty() || reference == chequePlaceholder || tryStrToIntExact(reference, n))
            continue;
        bool known = false;
        for (const QString &code : fReferenceCodes) {
            const int order = compareStr(code, reference);
            if (order == 0 && code == reference)
                known = true;
            if (order >= 0)
                break;
        }
        if (!known)
            fFile.addReferenceCode(reference);
    }
}

} // namespace orvella
