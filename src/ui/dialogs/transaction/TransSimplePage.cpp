#include "TransSimplePage.h"

#include "CalculatorAmountEdit.h"

#include "app/TransactionDraft.h"
#include "model/Account.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/Currency.h"
#include "model/Payee.h"
#include "model/Transaction.h"
#include "ui/kit/WidgetUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

void walkCategories(TOwnerCombo &combo, const TTransItemOwners &list, bool withBudgeting)
{
    for (int i = 0; i < list.count(); ++i) {
        auto *category = static_cast<TCategory *>(list.getItemAtIndex(i));
        if (category->isGroup())
            walkCategories(combo, category->categories(), withBudgeting);
        else if (category->isTracking())
            combo.addOwner(category->fullName(), category);
        else if (withBudgeting)
            combo.addOwner(comboName(category), category);
    }
}

/// Shows a name in an owner combo, selecting its entry when there is one.
void setComboText(TOwnerCombo &combo, const QString &text)
{
    combo.setEditText(text);
    if (!selectComboItemByText(combo))
        combo.setCurrentIndex(-1), combo.setEditText(text);
}

void swapTexts(TOwnerCombo &a, TOwnerCombo &b)
{
    const QString first = a.currentText();
    setComboText(a, b.currentText());
    setComboText(b, first);
}

template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

void fillAccountCombo(TOwnerCombo &combo, const TAccounts &accounts)
{
    const QString text = combo.currentText();
    combo.clear();
    for (int i = 0; i < accounts.count(); ++i) {
        TAccount *account = accounts.getAccountAtIndex(i);
        combo.addOwner(account->name(), account);
        for (int s = 0; s < account->subAccounts().count(); ++s) {
            TTransItemOwner *sub = account->subAccounts().getItemAtIndex(s);
            combo.addOwner(sub->fullName(), sub);
        }
    }
    setComboText(combo, text);
}

void fillCategoryCombo(TOwnerCombo &combo, const TCategories &categories, bool withBudgeting)
{
    const QString text = combo.currentText();
    combo.clear();
    walkCategories(combo, categories, withBudgeting);
    setComboText(combo, text);
}

void fillPayeeCombo(TOwnerCombo &combo, const TPayees &payees)
{
    const QString text = combo.currentText();
    combo.clear();
    for (int i = 0; i < payees.count(); ++i)
        combo.addOwner(payees.getItemAtIndex(i)->name(), payees.getItemAtIndex(i));
    setComboText(combo, text);
}

void fillCurrencyCombo(QComboBox &combo, const TCurrencies &currencies)
{
    const QString code = combo.currentText();
    combo.clear();
    for (int i = 0; i < currencies.count(); ++i)
        combo.addItem(currencies.getItem(i)->code(), QVariant::fromValue(static_cast<void *>(currencies.getItem(i))));
    const int index = combo.findText(code);
    combo.setCurrentIndex(index >= 0 ? index : currencies.localCurrencyIndex());
    combo.setFocusPolicy(currencies.count() > 1 ? Qt::StrongFocus : Qt::ClickFocus);
}

int updateChequeNumberEntry(QComboBox &reference, int shownNumber, const TTransItemOwner *account, bool placeholder)
{
    const int n = nextChequeNumberOf(account);
    if (n == shownNumber)
        return n;
    const QString text = reference.currentText();
    const QString entry = placeholder ? chequePlaceholder : QString::number(n);
    if (shownNumber == 0)
        reference.insertItem(0, entry);
    else if (n != 0)
        reference.setItemText(0, entry);
    else
        reference.removeItem(0);
    // The entry is offered, not chosen.
    reference.setCurrentIndex(-1);
    reference.setEditText(text);
    return n;
}

TTransSimplePage::TTransSimplePage(TEditorContext &context, QWidget *parent)
    : QWidget(parent), cbAccountFrom(new TOwnerCombo("cbAccountFrom", this)),
      cbAccountTo(new TOwnerCombo("cbAccountTo", this)), cbSimpleCategory(new TOwnerCombo("cbSimpleCategory", this)),
      cbSimplePayee(new TOwnerCombo("cbSimplePayee", this)),
      cbSimpleReference(named(new QComboBox(this), "cbSimpleReference")),
      neSimpleTransAmt(named(new TCalculatorAmountEdit(context.locale, this), "neSimpleTransAmt")),
      cbSimpleCcy(named(new QComboBox(this), "cbSimpleCcy")),
      edSimpleDescription(named(new QLineEdit(this), "edSimpleDescription")),
      dpSimpleTransDate(named(new QDateEdit(this), "dpSimpleTransDate")),
      rbExpense(named(new QRadioButton(QStringLiteral("Expense"), this), "rbExpense")),
      rbIncome(named(new QRadioButton(QStringLiteral("Income"), this), "rbIncome")),
      rbTransfer(named(new QRadioButton(QStringLiteral("Transfer"), this), "rbTransfer")),
      buSplit(named(new QPushButton(QStringLiteral("Split"), this), "buSplit")),
      ckSimpleAutoAcceptTrans(named(new QCheckBox(QStringLiteral(" Auto accept generated transations"), this),
                                    "ckSimpleAutoAcceptTrans")),
      fContext(context), fGrid(new QGridLayout), laDate(new QLabel(QStringLiteral("&Date"), this)),
      laFrom(new QLabel(this)), laTo(new QLabel(this)), laPayeeCaption(new QLabel(this)),
      laDescription(new QLabel(QStringLiteral("Descriptio&n"), this)),
      laReference(new QLabel(QStringLiteral("C&ode / C#"), this))
{
    cbSimplePayee->lineEdit()->setMaxLength(maxNameLength);
    cbSimpleReference->setEditable(true);
    cbSimpleReference->setInsertPolicy(QComboBox::NoInsert);
    cbSimpleReference->lineEdit()->setMaxLength(10);
    dpSimpleTransDate->setCalendarPopup(true);
    dpSimpleTransDate->setMinimumDate(QDate(1900, 1, 1));
    laDate->setBuddy(dpSimpleTransDate);
    laReference->setBuddy(cbSimpleReference);
    laDescription->setBuddy(edSimpleDescription);
    rbExpense->setChecked(true);
    auto *types = new QButtonGroup(this);
    for (QRadioButton *b : {rbExpense, rbIncome, rbTransfer})
        types->addButton(b);

    auto *outer = new QVBoxLayout(this);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(rbExpense);
    typeRow->addWidget(rbIncome);
    typeRow->addWidget(rbTransfer);
    typeRow->addStretch(1);
    typeRow->addWidget(buSplit);
    outer->addLayout(typeRow);
    outer->addLayout(fGrid);
    fGrid->addWidget(laDate, 0, 0);
    fGrid->addWidget(dpSimpleTransDate, 0, 1);
    fGrid->addWidget(laFrom, 1, 0);
    fGrid->addWidget(laTo, 2, 0);
    fGrid->addWidget(laPayeeCaption, 3, 0);
    fGrid->addWidget(cbSimplePayee, 3, 1, 1, 5);
    fGrid->addWidget(laReference, 4, 0);
    fGrid->addWidget(cbSimpleReference, 4, 1);
    auto *laAmount = new QLabel(QStringLiteral("A&mount"), this);
    laAmount->setBuddy(neSimpleTransAmt);
    fGrid->addWidget(laAmount, 4, 2, Qt::AlignRight);
    fGrid->addWidget(neSimpleTransAmt, 4, 3);
    auto *laCcy = new QLabel(QStringLiteral("C&urrency"), this);
    laCcy->setBuddy(cbSimpleCcy);
    fGrid->addWidget(laCcy, 4, 4, Qt::AlignRight);
    fGrid->addWidget(cbSimpleCcy, 4, 5);
    fGrid->addWidget(laDescription, 5, 0);
    fGrid->addWidget(edSimpleDescription, 5, 1, 1, 5);
    fGrid->addWidget(ckSimpleAutoAcceptTrans, 6, 1, 1, 5);
    fGrid->setColumnStretch(1, 1);
    fGrid->setColumnStretch(3, 1);
    outer->addStretch(1);
    ckSimpleAutoAcceptTrans->hide();

    connect(rbExpense, &QRadioButton::clicked, this, [this] { typeClicked(TTransType::ttExpense); });
    connect(rbIncome, &QRadioButton::clicked, this, [this] { typeClicked(TTransType::ttIncome); });
    connect(rbTransfer, &QRadioButton::clicked, this, [this] { typeClicked(TTransType::ttTransfer); });
    connect(buSplit, &QPushButton::clicked, this, &TTransSimplePage::splitClicked);
    connect(cbAccountFrom, &QComboBox::currentTextChanged, this, [this] {
        updateChequeNumberEntry();
        followAccountCurrency(*cbAccountFrom);
        refreshDefaultDescription();
        emit selectionsChanged();
    });
    connect(cbAccountTo, &QComboBox::currentTextChanged, this, [this] {
        if (fType == TTransType::ttIncome)
            followAccountCurrency(*cbAccountTo);
        refreshDefaultDescription();
        emit selectionsChanged();
    });
    connect(cbSimpleCategory, &QComboBox::currentTextChanged, this, &TTransSimplePage::refreshDefaultDescription);
    connect(edSimpleDescription, &QLineEdit::textEdited, this, [this] { fDescriptionTag = true; });
    connect(cbSimpleCcy, &QComboBox::activated, this, [this] {
        fCurrencyTag = true;
        emit selectionsChanged();
    });
    layoutFor(TTransType::ttExpense);
}

void TTransSimplePage::layoutFor(TTransType type)
{
    const bool expense = type == TTransType::ttExpense;
    const bool income = type == TTransType::ttIncome;
    laFrom->setText(expense ? QStringLiteral("&Account") : income ? QStringLiteral("&Category") : QStringLiteral("&From"));
    laTo->setText(expense ? QStringLiteral("&Category") : income ? QStringLiteral("&Account") : QStringLiteral("&To"));
    laPayeeCaption->setText(income ? QStringLiteral("&Payer") : QStringLiteral("&Payee"));
    TOwnerCombo *first = income ? cbSimpleCategory : cbAccountFrom;
    TOwnerCombo *second = expense ? cbSimpleCategory : cbAccountTo;
    fGrid->addWidget(first, 1, 1, 1, 5);
    fGrid->addWidget(second, 2, 1, 1, 5);
    cbAccountFrom->setVisible(!income);
    cbAccountTo->setVisible(!expense);
    cbSimpleCategory->setVisible(type != TTransType::ttTransfer);
    laPayeeCaption->setVisible(type != TTransType::ttTransfer);
    cbSimplePayee->setVisible(type != TTransType::ttTransfer);
    laFrom->setBuddy(first);
    laPayeeCaption->setBuddy(cbSimplePayee);
    laTo->setBuddy(second);
    setTabOrder(dpSimpleTransDate, first);
    setTabOrder(first, second);
    setTabOrder(second, cbSimplePayee);
    setTabOrder(cbSimplePayee, cbSimpleReference);
}

void TTransSimplePage::typeClicked(TTransType type)
{
    const TTransType previous = fType;
    if ((type == TTransType::ttExpense && previous == TTransType::ttIncome)
        || (type == TTransType::ttIncome && previous == TTransType::ttExpense))
        swapTexts(*cbAccountFrom, *cbAccountTo);
    layoutFor(type);
    fType = type;
    updateChequeNumberEntry();
    refreshDefaultDescription();
    emit selectionsChanged();
}

void TTransSimplePage::setTransType(TTransType type)
{
    QRadioButton *radio = type == TTransType::ttIncome ? rbIncome : type == TTransType::ttTransfer ? rbTransfer : rbExpense;
    radio->setChecked(true);
    typeClicked(type);
}

void TTransSimplePage::setDatesVisible(bool visible)
{
    laDate->setVisible(visible);
    dpSimpleTransDate->setVisible(visible);
}

void TTransSimplePage::setDescriptionShown(bool shown, const QString &caption)
{
    laDescription->setText(caption);
    edSimpleDescription->setVisible(shown);
    // A caption standing alone takes the whole row, so that it widens no column.
    fGrid->addWidget(laDescription, 5, 0, 1, shown ? 1 : 6);
}

void TTransSimplePage::setAutoAcceptVisible(bool visible) { ckSimpleAutoAcceptTrans->setVisible(visible); }

void TTransSimplePage::setReferenceCodes(const QStringList &codes)
{
    fReferenceCodes = codes;
    const QString text = cbSimpleReference->currentText();
    const QString first = fChequeTag != 0 ? cbSimpleReference->itemText(0) : QString();
    cbSimpleReference->clear();
    if (fChequeTag != 0)
        cbSimpleReference->addItem(first);
    cbSimpleReference->addItems(codes);
    cbSimpleReference->setCurrentIndex(-1);
    cbSimpleReference->setEditText(text);
}

void TTransSimplePage::setCurrencyMask(const QString &mask) { neSimpleTransAmt->setDisplayMask(mask); }

void TTransSimplePage::setDateFormat(const QString &qtFormat) { dpSimpleTransDate->setDisplayFormat(qtFormat); }

TCurrency *TTransSimplePage::currency() const
{
    return static_cast<TCurrency *>(cbSimpleCcy->currentData().value<void *>());
}

void TTransSimplePage::selectCurrency(const TCurrency *currency)
{
    for (int i = 0; i < cbSimpleCcy->count(); ++i)
        if (cbSimpleCcy->itemData(i).value<void *>() == currency)
            cbSimpleCcy->setCurrentIndex(i);
}

TDate TTransSimplePage::date() const { return TDate::fromQDate(dpSimpleTransDate->date()); }
void TTransSimplePage::setDate(TDate date) { dpSimpleTransDate->setDate(date.toQDate()); }
QString TTransSimplePage::description() const { return edSimpleDescription->text(); }
bool TTransSimplePage::isDefaultDescription() const { return edSimpleDescription->text() == defaultDescription(); }
bool TTransSimplePage::autoAccept() const { return ckSimpleAutoAcceptTrans->isChecked(); }
void TTransSimplePage::setAutoAccept(bool value) { ckSimpleAutoAcceptTrans->setChecked(value); }

TOwnerCombo *TTransSimplePage::fromCombo() const { return fType == TTransType::ttIncome ? nullptr : cbAccountFrom; }
TOwnerCombo *TTransSimplePage::toCombo() const { return fType == TTransType::ttExpense ? nullptr : cbAccountTo; }

void TTransSimplePage::followAccountCurrency(TOwnerCombo &account)
{
    TTransItemOwner *owner = account.selectedOwner();
    if (fCurrencyTag || !owner)
        return;
    selectCurrency(owner->ccy());
}

QString TTransSimplePage::defaultDescription() const
{
    if (fType == TTransType::ttTransfer) {
        if (!cbAccountFrom->currentText().isEmpty() && !cbAccountTo->currentText().isEmpty())
            return QStringLiteral("Transfer from ") + cbAccountFrom->currentText() + QStringLiteral(" to ")
                + cbAccountTo->currentText();
        return {};
    }
    if (cbSimpleCategory->currentText().isEmpty())
        return {};
    if (TTransItemOwner *category = cbSimpleCategory->selectedOwner())
        return category->name();
    return cbSimpleCategory->currentText();
}

void TTransSimplePage::refreshDefaultDescription()
{
    if (!fDescriptionTag)
        edSimpleDescription->setText(defaultDescription());
}

void TTransSimplePage::updateChequeNumberEntry()
{
    const TTransItemOwner *account = fType == TTransType::ttIncome ? nullptr : cbAccountFrom->selectedOwner();
    fChequeTag = orvella::updateChequeNumberEntry(*cbSimpleReference, fChequeTag, account, fPlaceholder);
}

void TTransSimplePage::convertChequePlaceholder()
{
    if (fType != TTransType::ttExpense || fChequeTag <= 0)
        return;
    const bool chosen = cbSimpleReference->currentText() == chequePlaceholder;
    if (cbSimpleReference->itemText(0) == chequePlaceholder)
        cbSimpleReference->setItemText(0, QString::number(fChequeTag));
    if (chosen)
        cbSimpleReference->setCurrentIndex(0);
}

void TTransSimplePage::renumberChequeReference()
{
    if (fType == TTransType::ttIncome)
        return;
    int n = 0;
    if (fChequeTag > 0 && tryStrToIntExact(cbSimpleReference->currentText(), n) && n < fChequeTag)
        cbSimpleReference->setCurrentIndex(0);
}

void TTransSimplePage::loadTransaction(const TTransaction &transaction, const TWorkTransItems &workItems, TTransType type)
{
    setDate(transaction.date());
    selectCurrency(transaction.ccy());
    fCurrencyTag = true;
    edSimpleDescription->setText(transaction.description());
    fDescriptionTag = true;
    fType = type; // the radio below lays the page out without swapping the loaded texts
    bool firstAccount = true;
    for (int i = 0; i < workItems.count(); ++i) {
        const TWorkTransItem *work = workItems.getWorkItem(i);
        const TTransItemOwner *owner = work->owner;
        if (!owner)
            continue;
        switch (owner->ownerType()) {
        case TItemOwnerType::otCategory: setComboText(*cbSimpleCategory, comboName(owner)); break;
        case TItemOwnerType::otPayee: setComboText(*cbSimplePayee, owner->name()); break;
        default: {
            TOwnerCombo *combo = type == TTransType::ttIncome || (type == TTransType::ttTransfer && !firstAccount)
                                     ? cbAccountTo : cbAccountFrom;
            setComboText(*combo, owner->fullName());
            if (combo == cbAccountFrom || type == TTransType::ttIncome) {
                updateChequeNumberEntry();
                cbSimpleReference->setEditText(work->reference);
            }
            firstAccount = false;
            break;
        }
        }
    }
    neSimpleTransAmt->setValue(workItems.count() > 0 ? workItems.getWorkItem(workItems.lastIndex())->amount.abs() : Money());
    setTransType(type);
}

void TTransSimplePage::buildWorkItems(TWorkTransItems &workItems) const
{
    const Money amount = neSimpleTransAmt->value();
    TTransItemOwner *from = fType == TTransType::ttIncome ? nullptr : cbAccountFrom->selectedOwner();
    TTransItemOwner *to = fType == TTransType::ttExpense ? nullptr : cbAccountTo->selectedOwner();
    TTransItemOwner *category = fType == TTransType::ttTransfer ? nullptr : cbSimpleCategory->selectedOwner();
    TTransItemOwner *payee = fType == TTransType::ttTransfer ? nullptr : cbSimplePayee->selectedOwner();
    buildSimpleWorkItems(fType, from, to, category, payee, cbSimpleReference->currentText().trimmed(), amount, workItems);
}

bool TTransSimplePage::needsExchange() const
{
    TCurrency *c = currency();
    TCurrency *local = fContext.currencies ? fContext.currencies->localCurrency() : c;
    auto side = [&](TOwnerCombo *combo) -> TCurrency * {
        if (!combo)
            return local; // the category side keeps local amounts
        TTransItemOwner *owner = combo->selectedOwner();
        return owner ? owner->ccy() : c;
    };
    return side(fromCombo()) != c || side(toCombo()) != c;
}

void TTransSimplePage::reverseTransaction()
{
    neSimpleTransAmt->setValue(-neSimpleTransAmt->value());
    if (fType == TTransType::ttTransfer) {
        swapTexts(*cbAccountFrom, *cbAccountTo);
        updateChequeNumberEntry();
    } else {
        setTransType(fType == TTransType::ttExpense ? TTransType::ttIncome : TTransType::ttExpense);
    }
}

void TTransSimplePage::reset(TCurrency *localCurrency)
{
    for (TOwnerCombo *combo : {cbAccountFrom, cbAccountTo, cbSimpleCategory, cbSimplePayee})
        combo->clearSelection();
    if (fChequeTag != 0)
        cbSimpleReference->removeItem(0);
    fChequeTag = 0;
    cbSimpleReference->setCurrentIndex(-1);
    cbSimpleReference->setEditText(QString());
    neSimpleTransAmt->setValue(Money());
    selectCurrency(localCurrency);
    edSimpleDescription->clear();
    fCurrencyTag = false;
    fDescriptionTag = false;
    ckSimpleAutoAcceptTrans->setChecked(false);
}

} // namespace orvella
