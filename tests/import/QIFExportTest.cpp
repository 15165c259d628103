#include "ImportFixture.h"

#include "import/QIFExport.h"
#include "import/QIFImportFile.h"
#include "import/StatementText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace importtest;

namespace {

class QIFExport : public ImportTest
{
protected:
    QIFExport()
        : savings(addAccount(QStringLiteral("Savings"))),
          groceries(addCategory(QStringLiteral("Groceries"), TCategoryType::ctExpense, &food)),
          fuel(addCategory(QStringLiteral("Fuel"))),
          shop(addPayee(QStringLiteral("Corner Shop")))
    {
        place(ymd(2024, 1, 5), {{&checking, -45}, {&groceries, 45}, {&shop, 45}}).setDescription(QStringLiteral("Weekly shop"));
        place(ymd(2024, 1, 6), {{&checking, -1200, QStringLiteral("1002")}, {&savings, 1200}});
        place(ymd(2024, 1, 7), {{&checking, -100}, {&food, 60}, {&fuel, 40}}).setDescription(QStringLiteral("Fuel and food"));
        checking.clearTransItem(static_cast<TAccountTransItem *>(checking.getTransItem(1)), true);
    }

    TQIFExportFormat format(const TFormatSettings &locale) const
    {
        const QString m = QStringLiteral("#,##0.") + QString(locale.currencyDecimals, u'0');
        return {m + QStringLiteral(";-") + m, locale.shortDateFormat, locale};
    }

    TAccount &savings;
    TCategory &groceries;
    TCategory &fuel;
    TPayee &shop;
};

TEST_F(QIFExport, WritesOneRecordAnItem)
{
    const QString text = qifTextForAccount(checking, format(settings));
    EXPECT_EQ(text.split(QStringLiteral("\r\n")), QStringList({
        "!Type:Bank",
        "D1/5/2024", "T-45.00", "C*", "PCorner Shop", "MWeekly shop", "LFood:Groceries", "^",
        "D1/6/2024", "T-1,200.00", "CX", "N1002", "M", "L[Savings]", "^",
        "D1/7/2024", "T-100.00", "C*", "MFuel and food", "LFood", "SFood", "$60.00", "SFuel", "$40.00", "^",
        "",
    }));
    EXPECT_TRUE(qifTextForAccount(savings, format(settings)).contains(QStringLiteral("T1,200.00\r\nC*\r\nM\r\nL[Checking]\r\n^")));
}

TEST_F(QIFExport, AnExportedFileReadsBackTheSame)
{
    for (const char *locale : {"en_US", "de_DE"}) {
        const TFormatSettings localSettings = TFormatSettings::fromLocale(QLocale(QString::fromLatin1(locale)));
        TAccount &copy = addAccount(QStringLiteral("Copy ") + QString::fromLatin1(locale));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Checking.qif"));
        ASSERT_TRUE(exportAccountToQIF(checking, path, format(localSettings)));
        QStringList statement;
        ASSERT_TRUE(readStatementFile(path, statement));

        TQIFImportFile reader(books, questions);
        setUp(reader, statement);
        reader.setFormatSettings(localSettings);
        reader.setDefaultAccount(&copy);
        reader.setDateFormat(TQIFImportFile::dateFormatForShortDateFormat(localSettings.shortDateFormat));
        reader.prepare();
        ASSERT_TRUE(reader.goodToGo()) << locale << questions.lastText().toStdString();
        EXPECT_EQ(reader.newAccountCount() + reader.newCategoryCount() + reader.newPayeeCount(), 0) << locale;
        ASSERT_EQ(reader.newPendingTransCount(), checking.transItemCount());
        Money balance;
        for (int i = 0; i < checking.transItemCount(); ++i) {
            const TTransItem *original = checking.getTransItem(i);
            const TPendingTransaction &read = *reader.newPendingTransactions()[static_cast<std::size_t>(i)];
            std::string expected = itemsOf(*original->transaction());
            expected.replace(0, std::string("Checking").size(), copy.name().toStdString());
            EXPECT_EQ(itemsOf(read), expected) << locale;
            EXPECT_EQ(read.date(), original->transaction()->date());
            const auto *own = static_cast<const TAccountTransItem *>(read.transItemForOwner(&copy));
            EXPECT_EQ(own->cleared(), static_cast<const TAccountTransItem *>(original)->cleared());
            EXPECT_EQ(own->reference(), original->reference());
            balance += own->amount();
        }
        EXPECT_EQ(balance, money(-1345)) << locale;
    }
}

TEST_F(QIFExport, FileNames)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Checking.qif"));
    ASSERT_TRUE(exportAccountToQIF(checking, QStringLiteral("  ") + path + QStringLiteral(" "), format(settings)));
    EXPECT_TRUE(QFile::exists(path)) << "the name is written without its blanks";

    const TFileResult failed = exportAccountToQIF(checking, folder.filePath(QStringLiteral("missing/Checking.qif")), format(settings));
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.errorText.isEmpty());

    EXPECT_EQ(exportDoneMessage(checking.transItemCount(), QStringLiteral(" ") + path), QStringLiteral("3 transactions exported to Checking.qif"));
    EXPECT_EQ(exportDoneMessage(1, path), QStringLiteral("1 transaction exported to Checking.qif"));

    EXPECT_EQ(defaultExportFileName(QStringLiteral("/home/me/"), QStringLiteral("Cash/Card") + QChar(u'\0') + u'X', QStringLiteral("qif")),
              QStringLiteral("/home/me/Cash_Card_X.qif"));
}

TEST_F(QIFExport, ChecksBeforeTheExport)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Checking.qif"));
    TAccount &empty = addAccount(QStringLiteral("Empty"));
    EXPECT_FALSE(checkExportTarget(empty, path, questions));
    EXPECT_EQ(questions.lastText(), QStringLiteral("The Empty account does not have any transactions to export."));
    EXPECT_FALSE(checkExportTarget(checking, folder.filePath(QStringLiteral("missing/x.qif")), questions));
    EXPECT_TRUE(questions.lastText().startsWith(QStringLiteral("File folder does not exist.")));
    questions.clear();
    EXPECT_TRUE(checkExportTarget(checking, path, questions));
    EXPECT_TRUE(questions.shown().empty()) << "a new file needs no question";

    ASSERT_TRUE(exportAccountToQIF(checking, path, format(settings)));
    questions.answer({ModalResult::mrNo, ModalResult::mrYes});
    EXPECT_FALSE(checkExportTarget(checking, path, questions));
    EXPECT_EQ(questions.lastText(), QStringLiteral("Export file selected already exists.\n\nOverwrite it?"));
    EXPECT_TRUE(checkExportTarget(checking, path, questions));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_FALSE(checkExportTarget(checking, path, questions));
    EXPECT_TRUE(questions.lastText().startsWith(QStringLiteral("Export file selected is read-only.")));
}

} // namespace
