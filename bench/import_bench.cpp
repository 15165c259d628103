// Reading large statements: 50,000 QIF records (plain records through 2,000 payee names and
// mappings, split records over new categories and payees) and 50,000 OFX transactions, from their
// bytes to the pending transactions; then the QIF export of an account with 50,000 items. Prints
// the time of each step.

#include "BenchSupport.h"

#include "import/OFXImportFile.h"
#include "import/QIFExport.h"
#include "import/QIFImportFile.h"
#include "import/StatementText.h"

#include "model/Books.h"
#include "model/Questions.h"
#include "model/TransItem.h"

#include <chrono>
#include <cstdio>
#include <memory>

using namespace orvella;
using orvella::bench::addOwner;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class NoQuestions : public Questions
{
public:
    int showMessage(const QString &, TMsgDlgType, TMsgDlgButtons, int) override { return ModalResult::mrOk; }
};

constexpr int recordCount = 50000;

QByteArray qifStatement()
{
    QString text = QStringLiteral("!Type:Bank\r\n");
    for (int i = 0; i < recordCount; ++i) {
        const int day = 1 + i % 28;
        const int month = 1 + (i / 28) % 12;
        text += QStringLiteral("D%1/%2/2024\r\nT-%3.%4\r\nCX\r\nN%5\r\n").arg(month).arg(day).arg(i % 900 + 1).arg(i % 100, 2, 10, QChar(u'0')).arg(i);
        if (i % 4 == 0)
            text += QStringLiteral("PStore %1\r\nLHousehold:Part %2\r\nSHousehold:Part %2\r\n$%3\r\nSFuel %4\r\n$0.00\r\n")
                        .arg(i % 300).arg(i % 40).arg(i % 900 + 1).arg(i % 25);
        else
            text += QStringLiteral("PPayee &amp; Sons %1 - branch\r\nMCard purchase\r\n").arg(i % 2000);
        text += QStringLiteral("^\r\n");
    }
    return text.toUtf8();
}

QByteArray ofxStatement()
{
    QString text = QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n");
    for (int i = 0; i < recordCount; ++i)
        text += QStringLiteral("<STMTTRN>\r\n<TRNTYPE>POS\r\n<DTPOSTED>2024%1%2").arg(1 + (i / 28) % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'))
            + QStringLiteral("120000[-5:EST]\r\n<TRNAMT>-%1.25\r\n<FITID>%2\r\n<NAME>Merchant %3\r\n<MEMO>Card 4411\r\n</STMTTRN>\r\n")
                  .arg(i % 700).arg(i).arg(i % 2000);
    text += QStringLiteral("</BANKTRANLIST><LEDGERBAL><BALAMT>1.00</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n");
    return text.toUtf8();
}

} // namespace

int main()
{
    Books books;
    books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    auto &checking = addOwner<TAccount>(books, books.accounts(), QStringLiteral("Checking"));
    checking.setCcy(books.localCurrency());
    auto &uncategorised = addOwner<TCategory>(books, books.categories(), QStringLiteral("Uncategorised"));
    NoQuestions questions;

    for (int kind = 0; kind < 2; ++kind) {
        const QByteArray bytes = kind == 0 ? qifStatement() : ofxStatement();
        const auto start = Clock::now();
        const QStringList lines = splitStatementLines(decodeStatementText(bytes));
        const double decoded = msSince(start);
        std::unique_ptr<TImportFile> reader;
        if (kind == 0) {
            auto qif = std::make_unique<TQIFImportFile>(books, questions);
            qif->setDateFormat(TQIFImportFile::dateFormatMDY);
            reader = std::move(qif);
        } else {
            reader = std::make_unique<TOFXImportFile>(books);
        }
        reader->setStringList(lines);
        reader->setDefaultAccount(&checking);
        reader->setDefaultCategory(&uncategorised);
        reader->prepare();
        const double read = msSince(start);
        std::printf("%s: %.1f MB, %d lines decoded in %.0f ms; %d pending transactions, %d mappings, %d categories, "
                    "%d payees in %.0f ms in all (ok: %s)\n",
                    kind == 0 ? "QIF" : "OFX", bytes.size() / 1e6, static_cast<int>(lines.size()), decoded,
                    reader->newPendingTransCount(), reader->newImportMappingCount(), reader->newCategoryCount(),
                    reader->newPayeeCount(), read, reader->goodToGo() ? "yes" : "no");
    }

    // An account with an item a transaction: expenses, some of them split.
    auto &food = addOwner<TCategory>(books, books.categories(), QStringLiteral("Food"));
    for (int i = 0; i < recordCount; ++i) {
        auto transaction = std::make_unique<TTransaction>();
        transaction->setDate(TDate::fromYmd(2014 + i / 5000, 1 + i % 12, 1 + i % 28));
        transaction->setCcy(books.localCurrency());
        transaction->setDescription(QStringLiteral("Groceries"));
        auto own = std::make_unique<TAccountTransItem>();
        own->setOwner(&checking);
        own->setAmount(Money::fromRaw(-(i % 9000 + 1) * 100));
        transaction->addTransItem(std::move(own));
        for (TCategory *category : {&food, &uncategorised}) {
            if (category == &uncategorised && i % 3 != 0)
                break;
            auto item = std::make_unique<TCategoryTransItem>();
            item->setOwner(category);
            item->setAmount(Money::fromRaw((i % 9000 + 1) * 50));
            transaction->addTransItem(std::move(item));
        }
        TTransaction &placed = *transaction;
        books.transactions().placeTransaction(std::move(transaction));
        placed.placeTransItems();
    }
    const TFormatSettings settings;
    const TQIFExportFormat format{QStringLiteral("#,##0.00;-#,##0.00"), settings.shortDateFormat, settings};
    const auto start = Clock::now();
    const QString text = qifTextForAccount(checking, format);
    const QByteArray bytes = encodeExportText(text);
    std::printf("QIF export: %d records, %.1f MB of text in %.0f ms\n", checking.transItemCount(), bytes.size() / 1e6,
                msSince(start));
    return 0;
}
