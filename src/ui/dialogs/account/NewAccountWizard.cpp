#include "NewAccountWizard.h"

#include "app/AccountController.h"
#include "app/ApplicationDataController.h"
#include "app/FileController.h"
#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/Questions.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <limits>

namespace orvella {

namespace {

constexpr int helpContextNewAccount = 2200;
constexpr int maxWhole = std::numeric_limits<int>::max();

const char *const pageHints[] = {"or Sub-Account?", "Name, Type and Currency", "Currency Exchange Rate",
                                 "Reconcilable?", "Minimum Balance", "Next Check Number", "Opening Balance",
                                 "Details Confirmation", "Name", "Opening Balance", "Details Confirmation"};

QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(Theme::dialogFont());
    return label;
}

} // namespace

TfmNewAccountWizard::TfmNewAccountWizard(QWidget *owner, TOwnerDialogContext &context)
    : TBaseDialog(owner), fContext(context)
{
    setObjectName(u"fmNewAccountWizard"_qs);
    setHelpContext(helpContextNewAccount);
    addWizardButtons();
    fPages = new QStackedWidget(content());
    fPages->setMinimumSize(460, 230);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(fPages);
    const TFormatSettings &locale = context.settings.locale();
    const QString dateFormat = context.settings.shortDateFormat();
    Books &books = context.file.books();

    // Account or sub-account.
    QWidget *p = buildPage(paAccntOrSubAccnt, "paAccntOrSubAccnt",
                           u"Do you want to create a new account or a sub-account of an existing account?"_qs);
    rbAccnt = new QRadioButton(u"Account"_qs, p);
    rbAccnt->setObjectName(u"rbAccnt"_qs);
    rbSubAccnt = new QRadioButton(u"Sub-Account of ..."_qs, p);
    rbSubAccnt->setObjectName(u"rbSubAccnt"_qs);
    rbAccnt->setChecked(true);
    cbAccnt = new TFixedListCombo(p, "cbAccnt");
    cbAccnt->setMinimumWidth(240);
    for (int i = 0; i < books.accounts().count(); ++i)
        cbAccnt->addItem(books.accounts().getItemAtIndex(i)->name());
    cbAccnt->setCurrentIndex(cbAccnt->count() > 0 ? 0 : -1);
    rbSubAccnt->setEnabled(cbAccnt->count() > 0);
    cbAccnt->setEnabled(false);
    {
        auto *rows = static_cast<QVBoxLayout *>(p->layout());
        rows->addWidget(rbAccnt);
        auto *sub = new QHBoxLayout;
        sub->addWidget(rbSubAccnt);
        sub->addWidget(cbAccnt, 1);
        rows->addLayout(sub);
        rows->addStretch(1);
    }
    connect(rbSubAccnt, &QRadioButton::toggled, cbAccnt, &QWidget::setEnabled);
    connect(cbAccnt, &QComboBox::activated, this, [this] { rbSubAccnt->setChecked(true); });

    // Name, type and currency.
    p = buildPage(paAccntName, "paAccntName", u"Enter the name of the new account, choose or type its type and choose "
                                             u"the currency in which it is kept."_qs);
    edAccntName = lineEdit(p, "edAccntName", 30);
    cbAccntType = editableCombo(p, "cbAccntType", 30);
    for (int i = 0; i < books.accountTypes().count(); ++i)
        cbAccntType->addItem(books.accountTypes().getItem(i)->name());
    cbAccntType->setCurrentIndex(cbAccntType->count() > 0 ? 0 : -1);
    cbAccntCcy = new TFixedListCombo(p, "cbAccntCcy");
    cbAccntCcy->addItems(context.settings.supportedCcyNames());
    cbAccntCcy->setMaxVisibleItems(12);
    if (TCurrency *local = books.localCurrency())
        cbAccntCcy->setCurrentIndex(cbAccntCcy->findText(local->fullName()));
    {
        auto *form = new QFormLayout;
        form->addRow(fieldLabel(p, "laAccntName", u"Account name"_qs, edAccntName), edAccntName);
        form->addRow(fieldLabel(p, "laAccntType", u"Account type"_qs, cbAccntType), cbAccntType);
        form->addRow(fieldLabel(p, "laAccntCcy", u"Currency"_qs, cbAccntCcy), cbAccntCcy);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(form);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }
    connect(edAccntName, &QLineEdit::textChanged, this, [this] {
        fAccountName = edAccntName->text().trimmed();
        updateNameNext();
    });
    connect(cbAccntType, &QComboBox::editTextChanged, this, &TfmNewAccountWizard::updateNameNext);
    connect(cbAccntCcy, &QComboBox::currentIndexChanged, this, [this] {
        neLoclToForgnRate->setRate(1.0L);
        neForgnToLoclRate->setRate(1.0L);
    });

    // Exchange rate of a currency new to the file.
    p = buildPage(paCcyConvRate, "paCcyConvRate",
                  u"The currency of the new account is new to this file. Type its exchange rate against the local "
                  u"currency, or download it. The rate can be changed later."_qs);
    const QString localCode = books.localCurrency() ? books.localCurrency()->code() : QString();
    laLocalCcyName = valueLabel(p, "laLocalCcyName");
    laLocalCcyName->setText(u"1 "_qs + localCode + u" ="_qs);
    laForeignCcyCode = valueLabel(p, "laForeignCcyCode");
    laForeignCcyName = valueLabel(p, "laForeignCcyName");
    laLocalCcyCode = valueLabel(p, "laLocalCcyCode");
    laLocalCcyCode->setText(localCode);
    neLoclToForgnRate = new TRateEdit(p, "neLoclToForgnRate", locale);
    neForgnToLoclRate = new TRateEdit(p, "neForgnToLoclRate", locale);
    auto *buDloadCcyRate = new QPushButton(u"Download Exchange Rate"_qs, p);
    buDloadCcyRate->setObjectName(u"buDloadCcyRate"_qs);
    buDloadCcyRate->setFont(Theme::dialogFont());
    buDloadCcyRate->setAutoDefault(false);
    {
        auto *grid = new QGridLayout;
        grid->addWidget(laLocalCcyName, 0, 0);
        grid->addWidget(neLoclToForgnRate, 0, 1);
        grid->addWidget(laForeignCcyCode, 0, 2);
        grid->addWidget(laForeignCcyName, 1, 0);
        grid->addWidget(neForgnToLoclRate, 1, 1);
        grid->addWidget(laLocalCcyCode, 1, 2);
        grid->addWidget(buDloadCcyRate, 2, 1, 1, 2);
        grid->setColumnStretch(3, 1);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(grid);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }
    connect(neLoclToForgnRate, &QLineEdit::textChanged, this, [this] { rateChanged(neLoclToForgnRate, neForgnToLoclRate); });
    connect(neForgnToLoclRate, &QLineEdit::textChanged, this, [this] { rateChanged(neForgnToLoclRate, neLoclToForgnRate); });
    connect(buDloadCcyRate, &QPushButton::clicked, this, &TfmNewAccountWizard::downloadRate);

    // Reconcilable.
    p = buildPage(paAccntReconcilable, "paAccntReconcilable",
                  u"A reconcilable account is one whose transactions you check against a bank statement, "
                  u"marking each as cleared."_qs);
    ckAccntReconcilable = new QCheckBox(u"Account is reconcilable"_qs, p);
    ckAccntReconcilable->setObjectName(u"ckAccntReconcilable"_qs);
    ckAccntReconcilable->setChecked(true);
    static_cast<QVBoxLayout *>(p->layout())->addWidget(ckAccntReconcilable);
    static_cast<QVBoxLayout *>(p->layout())->addStretch(1);

    // Minimum balance.
    p = buildPage(paMinBalance, "paMinBalance",
                  u"An account that usually carries a negative balance (a credit card, a credit line) takes its credit "
                  u"limit as a negative amount; an account that carries a positive balance may take a positive "
                  u"minimum balance. The amount serves to compute the balance available on the account."_qs);
    neMinBalance = wholeNumberEdit(p, "neMinBalance", -maxWhole, maxWhole);
    laMinBalance = fieldLabel(p, "laMinBalance", QString(), neMinBalance);
    {
        auto *form = new QFormLayout;
        form->addRow(laMinBalance, neMinBalance);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(form);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }

    // Next cheque number.
    p = buildPage(paNextChqNo, "paNextChqNo",
                  u"Enter the number of the next check you will write on this account; 0 means that the account uses "
                  u"no checks."_qs);
    neNextChqNo = wholeNumberEdit(p, "neNextChqNo", 0, maxWhole);
    {
        auto *form = new QFormLayout;
        form->addRow(fieldLabel(p, "laNextChqNo", u"Next check number"_qs, neNextChqNo), neNextChqNo);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(form);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }

    // Opening balance.
    p = buildPage(paAccntOpeningBal, "paAccntOpeningBal",
                  u"Enter the balance of the account on the day you start keeping it in this file."_qs);
    neAccntBalAmt = new TAmountEdit(p, "neAccntBalAmt", locale);
    neAccntBalAmt->setDisplayMask(context.settings.currencyMask());
    dpAccntBalDate = dateEdit(p, "dpAccntBalDate", dateFormat);
    laBalance = fieldLabel(p, "laBalance", QString(), neAccntBalAmt);
    {
        auto *form = new QFormLayout;
        form->addRow(laBalance, neAccntBalAmt);
        form->addRow(fieldLabel(p, "laBalanceDate", u"Date"_qs, dpAccntBalDate), dpAccntBalDate);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(form);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }

    p = buildPage(paAccntConfirmation, "paAccntConfirmation",
                  u"Please check the details of the new account and press OK to create it."_qs);
    fAccntSummary = new QGridLayout;
    static_cast<QVBoxLayout *>(p->layout())->addLayout(fAccntSummary);
    static_cast<QVBoxLayout *>(p->layout())->addStretch(1);

    // Sub-account.
    p = buildPage(paSubAccntName, "paSubAccntName", u"Enter the name of the new sub-account."_qs);
    edSubAccntName = lineEdit(p, "edSubAccntName", 30);
    edFullSubAccntName = lineEdit(p, "edFullSubAccntName", 0);
    edFullSubAccntName->setReadOnly(true);
    edFullSubAccntName->setMinimumWidth(300);
    {
        auto *form = new QFormLayout;
        form->addRow(fieldLabel(p, "laSubAccntName", u"Sub-account name"_qs, edSubAccntName), edSubAccntName);
        form->addRow(fieldLabel(p, "laFullSubAccntName", u"Full name"_qs, edFullSubAccntName), edFullSubAccntName);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(form);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }
    connect(edSubAccntName, &QLineEdit::textChanged, this, [this] {
        fAccountName = edSubAccntName->text().trimmed();
        nextButton()->setEnabled(!fAccountName.isEmpty());
        refreshFullSubAccountName();
    });

    p = buildPage(paSubAccntOpenBal, "paSubAccntOpenBal",
                  u"Enter the balance of the sub-account on the day you start keeping it in this file."_qs);
    neSubAccntBalAmt = new TAmountEdit(p, "neSubAccntBalAmt", locale);
    neSubAccntBalAmt->setDisplayMask(context.settings.currencyMask());
    dpSubAccntBalDate = dateEdit(p, "dpSubAccntBalDate", dateFormat);
    laSubBalance = fieldLabel(p, "laSubBalance", QString(), neSubAccntBalAmt);
    {
        auto *form = new QFormLayout;
        form->addRow(laSubBalance, neSubAccntBalAmt);
        form->addRow(fieldLabel(p, "laSubBalanceDate", u"Date"_qs, dpSubAccntBalDate), dpSubAccntBalDate);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(form);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }

    p = buildPage(paSubAccntConfirmation, "paSubAccntConfirmation",
                  u"Please check the details of the new sub-account and press OK to create it."_qs);
    fSubAccntSummary = new QGridLayout;
    static_cast<QVBoxLayout *>(p->layout())->addLayout(fSubAccntSummary);
    static_cast<QVBoxLayout *>(p->layout())->addStretch(1);

    const QDate today = QDate::currentDate();
    dpAccntBalDate->setDate(today);
    dpSubAccntBalDate->setDate(today);
    showPage(paAccntOrSubAccnt);
}

QWidget *TfmNewAccountWizard::buildPage(TPage page, const char *name, const QString &text)
{
    return addWizardPage(fPages, page, name, text);
}

void TfmNewAccountWizard::setMainAccount(TAccount *account)
{
    if (account)
        cbAccnt->setCurrentIndex(cbAccnt->findText(account->name()));
}

void TfmNewAccountWizard::setAccountName(const QString &name) { fAccountName = name.trimmed(); }

void TfmNewAccountWizard::setMainSelected(bool mainSelected)
{
    (mainSelected || !rbSubAccnt->isEnabled() ? rbAccnt : rbSubAccnt)->setChecked(true);
}

bool TfmNewAccountWizard::mainSelected() const { return rbAccnt->isChecked(); }

TAccount *TfmNewAccountWizard::mainAccount() const
{
    const int index = cbAccnt->currentIndex();
    return index < 0 ? nullptr : fContext.file.books().accounts().getAccountAtIndex(index);
}

void TfmNewAccountWizard::showEvent(QShowEvent *event)
{
    if (!fShown) {
        fShown = true;
        if (!rbSubAccnt->isEnabled()) {
            edAccntName->setText(fAccountName);
            showNamePage();
        } else if (!fAccountName.isEmpty()) {
            nextClick();
        }
    }
    TBaseDialog::showEvent(event);
}

void TfmNewAccountWizard::showPage(TPage page)
{
    fPage = page;
    fPages->setCurrentIndex(page);
    setTitle((page <= paAccntConfirmation ? u"New Account "_qs : u"New Sub-Account "_qs)
             + QString::fromLatin1(pageHints[page]));
    setWindowTitle(u"Account Creation Wizard"_qs);
    const bool confirmation = page == paAccntConfirmation || page == paSubAccntConfirmation;
    showWizardButtons(page != paAccntOrSubAccnt && !(page == paAccntName && !rbSubAccnt->isEnabled()), confirmation);
    nextButton()->setEnabled(true);
    switch (page) {
    case paAccntOrSubAccnt:
        (rbSubAccnt->isChecked() ? static_cast<QWidget *>(cbAccnt) : rbAccnt)->setFocus(Qt::OtherFocusReason);
        break;
    case paAccntName:
        updateNameNext();
        edAccntName->setFocus(Qt::OtherFocusReason);
        break;
    case paCcyConvRate:
        updateRateNext();
        neLoclToForgnRate->setFocus(Qt::OtherFocusReason);
        break;
    case paAccntReconcilable:
        ckAccntReconcilable->setFocus(Qt::OtherFocusReason);
        break;
    case paMinBalance:
        laMinBalance->setText(u"Credit limit / Minimum balance ("_qs + fCcyCode + u")"_qs);
        neMinBalance->setFocus(Qt::OtherFocusReason);
        break;
    case paNextChqNo:
        neNextChqNo->setFocus(Qt::OtherFocusReason);
        break;
    case paAccntOpeningBal:
        laBalance->setText(u"Amount ("_qs + fCcyCode + u")"_qs);
        neAccntBalAmt->setFocus(Qt::OtherFocusReason);
        break;
    case paSubAccntName:
        nextButton()->setEnabled(!fAccountName.isEmpty());
        refreshFullSubAccountName();
        edSubAccntName->setFocus(Qt::OtherFocusReason);
        break;
    case paSubAccntOpenBal:
        laSubBalance->setText(u"Amount ("_qs + fCcyCode + u")"_qs);
        neSubAccntBalAmt->setFocus(Qt::OtherFocusReason);
        break;
    case paAccntConfirmation:
    case paSubAccntConfirmation:
        fillConfirmation();
        break;
    }
}

void TfmNewAccountWizard::showNamePage() { showPage(paAccntName); }

void TfmNewAccountWizard::updateNameNext()
{
    if (fPage == paAccntName)
        nextButton()->setEnabled(!fAccountName.isEmpty() && !cbAccntType->currentText().trimmed().isEmpty());
}

void TfmNewAccountWizard::refreshFullSubAccountName()
{
    edFullSubAccntName->setText(cbAccnt->currentText() + u"\\"_qs + fAccountName);
}

void TfmNewAccountWizard::rateChanged(TRateEdit *changed, TRateEdit *other)
{
    const long double rate = changed->rate();
    if (rate > 0)
        other->setRate(1.0L / rate);
    updateRateNext();
}

void TfmNewAccountWizard::updateRateNext()
{
    // A currency is never created at a rate of 0 or below, however the page was reached.
    if (fPage == paCcyConvRate)
        nextButton()->setEnabled(neLoclToForgnRate->rate() > 0 && neForgnToLoclRate->rate() > 0);
}

void TfmNewAccountWizard::downloadRate()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const long double rate = fContext.file.exchangeRateFromNet(laForeignCcyCode->text(), laLocalCcyCode->text(), 1.0L);
    QApplication::restoreOverrideCursor();
    neForgnToLoclRate->setRate(rate > 0 ? rate : 1.0L);
    rateChanged(neForgnToLoclRate, neLoclToForgnRate);
    neLoclToForgnRate->setFocus(Qt::OtherFocusReason);
}

void TfmNewAccountWizard::acceptAccountNamePage()
{
    const QString refused = u"The following characters are not allowed in the account name:\r\n[ ] : \\"_qs;
    if (!TTransItemOwner::isValidName(fAccountName)) {
        refuseOK(edAccntName, refused);
        return;
    }
    if (const TTransItemOwner *existing = fContext.file.books().accounts().itemByName(fAccountName)) {
        refuseOK(edAccntName, u"An account named '"_qs + existing->displayName() + u"' already exists."_qs);
        return;
    }
    TCurrencies &currencies = fContext.file.books().currencies();
    fCcyCode = TCurrency::codeFromName(cbAccntCcy->currentText());
    const int found = currencies.findByCcyCode(fCcyCode);
    if (found >= 0) {
        fCurrency = currencies.getItem(found);
        showPage(paAccntReconcilable);
        return;
    }
    fCurrency = nullptr;
    if (laForeignCcyCode->text() != fCcyCode) {
        laForeignCcyCode->setText(fCcyCode);
        laForeignCcyName->setText(u"1 "_qs + fCcyCode + u" = "_qs);
        neLoclToForgnRate->setRate(1.0L);
        neForgnToLoclRate->setRate(1.0L);
    }
    showPage(paCcyConvRate);
}

void TfmNewAccountWizard::acceptSubAccountNamePage()
{
    if (!TTransItemOwner::isValidName(fAccountName)) {
        refuseOK(edSubAccntName, u"The following characters are not allowed in the sub-account name:\r\n[ ] : \\"_qs);
        return;
    }
    TAccount *main = mainAccount();
    if (const TTransItemOwner *existing = main ? main->subAccounts().itemByName(fAccountName) : nullptr) {
        refuseOK(edSubAccntName, u"A sub-account named '"_qs + existing->fullDisplayName() + u"' already exists."_qs);
        return;
    }
    showPage(paSubAccntOpenBal);
}

bool TfmNewAccountWizard::validSubAccountOpeningDate()
{
    const TDate date = dateOf(*dpSubAccntBalDate);
    bool valid = fContext.file.checkCutoffDate(1, date);
    TAccount *main = mainAccount();
    if (valid && main && date < main->openingBalanceDate()) {
        const QString shown = main->openingBalanceDateAsString(fContext.settings.shortDateFormat(), fContext.settings.locale());
        valid = showMessageForm(u"Sub-account opening balance date precedes main\r\naccount opening balance date (i.e. "_qs
                                    + shown + u")."_qs + u"\r\n\nUpdate main account opening balance date to\r\n"
                                                         u"match sub-account opening balance date?"_qs,
                                TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0, this)
                == ModalResult::mrYes;
    }
    if (!valid)
        dpSubAccntBalDate->setFocus(Qt::OtherFocusReason);
    return valid;
}

void TfmNewAccountWizard::nextClick()
{
    switch (fPage) {
    case paAccntOrSubAccnt:
        if (rbAccnt->isChecked()) {
            edAccntName->setText(fAccountName);
            showNamePage();
        } else if (TAccount *main = mainAccount()) {
            fCcyCode = main->ccy() ? main->ccy()->code() : QString();
            edSubAccntName->setText(fAccountName);
            showPage(paSubAccntName);
        }
        break;
    case paAccntName:
        acceptAccountNamePage();
        break;
    case paCcyConvRate:
        if (neLoclToForgnRate->rate() > 0 && neForgnToLoclRate->rate() > 0)
            showPage(paAccntReconcilable);
        break;
    case paAccntReconcilable:
        showPage(paMinBalance);
        break;
    case paMinBalance:
        showPage(ckAccntReconcilable->isChecked() ? paNextChqNo : paAccntOpeningBal);
        break;
    case paNextChqNo:
        showPage(paAccntOpeningBal);
        break;
    case paAccntOpeningBal:
        if (fContext.file.checkCutoffDate(0, dateOf(*dpAccntBalDate)))
            showPage(paAccntConfirmation);
        else
            dpAccntBalDate->setFocus(Qt::OtherFocusReason);
        break;
    case paSubAccntName:
        acceptSubAccountNamePage();
        break;
    case paSubAccntOpenBal:
        if (validSubAccountOpeningDate())
            showPage(paSubAccntConfirmation);
        break;
    case paAccntConfirmation:
    case paSubAccntConfirmation:
        break;
    }
}

void TfmNewAccountWizard::backClick()
{
    switch (fPage) {
    case paAccntName:
    case paSubAccntName:
        showPage(paAccntOrSubAccnt);
        break;
    case paCcyConvRate:
        showPage(paAccntName);
        break;
    case paAccntReconcilable:
        showPage(fCurrency ? paAccntName : paCcyConvRate);
        break;
    case paMinBalance:
        showPage(paAccntReconcilable);
        break;
    case paNextChqNo:
        showPage(paMinBalance);
        break;
    case paAccntOpeningBal:
        showPage(ckAccntReconcilable->isChecked() ? paNextChqNo : paMinBalance);
        break;
    case paAccntConfirmation:
        showPage(paAccntOpeningBal);
        break;
    case paSubAccntOpenBal:
        showPage(paSubAccntName);
        break;
    case paSubAccntConfirmation:
        showPage(paSubAccntOpenBal);
        break;
    case paAccntOrSubAccnt:
        break;
    }
}

void TfmNewAccountWizard::fillConfirmation()
{
    const QString format = fContext.settings.shortDateFormat();
    const TFormatSettings &locale = fContext.settings.locale();
    if (fPage == paAccntConfirmation) {
        const bool reconcilable = ckAccntReconcilable->isChecked();
        fillSummaryGrid(fAccntSummary,
                        {{u"Account name:"_qs, edAccntName->text()},
                         {u"Account type:"_qs, cbAccntType->currentText()},
                         {u"Currency:"_qs, cbAccntCcy->currentText()},
                         {u"Opening balance:"_qs, neAccntBalAmt->text() + u" "_qs + fCcyCode},
                         {u"Opening date:"_qs, formatDateLiteralSeparators(format, dateOf(*dpAccntBalDate), locale)},
                         {u"Reconcilable:"_qs, reconcilable ? u"Yes"_qs : u"No"_qs},
                         {u"Next check number:"_qs, reconcilable ? neNextChqNo->text() : u"N/A"_qs},
                         {u"Minimum balance:"_qs, neMinBalance->text() + u" "_qs + fCcyCode}});
    } else {
        fillSummaryGrid(fSubAccntSummary,
                        {{u"Main account:"_qs, cbAccnt->currentText()},
                         {u"Sub-account name:"_qs, edSubAccntName->text()},
                         {u"Opening balance:"_qs, neSubAccntBalAmt->text() + u" "_qs + fCcyCode},
                         {u"Opening date:"_qs, formatDateLiteralSeparators(format, dateOf(*dpSubAccntBalDate), locale)}});
    }
}

TCurrency *TfmNewAccountWizard::accountCurrency()
{
    if (!fCurrency) {
        const long double rate = neForgnToLoclRate->rate();
        if (!(rate > 0))
            return nullptr;
        fCurrency = fContext.file.createCurrency(cbAccntCcy->currentText(), rate);
    }
    return fCurrency;
}

bool TfmNewAccountWizard::checkOnOK()
{
    Books &books = fContext.file.books();
    if (fPage == paAccntConfirmation) {
        TCurrency *ccy = accountCurrency();
        if (!ccy)
            return false;
        auto account = std::make_unique<TAccount>(books);
        account->setName(edAccntName->text().trimmed());
        account->setAccountType(books.accountTypes().getAccountTypeWithName(cbAccntType->currentText().trimmed(), true),
                                books.accountTypes());
        account->setCcy(ccy);
        account->setOpeningBalance(neAccntBalAmt->amount());
        account->setOpeningBalanceDate(dateOf(*dpAccntBalDate));
        account->setMinBalance(neMinBalance->value());
        account->setReconcilable(ckAccntReconcilable->isChecked());
        account->setNextChequeNumber(ckAccntReconcilable->isChecked() ? neNextChqNo->value() : 0);
        fNewAccount = account.get();
        books.accounts().placeitem(std::move(account));
        return true;
    }
    if (fPage == paSubAccntConfirmation) {
        TAccount *main = mainAccount();
        if (!main)
            return false;
        auto sub = std::make_unique<TSubAccount>(books);
        sub->setName(edSubAccntName->text().trimmed());
        sub->setOpeningBalance(neSubAccntBalAmt->amount());
        sub->setOpeningBalanceDate(dateOf(*dpSubAccntBalDate));
        fNewAccount = sub.get();
        main->placeSubAccount(std::move(sub));
        return true;
    }
    return false;
}

TCustomAccount *showNewAccountWizard(TOwnerDialogContext &context, bool mainSelected, TAccount *mainAccount,
                                     const QString &accountName, QWidget *owner)
{
    TfmNewAccountWizard wizard(owner, context);
    wizard.setMainAccount(mainAccount);
    wizard.setAccountName(accountName);
    wizard.setMainSelected(mainSelected);
    if (wizard.exec() != ModalResult::mrOk || !wizard.newAccount())
        return nullptr;
    context.accounts.accountCreatedByWizard(*wizard.newAccount());
    return wizard.newAccount();
}

} // namespace orvella
