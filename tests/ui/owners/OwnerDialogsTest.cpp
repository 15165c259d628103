// The dialogs of accounts, categories, payees, currencies and reference codes over a new file,
// driven through their controls.

#include "ui/DialogButtons.h"

#include "app/AccountController.h"
#include "app/CategoryController.h"
#include "app/FileControllerKit.h"
#include "app/PayeeController.h"
#include "model/Books.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/dialogs/account/AccountDetailsForm.h"
#include "ui/dialogs/account/NewAccountWizard.h"
#include "ui/dialogs/category/CategoryDialogs.h"
#include "ui/dialogs/file/FileCurrenciesForm.h"
#include "ui/dialogs/file/ReferenceCodesForm.h"
#include "ui/dialogs/payee/PayeeDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

QStringList itemsOf(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

/// New categories come from the script instead of the wizard, announced as the wizard's are.
class ScriptedCategoryWizards : public TOwnerWizards
{
public:
    explicit ScriptedCategoryWizards(TCategoryController &controller, Books &books) : fController(controller), fBooks(books) {}
    TCustomAccount *newAccount(bool, TAccount *, const QString &) override { return nullptr; }
    TPayee *newPayee(const QString &) override { return nullptr; }
    TCategory *newCategory(bool isGroup, TCategory *parent, const QString &name) override
    {
        runs.push_back(name);
        auto category = std::make_unique<TCategory>(fBooks);
        category->setName(name);
        category->setIsGroup(isGroup);
        category->setParentCategory(parent);
        TCategory *made = category.get();
        (parent ? parent->categories() : fBooks.categories()).placeitem(std::move(category));
        fController.categoryCreatedByWizard(*made);
        return made;
    }
    QStringList runs;

private:
    TCategoryController &fController;
    Books &fBooks;
};

class OwnerDialogsTest : public ::testing::Test
{
protected:
    OwnerDialogsTest()
    {
        kit.files->startNewFile(u"US Dollar (USD)"_qs, QString());
        context = std::make_unique<TOwnerDialogContext>(
            TOwnerDialogContext{*kit.files, *kit.settings, accounts, categories, payees});
    }

    Books &books() { return kit.files->books(); }

    TCategory &addCategory(const QString &name, TCategory *parent = nullptr, bool group = false)
    {
        auto category = std::make_unique<TCategory>(books());
        category->setName(name);
        category->setIsGroup(group);
        category->setParentCategory(parent);
        TCategory &made = *category;
        (parent ? parent->categories() : books().categories()).placeitem(std::move(category));
        return made;
    }

    FileControllerKit kit;
    TAccountController accounts{*kit.files, kit.questions, kit.locale};
    TCategoryController categories{*kit.files, kit.questions};
    TPayeeController payees{*kit.files, kit.questions};
    std::unique_ptr<TOwnerDialogContext> context;
};

// ---------------------------------------------------------------------------------------------
// Budget entries

TEST_F(OwnerDialogsTest, TheBudgetCategoryListOffersCategoriesOnlyAndLearnsOfNewOnes)
{
    while (books().categories().count() > 0)
        books().categories().freeCategory(books().categories().getCategoryAtIndex(0));
    TCategory &car = addCategory(u"Car"_qs, nullptr, true);
    addCategory(u"Fuel"_qs, &car);
    addCategory(u"Empty Group"_qs, nullptr, true); // a group without categories is no leaf
    addCategory(u"Tracked"_qs).setIsBudgeting(false);

    TfmBudgetEntry dialog(nullptr, *context);
    dialog.setIsRigid(false);
    auto *combo = child<QComboBox>(dialog, "cbCategory");
    EXPECT_EQ(itemsOf(*combo), QStringList{u"Car\\Fuel"_qs});

    // A group created meanwhile is not offered either; a budgeting category is, in order.
    TCategory &house = addCategory(u"House"_qs, nullptr, true);
    categories.categoryCreatedByWizard(house);
    TCategory &bus = addCategory(u"Bus"_qs, &car);
    categories.categoryCreatedByWizard(bus);
    EXPECT_EQ(itemsOf(*combo), (QStringList{u"Car\\Bus"_qs, u"Car\\Fuel"_qs}));
}

TEST_F(OwnerDialogsTest, ABudgetEntryTypedAsANewPathIsCreatedAndItsMonthRangeChecked)
{
    ScriptedCategoryWizards wizards(categories, books());
    categories.setOwnerWizards(&wizards);
    kit.questions.answer({ModalResult::mrYes, ModalResult::mrYes});

    TfmBudgetEntry dialog(nullptr, *context);
    dialog.setIsNew(true);
    dialog.setIsRigid(false);
    dialog.show();
    child<QComboBox>(dialog, "cbCategory")->setEditText(u" Car \\ Fuel "_qs);
    child<QLineEdit>(dialog, "neBudAmt")->setText(u"150.00"_qs);
    child<QComboBox>(dialog, "cbStartMonth")->setCurrentIndex(2);
    child<QSpinBox>(dialog, "seStartYear")->setValue(2026);
    child<QComboBox>(dialog, "cbEndMonth")->setCurrentIndex(0);
    child<QSpinBox>(dialog, "seEndYear")->setValue(2026);
    child<QCheckBox>(dialog, "ckStartDate")->setChecked(true);
    child<QCheckBox>(dialog, "ckEndDate")->setChecked(true);
    QString text;
    answerBox(&text);
    click(dialog, "buOK");
    EXPECT_EQ(wizards.runs, (QStringList{u"Car"_qs, u"Fuel"_qs}));
    EXPECT_EQ(text, u"Invalid month range selected.\r\nEnd month can not precede start month."_qs);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(child<QComboBox>(dialog, "cbCategory")->currentText(), u"Car\\Fuel"_qs);

    child<QComboBox>(dialog, "cbEndMonth")->setCurrentIndex(1);
    child<QSpinBox>(dialog, "seEndYear")->setValue(2027);
    click(dialog, "buOK");
    EXPECT_EQ(dialog.result(), ModalResult::mrOk);
    const auto entry = dialog.takeNewBudgetEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->amount(), Money::fromUnits(150));
    EXPECT_EQ(entry->frequency(), TBudgetFrequency::bfMonthly);
    EXPECT_EQ(entry->startDate(), TDate::fromYmd(2026, 3, 1));
    EXPECT_EQ(entry->endDate(), TDate::fromYmd(2027, 2, 28));
    EXPECT_EQ(entry->category()->fullName(), u"Car\\Fuel"_qs);
    categories.setOwnerWizards(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Names, rates and secrets

TEST_F(OwnerDialogsTest, ABackslashInAChangedPayeeOrCategoryNameIsRefusedOnOK)
{
    auto payee = std::make_unique<TPayee>(books());
    payee->setName(u"Corner Shop"_qs);
    TPayee &shop = *payee;
    books().payees().placeitem(std::move(payee));

    TfmPayeeDetails payeeDialog(nullptr, books());
    payeeDialog.setPayee(shop);
    payeeDialog.show();
    auto *name = child<QLineEdit>(payeeDialog, "edPayeeName");
    QTest::keyClicks(name, u"\\:"_qs);
    EXPECT_EQ(name->text(), u"Corner Shop"_qs) << "typed refused characters are ignored";
    name->setText(u"Corner\\Shop"_qs); // as pasted
    QString text;
    answerBox(&text);
    click(payeeDialog, "buOK");
    EXPECT_EQ(text, u"The following characters are not allowed in the payee name:\r\n[ ] : \\"_qs);
    EXPECT_TRUE(payeeDialog.isVisible());
    EXPECT_EQ(shop.name(), u"Corner Shop"_qs);
    EXPECT_EQ(payeeDialog.focusWidget(), name);

    TCategory &fuel = addCategory(u"Fuel"_qs);
    TfmCategoryDetails categoryDialog(nullptr, books());
    categoryDialog.setCategory(fuel);
    categoryDialog.show();
    child<QLineEdit>(categoryDialog, "edName")->setText(u"Car\\Fuel"_qs);
    answerBox(&text);
    click(categoryDialog, "buOK");
    EXPECT_EQ(text, u"The following characters are not allowed in the category name:\r\n[ ] : \\"_qs);
    EXPECT_EQ(fuel.name(), u"Fuel"_qs);
    // Other characters stay allowed in the details dialog.
    child<QLineEdit>(categoryDialog, "edName")->setText(u"Fuel: Diesel"_qs);
    click(categoryDialog, "buOK");
    EXPECT_EQ(fuel.name(), u"Fuel: Diesel"_qs);
}

TEST_F(OwnerDialogsTest, TheAccountWizardNeverGoesOnWithARateOfZero)
{
    TfmNewAccountWizard wizard(nullptr, *context);
    wizard.show(); // a file without accounts opens on the name page
    ASSERT_EQ(wizard.page(), TfmNewAccountWizard::paAccntName);
    child<QLineEdit>(wizard, "edAccntName")->setText(u"Euro Savings"_qs);
    auto *ccy = child<QComboBox>(wizard, "cbAccntCcy");
    ccy->setCurrentIndex(ccy->findText(u"Euro (EUR)"_qs));
    click(wizard, "buNext");
    ASSERT_EQ(wizard.page(), TfmNewAccountWizard::paCcyConvRate);
    auto *next = child<QPushButton>(wizard, "buNext");
    auto *toLocal = child<QLineEdit>(wizard, "neForgnToLoclRate");
    auto *toForeign = child<QLineEdit>(wizard, "neLoclToForgnRate");
    toLocal->setText(u"1.1"_qs);
    EXPECT_EQ(toForeign->text(), u"0.909091"_qs);
    EXPECT_TRUE(next->isEnabled());
    toLocal->setText(u"0"_qs);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(toForeign->text(), u"0.909091"_qs) << "a rate of 0 leaves the other one";

    // Back and forward again with the typed 0: the page is checked as it is shown.
    click(wizard, "buBack");
    click(wizard, "buNext");
    ASSERT_EQ(wizard.page(), TfmNewAccountWizard::paCcyConvRate);
    EXPECT_EQ(toLocal->text(), u"0"_qs);
    EXPECT_FALSE(next->isEnabled());
    toLocal->setText(u"-2"_qs);
    EXPECT_FALSE(next->isEnabled());
    toForeign->setText(u"0.8"_qs);
    EXPECT_EQ(toLocal->text(), u"1.250000"_qs);
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(OwnerDialogsTest, SecretsAreEnteredMasked)
{
    auto account = std::make_unique<TAccount>(books());
    account->setName(u"Bank"_qs);
    account->setCcy(books().localCurrency());
    TAccount &bank = *account;
    books().accounts().placeitem(std::move(account));
    auto sub = std::make_unique<TSubAccount>(books());
    sub->setName(u"Card"_qs);
    TSubAccount &card = *sub;
    bank.placeSubAccount(std::move(sub));
    auto payee = std::make_unique<TPayee>(books());
    payee->setName(u"Shop"_qs);
    TPayee &shop = *payee;
    books().payees().placeitem(std::move(payee));

    TfmAccountDetails accountDialog(nullptr, *context);
    accountDialog.setAccount(bank);
    TfmSubAccountDetails subDialog(nullptr, *context);
    subDialog.setSubAccount(card);
    TfmPayeeDetails payeeDialog(nullptr, books());
    payeeDialog.setPayee(shop);
    struct Case { QWidget *dialog; const char *edit; };
    const Case cases[] = {
        {&accountDialog, "edPassword"}, {&accountDialog, "edPinNo"}, {&accountDialog, "edSecurityCode"},
        {&subDialog, "edPassword"},     {&subDialog, "edPinNo"},     {&subDialog, "edSecurityCode"},
        {&payeeDialog, "edPassword"},
    };
    for (const Case &c : cases) {
        auto *edit = child<QLineEdit>(*c.dialog, c.edit);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << c.dialog->objectName().toStdString() << " " << c.edit;
    }
}

// ---------------------------------------------------------------------------------------------
// Currencies and codes

TEST_F(OwnerDialogsTest, TheLocalCurrencyStaysAndRatesShowTheirReverse)
{
    TfmFileCurrencies dialog(nullptr, kit.locale, [](const QString &, const QString &, long double current) { return current; });
    dialog.setSupportedCurrencyNames(kit.settings->supportedCcyNames());
    dialog.setCurrencies(books().currencies());
    dialog.show();
    auto *list = child<QTreeWidget>(dialog, "lvCurrencies");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem *usd = list->topLevelItem(0);
    QString text;
    answerBox(&text);
    usd->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(text, u"The local Currency cannot be removed."_qs);
    EXPECT_EQ(usd->checkState(0), Qt::Checked);

    child<QCheckBox>(dialog, "ckShowAllCurrencies")->click();
    QTreeWidgetItem *eur = list->findItems(u"Euro (EUR)"_qs, Qt::MatchExactly).value(0);
    ASSERT_TRUE(eur);
    eur->setCheckState(0, Qt::Checked);
    list->setCurrentItem(eur);
    onNextModal([](QWidget &rate) {
        child<QLineEdit>(rate, "neXRate1")->setText(u"1.1"_qs);
        EXPECT_EQ(child<QLineEdit>(rate, "neXRate2")->text(), u"0.909091"_qs);
        click(rate, "buOK");
    });
    click(dialog, "buCcySetRate");
    EXPECT_EQ(eur->text(1), u"1.100000"_qs);
    EXPECT_EQ(eur->text(2), u"0.909091"_qs);
    EXPECT_TRUE(dialog.exchangeRatesChanged());

    kit.files->updateFileCurrencies(dialog.currencyWrappers());
    const int found = books().currencies().findByCcyCode(u"EUR"_qs);
    ASSERT_GE(found, 0);
    EXPECT_NEAR(static_cast<double>(books().currencies().getItem(found)->exchangeRate()), 1.1, 1e-9);
}

TEST_F(OwnerDialogsTest, ReferenceCodesStaySortedWithoutDuplicates)
{
    TfmReferenceCodes dialog(nullptr);
    dialog.setReferenceCodes({u"ATM"_qs, u"DEP"_qs, u"EFT"_qs});
    dialog.show();
    auto *edit = child<QLineEdit>(dialog, "edReferenceCode");
    auto *list = child<QListWidget>(dialog, "lvReferenceCodes");
    edit->setText(u" atm "_qs);
    QString text;
    answerBox(&text);
    click(dialog, "buAddReferenceCode");
    EXPECT_EQ(text, u"Transaction code 'ATM' already exists."_qs);
    EXPECT_FALSE(dialog.changed());

    edit->setText(u"chk"_qs);
    click(dialog, "buAddReferenceCode");
    EXPECT_EQ(dialog.referenceCodes(), (QStringList{u"ATM"_qs, u"chk"_qs, u"DEP"_qs, u"EFT"_qs}));

    list->clearSelection();
    list->item(0)->setSelected(true);
    edit->setText(u"XFER"_qs);
    click(dialog, "buReplaceReferenceCode");
    EXPECT_EQ(dialog.referenceCodes(), (QStringList{u"chk"_qs, u"DEP"_qs, u"EFT"_qs, u"XFER"_qs}));
    click(dialog, "buOK");
    EXPECT_EQ(dialog.result(), ModalResult::mrOk);

    // OK without a change answers as Cancel, so the file is left alone.
    TfmReferenceCodes unchanged(nullptr);
    unchanged.setReferenceCodes({u"ATM"_qs});
    unchanged.show();
    click(unchanged, "buOK");
    EXPECT_EQ(unchanged.result(), ModalResult::mrCancel);
}

// ---------------------------------------------------------------------------------------------
// Merges

TEST_F(OwnerDialogsTest, MergeDialogsGoOnOnlyWithTwoDifferentSides)
{
    for (const char *name : {"Ann", "Bob"}) {
        auto payee = std::make_unique<TPayee>(books());
        payee->setName(QString::fromLatin1(name));
        books().payees().placeitem(std::move(payee));
    }
    TfmPayeeMerge payeeMerge(nullptr, books());
    payeeMerge.show();
    QString text;
    answerBox(&text);
    click(payeeMerge, "buOK"); // both show the first payee
    EXPECT_EQ(text, u"A payee can not be merged with itself.\r\n\nPlease check your selection and try again."_qs);
    child<QComboBox>(payeeMerge, "cbTargetPayee")->setCurrentIndex(1);
    click(payeeMerge, "buOK");
    EXPECT_EQ(payeeMerge.result(), ModalResult::mrOk);
    EXPECT_EQ(payeeMerge.targetPayee()->name(), u"Bob"_qs);

    // A group as the source names no category: OK waits for a choice.
    TCategory &group = addCategory(u"Zed Group"_qs, nullptr, true);
    TfmCategoryMerge categoryMerge(nullptr, books());
    categoryMerge.setSourceCategory(&group);
    EXPECT_EQ(categoryMerge.sourceCategory(), nullptr);
    EXPECT_FALSE(child<QPushButton>(categoryMerge, "buOK")->isEnabled());
}

} // namespace
