#include "ImportMappingForm.h"

#include "ImportDialogs.h"
#include "ImportOwnerLists.h"

#include "app/AccountController.h"
#include "app/CategoryController.h"
#include "app/FileController.h"
#include "app/PayeeController.h"
#include "import/ImportController.h"
#include "model/Books.h"
#include "model/ImportMapping.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageBoxQuestions.h"
#include "ui/kit/Theme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvella {

namespace {

constexpr int helpContextImportMapping = 2120;
constexpr int maxKeyLength = 80;

const QString newAccountEntry = QStringLiteral("<New Account>");
const QString newCategoryEntry = QStringLiteral("<New Category>");
const QString newPayeeEntry = QStringLiteral("<New Payee>");

bool isNewEntry(const QComboBox &combo, const QString &entry)
{
    const int index = combo.currentIndex();
    return index == combo.count() - 1 && index >= 0 && combo.itemText(index) == entry && !comboOwner(combo, index);
}

} // namespace

TfmImportMapping::TfmImportMapping(QWidget *owner, TImportDialogContext &context) : TBaseDialog(owner), fContext(context)
{
    setObjectName(u"fmImportMapping"_qs);
    setWindowTitle(u"Import Mapping Details"_qs);
    setTitle(u"Import Mapping Details"_qs);
    setHelpContext(helpContextImportMapping);
    addStandardButtons();
    okButton()->setEnabled(false);

    QWidget *body = content();
    edMappingKey = lineEdit(body, "edMappingKey", maxKeyLength);
    edMappingKey->setMinimumWidth(340);
    rbAccount = new QRadioButton(u"Account"_qs, body);
    rbAccount->setObjectName(u"rbAccount"_qs);
    rbCategory = new QRadioButton(u"Category"_qs, body);
    rbCategory->setObjectName(u"rbCategory"_qs);
    rbCategory->setChecked(true);
    cbAccount = new TFixedListCombo(body, "cbAccount");
    cbCategory = new TFixedListCombo(body, "cbCategory");
    ckPayee = new QCheckBox(u"Payee"_qs, body);
    ckPayee->setObjectName(u"ckPayee"_qs);
    ckPayee->setChecked(true);
    cbPayee = new TFixedListCombo(body, "cbPayee");
    ckDescription = new QCheckBox(u"Description"_qs, body);
    ckDescription->setObjectName(u"ckDescription"_qs);
    edDescription = lineEdit(body, "edDescription", maxKeyLength);
    for (QWidget *w : std::initializer_list<QWidget *>{rbAccount, rbCategory, ckPayee, ckDescription})
        w->setFont(Theme::dialogFont());

    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(8);
    grid->addWidget(fieldLabel(body, "laMappingKey", u"Mapping &key"_qs, edMappingKey), 0, 0);
    grid->addWidget(edMappingKey, 0, 1);
    grid->addWidget(rbAccount, 1, 0);
    grid->addWidget(cbAccount, 1, 1);
    grid->addWidget(rbCategory, 2, 0);
    grid->addWidget(cbCategory, 2, 1);
    grid->addWidget(ckPayee, 3, 0);
    grid->addWidget(cbPayee, 3, 1);
    grid->addWidget(ckDescription, 4, 0);
    grid->addWidget(edDescription, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    // Keys are entered in lower case, as they are compared, typed or pasted.
    connect(edMappingKey, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text == text.toLower())
            return;
        const int cursor = edMappingKey->cursorPosition();
        edMappingKey->setText(text.toLower());
        edMappingKey->setCursorPosition(cursor);
    });
    connect(edMappingKey, &QLineEdit::textChanged, this,
            [this] { okButton()->setEnabled(!edMappingKey->text().trimmed().isEmpty()); });
    connect(cbAccount, &QComboBox::activated, this, [this] { rbAccount->setChecked(true); });
    connect(rbAccount, &QRadioButton::toggled, this, &TfmImportMapping::accountChecked);
    connect(cbCategory, &QComboBox::activated, this, [this] { rbCategory->setChecked(true); });
    connect(cbPayee, &QComboBox::activated, this, [this] { ckPayee->setChecked(true); });
    connect(edDescription, &QLineEdit::textChanged, this,
            [this] { ckDescription->setChecked(!edDescription->text().trimmed().isEmpty()); });

    fillAccounts(nullptr);
    fillCategories(nullptr);
    fillPayees(nullptr);

    fCategoryObserver.onNewCategory = [this](TCategory *category) { categoryCreated(category); };
    fCategoryObserver.enabled = true;
    fContext.owners.categories.registerObserver(&fCategoryObserver);
    connect(&fContext.owners.accounts, &TAccountController::accountCreated, this, &TfmImportMapping::setAccount);
    connect(&fContext.owners.payees, &TPayeeController::payeeCreated, this, &TfmImportMapping::setPayee);
}

TfmImportMapping::~TfmImportMapping() { fContext.owners.categories.unregisterObserver(&fCategoryObserver); }

void TfmImportMapping::fillAccounts(const TAccount *selected)
{
    fillAccountCombo(*cbAccount, fContext.owners.file.books().accounts(), newAccountEntry, selected);
}

void TfmImportMapping::fillCategories(const TCategory *selected)
{
    fillCategoryCombo(*cbCategory, fContext.owners.file.books().categories(), isLeafCategory, newCategoryEntry, selected);
}

void TfmImportMapping::fillPayees(const TPayee *selected)
{
    fillPayeeCombo(*cbPayee, fContext.owners.file.books().payees(), newPayeeEntry);
    if (const int index = comboIndexOf(*cbPayee, selected); index >= 0)
        cbPayee->setCurrentIndex(index);
}

void TfmImportMapping::accountChecked(bool checked)
{
    ckPayee->setEnabled(!checked);
    cbPayee->setEnabled(!checked);
    if (checked)
        ckPayee->setChecked(false);
}

void TfmImportMapping::setImportMapping(TImportMapping *mapping)
{
    fImportMapping = mapping;
    if (!mapping) {
        setTitle(u"New Import Mapping Details"_qs);
        return;
    }
    edMappingKey->setText(mapping->key());
    if (mapping->account()) {
        fillAccounts(mapping->account());
        rbAccount->setChecked(true);
    } else {
        fillCategories(mapping->category());
        rbCategory->setChecked(true);
        if (mapping->payee())
            fillPayees(mapping->payee());
        ckPayee->setChecked(mapping->payee() != nullptr);
    }
    edDescription->setText(mapping->description());
    ckDescription->setChecked(!mapping->description().trimmed().isEmpty());
    okButton()->setEnabled(!mapping->key().trimmed().isEmpty());
}

// The lists follow the tree's order, which is the books' order: a refill places the new owner
// where its node stands.
void TfmImportMapping::setAccount(TAccount *account)
{
    if (account)
        fillAccounts(account);
}

void TfmImportMapping::setPayee(TPayee *payee)
{
    if (payee)
        fillPayees(payee);
}

void TfmImportMapping::categoryCreated(TCategory *category)
{
    if (category && isLeafCategory(*category))
        fillCategories(category);
}

bool TfmImportMapping::keyExists(const QString &key) const
{
    const TImportMappings &mappings = fContext.owners.file.books().importMappings();
    const int index = mappings.indexForName(key);
    return index >= 0 && index < mappings.count() && mappings.getImportMapping(index)->key() == key;
}

bool TfmImportMapping::createChosenOwner(QComboBox &combo, const std::function<void()> &runWizard)
{
    const int before = combo.count();
    runWizard();
    // The controller handed the new owner over, which refilled the list and selected it.
    const bool created = combo.count() > before && comboOwner(combo, combo.currentIndex());
    if (!created)
        combo.setFocus(Qt::OtherFocusReason);
    return created;
}

bool TfmImportMapping::checkOnOK()
{
    const QString key = edMappingKey->text().trimmed();
    edMappingKey->setText(key);
    if ((!fImportMapping || key != fImportMapping->key()) && keyExists(key))
        return refuseOK(edMappingKey, u"Mapping key already exists, duplicate keys are not allowed.\r\n\nPlease try "
                                      u"again."_qs);
    TOwnerDialogContext &owners = fContext.owners;
    if (rbAccount->isChecked()) {
        if (isNewEntry(*cbAccount, newAccountEntry)
            && !createChosenOwner(*cbAccount, [&] { showNewAccountWizard(owners, true, nullptr, QString(), this); }))
            return false;
    } else {
        if (isNewEntry(*cbCategory, newCategoryEntry)
            && !createChosenOwner(*cbCategory, [&] { showNewCategoryWizard(owners, false, nullptr, QString(), this); }))
            return false;
        if (ckPayee->isChecked() && isNewEntry(*cbPayee, newPayeeEntry)
            && !createChosenOwner(*cbPayee, [&] { showNewPayeeWizard(owners, QString(), this); }))
            return false;
    }
    auto mapping = std::make_unique<TImportMapping>();
    mapping->setKey(key);
    if (rbAccount->isChecked()) {
        mapping->setAccount(static_cast<TAccount *>(comboOwner(*cbAccount, cbAccount->currentIndex())));
    } else {
        mapping->setCategory(static_cast<TCategory *>(comboOwner(*cbCategory, cbCategory->currentIndex())));
        if (ckPayee->isChecked())
            mapping->setPayee(static_cast<TPayee *>(comboOwner(*cbPayee, cbPayee->currentIndex())));
    }
    if (!mapping->account() && !mapping->category())
        return refuseOK(rbAccount->isChecked() ? cbAccount : cbCategory, u"Missing account or category selection."_qs);
    if (ckDescription->isChecked())
        mapping->setDescription(edDescription->text().trimmed());
    fNewImportMapping = std::move(mapping);
    return true;
}

int showImportMappingForm(TImportDialogContext &context, TImportMapping *mapping, QWidget *owner,
                          const std::function<void()> &beforeChange)
{
    TfmImportMapping form(owner, context);
    form.setImportMapping(mapping);
    if (form.exec() != ModalResult::mrOk)
        return -1;
    std::unique_ptr<TImportMapping> newMapping = form.takeNewImportMapping();
    if (!newMapping)
        return -1;
    if (beforeChange)
        beforeChange();
    Books &books = context.owners.file.books();
    int index = -1;
    if (mapping) {
        TMessageBoxQuestions questions(owner);
        index = TImportController::replaceImportMapping(books, questions, *mapping, std::move(newMapping));
    } else {
        index = TImportController::addImportMapping(books, std::move(newMapping));
    }
    context.owners.file.setFileModified();
    return index;
}

} // namespace orvella
