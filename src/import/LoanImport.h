#pragma once

#include "LoanImportPreview.h"

#include "model/Date.h"
#include "model/FormatSettings.h"
#include "model/Money.h"

#include <QChar>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvella {

class Questions;
class TAccount;
class TCategory;
class TCurrency;
class TPayee;
class TPendingTransaction;
class TStatusPane;

/// Who takes part in the payments of a loan or mortgage; null where nothing was chosen.
struct TTransOwners
{
    TCategory *budgetCategory = nullptr; // a budgeting-only category that receives the whole payment
    TCategory *intCategory = nullptr;
    TPayee *intPayee = nullptr;
    TCategory *lifeInsCategory = nullptr;
    TPayee *lifeInsPayee = nullptr;
    TCategory *mtgInsCategory = nullptr;
    TPayee *mtgInsPayee = nullptr;
    TAccount *payingAccount = nullptr; // in the local currency
    TAccount *princAccount = nullptr;
    TAccount *propInsAccount = nullptr; // funds property insurance when chosen so
    TCategory *propInsCategory = nullptr;
    TPayee *propInsPayee = nullptr;
    TAccount *taxAccount = nullptr; // funds property taxes when chosen so
    TCategory *taxCategory = nullptr;
    TPayee *taxPayee = nullptr;
};

/// A part of the payment that comes either from a column or as a fixed amount for every row.
struct TLoanPart
{
    bool fromColumn = false;
    int cell = 0; // the data column's index
    Money amount; // the fixed amount; 0 means the part is not used
};

/// What the loan wizard chose. Cells are indexes among the data columns; -1 is the "Row #" column.
struct TLoanImportOptions
{
    bool mortgage = false;
    int fromRow = 1; // row numbers, from 1, both included
    int toRow = 1;
    int dateCell = 0;
    QChar dateFormatCode = u'y';
    /// Its first "[pmtNo]" becomes the payment number.
    QString description;
    bool pmtNoFromColumn = true;
    int pmtNoCell = -1;
    int pmtStartNo = 1;
    int principalCell = 0;
    int interestCell = 1;
    TLoanPart mtgIns;
    int mtgInsLastRow = 0; // a fixed insurance amount is paid up to this row
    TLoanPart tax;
    bool taxByAccount = false;
    TLoanPart propIns;
    bool propInsByAccount = false;
    TLoanPart lifeIns;
    TTransOwners owners;
};

/// The date formats of the loan wizard, in its order, and the code of each: "y", "m" or "d" for
/// the part it begins with.
const QStringList &loanDateFormats();
QChar loanDateFormatCode(const QString &format);
/// A cell as a date of the format whose code is given: the parts are read at their places and the
/// separators are not checked. Nothing when it is no date.
std::optional<TDate> cellDate(const QString &text, QChar code);

/// Turns the rows of a payment schedule into split pending transactions in the local currency.
class TLoanImport
{
public:
    TLoanImport(const TLoanImportPreview &preview, const TLoanImportOptions &options, TCurrency *localCcy,
                const TFormatSettings &settings, Questions &questions);

    /// One pending transaction per row of the scope, in row order; stops with false at the first
    /// row that fails, after telling the user (the transactions built so far are then dropped).
    bool createLoanTransactions(std::vector<std::unique_ptr<TPendingTransaction>> &transactions);

    /// The whole import: builds the transactions, hands them over and reports how many there
    /// were. False, with nothing handed over, when a row fails.
    bool run(const std::function<void(std::vector<std::unique_ptr<TPendingTransaction>>)> &addPendingTransactions,
             TStatusPane *statusPane = nullptr);

    /// For the wizard's first page: the message when the date cell of the first row of the scope
    /// does not fit the format, else empty.
    static QString checkDateFormat(const TLoanImportPreview &preview, int dateCell, QChar code, int fromRow);

private:
    std::unique_ptr<TPendingTransaction> createLoanTransaction(int rowIndex, int builtCount, bool &ok);
    bool addLoanTransItems(TPendingTransaction &transaction, int rowIndex);
    bool cellAmount(int rowIndex, int cell, Money &amount);
    const QString &cellText(int rowIndex, int cell) const;
    bool partAmount(const TLoanPart &part, int rowIndex, bool paidThisRow, Money &amount);

    const TLoanImportPreview &fPreview;
    const TLoanImportOptions &fOptions;
    TCurrency *fLocalCcy;
    TFormatSettings fSettings;
    Questions &fQuestions;
};

} // namespace orvella
