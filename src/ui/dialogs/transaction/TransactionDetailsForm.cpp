#include "TransactionDetailsForm.h"

#include "CalculatorAmountEdit.h"
#include "HotKeyEdit.h"
#include "TransDescMaskFrame.h"
#include "TransOtherPages.h"
#include "TransRepeatFrame.h"
#include "TransSimplePage.h"
#include "TransSplitPage.h"

#include "app/TransactionController.h"
#include "model/Account.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/DisplayMask.h"
#include "model/Payee.h"
#include "model/PendingTransaction.h"
#include "model/Questions.h"
#include "model/Schedule.h"
#include "ui/dialogs/app/TransGenerateForm.h"
#include "ui/kit/WidgetUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvella {

namespace {

constexpr int simpleHeight = 351;
constexpr int minSplitHeight = 377;
constexpr int maxSplitHeight = 600;
constexpr int formWidth = 663;

const QString descriptionCaption = QStringLiteral("Descriptio&n");
const QString forthcomingCaption = QStringLiteral("Date, frequency and description settings on forthcoming pages...");

QPushButton *footerButton(QWidget *footer, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, footer);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(72, 27);
    return button;
}

} // namespace

TfmTransactionDetails::TfmTransactionDetails(TTransactionController &controller, TTransactionEditorFile &file,
                                             Questions &questions, const TFormatSettings &locale, QWidget *owner)
    : TBaseDialog(owner), fController(controller), fFile(file), fNoCreation(questions),
      fContext{questions, &fNoCreation, locale}, fDefaultTransDate(TDate::fromQDate(QDate::currentDate())),
      fPages(new QStackedWidget(content())), fSimple(new TTransSimplePage(fContext, fPages)),
      fSplit(new TTransSplitPage(fContext, fPages)), fExchange(new TTransExchangePage(locale, fPages)),
      fTemplatePage(new TTransTemplatePage(fPages)), fRepeat(new TfrmTransRepeat(fPages)),
      fMask(new TfrmTransDescMask(locale, fPages)), fConfirm(new TTransConfirmationPage(fPages)),
      buBack(footerButton(footer(), "buBack", QStringLiteral("< Back"))),
      buOK(footerButton(footer(), "buOK", QStringLiteral("OK"))),
      buNext(footerButton(footer(), "buNext", QStringLiteral("Next >"))),
      buCancel(footerButton(footer(), "buCancel", QStringLiteral("Cancel"))),
      buHelp(footerButton(footer(), "buHelp", QStringLiteral("Help"))),
      ckTransSeries(new QCheckBox(QStringLiteral("&Series"), footer()))
{
    setObjectName(QStringLiteral("fmTransactionDetails"));
    setWindowTitle(QStringLiteral("Transaction Details"));
    ckTransSeries->setObjectName(QStringLiteral("ckTransSeries"));
    fSimple->setObjectName(QStringLiteral("paSimpleDetails"));
    fSplit->setObjectName(QStringLiteral("paSplitDetails"));
    fExchange->setObjectName(QStringLiteral("paCcyExchangeRate"));
    fTemplatePage->setObjectName(QStringLiteral("paTemplateDetails"));
    fRepeat->setObjectName(QStringLiteral("frmTransRepeat"));
    fMask->setObjectName(QStringLiteral("frmTransDescMask"));
    fConfirm->setObjectName(QStringLiteral("paDetailsConfirmation"));
    for (QWidget *page : std::initializer_list<QWidget *>{fSimple, fSplit, fExchange, fTemplatePage, fRepeat, fMask, fConfirm})
        fPages->addWidget(page);
    auto *contentLayout = new QVBoxLayout(content());
    contentLayout->setContentsMargins(8, 6, 8, 4);
    contentLayout->addWidget(fPages);

    auto *row = new QHBoxLayout(footer());
    row->setContentsMargins(10, 6, 6, 6);
    row->addWidget(ckTransSeries);
    row->addStretch(1);
    for (QPushButton *b : {buBack, buOK, buNext, buCancel, buHelp})
        row->addWidget(b);
    auto *grip = new QSizeGrip(footer());
    grip->setObjectName(QStringLiteral("sizeGrip"));
    row->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
    buBack->hide();
    buNext->hide();
    buOK->setDefault(true);
    buNext->setAutoDefault(true);

    connect(buNext, &QPushButton::clicked, this, &TfmTransactionDetails::nextClick);
    connect(buBack, &QPushButton::clicked, this, &TfmTransactionDetails::backClick);
    connect(buOK, &QPushButton::clicked, this, &TfmTransactionDetails::okClick);
    connect(buCancel, &QPushButton::clicked, this, &TfmTransactionDetails::reject);
    connect(buHelp, &QPushButton::clicked, this, &TfmTransactionDetails::helpButtonClick);
    connect(ckTransSeries, &QCheckBox::clicked, this, &TfmTransactionDetails::seriesClicked);
    connect(fSimple, &TTransSimplePage::selectionsChanged, this, &TfmTransactionDetails::updateNextOkButtons);
    connect(fSplit, &TTransSplitPage::selectionsChanged, this, &TfmTransactionDetails::updateNextOkButtons);
    connect(fSimple, &TTransSimplePage::splitClicked, this, &TfmTransactionDetails::splitClicked);
    connect(fSimple->ckSimpleAutoAcceptTrans, &QCheckBox::toggled, fSplit->ckSplitAutoAcceptTrans, &QCheckBox::setChecked);
    connect(fExchange, &TTransExchangePage::rateEdited, this, &TfmTransactionDetails::exchangeRateEdited);
    connect(fExchange->buSetAsDefaultRate, &QPushButton::clicked, this, &TfmTransactionDetails::setRateAsDefault);
    connect(fExchange->buUseDefaultRate, &QPushButton::clicked, this, [this] {
        const TCurrencyExchange *pair = fCurrencyExchanges.getCurrencyExchange(fExchangeRateConfirmationIndex);
        if (fContext.currencies)
            fExchange->setRate(fContext.currencies->getExchangeRate(pair->fromCurrency(), pair->toCurrency()));
        exchangeRateEdited();
    });
    connect(fExchange->buDownloadCcyRate, &QPushButton::clicked, this, [this] {
        const TCurrencyExchange *pair = fCurrencyExchanges.getCurrencyExchange(fExchangeRateConfirmationIndex);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Extended rate = fFile.downloadRate(pair->fromCurrency()->code(), pair->toCurrency()->code(), fExchange->rate());
        QApplication::restoreOverrideCursor();
        if (rate != 0)
            fExchange->setRate(rate);
        exchangeRateEdited();
        fExchange->neXRate->setFocus();
    });
    connect(fTemplatePage->edTemplateName, &QLineEdit::textChanged, this,
            [this](const QString &name) { buOK->setEnabled(!name.trimmed().isEmpty()); });
    connect(fTemplatePage->hkTemplateShortcut, &THotKeyEdit::hotKeyChanged, this, [this](int shortcut) {
        // A key another template uses is taken back at once, without a word.
        if (shortcut != 0 && shortcut != fLoadedShortcut && fFile.reservedShortcutKey(shortcut))
            fTemplatePage->hkTemplateShortcut->setHotKey(0);
    });

    fActivePanel = fSimple;
    fPages->setCurrentWidget(fSimple);
    setMinimumWidth(formWidth);
    setSimpleLayout();
}

TfmTransactionDetails::~TfmTransactionDetails() = default;

// -- Lists ---------------------------------------------------------------------------------------------

void TfmTransactionDetails::setReferenceCodes(const QStringList &codes)
{
    fReferenceCodes = codes;
    fSimple->setReferenceCodes(codes);
    fSplit->setReferenceCodes(codes);
}

void TfmTransactionDetails::setCurrencies(TCurrencies *currencies)
{
    fContext.currencies = currencies;
    // Pairs of another file's currencies must never match or be shown again.
    fCurrencyExchanges.clear();
    if (!currencies)
        return;
    fillCurrencyCombo(*fSimple->cbSimpleCcy, *currencies);
    fillCurrencyCombo(*fSplit->cbSplitCcy, *currencies);
}

void TfmTransactionDetails::setAccounts(TAccounts *accounts)
{
    fAccounts = accounts;
    if (!accounts)
        return;
    for (TOwnerCombo *combo : {fSimple->cbAccountFrom, fSimple->cbAccountTo, fSplit->cbSplitAccount})
        fillAccountCombo(*combo, *accounts);
}

void TfmTransactionDetails::setCategories(TCategories *categories)
{
    fCategories = categories;
    fCategoriesChanged = true;
}

void TfmTransactionDetails::reloadCategories()
{
    if (!fCategories)
        return;
    fillCategoryCombo(*fSimple->cbSimpleCategory, *fCategories, false);
    fillCategoryCombo(*fSplit->cbSplitCategory, *fCategories, true);
    fCategoriesChanged = false;
}

void TfmTransactionDetails::setPayees(TPayees *payees)
{
    fPayees = payees;
    if (!payees)
        return;
    fillPayeeCombo(*fSimple->cbSimplePayee, *payees);
    fillPayeeCombo(*fSplit->cbSplitPayee, *payees);
}

void TfmTransactionDetails::addCustomAccount(TCustomAccount *)
{
    // The account list keeps each account's sub-accounts under it: refilled in that order.
    setAccounts(fAccounts);
    if (fContext.currencies && fSimple->cbSimpleCcy->count() != fContext.currencies->count())
        fillCurrencyCombo(*fSimple->cbSimpleCcy, *fContext.currencies);
}

void TfmTransactionDetails::addCurrency(TCurrency *)
{
    if (!fContext.currencies)
        return;
    fillCurrencyCombo(*fSimple->cbSimpleCcy, *fContext.currencies);
    fillCurrencyCombo(*fSplit->cbSplitCcy, *fContext.currencies);
}

void TfmTransactionDetails::addPayee(TPayee *) { setPayees(fPayees); }

void TfmTransactionDetails::setCurrencyMask(const QString &mask)
{
    fContext.currencyMask = mask;
    fSimple->setCurrencyMask(mask);
    fSplit->setCurrencyMask(mask);
}

void TfmTransactionDetails::setShortDateFormat(const QString &shortDateFormat)
{
    fContext.shortDateFormat = shortDateFormat;
    const QString qtFormat = qtDateFormat(shortDateFormat, fContext.locale.dateSeparator);
    fSimple->setDateFormat(qtFormat);
    fSplit->setDateFormat(qtFormat);
    fRepeat->setDateFormat(qtFormat);
    fMask->setDateFormat(qtFormat, shortDateFormat);
}

void TfmTransactionDetails::setOwnerCreation(TOwnerCreation *creation)
{
    fContext.creation = creation ? creation : &fNoCreation;
}

TCurrency *TfmTransactionDetails::localCurrency() const
{
    return fContext.currencies ? fContext.currencies->localCurrency() : nullptr;
}

void TfmTransactionDetails::setSplitFormHeight(int height)
{
    fSplitFormHeight = std::clamp(height, minSplitHeight, maxSplitHeight);
}

// -- Presets -------------------------------------------------------------------------------------------

void TfmTransactionDetails::lookForControlChanges()
{
    // Category changes are not announced to the editor: the lists are read afresh for each use.
    fCategoriesChanged = true;
    reloadCategories();
}

void TfmTransactionDetails::setTransaction(TTransaction *transaction)
{
    fTransaction = transaction;
    fWorkItems.freeItems();
    if (!transaction)
        return;
    fTransType = transaction->decodeItems(fWorkItems);
    fTransGroup = transaction->transGroup();
    const bool placeholder = fTransGroup == TTransGroup::tgSchedule || fTransGroup == TTransGroup::tgTemplate;
    fSimple->setChequePlaceholder(placeholder);
    fSplit->setChequePlaceholder(placeholder);
    if (auto *schedule = dynamic_cast<TTransactionSchedule *>(transaction)) {
        fRepeat->setTransSchedule(*schedule);
        fMask->setTransSchedule(*schedule);
        fSimple->setAutoAccept(schedule->isAutoAccept());
    }
    if (auto *transTemplate = dynamic_cast<TTransactionTemplate *>(transaction)) {
        fTemplatePage->edTemplateName->setText(transTemplate->name());
        fTemplatePage->hkTemplateShortcut->setHotKey(transTemplate->shortcut());
        fLoadedShortcut = transTemplate->shortcut();
    }
    if (fTransType == TTransType::ttSplit) {
        fSplit->loadTransaction(*transaction, fWorkItems);
        setSplitLayout();
        fSplit->selectFirstRow();
    } else {
        fSimple->loadTransaction(*transaction, fWorkItems, fTransType);
        setSimpleLayout();
    }
    // A template has no date of its own: a transaction started from it takes the default date.
    if (fTransGroup == TTransGroup::tgTemplate) {
        fSimple->setDate(fDefaultTransDate);
        fSplit->setDate(fDefaultTransDate);
    }
}

void TfmTransactionDetails::setIsNew(bool value)
{
    fIsNewTrans = value;
    if (!value)
        return;
    if (fTransGroup != TTransGroup::tgTemplate && (fTransGroup == TTransGroup::tgRegular || !fTransaction)) {
        fSimple->setDate(fDefaultTransDate);
        fSplit->setDate(fDefaultTransDate);
        fRepeat->setStartDate(fDefaultTransDate);
    }
    if (!fTransaction)
        return;
    if (fTransGroup == TTransGroup::tgTemplate) {
        QSignalBlocker block(fTemplatePage->edTemplateName);
        fTemplatePage->edTemplateName->clear();
        fTemplatePage->hkTemplateShortcut->setHotKey(0);
        fLoadedShortcut = 0;
    }
    if (fTransType == TTransType::ttSplit)
        fSplit->renumberChequeReferences();
    else
        fSimple->renumberChequeReference();
    fTransaction = nullptr;
}

void TfmTransactionDetails::setTransGroup(TTransGroup group)
{
    if (group == TTransGroup::tgRegular && fTransGroup == TTransGroup::tgTemplate) {
        fSimple->setChequePlaceholder(false);
        fSplit->setChequePlaceholder(false);
        if (fTransType == TTransType::ttSplit) {
            fSplit->convertChequePlaceholders();
        } else {
            fSimple->convertChequePlaceholder();
            // A transfer takes the next cheque number like an expense.
            if (fTransType == TTransType::ttTransfer && fSimple->cbSimpleReference->currentText() == chequePlaceholder
                && fSimple->chequeNumberShown() > 0)
                fSimple->cbSimpleReference->setEditText(QString::number(fSimple->chequeNumberShown()));
        }
    }
    fTransGroup = group;
    const bool placeholder = group == TTransGroup::tgSchedule || group == TTransGroup::tgTemplate;
    fSimple->setChequePlaceholder(placeholder);
    fSplit->setChequePlaceholder(placeholder);
}

void TfmTransactionDetails::setTransType(TTransType type)
{
    fTransType = type;
    if (type == TTransType::ttSplit) {
        setSplitLayout();
    } else {
        fSimple->setTransType(type);
        setSimpleLayout();
    }
}

void TfmTransactionDetails::setAccount(TTransItemOwner *account)
{
    if (!account)
        return;
    if (fTransType == TTransType::ttSplit) {
        fSplit->cbSplitAccount->selectOwner(account);
        fSplit->updateChequeNumberEntry();
        fSplit->selectCurrency(account->ccy());
    } else {
        (fTransType == TTransType::ttIncome ? fSimple->cbAccountTo : fSimple->cbAccountFrom)->selectOwner(account);
        fSimple->updateChequeNumberEntry();
        fSimple->selectCurrency(account->ccy());
    }
}

void TfmTransactionDetails::setCategory(TTransItemOwner *category)
{
    fSimple->cbSimpleCategory->selectOwner(category);
    fSplit->cbSplitCategory->selectOwner(category);
}

void TfmTransactionDetails::setPayee(TTransItemOwner *payee)
{
    fSimple->cbSimplePayee->selectOwner(payee);
    fSplit->cbSplitPayee->selectOwner(payee);
}

// -- Pages and flow ------------------------------------------------------------------------------------

void TfmTransactionDetails::setSimpleLayout()
{
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    findChild<QSizeGrip *>(QStringLiteral("sizeGrip"))->hide();
    const int height = std::max(simpleHeight, sizeHint().height());
    setFixedHeight(height);
    if (fActivePanel == fSplit)
        fActivePanel = fSimple;
    if (fPages->currentWidget() == fSplit)
        fPages->setCurrentWidget(fSimple);
}

void TfmTransactionDetails::setSplitLayout()
{
    setMinimumHeight(std::max(minSplitHeight, minimumSizeHint().height()));
    setMaximumHeight(std::max(maxSplitHeight, minimumSizeHint().height()));
    findChild<QSizeGrip *>(QStringLiteral("sizeGrip"))->show();
    resize(width(), std::clamp(fSplitFormHeight, minimumHeight(), maximumHeight()));
    if (fActivePanel == fSimple)
        fActivePanel = fSplit;
    if (fPages->currentWidget() == fSimple)
        fPages->setCurrentWidget(fSplit);
}

bool TfmTransactionDetails::detailsPageShown() const { return fActivePanel == fSimple || fActivePanel == fSplit; }

bool TfmTransactionDetails::isSeries() const { return ckTransSeries->isVisible() && ckTransSeries->isChecked(); }

QString TfmTransactionDetails::pageHint(QWidget *panel) const
{
    if (panel == fExchange)
        return QStringLiteral(" - Currency Exchange Rate");
    if (panel == fTemplatePage)
        return QStringLiteral(" - Name && Shortcut");
    if (panel == fRepeat)
        return QStringLiteral(" - Repeat Cycle");
    if (panel == fMask)
        return QStringLiteral(" - Description Mask");
    if (panel == fConfirm)
        return QStringLiteral(" - Details Confirmation");
    return {};
}

int TfmTransactionDetails::pageHelp(QWidget *panel) const
{
    const bool regular = fTransGroup == TTransGroup::tgRegular || fTransGroup == TTransGroup::tgPendingTrans;
    const bool schedule = fTransGroup == TTransGroup::tgSchedule;
    if (panel == fSimple)
        return regular ? 2341 : schedule ? 2361 : 2371;
    if (panel == fSplit)
        return regular ? 2342 : schedule ? 2362 : 2372;
    if (panel == fExchange)
        return 2343;
    if (panel == fTemplatePage)
        return 2373;
    if (panel == fRepeat)
        return schedule ? 2363 : 2344;
    if (panel == fMask)
        return schedule ? 2364 : 2345;
    return schedule ? 2365 : 2346;
}

int TfmTransactionDetails::helpContext() const { return pageHelp(fActivePanel); }

void TfmTransactionDetails::showPage(QWidget *panel, QWidget *focusControl)
{
    if (panel != fActivePanel) {
        fPages->setCurrentWidget(panel);
        fActivePanel = panel;
    }
    updateTitle();
    if (focusControl)
        focusControl->setFocus();
}

void TfmTransactionDetails::updateTitle()
{
    QString title = fIsNewTrans ? QStringLiteral("New ")
                                : fTransGroup == TTransGroup::tgPendingTrans ? QStringLiteral("Pending ") : QString();
    title += QStringLiteral("Transaction");
    if (fTransGroup == TTransGroup::tgSchedule)
        title += QStringLiteral(" Schedule");
    else if (fTransGroup == TTransGroup::tgTemplate)
        title += QStringLiteral(" Template");
    else if (isSeries())
        title += QStringLiteral(" Series");
    if (fActivePanel != fConfirm)
        title += QStringLiteral(" Details");
    title += pageHint(fActivePanel);
    fTitle = title;
    setTitle(title);
    setWindowTitle(accelDisplayText(title));
}

void TfmTransactionDetails::updateNextOkButtons()
{
    if (!detailsPageShown())
        return;
    const bool next = isSeries() || fTransGroup == TTransGroup::tgSchedule || fTransGroup == TTransGroup::tgTemplate
                      || (fActivePanel == fSimple ? fSimple->needsExchange() : fSplit->needsExchange());
    buNext->setVisible(next);
    buOK->setVisible(!next);
    buNext->setDefault(next);
    buOK->setDefault(!next);
}

void TfmTransactionDetails::seriesClicked()
{
    const bool series = ckTransSeries->isChecked();
    fSimple->setDatesVisible(!series);
    fSplit->setDatesVisible(!series);
    fSimple->setDescriptionShown(!series, series ? forthcomingCaption : descriptionCaption);
    fSplit->setDescriptionShown(!series, series ? forthcomingCaption : descriptionCaption);
    fRepeat->setIndefinitelyVisible(!series && fTransGroup == TTransGroup::tgSchedule);
    updateTitle();
    updateNextOkButtons();
}

void TfmTransactionDetails::splitClicked()
{
    if (!validSimpleSelections(false) || !validSimpleAmount(false))
        return;
    TWorkTransItems work;
    fSimple->buildWorkItems(work);
    fSplit->loadItems(work);
    fSplit->updateChequeNumberEntry();
    fSplit->setDate(fSimple->date());
    fSplit->selectCurrency(fSimple->currency());
    fSplit->setAutoAccept(fSimple->autoAccept());
    if (fSimple->descriptionEdited() || !fIsNewTrans)
        fSplit->setDescription(fSimple->description());
    fTransType = TTransType::ttSplit;
    setSplitLayout();
    showPage(fSplit, nullptr);
    if (fSplit->rows().count() == 0)
        fSplit->setOwnerKind(TSplitOwnerKind::okAccount);
    else
        fSplit->selectFirstRow();
    fSplit->updateUnassignedAmount();
    updateNextOkButtons();
}

void TfmTransactionDetails::showEvent(QShowEvent *event)
{
    formShow();
    TBaseDialog::showEvent(event);
}

void TfmTransactionDetails::formShow()
{
    const bool seriesOffered = fIsNewTrans && fTransGroup == TTransGroup::tgRegular;
    ckTransSeries->setVisible(seriesOffered);
    ckTransSeries->setEnabled(seriesOffered);
    const bool schedule = fTransGroup == TTransGroup::tgSchedule;
    const bool datesShown = fTransGroup == TTransGroup::tgRegular || fTransGroup == TTransGroup::tgPendingTrans;
    fSimple->setDatesVisible(datesShown && !isSeries());
    fSplit->setDatesVisible(datesShown && !isSeries());
    fSimple->setDescriptionShown(!schedule, descriptionCaption);
    fSplit->setDescriptionShown(!schedule, descriptionCaption);
    fSimple->setAutoAcceptVisible(schedule);
    fSplit->setAutoAcceptVisible(schedule);
    fRepeat->setIndefinitelyVisible(schedule);
    const bool placeholder = schedule || fTransGroup == TTransGroup::tgTemplate;
    fSimple->setChequePlaceholder(placeholder);
    fSplit->setChequePlaceholder(placeholder);
    QWidget *details = fTransType == TTransType::ttSplit ? static_cast<QWidget *>(fSplit) : fSimple;
    fActivePanel = nullptr;
    showPage(details, nullptr);
    buBack->hide();
    updateNextOkButtons();
    if (fActivePanel == fSimple && fSimple->isDefaultDescription())
        fSimple->releaseDescription();
    if (fActivePanel == fSimple) {
        if (datesShown)
            fSimple->dpSimpleTransDate->setFocus();
        else
            (fSimple->transType() == TTransType::ttIncome ? fSimple->rbIncome
             : fSimple->transType() == TTransType::ttTransfer ? fSimple->rbTransfer : fSimple->rbExpense)->setFocus();
    } else {
        (datesShown ? static_cast<QWidget *>(fSplit->dpSplitTransDate) : fSplit->cbSplitCcy)->setFocus();
    }
}

void TfmTransactionDetails::showRepeatPage()
{
    ckTransSeries->setEnabled(false);
    buBack->show();
    buNext->show();
    buOK->hide();
    showPage(fRepeat, fRepeat->repeatFactorEdit());
}

void TfmTransactionDetails::showMaskPage()
{
    const QString description = fTransType == TTransType::ttSplit ? fSplit->description() : fSimple->description();
    fMask->prime(fRepeat->cycle().startDate(),
                 fRepeat->indefinitely() ? fRepeat->cycle().defaultTopOccurrence() : fOccurrenceCount, description);
    fMaskPrimed = true;
    buNext->show();
    buOK->hide();
    showPage(fMask, fMask->dateEdit());
}

void TfmTransactionDetails::afterDetailsPage()
{
    if (fTransGroup == TTransGroup::tgTemplate) {
        buBack->show();
        buNext->hide();
        buOK->show();
        buOK->setEnabled(!fTemplatePage->edTemplateName->text().trimmed().isEmpty());
        showPage(fTemplatePage, fTemplatePage->edTemplateName);
    } else if (isSeries() || fTransGroup == TTransGroup::tgSchedule) {
        showRepeatPage();
    } else {
        // A regular or pending transaction whose pairs need no confirmation after all (no
        // category or payee chosen) is saved as OK would.
        saveTransaction();
    }
}

void TfmTransactionDetails::nextClick()
{
    buNext->setFocus();
    if (detailsPageShown()) {
        if (!acceptDetailsPage())
            return;
        const bool single = !isSeries()
                            && (fTransGroup == TTransGroup::tgRegular || fTransGroup == TTransGroup::tgPendingTrans);
        if (single && (!confirmOpeningBalanceDates(fTransDate) || !fFile.checkCutoffDate(2, fTransDate)))
            return;
        if (fContext.currencies)
            buildCurrencyExchanges(fCurrencyExchanges, fWorkItems, fTransCurrency, *fContext.currencies, fTransGroup);
        fExchangeRateConfirmationIndex = -1;
        if (hasExchangeToConfirm(false))
            moveExchangeRatePage(false);
        else
            afterDetailsPage();
    } else if (fActivePanel == fExchange) {
        storeShownRate();
        if (hasExchangeToConfirm(false))
            moveExchangeRatePage(false);
        else
            afterDetailsPage();
    } else if (fActivePanel == fRepeat) {
        if (validRepeatCycle())
            showMaskPage();
    } else if (fActivePanel == fMask) {
        buildConfirmation();
        buNext->hide();
        buOK->show();
        buOK->setDefault(true);
        showPage(fConfirm, nullptr);
    }
}

void TfmTransactionDetails::backClick()
{
    if (fActivePanel == fConfirm) {
        buNext->show();
        buOK->hide();
        showPage(fMask, nullptr);
    } else if (fActivePanel == fMask) {
        showPage(fRepeat, nullptr);
    } else if (fActivePanel == fRepeat || fActivePanel == fTemplatePage) {
        if (fExchangeRateConfirmationIndex >= 0) {
            showExchangeRatePage();
        } else {
            showPage(fTransType == TTransType::ttSplit ? static_cast<QWidget *>(fSplit) : fSimple, nullptr);
        }
    } else if (fActivePanel == fExchange) {
        if ((buOK->isVisible() && buOK->isEnabled()) || (buNext->isVisible() && buNext->isEnabled()))
            storeShownRate();
        if (hasExchangeToConfirm(true))
            moveExchangeRatePage(true);
        else
            showPage(fTransType == TTransType::ttSplit ? static_cast<QWidget *>(fSplit) : fSimple, nullptr);
    }
    if (detailsPageShown()) {
        buBack->hide();
        buNext->show();
        buOK->hide();
        if (ckTransSeries->isVisible())
            ckTransSeries->setEnabled(true);
        updateNextOkButtons();
    }
    buOK->setEnabled(true);
    buNext->setEnabled(true);
}

void TfmTransactionDetails::okClick()
{
    buOK->setFocus();
    if (detailsPageShown()) {
        if (acceptDetailsPage() && confirmOpeningBalanceDates(fTransDate) && fFile.checkCutoffDate(2, fTransDate))
            saveTransaction();
    } else if (fActivePanel == fExchange) {
        storeShownRate();
        saveTransaction();
    } else if (fActivePanel == fTemplatePage) {
        if (validTemplateName())
            saveTransactionTemplate();
    } else if (fActivePanel == fConfirm) {
        if (fTransGroup == TTransGroup::tgRegular)
            saveTransactionSeries();
        else
            saveTransactionSchedule();
    }
}

// -- Closing -------------------------------------------------------------------------------------------

void TfmTransactionDetails::done(int result)
{
    formClose(result);
    TBaseDialog::done(result);
}

void TfmTransactionDetails::formClose(int result)
{
    fTransaction = nullptr;
    TCurrency *local = localCurrency();
    fSimple->reset(local);
    if (fTransType == TTransType::ttSplit) {
        fSimple->setDate(fSplit->date());
        fSplitFormHeight = std::clamp(height(), minSplitHeight, maxSplitHeight);
    }
    fSplit->reset(local);
    if (fTransGroup == TTransGroup::tgTemplate) {
        fTemplatePage->edTemplateName->clear();
        fTemplatePage->hkTemplateShortcut->setHotKey(0);
        fLoadedShortcut = 0;
    } else {
        fRepeat->resetToDefault(TDate::fromQDate(QDate::currentDate()));
        fMask->resetToDefault();
    }
    {
        QSignalBlocker block(ckTransSeries);
        ckTransSeries->setChecked(false);
    }
    fSimple->setDatesVisible(true);
    fSplit->setDatesVisible(true);
    buOK->setEnabled(true);
    buNext->setEnabled(true);
    if (result == ModalResult::mrOk)
        addNewReferenceCodes();
    fWorkItems.freeItems();
    fMaskPrimed = false;
}

} // namespace orvella
