#include "PayeeController.h"

#include "OwnerMerge.h"
#include "OwnerWizards.h"
#include "TransactionController.h"

#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/Questions.h"

namespace orvella {

TPayeeController::TPayeeController(TTransactionFileAccess &file, Questions &questions, QObject *parent)
    : QObject(parent), fFile(file), fQuestions(questions)
{
}

Books &TPayeeController::books() { return fFile.books(); }

void TPayeeController::deletePayees(const std::vector<TPayee *> &payees)
{
    if (payees.empty())
        return;
    const QString what = payees.size() == 1 ? u"payee "_qs + payees.front()->fullDisplayName() : u"payees selected"_qs;
    if (!fQuestions.confirm(u"Delete "_qs + what + u"?"_qs))
        return;
    for (TPayee *payee : payees) {
        if (payee->isInUse()) {
            fQuestions.inform(u"Payee "_qs + payee->displayName() + u" can not be deleted as is.\r\n\n"
                                                                     u"That payee is used in at least one transaction, transaction\r\n"
                                                                     u"schedule, transaction template and / or import mapping."_qs);
            return;
        }
    }
    for (TPayee *payee : payees)
        books().freePayee(*payee);
    emit payeesDeleted();
    emit payeesChanged();
    fFile.setFileModified();
}

void TPayeeController::deleteUnusedPayees()
{
    if (!fQuestions.confirm(u"Delete all unused payees?"_qs))
        return;
    const int freed = books().payees().freeUnusedPayees();
    if (freed > 0) {
        emit payeesDeleted();
        emit payeesChanged();
        fFile.setFileModified();
    }
    fQuestions.inform(QString::number(freed) + (freed == 1 ? u" payee deleted."_qs : u" payees deleted."_qs));
}

void TPayeeController::addPayees(std::vector<std::unique_ptr<TPayee>> payees)
{
    if (payees.empty())
        return;
    for (std::unique_ptr<TPayee> &payee : payees) {
        TPayee *placed = payee.get();
        books().payees().placeitem(std::move(payee));
        emit payeeCreated(placed);
    }
    emit payeesChanged();
}

void TPayeeController::payeeCreatedByWizard(TPayee &payee)
{
    emit payeeCreated(&payee);
    emit payeesChanged();
    fFile.setFileModified();
}

void TPayeeController::payeeDetailsDone(TPayee &payee, bool nameModified, bool webAddressModified)
{
    emit payeeModified(&payee, nameModified, webAddressModified);
    if (nameModified)
        emit payeesChanged();
    fFile.setFileModified();
}

void TPayeeController::mergePayees(TPayee &source, TPayee &target)
{
    if (&source == &target)
        return;
    // A transaction that also had an item of the target keeps one payee item: the survivor
    // takes over the merged item's amount and its place as the transaction's payee item.
    Books &b = books();
    moveOwnerItems(b, source, target);
    b.replaceOwnerInMappings(source, target);
    const TPayee *identity = &source;
    b.freePayee(source);
    emit payeesMerged(identity, &target);
    emit payeesChanged();
    fFile.setFileModified();
    fQuestions.inform(u"Merge complete."_qs);
}

TPayee *TPayeeController::createPayeeFromText(const QString &name)
{
    if (name.contains(u'\\')) {
        fQuestions.inform(u"Backslash delimiter '\\' not allowed in payee name."_qs);
        return nullptr;
    }
    auto *payee = static_cast<TPayee *>(books().payees().itemByName(name));
    while (!payee) {
        if (!fWizards || !confirmCreateMissing(u"payee"_qs, name, fQuestions))
            return nullptr;
        if (!fWizards->newPayee(name))
            return nullptr;
        payee = static_cast<TPayee *>(books().payees().itemByName(name));
    }
    return payee;
}

} // namespace orvella
