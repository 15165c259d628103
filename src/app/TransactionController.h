#pragma once

#include "model/CommonTypes.h"
#include "model/Date.h"
#include "model/FormatSettings.h"
#include "model/Observers.h"
#include "model/PendingTransaction.h"
#include "model/Schedule.h"
#include "model/Transaction.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvella {

class Books;
class Questions;
class TAccountTransItem;
class TApplicationData;
class TSubAccountTransItem;
class TTransItem;
class TTransItemOwner;

/// What a move of several list rows onto another owner did.
struct TTransItemsMove
{
    /// The user did not agree to the move; nothing changed.
    bool refused = false;
    int moved = 0;
    /// The items that stayed with their owner (their transactions hold the new owner already).
    std::vector<TTransItem *> stillSelected;
};

/// Which occurrences a generation run tries to accept at once.
enum class TAutoAccept : std::uint8_t {
    aaDefault = 0, // as each schedule's own flag says
    aaAll = 1,     // try to accept every occurrence
    aaNone = 2,    // accept none
};

/// What the transaction controller needs of the open file. The file controller answers in the
/// program; tests answer with books of their own.
class TTransactionFileAccess
{
public:
    virtual ~TTransactionFileAccess() = default;
    /// The open file's books; asked afresh at every use, never kept.
    virtual Books &books() = 0;
    /// The texts of the shortcut keys that the file's templates use.
    virtual QStringList &reservedKeys() = 0;
    virtual void setFileModified() = 0;
    /// False when the user does not accept a date on or before the file's cut-off date. Kind 2
    /// is a transaction, 3 a pending transaction.
    virtual bool checkCutoffDate(int kind, TDate date) = 0;
};

/// The one way in which windows and dialogs add, replace, delete and accept the open file's
/// transactions, pending transactions, schedules and templates, and generate the occurrences of
/// schedules. It changes the books, marks the file modified and announces every change with the
/// collection positions the lists need; it never saves.
///
/// Positions in the signals are positions in the file's collection at the moment of the signal.
/// A removed object is already freed when its signal arrives: only its position is given.
class TTransactionController : public QObject
{
    Q_OBJECT

public:
    using TNow = std::function<TDate()>;

    /// `now` gives the current date and time; "today" is its date.
    TTransactionController(TTransactionFileAccess &file, TApplicationData &settings, Questions &questions,
                           const TFormatSettings &locale, TNow now, QObject *parent = nullptr);
    ~TTransactionController() override;

    /// Adds the observer unless it is there already; observers are told in registration order.
    void registerObserver(TTransactionObserver *observer);

    // Regular transactions.

    /// Places the transaction after every transaction of its date, places its items with their
    /// owners and tells the observers. With `refresh`, `transactionCreated` is sent first.
    TTransaction *addTransaction(std::unique_ptr<TTransaction> transaction, bool refresh);
    /// A series, placed in order; one `transactionsCreated`, and the observers are told once,
    /// with the last transaction (null for an empty series).
    void addTransactions(std::vector<std::unique_ptr<TTransaction>> transactions);
    /// The editor's copy takes the old transaction's place. With the same date every new item
    /// takes its old item's place in the owner's list (account items keep their cleared flag);
    /// with another date the cleared flags are copied and the transaction is placed anew. The old
    /// transaction is freed.
    TTransaction *replaceTransaction(TTransaction &oldTransaction, std::unique_ptr<TTransaction> newTransaction);
    /// Deletes each, in order, with its items. `transactionsDeleted` follows.
    void deleteTransactions(const std::vector<TTransaction *> &transactions);

    // Pending transactions.

    /// Stamps one creation time on all and places them in the pending list. Does not mark the
    /// file modified: the import that hands them over does when it closes with OK.
    void addPendingTransactions(std::vector<std::unique_ptr<TPendingTransaction>> newTransactions);
    /// Accepts the given pending transactions (the selected rows, top to bottom). Returns those
    /// that stayed pending (refused by a check, or all of them when the user said no); the list
    /// selects them again.
    std::vector<TPendingTransaction *> acceptSelectedTransactions(const std::vector<TPendingTransaction *> &selected);
    /// Balanced, not zero (or accepted as is), room for its parent-account items, and no account
    /// opened after its date (or the opening date may move). Asks and explains through the
    /// questions.
    bool isAcceptable(const TTransaction &transaction);
    /// False when an account or sub-account of the transaction was opened after its date and
    /// the user does not let the opening date move; for a schedule, false without asking.
    bool checkOpeningBalanceDates(const TTransaction &transaction);
    /// Turns the pending transaction into a regular one; the pending one is freed. Nullptr, and
    /// nothing changed, when the regular one would hold more items than a transaction can.
    [[nodiscard]] TTransaction *acceptPendingTransaction(TPendingTransaction &pendingTransaction);
    TPendingTransaction *replacePendingTransaction(TPendingTransaction &oldTransaction,
                                                   std::unique_ptr<TPendingTransaction> newTransaction);
    /// Asks, then rejects the given pending transactions. False when the user said no.
    bool deleteSelectedPendingTransactions(const std::vector<TPendingTransaction *> &selected);

    // Schedules.

    TTransactionSchedule *placeTransactionSchedule(std::unique_ptr<TTransactionSchedule> transSchedule);
    TTransactionSchedule *replaceTransSchedule(TTransactionSchedule &schedule,
                                               std::unique_ptr<TTransactionSchedule> newTransSchedule);
    bool deleteSelectedTransSchedules(const std::vector<TTransactionSchedule *> &selected);

    // Templates.

    /// Appends the template (templates keep the user's order) and reserves its shortcut.
    TTransactionTemplate *addTransTemplate(std::unique_ptr<TTransactionTemplate> transTemplate);
    TTransactionTemplate *replaceTransTemplate(TTransactionTemplate &oldTransTemplate,
                                               std::unique_ptr<TTransactionTemplate> newTransTemplate);
    /// Asks, then deletes the given templates and frees their shortcuts. False when the user
    /// said no.
    bool deleteSelectedTransTemplates(const std::vector<TTransactionTemplate *> &selected);
    /// Moves the template one place up or down; nothing when that would leave the list.
    void moveTemplateUp(TTransactionTemplate &transTemplate);
    void moveTemplateDown(TTransactionTemplate &transTemplate);
    /// After the template list reordered the templates itself (by drag).
    void transTemplatesOrderChanged();
    TTransactionTemplate *transTemplateByName(const QString &name) const;

    // Generation of scheduled transactions.

    /// At file opening: every schedule produces the occurrences that fall due soon, accepted as
    /// the schedule's own flag says, and the user is told what was made. Nothing is announced
    /// row by row: the window is rebuilt from the opened file right after.
    void checkScheduledTransactions();
    /// The selected schedules produce their occurrences up to `stopDate`. Returns how many were
    /// made; 0 when nothing was due or the cut-off question was refused. The summary goes to
    /// `questions` (the dialog's own box).
    int generateScheduledTransactions(TAutoAccept autoAccept, const std::vector<TTransactionSchedule *> &selected,
                                      TDate stopDate, Questions &questions);
    /// The cut-off question for the first schedule that would be accepted; true when nothing
    /// will be accepted.
    bool checkGenerationCutoff(TAutoAccept autoAccept, const std::vector<TTransactionSchedule *> &selected);

    // Moving items between owners (drags onto the tree, merges).

    /// Whether an account item may be dropped on an account or sub-account.
    bool isMovableAccountItem(const TAccountTransItem &sourceItem, const TTransItemOwner &newOwner) const;
    bool isMovableSubAccountItem(const TSubAccountTransItem &sourceItem, const TTransItemOwner &newOwner) const;
    /// One item of a regular transaction, dragged from the list of `shownOwner`, goes to the
    /// new owner. True when the shown list loses the item's row.
    bool changeTransItemOwner(TTransItem &sourceItem, TTransItemOwner &newOwner, const TTransItemOwner *shownOwner);
    /// The selected items of an owner's list go to the new owner, top to bottom; an item whose
    /// transaction holds the new owner already stays and is reported. Asks first for several.
    TTransItemsMove changeTransItemsOwner(const std::vector<TTransItem *> &selected, TTransItemOwner &newOwner);
    /// One item of a pending transaction, schedule or template goes to the new owner; an account
    /// item becomes a sub-account item and back as the new owner asks. Returns the item that now
    /// stands in its place, or null when the new owner cannot take it (nothing changed).
    TTransItem *changePendingTransItemOwner(TTransItem &transItem, TTransItemOwner &newOwner);
    TTransItem *changeTransScheduleItemOwner(TTransItem &transItem, TTransItemOwner &newOwner);
    TTransItem *changeTransTemplateItemOwner(TTransItem &transItem, TTransItemOwner &newOwner);
    /// Every item of `fromOwner` in the pending transactions, schedules or templates passes to
    /// `toOwner`, or is absorbed by the item `toOwner` already has there (merges).
    void changePendingTransOwner(TTransItemOwner &fromOwner, TTransItemOwner &toOwner);
    void changeTransSchedulesOwner(TTransItemOwner &fromOwner, TTransItemOwner &toOwner);
    void changeTransTemplatesOwner(TTransItemOwner &fromOwner, TTransItemOwner &toOwner);
    /// The item replaced inside its transaction by one of the other account kind with its
    /// reference, amount and exchange token, at the same position; the old item is freed.
    static TAccountTransItem *toAccountTransItem(TTransItem &item);
    static TSubAccountTransItem *toSubAccountTransItem(TTransItem &item);

    /// The program's short date format, for the dialogs.
    QString shortDateFormat() const;

signals:
    /// A transaction was placed with its items (an editor's OK).
    void transactionCreated(orvella::TTransaction *transaction);
    /// A series was placed, in collection order.
    void transactionsCreated(const std::vector<orvella::TTransaction *> &transactions);
    /// The shown transaction was replaced by its edited copy.
    void transactionReplaced(orvella::TTransaction *newTransaction, bool dateChanged);
    /// Transactions left the file (their rows go; registers recount).
    void transactionsDeleted();
    /// Transactions were accepted or generated into the file's list without a row of their own
    /// being asked for: the views that show them reload when next shown.
    void transactionsChanged();

    /// Pending transactions were added (import or generation); the pending view, when shown,
    /// is loaded again.
    void pendingTransactionsAdded();
    /// The pending transaction at `oldIndex` was replaced by `newTransaction`, now at `newIndex`.
    void pendingTransactionReplaced(int oldIndex, int newIndex, orvella::TPendingTransaction *newTransaction,
                                    bool dateChanged);
    /// The pending transaction at `index` left the list (accepted or rejected).
    void pendingTransactionRemoved(int index);

    /// A new schedule stands at `index`.
    void transScheduleInserted(orvella::TTransactionSchedule *schedule, int index);
    /// The schedule at `oldIndex` was replaced by `newSchedule`, now at `newIndex`.
    void transScheduleReplaced(int oldIndex, int newIndex, orvella::TTransactionSchedule *newSchedule,
                               bool dateChanged);
    void transScheduleRemoved(int index);
    /// Generation advanced the schedule at `index`: its date, occurrence and description changed.
    void transScheduleChanged(int index);
    /// Generation moved an advanced schedule forward to keep the list in date order.
    void transScheduleMoved(int fromIndex, int toIndex);

    /// The templates' entries in the New menus must be rebuilt (added, replaced, deleted, moved).
    void transTemplatesChanged();
    void transTemplateAdded(orvella::TTransactionTemplate *transTemplate, int index);
    void transTemplateReplaced(int index, orvella::TTransactionTemplate *newTransTemplate);
    void transTemplateRemoved(int index);
    void transTemplateMoved(int fromIndex, int toIndex);

private:
    TTransactions &transactions();
    TPendingTransactions &pendingTransactions();
    TTransactionSchedules &transactionSchedules();
    TTransactionTemplates &transactionTemplates();
    QStringList &reservedKeys();
    void setFileModified();
    void notifyObservers(TTransEventType eventType, TTransaction *transaction);
    TDate today() const;
    void moveTemplate(TTransactionTemplate &transTemplate, int delta);
    /// The item's owner changes inside a pending transaction, schedule or template; `usage`
    /// names the usage count of that collection.
    enum class TUsage { uPending, uSchedule, uTemplate };
    TTransItem *changeLooseItemOwner(TTransItem &transItem, TTransItemOwner &newOwner, TUsage usage);
    void mergeLooseItems(TTransactions &collection, TTransItemOwner &fromOwner, TTransItemOwner &toOwner, TUsage usage);
    void reserveShortcut(int shortcut);
    void releaseShortcut(int shortcut);
    /// "date - full description", the line of a message.
    QString transactionLine(const TTransaction &transaction) const;
    /// The last position after `index` whose schedule is dated on or before the one at `index`,
    /// or `index` itself.
    int datePlaceAfter(int index) const;

    TTransactionFileAccess &fFile;
    TApplicationData &fSettings;
    Questions &fQuestions;
    const TFormatSettings &fLocale;
    TNow fNow;
    TObserverList<TTransactionObserver> fObservers;
};

} // namespace orvella
