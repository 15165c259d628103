#include "LoanImport.h"

#include "ImportFile.h"

#include "model/Account.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/Payee.h"
#include "model/PendingTransaction.h"
#include "model/Questions.h"
#include "model/TransItem.h"

#include <QDate>

namespace orvella {

namespace {

const QString pmtNoVariable = QStringLiteral("[pmtNo]");
const QString abortedText = QStringLiteral("\n\nImport process aborted.");

bool digitsAt(const QString &text, qsizetype from, qsizetype length, int &value)
{
    if (from + length > text.size())
        return false;
    value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

template <typename Item> void appendItem(TPendingTransaction &transaction, TTransItemOwner *owner, Money amount)
{
    auto item = std::make_unique<Item>();
    item->setOwner(owner);
    item->setAmount(amount);
    transaction.addTransItem(std::move(item));
}

} // namespace

const QStringList &loanDateFormats()
{
    static const QStringList formats = {
        QStringLiteral("yyyy-mm-dd"), QStringLiteral("mm-dd-yyyy"), QStringLiteral("dd-mm-yyyy"),
        QStringLiteral("yyyy/mm/dd"), QStringLiteral("mm/dd/yyyy"), QStringLiteral("dd/mm/yyyy"),
        QStringLiteral("yyyy.mm.dd"), QStringLiteral("mm.dd.yyyy"), QStringLiteral("dd.mm.yyyy"),
    };
    return formats;
}

QChar loanDateFormatCode(const QString &format)
{
    return format.isEmpty() ? QChar(u'y') : format[0].toLower();
}

std::optional<TDate> cellDate(const QString &text, QChar code)
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool ok = false;
    if (code == u'y')
        ok = digitsAt(text, 0, 4, year) && digitsAt(text, 5, 2, month) && digitsAt(text, 8, 2, day);
    else if (code == u'm')
        ok = digitsAt(text, 0, 2, month) && digitsAt(text, 3, 2, day) && digitsAt(text, 6, 4, year);
    else if (code == u'd')
        ok = digitsAt(text, 0, 2, day) && digitsAt(text, 3, 2, month) && digitsAt(text, 6, 4, year);
    if (!ok || year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return TDate::fromYmd(year, month, day);
}

TLoanImport::TLoanImport(const TLoanImportPreview &preview, const TLoanImportOptions &options, TCurrency *localCcy,
                         const TFormatSettings &settings, Questions &questions)
    : fPreview(preview), fOptions(options), fLocalCcy(localCcy), fSettings(settings), fQuestions(questions)
{
}

QString TLoanImport::checkDateFormat(const TLoanImportPreview &preview, int dateCell, QChar code, int fromRow)
{
    const int rowIndex = fromRow - 1;
    if (rowIndex < 0 || rowIndex >= preview.rowCount() || dateCell < 0 || dateCell >= preview.dataColumnCount())
        return {};
    const TLoanImportPreview::Row &row = preview.row(rowIndex);
    if (cellDate(row.cells.value(dateCell), code))
        return {};
    return QStringLiteral("Date format selected does not match the %1 value found in row %2.")
        .arg(preview.columns().value(dateCell + 1), row.caption);
}

const QString &TLoanImport::cellText(int rowIndex, int cell) const
{
    const TLoanImportPreview::Row &row = fPreview.row(rowIndex);
    static const QString none;
    if (cell < 0)
        return row.caption;
    return cell < row.cells.size() ? row.cells[cell] : none;
}

bool TLoanImport::cellAmount(int rowIndex, int cell, Money &amount)
{
    // A cell keeps the blanks that followed its value.
    if (tryStrToAmount(cellText(rowIndex, cell).trimmed(), amount, fSettings))
        return true;
    fQuestions.inform(QStringLiteral("%1 column value in row %2 is not a valid amount.")
                          .arg(fPreview.columns().value(cell + 1), fPreview.row(rowIndex).caption)
                      + abortedText);
    return false;
}

bool TLoanImport::partAmount(const TLoanPart &part, int rowIndex, bool paidThisRow, Money &amount)
{
    if (part.fromColumn)
        return cellAmount(rowIndex, part.cell, amount);
    amount = paidThisRow ? part.amount : Money();
    return true;
}

bool TLoanImport::createLoanTransactions(std::vector<std::unique_ptr<TPendingTransaction>> &transactions)
{
    std::vector<std::unique_ptr<TPendingTransaction>> built;
    const int last = std::min(fOptions.toRow, fPreview.rowCount());
    for (int rowNumber = std::max(fOptions.fromRow, 1); rowNumber <= last; ++rowNumber) {
        bool ok = false;
        std::unique_ptr<TPendingTransaction> transaction =
            createLoanTransaction(rowNumber - 1, static_cast<int>(built.size()), ok);
        if (!ok)
            return false;
        built.push_back(std::move(transaction));
    }
    for (auto &transaction : built)
        transactions.push_back(std::move(transaction));
    return true;
}

std::unique_ptr<TPendingTransaction> TLoanImport::createLoanTransaction(int rowIndex, int builtCount, bool &ok)
{
    ok = false;
    const TLoanImportPreview::Row &row = fPreview.row(rowIndex);
    const std::optional<TDate> date = cellDate(cellText(rowIndex, fOptions.dateCell), fOptions.dateFormatCode);
    if (!date) {
        fQuestions.inform(QStringLiteral("%1 value found in row %2 cannot be converted to\n"
                                         "a valid date using the currently selected date format.")
                              .arg(fPreview.columns().value(fOptions.dateCell + 1), row.caption)
                          + abortedText);
        return nullptr;
    }
    auto transaction = std::make_unique<TPendingTransaction>();
    transaction->setSource(TTransSource::tsImported);
    transaction->setDate(*date);
    transaction->setCcy(fLocalCcy);
    QString description = fOptions.description;
    if (const qsizetype at = description.indexOf(pmtNoVariable); at >= 0) {
        const QString number = fOptions.pmtNoFromColumn ? cellText(rowIndex, fOptions.pmtNoCell)
                                                        : QString::number(fOptions.pmtStartNo + builtCount);
        description.replace(at, pmtNoVariable.size(), number);
    }
    transaction->setDescription(description);
    ok = addLoanTransItems(*transaction, rowIndex);
    return transaction;
}

bool TLoanImport::addLoanTransItems(TPendingTransaction &transaction, int rowIndex)
{
    const TTransOwners &owners = fOptions.owners;
    const int rowNumber = rowIndex + 1;
    Money principal;
    Money interest;
    Money mtgIns;
    Money tax;
    Money propIns;
    Money lifeIns;
    if (!cellAmount(rowIndex, fOptions.principalCell, principal) || !cellAmount(rowIndex, fOptions.interestCell, interest))
        return false;
    if (fOptions.mortgage) {
        if (!partAmount(fOptions.mtgIns, rowIndex, rowNumber <= fOptions.mtgInsLastRow, mtgIns)
            || !partAmount(fOptions.tax, rowIndex, true, tax) || !partAmount(fOptions.propIns, rowIndex, true, propIns))
            return false;
    }
    if (!partAmount(fOptions.lifeIns, rowIndex, true, lifeIns))
        return false;

    Money sum;
    auto add = [&](auto *owner, Money amount, bool isAccount) {
        if (amount.isZero() || !owner)
            return;
        if (isAccount)
            appendItem<TAccountTransItem>(transaction, owner, amount);
        else
            appendItem<TCategoryTransItem>(transaction, owner, amount);
        sum += amount;
    };
    add(owners.princAccount, principal, true);
    add(owners.intCategory, interest, false);
    if (fOptions.mortgage) {
        add(owners.mtgInsCategory, mtgIns, false);
        if (fOptions.taxByAccount)
            add(owners.taxAccount, tax, true);
        else
            add(owners.taxCategory, tax, false);
        if (fOptions.propInsByAccount)
            add(owners.propInsAccount, propIns, true);
        else
            add(owners.propInsCategory, propIns, false);
    }
    add(owners.lifeInsCategory, lifeIns, false);

    if (!sum.isZero() && owners.payingAccount) {
        if (owners.budgetCategory)
            appendItem<TCategoryTransItem>(transaction, owners.budgetCategory, sum);
        auto paying = std::make_unique<TAccountTransItem>();
        paying->setOwner(owners.payingAccount);
        paying->setAmount(-sum);
        transaction.insertTransItemAtIndex(std::move(paying), 0);
    }

    // One payee item a payee: a part paid to a payee that an earlier part already names adds to
    // that part's item.
    std::vector<TTransItem *> payeeItems;
    auto pay = [&](TPayee *payee, Money amount) {
        if (!payee || amount.isZero())
            return;
        for (TTransItem *item : payeeItems) {
            if (item->owner() == payee) {
                item->setAmount(item->amount() + amount);
                return;
            }
        }
        auto item = std::make_unique<TPayeeTransItem>();
        item->setOwner(payee);
        item->setAmount(amount);
        TTransItem *added = item.get();
        transaction.addTransItem(std::move(item));
        transaction.setPayeeTransItem(added);
        payeeItems.push_back(added);
    };
    pay(owners.intPayee, interest);
    if (fOptions.mortgage) {
        pay(owners.mtgInsPayee, mtgIns);
        if (!fOptions.taxByAccount)
            pay(owners.taxPayee, tax);
        if (!fOptions.propInsByAccount)
            pay(owners.propInsPayee, propIns);
    }
    pay(owners.lifeInsPayee, lifeIns);

    for (int i = 0; i < transaction.transItemCount(); ++i)
        transaction.getTransItem(i)->setIndex(i);
    return true;
}

bool TLoanImport::run(const std::function<void(std::vector<std::unique_ptr<TPendingTransaction>>)> &addPendingTransactions,
                      TStatusPane *statusPane)
{
    auto status = [statusPane](const QString &text) {
        if (statusPane)
            statusPane->showStatus(text);
    };
    status(fOptions.mortgage ? QStringLiteral("Creating mortgage transactions...")
                             : QStringLiteral("Creating standard loan transactions..."));
    std::vector<std::unique_ptr<TPendingTransaction>> transactions;
    const bool ok = createLoanTransactions(transactions);
    if (ok) {
        status(QStringLiteral("Adding to pending transactions..."));
        const auto count = transactions.size();
        addPendingTransactions(std::move(transactions));
        status(QString());
        fQuestions.inform(QStringLiteral("%1 pending transactions created.").arg(count));
    }
    status(QString());
    return ok;
}

} // namespace orvella
