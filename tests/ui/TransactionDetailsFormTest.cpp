#include "app/TransactionFixture.h"
#include "model/Account.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "model/Schedule.h"
#include "ui/dialogs/transaction/CalculatorAmountEdit.h"
#include "ui/dialogs/transaction/HotKeyEdit.h"
#include "ui/dialogs/transaction/TransDescMaskFrame.h"
#include "ui/dialogs/transaction/TransOtherPages.h"
#include "ui/dialogs/transaction/TransRepeatFrame.h"
#include "ui/dialogs/transaction/TransSimplePage.h"
#include "ui/dialogs/transaction/TransSplitPage.h"
#include "ui/dialogs/transaction/TransactionDetailsForm.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QScrollBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace transtest {
namespace {

class FakeEditorFile : public TTransactionEditorFile
{
public:
    bool checkCutoffDate(int, TDate) override { return true; }
    bool reservedShortcutKey(int shortcut) override { return reserved.contains(shortcut); }
    void addReferenceCode(const QString &code) override { codes.append(code); }
    void setFileModified() override { modified = true; }
    Extended downloadRate(const QString &, const QString &, Extended current) override { return current; }

    QList<int> reserved;
    QStringList codes;
    bool modified = false;
};

class TransactionDetailsFormTest : public TransactionTest
{
protected:
    TransactionDetailsFormTest()
        : bank(addAccount(QStringLiteral("Bank"))), food(addCategory(QStringLiteral("Food"))),
          rent(addCategory(QStringLiteral("Rent"))), grocer(addPayee(QStringLiteral("Grocer")))
    {
        bank.setOpeningBalanceDate(ymd(2000, 1, 1));
        locale.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    }

    TfmTransactionDetails &form()
    {
        if (!fForm) {
            fForm = std::make_unique<TfmTransactionDetails>(*controller, editorFile, questions, locale);
            fForm->setShortDateFormat(locale.shortDateFormat);
            fForm->setCurrencyMask(QStringLiteral(",0.00;-,0.00"));
            fForm->setReferenceCodes({QStringLiteral("ATM"), QStringLiteral("DEP")});
            fForm->setCurrencies(&books.currencies());
            fForm->setAccounts(&books.accounts());
            fForm->setCategories(&books.categories());
            fForm->setPayees(&books.payees());
            fForm->setDefaultTransDate(ymd(2024, 3, 3));
        }
        return *fForm;
    }

    void openNew(TTransType type, TTransGroup group = TTransGroup::tgRegular)
    {
        form().lookForControlChanges();
        form().setTransaction(nullptr);
        form().setTransType(type);
        form().setTransGroup(group);
        form().setIsNew(true);
        form().show();
    }

    void openExisting(TTransaction &transaction)
    {
        form().lookForControlChanges();
        form().setTransaction(&transaction);
        form().setIsNew(false);
        form().show();
    }

    static void choose(TOwnerCombo &combo, const QString &text)
    {
        combo.setCurrentIndex(combo.findText(text));
        ASSERT_EQ(combo.currentText(), text);
    }

    static void typeAmount(TCalculatorAmountEdit &edit, const QString &text)
    {
        edit.lineEdit()->clear();
        QTest::keyClicks(edit.lineEdit(), text);
    }

    TAccount &bank;
    TCategory &food;
    TCategory &rent;
    TPayee &grocer;
    FakeEditorFile editorFile;
    std::unique_ptr<TfmTransactionDetails> fForm;
};

TEST_F(TransactionDetailsFormTest, ASplitIsBalancedWithTheAssignButton)
{
    openNew(TTransType::ttSplit);
    TTransSplitPage &split = form().splitPage();
    QAbstractItemModelTester tester(&split.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(form().activePage(), &split);
    EXPECT_EQ(form().titleText(), QStringLiteral("New Transaction Details"));

    choose(*split.cbSplitAccount, QStringLiteral("Bank"));
    typeAmount(*split.neSplitTransAmt, QStringLiteral("100"));
    split.buFrom->click();
    split.rbCategory->click();
    choose(*split.cbSplitCategory, QStringLiteral("Food"));
    typeAmount(*split.neSplitTransAmt, QStringLiteral("60"));
    split.buTo->click();
    EXPECT_EQ(split.buUnassignedAmt->text(), QStringLiteral("40.00"));
    EXPECT_TRUE(split.buUnassignedAmt->isEnabled());

    // A zero amount is refused, by From, To and Replace alike, and adds or changes no row.
    typeAmount(*split.neSplitTransAmt, QStringLiteral("0"));
    split.lvFromTo->setCurrentIndex(split.model().index(1, 0));
    for (QPushButton *button : {split.buFrom, split.buTo, split.buReplace}) {
        const std::size_t before = questions.shown().size();
        button->click();
        ASSERT_EQ(questions.shown().size(), before + 1);
        EXPECT_EQ(questions.lastText(), QStringLiteral("Item amount can not be zero."));
        EXPECT_EQ(split.model().rowCount(), 2);
        EXPECT_EQ(split.model().index(1, 2).data().toString(), QStringLiteral("60.00"));
    }

    choose(*split.cbSplitCategory, QStringLiteral("Rent"));
    split.buUnassignedAmt->click();
    EXPECT_EQ(split.model().index(2, 0).data().toString(), QStringLiteral("To Rent"));
    EXPECT_EQ(split.model().index(2, 2).data().toString(), QStringLiteral("40.00"));
    EXPECT_FALSE(split.buUnassignedAmt->isEnabled());

    split.rbPayee->click();
    choose(*split.cbSplitPayee, QStringLiteral("Grocer"));
    split.buUnassignedAmt->click();
    EXPECT_EQ(split.model().index(3, 0).data().toString(), QStringLiteral("Payee: Grocer"));
    EXPECT_EQ(split.model().index(3, 2).data().toString(), QStringLiteral("100.00"));

    ASSERT_TRUE(form().okButtonShown()->isVisible());
    form().okButtonShown()->click();
    EXPECT_EQ(form().result(), ModalResult::mrOk);
    ASSERT_EQ(books.transactions().count(), 1);
    const TTransaction &t = *books.transactions().getItem(0);
    EXPECT_EQ(t.transItemCount(), 4);
    EXPECT_EQ(t.transTestSummary().inflow, t.transTestSummary().outflow);
    EXPECT_EQ(t.payeeTransItem()->owner(), &grocer);
    EXPECT_EQ(t.date(), ymd(2024, 3, 3));
    EXPECT_EQ(split.model().rowCount(), 0) << "the form is reset when it closes";
}

TEST_F(TransactionDetailsFormTest, ALongSplitNarrowsItsAmountsBesideTheScrollBar)
{
    for (int i = 1; i <= 20; ++i)
        addCategory(QStringLiteral("Cost %1").arg(i, 2, 10, QChar(u'0')));
    openNew(TTransType::ttSplit);
    TTransSplitPage &split = form().splitPage();
    QApplication::processEvents();
    EXPECT_GE(split.lvFromTo->columnWidth(2), 109);
    split.rbCategory->click();
    for (int i = 1; i <= 20; ++i) {
        choose(*split.cbSplitCategory, QStringLiteral("Cost %1").arg(i, 2, 10, QChar(u'0')));
        typeAmount(*split.neSplitTransAmt, QStringLiteral("1"));
        split.buTo->click();
    }
    QApplication::processEvents();
    ASSERT_EQ(split.model().rowCount(), 20);
    ASSERT_TRUE(split.lvFromTo->verticalScrollBar()->isVisible());
    EXPECT_LE(split.lvFromTo->columnWidth(2), 92);
    form().reject();
}

TEST_F(TransactionDetailsFormTest, ASplitThatDoesNotBalanceStaysOpen)
{
    openNew(TTransType::ttSplit);
    TTransSplitPage &split = form().splitPage();
    choose(*split.cbSplitAccount, QStringLiteral("Bank"));
    typeAmount(*split.neSplitTransAmt, QStringLiteral("100"));
    split.buFrom->click();
    split.rbCategory->click();
    choose(*split.cbSplitCategory, QStringLiteral("Food"));
    typeAmount(*split.neSplitTransAmt, QStringLiteral("90"));
    split.buTo->click();
    form().okButtonShown()->click();
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(shownTexts().back(), QStringLiteral("Unbalanced transaction items, please review your entries."));
    EXPECT_EQ(books.transactions().count(), 0);
    form().reject();
}

TEST_F(TransactionDetailsFormTest, ASeriesNumbersItsChequesAndRendersItsMask)
{
    bank.setNextChequeNumber(100);
    openNew(TTransType::ttExpense);
    TTransSimplePage &simple = form().simplePage();
    choose(*simple.cbAccountFrom, QStringLiteral("Bank"));
    choose(*simple.cbSimpleCategory, QStringLiteral("Rent"));
    EXPECT_EQ(simple.cbSimpleReference->itemText(0), QStringLiteral("100")) << "the next cheque number is offered";
    simple.cbSimpleReference->setCurrentIndex(0);
    typeAmount(*simple.neSimpleTransAmt, QStringLiteral("750"));
    form().seriesBox()->click();
    EXPECT_EQ(form().titleText(), QStringLiteral("New Transaction Series Details"));
    EXPECT_FALSE(simple.dpSimpleTransDate->isVisible());
    ASSERT_TRUE(form().nextButton()->isVisible());
    form().nextButton()->click();

    ASSERT_EQ(form().activePage(), &form().repeatFrame());
    EXPECT_EQ(form().titleText(), QStringLiteral("New Transaction Series Details - Repeat Cycle"));
    form().repeatFrame().findChild<QDateEdit *>(QStringLiteral("dpStartDate"))->setDate(QDate(2024, 1, 31));
    form().repeatFrame().findChild<QSpinBox *>(QStringLiteral("seForFactor"))->setValue(4);
    form().nextButton()->click();

    ASSERT_EQ(form().activePage(), &form().maskFrame());
    auto *mask = form().maskFrame().findChild<QLineEdit *>(QStringLiteral("edDescMask"));
    mask->selectAll();
    QTest::keyClicks(mask, QStringLiteral("Rent [MMMM] [NextOcc#]/[MaxOcc#]"));
    EXPECT_EQ(form().maskFrame().findChild<QLineEdit *>(QStringLiteral("edMaskResult"))->text(),
              QStringLiteral("Rent January 1/4"));
    form().nextButton()->click();

    ASSERT_EQ(form().activePage(), &form().confirmationPage());
    const QString confirmation = form().confirmationPage().plainText();
    EXPECT_TRUE(confirmation.contains(QStringLiteral("Every month"))) << confirmation.toStdString();
    EXPECT_TRUE(confirmation.contains(QStringLiteral("100 (next check number)"))) << confirmation.toStdString();
    EXPECT_TRUE(confirmation.contains(QStringLiteral("4 months"))) << confirmation.toStdString();
    form().okButtonShown()->click();

    EXPECT_EQ(shownTexts().back(), QStringLiteral("4 transactions created."));
    ASSERT_EQ(books.transactions().count(), 4);
    const std::vector<TDate> dates{ymd(2024, 1, 31), ymd(2024, 2, 29), ymd(2024, 3, 31), ymd(2024, 4, 30)};
    const QStringList months{QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                             QStringLiteral("April")};
    for (int i = 0; i < 4; ++i) {
        const TTransaction &t = *books.transactions().getItem(i);
        EXPECT_EQ(t.date(), dates[static_cast<std::size_t>(i)]);
        EXPECT_EQ(t.transItemForOwner(&bank)->reference(), QString::number(100 + i));
        EXPECT_EQ(t.description(), QStringLiteral("Rent %1 %2/4").arg(months[i]).arg(i + 1));
    }
    EXPECT_EQ(bank.nextChequeNumber(), 104);
    EXPECT_EQ(form().defaultTransDate(), ymd(2024, 3, 3)) << "a series leaves the default date alone";
}

TEST_F(TransactionDetailsFormTest, AForeignAmountIsConfirmedOnTheExchangePage)
{
    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 0.9L);
    addAccount(QStringLiteral("Euros"), 0, eur).setOpeningBalanceDate(ymd(2000, 1, 1));
    openNew(TTransType::ttExpense);
    TTransSimplePage &simple = form().simplePage();
    choose(*simple.cbAccountFrom, QStringLiteral("Euros"));
    EXPECT_EQ(simple.cbSimpleCcy->currentText(), QStringLiteral("EUR")) << "the currency follows the account";
    choose(*simple.cbSimpleCategory, QStringLiteral("Food"));
    typeAmount(*simple.neSimpleTransAmt, QStringLiteral("50"));
    ASSERT_TRUE(form().nextButton()->isVisible()) << "another currency is involved";
    form().nextButton()->click();

    TTransExchangePage &page = form().exchangePage();
    ASSERT_EQ(form().activePage(), &page);
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("laFromCcy2"))->text(), QStringLiteral("50.00 EUR ="));
    EXPECT_EQ(page.neXAmt->text(), QStringLiteral("45.00"));
    page.neXAmt->selectAll();
    QTest::keyClicks(page.neXAmt, QStringLiteral("46.37"));
    EXPECT_EQ(page.neXRate->text(), QStringLiteral("0.927400"));

    // A rate must be above 0: a negative one would turn the amounts round.
    for (const char *bad : {"-0.9274", "0"}) {
        page.neXRate->selectAll();
        QTest::keyClicks(page.neXRate, QString::fromLatin1(bad));
        EXPECT_FALSE(form().okButtonShown()->isEnabled()) << bad;
        EXPECT_FALSE(page.buSetAsDefaultRate->isEnabled()) << bad;
    }
    page.neXRate->selectAll();
    QTest::keyClicks(page.neXRate, QStringLiteral("0.5"));
    ASSERT_TRUE(form().okButtonShown()->isEnabled());
    page.buSetAsDefaultRate->click();
    EXPECT_EQ(eur->exchangeRate(), 0.5L);
    EXPECT_TRUE(editorFile.modified) << "a default rate changes the file";

    form().okButtonShown()->click();
    ASSERT_EQ(books.transactions().count(), 1);
    const TTransaction &t = *books.transactions().getItem(0);
    EXPECT_EQ(t.transItemForOwner(&food)->amount(), money(25));
    EXPECT_EQ(t.transItemForOwner(&food)->amountInTransCcy(), money(50));
}

TEST_F(TransactionDetailsFormTest, SchedulesAndTemplatesAreMadeAndReopened)
{
    openNew(TTransType::ttExpense, TTransGroup::tgSchedule);
    TTransSimplePage &simple = form().simplePage();
    EXPECT_EQ(form().titleText(), QStringLiteral("New Transaction Schedule Details"));
    EXPECT_TRUE(simple.ckSimpleAutoAcceptTrans->isVisible());
    choose(*simple.cbAccountFrom, QStringLiteral("Bank"));
    choose(*simple.cbSimpleCategory, QStringLiteral("Rent"));
    typeAmount(*simple.neSimpleTransAmt, QStringLiteral("500"));
    simple.ckSimpleAutoAcceptTrans->click();
    form().nextButton()->click();
    form().repeatFrame().findChild<QDateEdit *>(QStringLiteral("dpStartDate"))->setDate(QDate(2024, 1, 31));
    form().nextButton()->click();
    auto *mask = form().maskFrame().findChild<QLineEdit *>(QStringLiteral("edDescMask"));
    EXPECT_EQ(mask->text(), QStringLiteral("Rent")) << "the mask starts from the page's description";
    QTest::keyClicks(mask, QStringLiteral(" [MMM]"));
    form().nextButton()->click();
    form().okButtonShown()->click();
    ASSERT_EQ(books.schedules().count(), 1);
    TTransactionSchedule &schedule = *books.schedules().getItem(0);
    EXPECT_EQ(schedule.date(), ymd(2024, 1, 31));
    EXPECT_EQ(schedule.monthEndOffset(), 1);
    EXPECT_TRUE(schedule.isAutoAccept());
    EXPECT_TRUE(schedule.isUntil());
    EXPECT_EQ(schedule.stopDate(), ymd(2025, 1, 30));
    EXPECT_EQ(schedule.description(), QStringLiteral("Rent [MMM]"));
    EXPECT_EQ(schedule.topOccurrence(), 12);
    // What the generator makes of it.
    auto first = schedule.nextTransaction(true, now, locale.shortDateFormat, locale);
    EXPECT_EQ(first->description(), QStringLiteral("Rent Jan"));
    EXPECT_EQ(first->transItemForOwner(&bank)->amount(), money(-500));
    EXPECT_EQ(schedule.date(), ymd(2024, 2, 29));

    // A template with a shortcut; a second one may not reuse its name.
    openNew(TTransType::ttExpense, TTransGroup::tgTemplate);
    choose(*simple.cbSimpleCategory, QStringLiteral("Food"));
    form().nextButton()->click();
    TTransTemplatePage &page = form().templatePage();
    ASSERT_EQ(form().activePage(), &page);
    EXPECT_EQ(form().titleText(), QStringLiteral("New Transaction Template Details - Name && Shortcut"));
    EXPECT_FALSE(form().okButtonShown()->isEnabled()) << "a template needs a name";
    QTest::keyClicks(page.edTemplateName, QStringLiteral(" Groceries "));
    QTest::keyClick(page.hkTemplateShortcut, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    form().okButtonShown()->click();
    ASSERT_EQ(books.templates().count(), 1);
    EXPECT_EQ(books.templates().getItem(0)->name(), QStringLiteral("Groceries"));
    EXPECT_EQ(books.templates().getItem(0)->shortcut(), 0x6000 | 0x47);
    EXPECT_EQ(qtKeySequence(0x6000 | 0x47), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));

    editorFile.reserved = {0x6000 | 0x47};
    openNew(TTransType::ttExpense, TTransGroup::tgTemplate);
    choose(*simple.cbSimpleCategory, QStringLiteral("Food"));
    form().nextButton()->click();
    QTest::keyClicks(page.edTemplateName, QStringLiteral("groceries"));
    QTest::keyClick(page.hkTemplateShortcut, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page.hkTemplateShortcut->hotKey(), 0) << "a key another template uses is taken back";
    QTest::keyClick(page.hkTemplateShortcut, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(page.hkTemplateShortcut->hotKey(), 0) << "only Ctrl with Shift";
    form().okButtonShown()->click();
    EXPECT_EQ(shownTexts().back(), QStringLiteral("Template name already exists."));
    EXPECT_TRUE(form().isVisible());
    form().reject();

    // Starting a transaction from the template.
    form().lookForControlChanges();
    form().setTransaction(books.templates().getItem(0));
    form().setIsNew(true);
    form().setTransGroup(TTransGroup::tgRegular);
    form().show();
    EXPECT_EQ(form().titleText(), QStringLiteral("New Transaction Details"));
    EXPECT_EQ(simple.cbSimpleCategory->currentText(), QStringLiteral("Food"));
    choose(*simple.cbAccountFrom, QStringLiteral("Bank"));
    typeAmount(*simple.neSimpleTransAmt, QStringLiteral("12.5"));
    form().okButtonShown()->click();
    ASSERT_EQ(books.transactions().count(), 1);
    EXPECT_EQ(books.transactions().getItem(0)->description(), QStringLiteral("Food"));
}

TEST_F(TransactionDetailsFormTest, SimplePageChecks)
{
    TAccount &cash = addAccount(QStringLiteral("Cash"));
    cash.setOpeningBalanceDate(ymd(2000, 1, 1));
    openNew(TTransType::ttTransfer);
    TTransSimplePage &simple = form().simplePage();
    choose(*simple.cbAccountFrom, QStringLiteral("Bank"));
    choose(*simple.cbAccountTo, QStringLiteral("Bank"));
    typeAmount(*simple.neSimpleTransAmt, QStringLiteral("5"));
    form().okButtonShown()->click();
    EXPECT_EQ(shownTexts().back(), QStringLiteral("Transfers 'from' and 'to' the same account are not allowed."));
    choose(*simple.cbAccountTo, QStringLiteral("Cash"));
    EXPECT_EQ(simple.edSimpleDescription->text(), QStringLiteral("Transfer from Bank to Cash"));

    // A negative amount offers to swap the accounts.
    typeAmount(*simple.neSimpleTransAmt, QStringLiteral("-5"));
    questions.answer({ModalResult::mrYes});
    form().okButtonShown()->click();
    EXPECT_EQ(simple.cbAccountFrom->currentText(), QStringLiteral("Cash"));
    EXPECT_EQ(shownTexts().back(), QStringLiteral("Transaction details modified as per your request, please review."));
    EXPECT_EQ(books.transactions().count(), 0);
    form().okButtonShown()->click();
    ASSERT_EQ(books.transactions().count(), 1);

    // An expense with nothing chosen names what is missing.
    openNew(TTransType::ttExpense);
    typeAmount(*simple.neSimpleTransAmt, QStringLiteral("5"));
    form().okButtonShown()->click();
    EXPECT_EQ(shownTexts().back(), QStringLiteral("Missing account selection."));
    // A typed account the file lacks is refused until owners can be made from the combo.
    simple.cbAccountFrom->setEditText(QStringLiteral("Piggy bank"));
    form().okButtonShown()->click();
    EXPECT_EQ(shownTexts().back(), QStringLiteral("'Piggy bank' account not found in the current file."));
    form().reject();

    // Dated before an account was opened: No keeps the page.
    bank.setOpeningBalanceDate(ymd(2024, 6, 1));
    openNew(TTransType::ttExpense);
    choose(*simple.cbAccountFrom, QStringLiteral("Bank"));
    choose(*simple.cbSimpleCategory, QStringLiteral("Food"));
    typeAmount(*simple.neSimpleTransAmt, QStringLiteral("5"));
    questions.answer({ModalResult::mrNo});
    form().okButtonShown()->click();
    EXPECT_TRUE(shownTexts().back().startsWith(QStringLiteral("Transaction date precedes opening balance date (i.e. ")));
    EXPECT_TRUE(form().isVisible());
    form().reject();
}

} // namespace
} // namespace transtest
