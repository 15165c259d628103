#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class Books;
class Questions;
class TOwnerWizards;
class TPayee;
class TTransactionFileAccess;

/// The one way in which windows and dialogs add, edit, merge and delete the open file's payees.
/// Changes are announced as signals; the file is marked modified and never saved here.
class TPayeeController : public QObject
{
    Q_OBJECT

public:
    TPayeeController(TTransactionFileAccess &file, Questions &questions, QObject *parent = nullptr);

    void setOwnerWizards(TOwnerWizards *wizards) { fWizards = wizards; }

    /// Asks, then deletes the listed payees unless one of them is in use.
    void deletePayees(const std::vector<TPayee *> &payees);
    /// Asks, then deletes every payee that nothing uses and says how many went.
    void deleteUnusedPayees();

    /// An import's new payees, placed in name order; the window hears of each.
    void addPayees(std::vector<std::unique_ptr<TPayee>> payees);
    /// After the new-payee wizard placed a payee.
    void payeeCreatedByWizard(TPayee &payee);
    /// After an OK of the payee details dialog, which wrote its changes into the payee.
    void payeeDetailsDone(TPayee &payee, bool nameModified, bool webAddressModified);
    /// `source` joins `target` (items, schedules, templates, pending transactions, import
    /// mappings), is freed, and the user is told.
    void mergePayees(TPayee &source, TPayee &target);

    /// A payee name typed in a combo that did not offer it: a backslash is refused, else the user
    /// may create it through the wizard. The payee, or nullptr.
    TPayee *createPayeeFromText(const QString &name);

signals:
    void payeeCreated(orvella::TPayee *payee);
    void payeesDeleted();
    void payeeModified(orvella::TPayee *payee, bool nameModified, bool webAddressModified);
    /// `source` (already freed: an identity only) was merged into `target`.
    void payeesMerged(const orvella::TPayee *source, orvella::TPayee *target);
    /// The list of payees changed: payee combos reload.
    void payeesChanged();

private:
    Books &books();

    TTransactionFileAccess &fFile;
    Questions &fQuestions;
    TOwnerWizards *fWizards = nullptr;
};

} // namespace orvella
