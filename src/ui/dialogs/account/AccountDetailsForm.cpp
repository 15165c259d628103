#include "AccountDetailsForm.h"

#include "WebSiteTab.h"

#include "app/ApplicationDataController.h"
#include "app/FileController.h"
#include "model/Books.h"
#include "model/Questions.h"
#include "model/TransItem.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/dialogs/TabPages.h"
#include "ui/dialogs/payee/PhoneNoForm.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <limits>

namespace orvella {

namespace {

constexpr int maxWhole = std::numeric_limits<int>::max();

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(Theme::dialogFont());
    return box;
}

/// The Card tab; security code and PIN are entered and shown masked.
TCardFields cardTab(QTabWidget *tabs, int cardNoLength, int serviceLength)
{
    auto *page = new QWidget(tabs);
    QFormLayout *form = formTab(tabs, page, "tsCard", u"Card"_qs);
    TCardFields f{};
    f.edNameOnCard = lineEdit(page, "edNameOnCard", 40);
    f.edCardNo = lineEdit(page, "edCardNo", cardNoLength);
    f.edExpDate = lineEdit(page, "edExpDate", 5);
    f.edSecurityCode = passwordEdit(page, "edSecurityCode", 4);
    f.edPinNo = passwordEdit(page, "edPinNo", 10);
    f.edSrvceNo = lineEdit(page, "edSrvceNo", serviceLength);
    form->addRow(fieldLabel(page, "laNameOnCard", u"Name on card"_qs, f.edNameOnCard), f.edNameOnCard);
    form->addRow(fieldLabel(page, "laCardNo", u"Card number"_qs, f.edCardNo), f.edCardNo);
    form->addRow(fieldLabel(page, "laExpDate", u"Expiry date"_qs, f.edExpDate), f.edExpDate);
    form->addRow(fieldLabel(page, "laSecurityCode", u"Security code"_qs, f.edSecurityCode), f.edSecurityCode);
    form->addRow(fieldLabel(page, "laPinNo", u"PIN number"_qs, f.edPinNo), f.edPinNo);
    form->addRow(fieldLabel(page, "laSrvceNo", u"Service number"_qs, f.edSrvceNo), f.edSrvceNo);
    return f;
}

void loadCard(const TCardFields &f, const TCustomAccount &account)
{
    f.edNameOnCard->setText(account.nameOnCard());
    f.edCardNo->setText(account.cardNumber());
    f.edExpDate->setText(account.expiryDate());
    f.edSecurityCode->setText(account.securityCode());
    f.edPinNo->setText(account.pinNumber());
    f.edSrvceNo->setText(account.serviceNumber());
}

void saveCard(const TCardFields &f, TCustomAccount &account, bool trim)
{
    const auto text = [trim](const QLineEdit *edit) { return trim ? edit->text().trimmed() : edit->text(); };
    account.setNameOnCard(text(f.edNameOnCard));
    account.setCardNumber(text(f.edCardNo));
    account.setExpiryDate(text(f.edExpDate));
    account.setSecurityCode(text(f.edSecurityCode));
    account.setPinNumber(text(f.edPinNo));
    account.setServiceNumber(text(f.edSrvceNo));
}

QString refusedNameText(const QString &kind)
{
    return u"The following characters are not allowed in the "_qs + kind + u" name:\r\n[ ] : \\"_qs;
}

int tabHelp(const QTabWidget *tabs, int first)
{
    return first + std::max(0, tabs->currentIndex());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Account

TfmAccountDetails::TfmAccountDetails(QWidget *owner, TOwnerDialogContext &context) : TBaseDialog(owner), fContext(context)
{
    setObjectName(u"fmAccountDetails"_qs);
    setWindowTitle(u"Account Details"_qs);
    addStandardButtons();
    pcAccount = detailsTabs(content(), "pcAccount");
    const TFormatSettings &locale = context.settings.locale();

    auto *tsGeneral = new QWidget(pcAccount);
    QFormLayout *general = formTab(pcAccount, tsGeneral, "tsGeneral", u" General"_qs);
    edAccntName = lineEdit(tsGeneral, "edAccntName", 30);
    edAccntNo = lineEdit(tsGeneral, "edAccntNo", 30);
    cbAccntType = editableCombo(tsGeneral, "cbAccntType", 30);
    edCcyName = lineEdit(tsGeneral, "edCcyName", 0);
    edCcyName->setReadOnly(true);
    neNextChqNo = wholeNumberEdit(tsGeneral, "neNextChqNo", 0, maxWhole);
    ckHideSubXfer = checkBox(tsGeneral, "ckHideSubXfer", u"Hide internal transfers"_qs);
    neMinBalance = wholeNumberEdit(tsGeneral, "neMinBalance", -maxWhole, maxWhole);
    ckReconcilable = checkBox(tsGeneral, "ckReconcilable", u"Reconcilable"_qs);
    neOpeningBalance = new TAmountEdit(tsGeneral, "neOpeningBalance", locale);
    neOpeningBalance->setDisplayMask(context.settings.currencyMask());
    dpOpeningBalanceDate = dateEdit(tsGeneral, "dpOpeningBalanceDate", context.settings.shortDateFormat());
    laNextChqNo = fieldLabel(tsGeneral, "laNextChqNo", u"Next check number"_qs, neNextChqNo);
    general->addRow(fieldLabel(tsGeneral, "laAccntName", u"Account name"_qs, edAccntName), edAccntName);
    general->addRow(fieldLabel(tsGeneral, "laAccntNo", u"Account number"_qs, edAccntNo), edAccntNo);
    general->addRow(fieldLabel(tsGeneral, "laAccntType", u"Account type"_qs, cbAccntType), cbAccntType);
    general->addRow(fieldLabel(tsGeneral, "laCcyName", u"Currency"_qs, edCcyName), edCcyName);
    general->addRow(ckReconcilable, ckHideSubXfer);
    general->addRow(laNextChqNo, neNextChqNo);
    general->addRow(fieldLabel(tsGeneral, "laMinBalance", u"Credit limit / Minimum balance"_qs, neMinBalance), neMinBalance);
    general->addRow(fieldLabel(tsGeneral, "laOpeningBalance", u"Opening balance"_qs, neOpeningBalance), neOpeningBalance);
    general->addRow(fieldLabel(tsGeneral, "laOpeningBalanceDate", u"Opening balance date"_qs, dpOpeningBalanceDate),
                    dpOpeningBalanceDate);

    fCard = cardTab(pcAccount, 30, 25);
    tsWebAccess = new TWebSiteTab(pcAccount);
    pcAccount->addTab(tsWebAccess, u"Web Site"_qs);

    fContact = addContactTab(pcAccount, u"Remove"_qs);
    QWidget *tsContact = fContact.page;

    auto *tsAddress = new QWidget(pcAccount);
    QFormLayout *address = formTab(pcAccount, tsAddress, "tsAddress", u"Address"_qs);
    moAddress = memoEdit(tsAddress, "moAddress");
    address->addRow(fieldLabel(tsAddress, "laAddress", u"Branch location"_qs, moAddress));
    address->addRow(moAddress);
    auto *tsNotes = new QWidget(pcAccount);
    QFormLayout *notes = formTab(pcAccount, tsNotes, "tsNotes", u"Notes"_qs);
    moNotes = memoEdit(tsNotes, "moNotes");
    notes->addRow(fieldLabel(tsNotes, "laNotes", u"Account notes"_qs, moNotes));
    notes->addRow(moNotes);

    watchUserChanges(tsGeneral, [this] { fGeneralTouched = true; });
    watchUserChanges(pcAccount->widget(1), [this] { fCardTouched = true; });
    watchUserChanges(tsWebAccess, [this] { fWebTouched = true; });
    watchUserChanges(tsContact, [this] { fContactTouched = true; });
    watchUserChanges(tsAddress, [this] { fAddressTouched = true; });
    watchUserChanges(tsNotes, [this] { fNotesTouched = true; });
    connect(ckReconcilable, &QCheckBox::clicked, this, [this](bool reconcilable) {
        // Unchecking keeps the number to give it back when checked again.
        if (!reconcilable) {
            fKeptChequeNumber = neNextChqNo->value();
            neNextChqNo->setValue(0);
        } else {
            neNextChqNo->setValue(fKeptChequeNumber);
        }
        laNextChqNo->setEnabled(reconcilable);
        neNextChqNo->setEnabled(reconcilable);
    });
    focusFirstOnTabChange(pcAccount, {{tsGeneral, edAccntName}, {pcAccount->widget(1), fCard.edNameOnCard},
                                      {tsWebAccess, tsWebAccess->urlEdit()}, {tsContact, fContact.firstName},
                                      {tsAddress, moAddress}, {tsNotes, moNotes}});
}

int TfmAccountDetails::helpContext() const { return tabHelp(pcAccount, 2000); }

void TfmAccountDetails::setAccount(TAccount &account)
{
    fAccount = &account;
    Books &books = fContext.file.books();
    setTitle(u"Account Details - "_qs + account.displayName());
    edAccntName->setText(account.name());
    edAccntNo->setText(account.accountNumber());
    cbAccntType->clear();
    for (int i = 0; i < books.accountTypes().count(); ++i)
        cbAccntType->addItem(books.accountTypes().getItem(i)->name());
    cbAccntType->setCurrentIndex(books.accountTypes().indexOf(account.accountType()));
    edCcyName->setText(account.ccy() ? account.ccy()->fullName() : QString());
    neOpeningBalance->setAmount(account.openingBalance());
    setDateOf(*dpOpeningBalanceDate, account.openingBalanceDate());
    neMinBalance->setValue(account.minBalance());
    neNextChqNo->setValue(account.nextChequeNumber());
    fKeptChequeNumber = account.nextChequeNumber();
    ckHideSubXfer->setChecked(account.hideSubTransfers());
    ckReconcilable->setChecked(account.reconcilable());
    laNextChqNo->setEnabled(account.reconcilable());
    neNextChqNo->setEnabled(account.reconcilable());
    loadCard(fCard, account);
    tsWebAccess->load(account.webLink(), account.userId(), account.password());
    fContact.load(account);
    moAddress->setPlainText(account.address());
    moNotes->setPlainText(account.notes());
    fGeneralTouched = fCardTouched = fWebTouched = fContactTouched = fAddressTouched = fNotesTouched = false;
    pcAccount->setCurrentIndex(0);
    edAccntName->setFocus(Qt::OtherFocusReason);
}

bool TfmAccountDetails::checkOnOK()
{
    TAccount &account = *fAccount;
    Books &books = fContext.file.books();
    const QString format = fContext.settings.shortDateFormat();
    const TFormatSettings &locale = fContext.settings.locale();
    const QString name = edAccntName->text().trimmed();
    edAccntName->setText(name);
    if (name.isEmpty())
        return refuseOK(edAccntName, u"Account name required."_qs);
    if (!TTransItemOwner::isValidName(name))
        return refuseOK(edAccntName, refusedNameText(u"account"_qs));
    fChanges.nameModified = name != account.name();
    if (fChanges.nameModified && name.compare(account.name(), Qt::CaseInsensitive) != 0)
        if (const TTransItemOwner *existing = books.accounts().itemByName(name))
            return refuseOK(edAccntName, u"An account named '"_qs + existing->displayName() + u"' already exists."_qs);
    cbAccntType->setEditText(cbAccntType->currentText().trimmed());
    if (cbAccntType->currentText().isEmpty())
        return refuseOK(cbAccntType, u"Account type required."_qs);
    if (!neOpeningBalance->isValidAmount())
        return refuseOK(neOpeningBalance, u"Invalid opening balance amount."_qs);
    const TDate date = dateOf(*dpOpeningBalanceDate);
    if (account.transItemCount() > 0) {
        const TTransaction *first = account.getTransItem(0)->transaction();
        if (first->date().dateOnly() < date)
            return refuseOK(dpOpeningBalanceDate, u"Opening balance date must not succeed the account's\r\n"
                                                  u"first transaction date (i.e. "_qs
                                                      + first->dateAsString(format, locale) + u")."_qs);
    }
    for (int i = 0; i < account.subAccounts().count(); ++i) {
        const auto *sub = static_cast<const TSubAccount *>(account.subAccounts().getItemAtIndex(i));
        if (sub->openingBalanceDate() < date)
            return refuseOK(dpOpeningBalanceDate,
                            sub->displayName() + u" sub-account  opening balance date is "_qs
                                + sub->openingBalanceDateAsString(format, locale) + u"."_qs
                                + u"\r\n\nAccount opening balance date must not succeed the\r\n"
                                  u"opening balance date of any of its sub-accounts ."_qs);
    }
    if (!neOpeningBalance->amount().isZero() && !fContext.file.checkCutoffDate(0, date)) {
        pcAccount->setCurrentIndex(0);
        dpOpeningBalanceDate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    fChanges.webAddressModified = tsWebAccess->urlEdit()->text().trimmed() != account.webLink();
    if (!tsWebAccess->checkAddress(account.webLink()))
        return refuseOK(tsWebAccess->urlEdit(), u"Invalid web site address format."_qs);
    save();
    return true;
}

void TfmAccountDetails::saveGeneral()
{
    TAccount &account = *fAccount;
    Books &books = fContext.file.books();
    account.setAccountNumber(edAccntNo->text().trimmed());
    account.setNextChequeNumber(neNextChqNo->value());
    const QString typeName = cbAccntType->currentText().trimmed();
    fChanges.typeModified = !account.accountType() || typeName != account.accountType()->name();
    fChanges.crLimitModified = neMinBalance->value() != account.minBalance();
    fChanges.internalTransferViewModified = ckHideSubXfer->isChecked() != account.hideSubTransfers();
    fChanges.reconcilableModified = ckReconcilable->isChecked() != account.reconcilable();
    const Money amount = neOpeningBalance->amount();
    const TDate date = dateOf(*dpOpeningBalanceDate);
    fChanges.openingBalanceModified = amount != account.openingBalance() || date != account.openingBalanceDate();
    if (fChanges.nameModified)
        books.accounts().renameItem(account, edAccntName->text());
    if (fChanges.typeModified)
        account.setAccountType(books.accountTypes().getAccountTypeWithName(typeName, true), books.accountTypes());
    if (fChanges.openingBalanceModified)
        fChanges.openingBalanceModified = !fContext.accounts.setOpeningBalance(account, amount, date);
    if (fChanges.crLimitModified)
        account.setMinBalance(neMinBalance->value());
    if (fChanges.internalTransferViewModified)
        account.setHideSubTransfers(ckHideSubXfer->isChecked());
    if (fChanges.reconcilableModified)
        account.setReconcilable(ckReconcilable->isChecked());
}

void TfmAccountDetails::save()
{
    TAccount &account = *fAccount;
    if (fGeneralTouched)
        saveGeneral();
    else if (fChanges.nameModified)
        fContext.file.books().accounts().renameItem(account, edAccntName->text());
    if (fCardTouched)
        saveCard(fCard, account, true);
    if (fWebTouched) {
        account.setWebLink(tsWebAccess->urlEdit()->text());
        account.setUserId(tsWebAccess->userId().trimmed());
        account.setPassword(tsWebAccess->password().trimmed());
    }
    fContact.saveTo(account, fContactTouched);
    if (fAddressTouched)
        account.setAddress(moAddress->toPlainText());
    if (fNotesTouched)
        account.setNotes(moNotes->toPlainText());
}

void showAccountDetailsForm(TOwnerDialogContext &context, TAccount &account, QWidget *owner)
{
    TfmAccountDetails dialog(owner, context);
    dialog.setAccount(account);
    if (dialog.exec() != ModalResult::mrOk)
        return;
    context.accounts.accountDetailsDone(account, dialog.changes());
}

// ---------------------------------------------------------------------------------------------
// Sub-account

TfmSubAccountDetails::TfmSubAccountDetails(QWidget *owner, TOwnerDialogContext &context)
    : TBaseDialog(owner), fContext(context)
{
    setObjectName(u"fmSubAccountDetails"_qs);
    setWindowTitle(u"Sub-Account Properties - "_qs);
    addStandardButtons();
    pcSubAccount = detailsTabs(content(), "pcSubAccount");
    auto *tsGeneral = new QWidget(pcSubAccount);
    QFormLayout *general = formTab(pcSubAccount, tsGeneral, "tsGeneral", u"General"_qs);
    laAccntName = new QLabel(tsGeneral);
    laAccntName->setObjectName(u"laAccntName"_qs);
    laAccntName->setTextFormat(Qt::PlainText);
    edSubAccntName = lineEdit(tsGeneral, "edSubAccntName", 30);
    neOpeningBalance = new TAmountEdit(tsGeneral, "neOpeningBalance", context.settings.locale());
    neOpeningBalance->setDisplayMask(context.settings.currencyMask());
    dpOpeningBalance = dateEdit(tsGeneral, "dpOpeningBalance", context.settings.shortDateFormat());
    general->addRow(fieldLabel(tsGeneral, "laMainAccount", u"Account"_qs, laAccntName), laAccntName);
    general->addRow(fieldLabel(tsGeneral, "laSubAccntName", u"Sub-account name"_qs, edSubAccntName), edSubAccntName);
    general->addRow(fieldLabel(tsGeneral, "laOpeningBalance", u"Opening balance"_qs, neOpeningBalance), neOpeningBalance);
    general->addRow(fieldLabel(tsGeneral, "laOpeningBalanceDate", u"Opening balance date"_qs, dpOpeningBalance),
                    dpOpeningBalance);
    fCard = cardTab(pcSubAccount, 20, 20);
    tsWebAccess = new TWebSiteTab(pcSubAccount);
    pcSubAccount->addTab(tsWebAccess, u"Web Site"_qs);
    auto *tsNotes = new QWidget(pcSubAccount);
    QFormLayout *notes = formTab(pcSubAccount, tsNotes, "tsNotes", u"Notes"_qs);
    moNotes = memoEdit(tsNotes, "moNotes");
    notes->addRow(moNotes);
    watchUserChanges(pcSubAccount->widget(1), [this] { fCardTouched = true; });
    watchUserChanges(tsWebAccess, [this] { fWebTouched = true; });
    watchUserChanges(tsNotes, [this] { fNotesTouched = true; });
    focusFirstOnTabChange(pcSubAccount, {{tsGeneral, edSubAccntName}, {pcSubAccount->widget(1), fCard.edNameOnCard},
                                         {tsWebAccess, tsWebAccess->urlEdit()}, {tsNotes, moNotes}});
}

int TfmSubAccountDetails::helpContext() const { return tabHelp(pcSubAccount, 2330); }

void TfmSubAccountDetails::setSubAccount(TSubAccount &subAccount)
{
    fSubAccount = &subAccount;
    setTitle(u"Sub-Account Details - "_qs + subAccount.displayName());
    laAccntName->setText(subAccount.account() ? subAccount.account()->name() : QString());
    edSubAccntName->setText(subAccount.name());
    neOpeningBalance->setAmount(subAccount.openingBalance());
    setDateOf(*dpOpeningBalance, subAccount.openingBalanceDate());
    loadCard(fCard, subAccount);
    tsWebAccess->load(subAccount.webLink(), subAccount.userId(), subAccount.password());
    moNotes->setPlainText(subAccount.notes());
    fCardTouched = fWebTouched = fNotesTouched = false;
    pcSubAccount->setCurrentIndex(pcSubAccount->count() - 1); // opens on its notes
}

Money TfmSubAccountDetails::openingBalance() const { return neOpeningBalance->amount(); }

TDate TfmSubAccountDetails::openingBalanceDate() const { return dateOf(*dpOpeningBalance); }

bool TfmSubAccountDetails::checkOnOK()
{
    TSubAccount &sub = *fSubAccount;
    const QString format = fContext.settings.shortDateFormat();
    const TFormatSettings &locale = fContext.settings.locale();
    const QString name = edSubAccntName->text().trimmed();
    edSubAccntName->setText(name);
    fChanges.nameModified = name != sub.name();
    if (fChanges.nameModified) {
        if (name.isEmpty())
            return refuseOK(edSubAccntName, u"Sub-Account name required."_qs);
        if (!TTransItemOwner::isValidName(name))
            return refuseOK(edSubAccntName, refusedNameText(u"sub-account"_qs));
        if (name.compare(sub.name(), Qt::CaseInsensitive) != 0 && sub.account())
            if (const TTransItemOwner *existing = sub.account()->subAccounts().itemByName(name))
                return refuseOK(edSubAccntName,
                                u"A sub-account named '"_qs + existing->fullDisplayName() + u"' already exists."_qs);
    }
    if (!neOpeningBalance->isValidAmount())
        return refuseOK(neOpeningBalance, u"Invalid opening balance amount."_qs);
    const TDate date = openingBalanceDate();
    if (sub.transItemCount() > 0) {
        const TTransaction *first = sub.getTransItem(0)->transaction();
        if (first->date().dateOnly() < date)
            return refuseOK(dpOpeningBalance, u"Opening balance date must not succeed the sub-account's\r\n"
                                              u"first transaction date (i.e. "_qs
                                                  + first->dateAsString(format, locale) + u")."_qs);
    }
    const TAccount *main = sub.account();
    if (main && date < main->openingBalanceDate()) {
        const bool moveMain =
            showMessageForm(u"Sub-account opening balance date precedes main\r\naccount opening balance date (i.e. "_qs
                                + main->openingBalanceDateAsString(format, locale)
                                + u").\r\n\nUpdate main account opening balance date to\r\nmatch sub-account opening balance date?"_qs,
                            TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0, this)
            == ModalResult::mrYes;
        if (!moveMain) {
            pcSubAccount->setCurrentIndex(0);
            dpOpeningBalance->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (!openingBalance().isZero() && !fContext.file.checkCutoffDate(1, date)) {
        pcSubAccount->setCurrentIndex(0);
        dpOpeningBalance->setFocus(Qt::OtherFocusReason);
        return false;
    }
    fChanges.webAddressModified = tsWebAccess->urlEdit()->text().trimmed() != sub.webLink();
    if (!tsWebAccess->checkAddress(sub.webLink()))
        return refuseOK(tsWebAccess->urlEdit(), u"Invalid web site address format."_qs);

    fChanges.openingBalanceModified = openingBalance() != sub.openingBalance() || date != sub.openingBalanceDate();
    if (fChanges.nameModified && sub.account())
        sub.account()->subAccounts().renameItem(sub, name);
    if (fCardTouched)
        saveCard(fCard, sub, false);
    if (fWebTouched) {
        sub.setWebLink(tsWebAccess->urlEdit()->text());
        sub.setUserId(tsWebAccess->userId().trimmed());
        sub.setPassword(tsWebAccess->password().trimmed());
    }
    if (fNotesTouched)
        sub.setNotes(moNotes->toPlainText());
    return true;
}

void showSubAccountDetailsForm(TOwnerDialogContext &context, TSubAccount &subAccount, QWidget *owner)
{
    TfmSubAccountDetails dialog(owner, context);
    dialog.setSubAccount(subAccount);
    if (dialog.exec() != ModalResult::mrOk)
        return;
    context.accounts.subAccountDetailsDone(subAccount, dialog.changes(), dialog.openingBalance(),
                                           dialog.openingBalanceDate());
}

} // namespace orvella
