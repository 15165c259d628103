// The statement import wizard, the QIF export dialog and the loan schedule wizard over a new
// file, driven through their controls.

#include "ui/DialogButtons.h"

#include "app/AccountController.h"
#include "app/CategoryController.h"
#include "app/FileControllerKit.h"
#include "app/PayeeController.h"
#include "app/TransactionController.h"
#include "model/Books.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/dialogs/import/ExportForm.h"
#include "ui/dialogs/import/ImportDialogs.h"
#include "ui/dialogs/import/ImportWizard.h"
#include "ui/dialogs/import/LoanImportPreviewForm.h"
#include "ui/dialogs/import/LoanImportWizardCSV.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

bool showsPlainText(QWidget &window, const QString &text)
{
    for (QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisible() && label->text() == text && label->textFormat() == Qt::PlainText)
            return true;
    return false;
}

class ImportDialogsTest : public ::testing::Test
{
protected:
    ImportDialogsTest()
    {
        kit.files->startNewFile(u"US Dollar (USD)"_qs, QString());
        addAccountAndCategory(books());
        checking = static_cast<TAccount *>(books().accounts().itemByName(u"Everyday Checking"_qs));
        groceries = static_cast<TCategory *>(books().categories().itemByName(u"Groceries"_qs));
        groceries->setIsTracking(true);
        owners = std::make_unique<TOwnerDialogContext>(TOwnerDialogContext{*kit.files, *kit.settings, accounts, categories, payees});
        context = std::make_unique<TImportDialogContext>(TImportDialogContext{*owners, transactions, nullptr});
        kit.files->setFileModified(false);
    }

    Books &books() { return kit.files->books(); }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(kit.path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    FileControllerKit kit;
    TAccountController accounts{*kit.files, kit.questions, kit.locale};
    TCategoryController categories{*kit.files, kit.questions};
    TPayeeController payees{*kit.files, kit.questions};
    TTransactionController transactions{*kit.files, kit.settings->appData(), kit.questions, kit.locale,
                                        [] { return TDate::fromYmd(2024, 3, 1); }};
    std::unique_ptr<TOwnerDialogContext> owners;
    std::unique_ptr<TImportDialogContext> context;
    TAccount *checking = nullptr;
    TCategory *groceries = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Statement import

TEST_F(ImportDialogsTest, AStatementGoesThroughEveryPageAndLandsAsPendingTransactions)
{
    // A file name that looks like markup is shown as it stands.
    const QString path = writeFile(u"<big>jan.qif"_qs, "!Type:Bank\r\nD01/05/2024\r\nT-20.00\r\nPShop 1\r\n^\r\n"
                                                         "D01/06/2024\r\nT-1,250.50\r\nPShop 12\r\n^\r\n"
                                                         "D01/07/2024\r\nT3,000.00\r\nPACME &amp; Co\r\n^\r\n");
    TfmImportWizard wizard(nullptr, *context);
    wizard.setAccounts(checking);
    wizard.setCategories(groceries);
    wizard.setShortDateFormat(u"yyyy-MM-dd"_qs);
    wizard.show();
    child<QLineEdit>(wizard, "edFileName")->setText(path);
    click(wizard, "buNext");
    ASSERT_EQ(wizard.page(), TfmImportWizard::paDefaultAccount);
    click(wizard, "buNext");
    click(wizard, "buNext");
    // No date of the file tells the order: the user is asked, with the last date as sample.
    ASSERT_EQ(wizard.page(), TfmImportWizard::paDateFormat);
    EXPECT_EQ(child<QLabel>(wizard, "laSampleDate")->text(), u"01/07/2024"_qs);
    child<QComboBox>(wizard, "cbDateFormat")->setCurrentText(u"Month, Day, Year"_qs);
    click(wizard, "buNext");
    ASSERT_EQ(wizard.page(), TfmImportWizard::paReadyToImport);
    EXPECT_TRUE(showsPlainText(wizard, u"<big>jan.qif"_qs));
    EXPECT_EQ(child<QLabel>(wizard, "laCounts")->text(),
              u"Import file contains...\n    2 new import mappings\n    3 transactions"_qs);
    EXPECT_TRUE(books().pendingTransactions().count() == 0) << "nothing before Import";

    QString done;
    answerBox(&done);
    click(wizard, "buImport");
    EXPECT_EQ(done, u"Import completed successfully."_qs);
    EXPECT_EQ(wizard.result(), ModalResult::mrOk);
    ASSERT_EQ(books().pendingTransactions().count(), 3);
    EXPECT_EQ(books().pendingTransactions().getPendingTrans(2)->description(), u"ACME & Co"_qs);
    ASSERT_EQ(books().importMappings().count(), 2);
    EXPECT_EQ(books().importMappings().getImportMapping(1)->key(), u"shop 1"_qs);
    EXPECT_EQ(books().importMappings().getImportMapping(1)->pendingTransCount(), 2);
}

TEST_F(ImportDialogsTest, AFileThatCannotBeReadIsToldAndTheWizardStaysOnItsFirstPage)
{
    // A statement whose every read fails, as on a broken disk.
    const QString path = kit.path(u"broken.qif"_qs);
    ASSERT_TRUE(QFile::link(u"/proc/self/mem"_qs, path));
    TfmImportWizard wizard(nullptr, *context);
    wizard.setAccounts(checking);
    wizard.setCategories(groceries);
    wizard.show();
    child<QLineEdit>(wizard, "edFileName")->setText(path);
    QString told;
    answerBox(&told);
    click(wizard, "buNext");
    EXPECT_EQ(told, u"Import file could not be read."_qs);
    EXPECT_EQ(wizard.page(), TfmImportWizard::paFileName);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(books().pendingTransactions().count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Export

TEST_F(ImportDialogsTest, AFailedExportWriteIsToldAndTheDialogStaysOpen)
{
    addPendingTransaction(books(), TDate::fromYmd(2024, 2, 1), -4500);
    transactions.acceptSelectedTransactions({books().pendingTransactions().getPendingTrans(0)});
    ASSERT_EQ(checking->transItemCount(), 1);
    kit.files->setFileModified(false);
    // A folder stands where the file would go: the write cannot replace it.
    const QString target = kit.path(u"Everyday Checking.qif"_qs);
    ASSERT_TRUE(QDir().mkpath(target));

    TfmExport form(nullptr, *context);
    form.setFilePath(kit.folder.path());
    form.setAccounts();
    form.setAccount(checking);
    form.show();
    EXPECT_EQ(QDir::fromNativeSeparators(child<QLineEdit>(form, "edFileName")->text()), target);
    QString overwrite;
    QString failure;
    // Yes to the overwrite question; the failure comes in a second box.
    onNextModal([&](QWidget &box) {
        overwrite = child<QLabel>(box, "laMsg")->text();
        answerBox(&failure);
        pressKey(box, Qt::Key_Return);
    });
    click(form, "buExport");
    EXPECT_EQ(overwrite, u"Export file selected already exists.\n\nOverwrite it?"_qs);
    EXPECT_TRUE(failure.startsWith(u"The export file could not be written."_qs)) << failure.toStdString();
    EXPECT_TRUE(form.isVisible()) << "the dialog stays open for another name";
    EXPECT_NE(form.result(), ModalResult::mrOk);
    EXPECT_TRUE(QFileInfo(target).isDir()) << "nothing was replaced";
    EXPECT_FALSE(kit.files->fileModified());
}

// ---------------------------------------------------------------------------------------------
// Loan schedules

class LoanWizardTest : public ImportDialogsTest
{
protected:
    LoanWizardTest() : preview(nullptr), wizard(nullptr, *context, preview)
    {
        wizard.setLocalCcy(books().localCurrency());
        wizard.setAccounts();
        wizard.setCategories();
        wizard.setPayees();
        wizard.show();
    }
    ~LoanWizardTest() override { preview.hide(); }

    void openSchedule(const QByteArray &rows)
    {
        const QString path = writeFile(u"loan.csv"_qs, "Payment Date,Payment,Principal Paid,Interest Paid\n" + rows);
        child<QLineEdit>(wizard, "edFileName")->setText(path);
        click(wizard, "buNext");
    }

    TfmLoanImportPreview preview;
    TfmLoanImportWizardCSV wizard;
};

TEST_F(LoanWizardTest, AScheduleOfOneRowCanStartAtItsOnlyRow)
{
    openSchedule("2024-01-31,520.00,400.00,120.00\n");
    ASSERT_EQ(wizard.page(), TfmLoanImportWizardCSV::paGenPmtInfo);
    auto *from = child<QSpinBox>(wizard, "seFirstRowNo");
    EXPECT_EQ(from->value(), 1);
    EXPECT_EQ(from->maximum(), 1);
    EXPECT_EQ(child<QSpinBox>(wizard, "seLastRowNo")->value(), 1);
    click(wizard, "buNext");
    EXPECT_EQ(wizard.page(), TfmLoanImportWizardCSV::paPmtNo) << "row 1 was read as the first payment";
}

TEST_F(LoanWizardTest, TheScheduleColumnsArePreselectedAndAWrongDateFormatIsTold)
{
    openSchedule("31/01/2024,520.00,400.00,120.00\n29/02/2024,520.00,402.00,118.00\n");
    EXPECT_EQ(child<QComboBox>(wizard, "cbDateColumn")->currentText(), u"Payment Date"_qs);
    QString told;
    answerBox(&told);
    click(wizard, "buNext");
    EXPECT_EQ(told, u"Date format selected does not match the Payment Date value found in row 1."_qs);
    EXPECT_EQ(wizard.page(), TfmLoanImportWizardCSV::paGenPmtInfo);
    child<QComboBox>(wizard, "cbDateFormat")->setCurrentText(u"dd/mm/yyyy"_qs);
    click(wizard, "buNext");
    click(wizard, "buNext");
    ASSERT_EQ(wizard.page(), TfmLoanImportWizardCSV::paPmtAcctCat);
    child<QComboBox>(wizard, "cbPayingAcct")->setCurrentText(u"Everyday Checking"_qs);
    click(wizard, "buNext");
    ASSERT_EQ(wizard.page(), TfmLoanImportWizardCSV::paPrincipalInterest);
    EXPECT_EQ(child<QComboBox>(wizard, "cbPrincipalColumn")->currentText(), u"Principal Paid"_qs);
    EXPECT_EQ(child<QComboBox>(wizard, "cbInterestColumn")->currentText(), u"Interest Paid"_qs);
}

} // namespace
