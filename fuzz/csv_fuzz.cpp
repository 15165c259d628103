// Feeds arbitrary bytes to the loan schedule parser and converts what it accepts, reading the
// first three columns as date, principal and interest and the fourth, when there is one, as a
// tax column of a mortgage. Every transaction built must balance; a failure traps.

#include "ImportFuzz.h"

#include "import/LoanImport.h"

using namespace importfuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static SilentQuestions questions;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TLoanImportPreview preview;
    const bool parsed = preview.parseStrings(splitStatementLines(decodeStatementText(bytes)));
    if (!parsed && preview.errorMessage().isEmpty() && !bytes.isEmpty() && !splitStatementLines(decodeStatementText(bytes)).isEmpty())
        std::abort();
    if (!parsed || preview.rowCount() == 0)
        return 0;
    for (int r = 0; r < preview.rowCount(); ++r)
        if (preview.row(r).cells.size() != preview.dataColumnCount())
            std::abort();

    FuzzBooks fuzz;
    TLoanImportOptions options;
    options.mortgage = preview.dataColumnCount() > 3;
    options.fromRow = 1;
    options.toRow = preview.rowCount();
    options.dateFormatCode = loanDateFormats()[size % 9][0];
    options.description = QStringLiteral("Payment [pmtNo]");
    options.pmtNoCell = size % 2 ? -1 : 1;
    options.principalCell = 1;
    options.interestCell = 2;
    options.tax = {true, 3, {}};
    options.mtgIns = {false, 0, Money::fromUnits(30)};
    options.mtgInsLastRow = 2;
    options.owners.payingAccount = fuzz.checking;
    options.owners.princAccount = fuzz.euroAccount;
    options.owners.intCategory = fuzz.uncategorised;
    options.owners.mtgInsCategory = fuzz.uncategorised;
    options.owners.taxCategory = fuzz.uncategorised;
    TLoanImport import(preview, options, fuzz.usd, TFormatSettings(), questions);
    std::vector<std::unique_ptr<TPendingTransaction>> built;
    if (!import.createLoanTransactions(built))
        return 0;
    if (static_cast<int>(built.size()) != preview.rowCount())
        std::abort();
    for (const auto &transaction : built) {
        Money sum;
        bool saturated = false;
        for (int i = 0; i < transaction->transItemCount(); ++i) {
            const Money amount = transaction->getTransItem(i)->amount();
            if (amount.abs() > Money::fromUnits(100'000'000'000'000LL))
                saturated = true;
            if (transaction->getTransItem(i)->itemType() != TTransItemType::itPayee)
                sum += amount;
        }
        if (!saturated && !sum.isZero())
            std::abort();
    }
    return 0;
}
