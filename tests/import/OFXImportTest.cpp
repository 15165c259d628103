#include "ImportFixture.h"

#include "import/OFXImportFile.h"
#include "import/StatementText.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

// The same five records as banks write them. Dates, amounts, names and types vary the way they do
// in real statements; the expected reading of each record is `expectedRecords`.

const char *const sgmlWithoutClosingTags = R"(OFXHEADER:100
DATA:OFXSGML
VERSION:102
SECURITY:NONE
ENCODING:USASCII

<OFX>
<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20240201</SONRS></SIGNONMSGSRSV1>
<BANKMSGSRSV1>
	<STMTTRNRS>
		<TRNUID>1
		<STMTRS>
			<CURDEF>USD
			<BANKACCTFROM><BANKID>123<ACCTID>4567<ACCTTYPE>CHECKING</BANKACCTFROM>
			<BANKTRANLIST>
				<DTSTART>20240101
				<DTEND>20240131
				<STMTTRN>
					<TRNTYPE>DEBIT
					<DTPOSTED>20240105120000[-5:EST]
					<TRNAMT>-20.00
					<FITID>1
					<NAME>Shop 1
					<MEMO>Card 4411
				</STMTTRN>
				<STMTTRN>
					<TRNTYPE>CHECK
					<DTPOSTED>20240107
					<TRNAMT>-1250.5
					<FITID>2
					<CHECKNUM>1001
					<NAME>Landlord   
				</STMTTRN>
				<STMTTRN>
					<TRNTYPE>DEP
					<DTPOSTED>20240131000000.000
					<TRNAMT>+000250.00
					<FITID>3
					<NAME>ACME &amp; Co
				</STMTTRN>
				<STMTTRN>
					<TRNTYPE>DEBIT
					<DTPOSTED>2024
					<TRNAMT>-3.5
					<FITID>4
					<MEMO>Card purchase
				</STMTTRN>
				<STMTTRN>
					<TRNTYPE>OTHER
					<DTPOSTED>20240120
					<TRNAMT>1
					<FITID>5
				</STMTTRN>
			</BANKTRANLIST>
			<LEDGERBAL><BALAMT>1234.56<DTASOF>20240131</LEDGERBAL>
		</STMTRS>
	</STMTTRNRS>
</BANKMSGSRSV1>
</OFX>
)";

// Closing tags on every value, several elements on one line, blanks for indentation.
const char *const sgmlWithClosingTags = R"(OFXHEADER:100
DATA:OFXSGML
<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST><DTSTART>20240101</DTSTART>
  <STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240105120000[-5:EST]</DTPOSTED><TRNAMT>-20.00</TRNAMT>
    <FITID>1</FITID><NAME>Shop 1</NAME><MEMO>Card 4411</MEMO></STMTTRN>
  <STMTTRN><TRNTYPE>CHECK</TRNTYPE><DTPOSTED>20240107</DTPOSTED><TRNAMT>-1250.5</TRNAMT><CHECKNUM>1001</CHECKNUM>
    <NAME>Landlord</NAME></STMTTRN><STMTTRN><TRNTYPE>DEP</TRNTYPE>
    <DTPOSTED>20240131000000.000</DTPOSTED><TRNAMT>+000250.00</TRNAMT><NAME>ACME &amp; Co</NAME>
  </STMTTRN>
  <STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>2024</DTPOSTED><TRNAMT>-3.5</TRNAMT><MEMO>Card purchase</MEMO></STMTTRN>
  <STMTTRN><TRNTYPE>OTHER</TRNTYPE><DTPOSTED>20240120</DTPOSTED><TRNAMT>1</TRNAMT></STMTTRN>
</BANKTRANLIST><AVAILBAL><BALAMT>99.00</BALAMT></AVAILBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>)";

// A credit-card statement in XML with character data, empty elements and zone suffixes.
const char *const xmlCreditCard = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<?OFX OFXHEADER="200" VERSION="211" SECURITY="NONE" OLDFILEUID="NONE" NEWFILEUID="NONE"?>
<OFX>
  <CREDITCARDMSGSRSV1>
    <CCSTMTTRNRS>
      <CCSTMTRS>
        <CCACCTFROM><ACCTID>4111</ACCTID></CCACCTFROM>
        <BANKTRANLIST>
          <STMTTRN>
            <TRNTYPE>DEBIT</TRNTYPE>
            <DTPOSTED>20240105120000.000[+1:CET]</DTPOSTED>
            <TRNAMT>-20.00</TRNAMT>
            <FITID>1</FITID>
            <NAME><![CDATA[Shop 1]]></NAME>
            <MEMO>Card 4411</MEMO>
          </STMTTRN>
          <STMTTRN>
            <TRNTYPE>CHECK</TRNTYPE>
            <DTPOSTED>20240107</DTPOSTED>
            <TRNAMT>-1250.50</TRNAMT>
            <CHECKNUM>1001</CHECKNUM>
            <NAME>Landlord</NAME>
            <MEMO/>
          </STMTTRN>
          <STMTTRN>
            <TRNTYPE>DEP</TRNTYPE>
            <DTPOSTED>20240131</DTPOSTED>
            <TRNAMT>250</TRNAMT>
            <NAME><![CDATA[ACME & Co]]></NAME>
            <MEMO></MEMO>
          </STMTTRN>
          <STMTTRN>
            <TRNTYPE>DEBIT</TRNTYPE>
            <DTPOSTED></DTPOSTED>
            <TRNAMT>-3.50</TRNAMT>
            <NAME></NAME>
            <MEMO>Card purchase</MEMO>
          </STMTTRN>
          <STMTTRN>
            <TRNTYPE>OTHER</TRNTYPE>
            <DTPOSTED>20240120</DTPOSTED>
            <TRNAMT>1.00</TRNAMT>
          </STMTTRN>
        </BANKTRANLIST>
        <LEDGERBAL><BALAMT>-1022.00</BALAMT><DTASOF>20240131</DTASOF></LEDGERBAL>
      </CCSTMTRS>
    </CCSTMTTRNRS>
  </CREDITCARDMSGSRSV1>
</OFX>
)";

// The cash lines of an investment statement, between trades that carry no amount of their own.
const char *const investmentCash = R"(<OFX><INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><INVTRANLIST><DTSTART>20240101
<BUYSTOCK><INVBUY><INVTRAN><FITID>9<DTTRADE>20240102</INVTRAN><UNITS>10<TOTAL>-500</INVBUY></BUYSTOCK>
<INVBANKTRAN><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-20.00<NAME>Shop 1<MEMO>Card 4411</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>
<INVBANKTRAN><STMTTRN><TRNTYPE>CHECK<DTPOSTED>20240107<TRNAMT>-1250.50<CHECKNUM>1001<NAME>Landlord</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>
<INVBANKTRAN><STMTTRN><TRNTYPE>DEP<DTPOSTED>20240131<TRNAMT>250.00<NAME>ACME &amp; Co</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>
<INVBANKTRAN><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>1<TRNAMT>-3.50<MEMO>Card purchase</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>
<INVBANKTRAN><STMTTRN><TRNTYPE>OTHER<DTPOSTED>20240120<TRNAMT>0001.000<NAME><MEMO></STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>
</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1></OFX>
)";

const std::vector<std::string> expectedRecords = {
    "2024-01-05 -20.00 [Shop 1; Card 4411] ref= Checking -20.00 Uncategorised 20.00",
    "2024-01-07 -1250.50 [Landlord] ref=1001 Checking -1250.50 Uncategorised 1250.50",
    "2024-01-31 250.00 [ACME & Co] ref=DEP Uncategorised -250.00 Checking 250.00",
    "2026-06-15 -3.50 [; Card purchase] ref= Checking -3.50 Uncategorised 3.50", // an incomplete date is today
    "2024-01-20 1.00 [] ref= Uncategorised -1.00 Checking 1.00",
};

class OFXImport : public ImportTest
{
protected:
    TOFXImportFile &read(const QString &text)
    {
        reader = std::make_unique<TOFXImportFile>(books);
        setUp(*reader, splitStatementLines(text));
        reader->prepare();
        return *reader;
    }

    /// Date, amount, description, reference and items of each new pending transaction.
    std::vector<std::string> records() const
    {
        std::vector<std::string> result;
        for (const auto &t : reader->newPendingTransactions()) {
            const TTransItem *own = t->transItemForOwner(&checking);
            result.push_back(t->date().toQDate().toString(Qt::ISODate).toStdString() + ' '
                             + QString::number(static_cast<double>(own->amount().toExtended()), 'f', 2).toStdString()
                             + " [" + t->description().toStdString() + "] ref=" + own->reference().toStdString() + ' '
                             + itemsOf(*t));
        }
        return result;
    }

    std::unique_ptr<TOFXImportFile> reader;
};

TEST_F(OFXImport, StatementsOfEveryShapeReadAlike)
{
    for (const char *statement : {sgmlWithoutClosingTags, sgmlWithClosingTags, xmlCreditCard, investmentCash}) {
        const TOFXImportFile &file = read(QString::fromUtf8(statement));
        ASSERT_TRUE(file.goodToGo()) << statement;
        EXPECT_EQ(records(), expectedRecords) << statement;
        EXPECT_EQ(file.newImportMappingCount(), 4) << "shop 1, landlord, acme & co, card purchase";
        EXPECT_EQ(file.newAccountCount() + file.newCategoryCount() + file.newPayeeCount(), 0);
    }
    // The same text on one line, and with carriage returns alone.
    QString oneLine = QString::fromUtf8(sgmlWithClosingTags);
    read(oneLine.replace(u'\n', QString()));
    EXPECT_EQ(records(), expectedRecords);
    QString macLines = QString::fromUtf8(sgmlWithoutClosingTags);
    read(macLines.replace(u'\n', u'\r'));
    EXPECT_EQ(records(), expectedRecords);
}

TEST_F(OFXImport, MappingsGiveTheCounterSideAndTheDescription)
{
    auto mapping = std::make_unique<TImportMapping>();
    mapping->setKey(QStringLiteral("acme"));
    mapping->setCategory(&food);
    mapping->setDescription(QStringLiteral("Monthly salary"));
    TImportMapping *acme = mapping.get();
    books.importMappings().place(std::move(mapping));
    auto toSelf = std::make_unique<TImportMapping>();
    toSelf->setKey(QStringLiteral("landlord"));
    toSelf->setAccount(&checking);
    books.importMappings().place(std::move(toSelf));

    const TOFXImportFile &file = read(QString::fromUtf8(sgmlWithoutClosingTags));
    ASSERT_TRUE(file.goodToGo());
    const auto &pending = file.newPendingTransactions();
    EXPECT_EQ(pending[2]->importMapping(), acme);
    EXPECT_EQ(pending[2]->description(), QStringLiteral("Monthly salary"));
    EXPECT_EQ(itemsOf(*pending[2]), "Food -250.00 Checking 250.00");
    EXPECT_EQ(pending[1]->importMapping(), nullptr) << "a mapping to the account itself is not used";
    EXPECT_EQ(itemsOf(*pending[1]), "Checking -1250.50 Uncategorised 1250.50");
    EXPECT_EQ(pending[3]->importMapping()->key(), QStringLiteral("card purchase")) << "found by the memo";
    EXPECT_EQ(pending[4]->importMapping(), nullptr);
    EXPECT_EQ(file.newImportMappingCount(), 2);

    BooksTarget target(books);
    reader->import(target);
    EXPECT_EQ(acme->pendingTransCount(), 1);
    EXPECT_EQ(books.importMappings().count(), 4);
    EXPECT_EQ(books.pendingTransactions().count(), 5);
}

TEST_F(OFXImport, TheLastTransactionIsKeptWhenNothingFollowsIt)
{
    const char *const text = "<OFX><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-1<NAME>A</STMTTRN>"
                             "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240106<TRNAMT>-2<NAME>B</STMTTRN>";
    const TOFXImportFile &file = read(QString::fromLatin1(text));
    ASSERT_TRUE(file.goodToGo());
    EXPECT_EQ(file.newPendingTransCount(), 2);
    EXPECT_EQ(read(QString::fromLatin1(text) + QStringLiteral("\r\n")).newPendingTransCount(), 2);
}

TEST_F(OFXImport, UnreadableStatementsStopSilently)
{
    struct Case
    {
        const char *name;
        const char *transaction;
    };
    const Case cases[] = {
        {"no amount", "<TRNTYPE>DEBIT<DTPOSTED>20240105<NAME>A"},
        {"an amount that is no number", "<DTPOSTED>20240105<TRNAMT>12-3<NAME>A"},
        {"thousands separators", "<DTPOSTED>20240105<TRNAMT>1,234.00<NAME>A"},
        {"an amount beyond the range", "<DTPOSTED>20240105<TRNAMT>1e16<NAME>A"},
        {"a month 13", "<DTPOSTED>20241305<TRNAMT>1<NAME>A"},
        {"letters in the date", "<DTPOSTED>2024O105<TRNAMT>1<NAME>A"},
    };
    for (const Case &c : cases) {
        const QString text = QStringLiteral("<OFX><STMTTRN><TRNAMT>5<NAME>Good</STMTTRN><STMTTRN>")
            + QString::fromLatin1(c.transaction) + QStringLiteral("</STMTTRN></OFX>");
        const TOFXImportFile &file = read(text);
        EXPECT_FALSE(file.goodToGo()) << c.name;
        EXPECT_EQ(file.newPendingTransCount(), 1) << c.name;
    }
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_FALSE(read(QString()).goodToGo()) << "a file without lines";
    EXPECT_TRUE(read(QStringLiteral("\n\n")).goodToGo()) << "empty lines";
    const TOFXImportFile &nothing = read(QStringLiteral("<OFX><BANKTRANLIST></BANKTRANLIST></OFX>"));
    EXPECT_TRUE(nothing.goodToGo());
    EXPECT_EQ(nothing.newPendingTransCount(), 0);
}

TEST_F(OFXImport, AmountsFollowTheRegionalDecimalSeparator)
{
    settings = TFormatSettings::fromLocale(QLocale(QStringLiteral("de_DE")));
    const TOFXImportFile &comma = read(QStringLiteral("<STMTTRN><DTPOSTED>20240105<TRNAMT>-20,50<NAME>A</STMTTRN>"));
    ASSERT_TRUE(comma.goodToGo());
    EXPECT_EQ(comma.newPendingTransactions().front()->getTransItem(0)->amount(), money(-20.5));
    EXPECT_FALSE(read(QStringLiteral("<STMTTRN><DTPOSTED>20240105<TRNAMT>-20.50<NAME>A</STMTTRN>")).goodToGo());
}

} // namespace
