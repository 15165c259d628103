#include "LoanImportWizardCSV.h"

#include "ImportDialogs.h"
#include "ImportOwnerLists.h"
#include "LoanImportPreviewForm.h"

#include "app/AccountController.h"
#include "app/ApplicationDataController.h"
#include "app/CategoryController.h"
#include "app/FileController.h"
#include "app/PayeeController.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/NameCompare.h"
#include "model/Payee.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/dialogs/file/FileDialogChoices.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/Theme.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>

namespace orvella {

namespace {

constexpr int maxOwnerPath = 61;

QRadioButton *radio(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(Theme::dialogFont());
    return button;
}

QComboBox *columnList(QWidget *parent, const char *name)
{
    auto *combo = new TFixedListCombo(parent, name);
    combo->setMinimumWidth(220);
    return combo;
}

QVBoxLayout *rowsOf(QWidget *page) { return static_cast<QVBoxLayout *>(page->layout()); }

} // namespace

TfmLoanImportWizardCSV::TfmLoanImportWizardCSV(QWidget *owner, TImportDialogContext &context,
                                               TfmLoanImportPreview &preview)
    : TBaseDialog(owner), fContext(context), fPreview(preview)
{
    setObjectName(u"fmLoanImportWizardCSV"_qs);
    setWindowTitle(u"CSV Import Wizard"_qs);
    setHelpContext(2140);
    addWizardButtons();
    okButton()->setText(u"Import"_qs);
    okButton()->setObjectName(u"buImport"_qs);
    okButton()->setMinimumSize(buttonSize(*okButton()));
    buPreviewCSVData = new QPushButton(u"Preview import file"_qs, footer());
    buPreviewCSVData->setObjectName(u"buPreviewCSVData"_qs);
    buPreviewCSVData->setFont(Theme::dialogFont());
    buPreviewCSVData->setAutoDefault(false);
    buPreviewCSVData->setMinimumSize(buttonSize(*buPreviewCSVData));
    buPreviewCSVData->hide();
    static_cast<QBoxLayout *>(footer()->layout())->insertWidget(0, buPreviewCSVData);
    connect(buPreviewCSVData, &QPushButton::clicked, this, [this] {
        fPreview.show();
        fPreview.raise();
    });

    fPages = new QStackedWidget(content());
    fPages->setMinimumSize(520, 270);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(fPages);

    buildFilePage();
    buildGeneralPage();
    buildPmtNoPage();
    buildAcctCatPage();
    buildPrincipalPage();
    fMtgIns = buildPartPage(paMtgIns, "MtgIns",
                            u"Mortgage insurance is paid either as the same amount up to a last payment row, or as "
                            u"the values of a column. An amount of 0 means that none is paid."_qs,
                            u"Insurance amount"_qs, u"Insurance column"_qs, u"Category"_qs, u"Payee"_qs, false);
    {
        // The last row that pays a fixed insurance amount, below the amount.
        QWidget *source = fMtgIns.amount->parentWidget();
        seLastPmtRow = wholeNumberEdit(source, "seLastPmtRow", 1, 1);
        auto *row = new QHBoxLayout;
        row->addWidget(fieldLabel(source, "laLastPmtRow", u"Last payment row"_qs, seLastPmtRow));
        row->addWidget(seLastPmtRow);
        row->addStretch(1);
        static_cast<QGridLayout *>(source->layout())->addLayout(row, 1, 1);
    }
    fTax = buildPartPage(paPropertyTax, "Tax",
                         u"Property taxes are paid either as the same amount every time or as the values of a "
                         u"column, to a category or into a funding account. An amount of 0 means that none are "
                         u"paid."_qs,
                         u"Tax amount"_qs, u"Tax column"_qs, u"Tax category"_qs, u"Tax payee"_qs, true);
    fPropIns = buildPartPage(paPropertyIns, "PropIns",
                             u"Property insurance is paid either as the same amount every time or as the values of a "
                             u"column, to a category or into a funding account. An amount of 0 means that none is "
                             u"paid."_qs,
                             u"Insurance amount"_qs, u"Insurance column"_qs, u"Insurance category"_qs,
                             u"Insurance payee"_qs, true);
    fLifeIns = buildPartPage(paLifeIns, "LifeIns",
                             u"Life insurance is paid either as the same amount every time or as the values of a "
                             u"column. An amount of 0 means that none is paid."_qs,
                             u"Insurance amount"_qs, u"Insurance column"_qs, u"Category"_qs, u"Payee"_qs, false);

    QWidget *p = buildPage(paConfirmation, "paConfirmation",
                           u"Please review your entries and click Import to complete\rthe import, or Back to apply "
                           u"corrections."_qs);
    if (auto *intro = p->findChild<QLabel *>(u"laPageText"_qs))
        intro->setAlignment(Qt::AlignHCenter);
    // A mortgage's summary is longer than the page: it scrolls.
    auto *scroll = new QScrollArea(p);
    scroll->setObjectName(u"sbSummary"_qs);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *sheet = new QWidget(scroll);
    sheet->setObjectName(u"reSummary"_qs);
    auto *sheetRows = new QVBoxLayout(sheet);
    sheetRows->setContentsMargins(10, 4, 0, 4);
    fSummary = new QGridLayout;
    fSummary->setVerticalSpacing(2);
    sheetRows->addLayout(fSummary);
    sheetRows->addStretch(1);
    scroll->setWidget(sheet);
    rowsOf(p)->addWidget(scroll, 1);

    fCategoryObserver.onNewCategory = [this](TCategory *category) { addCategory(category); };
    fCategoryObserver.enabled = true;
    fContext.owners.categories.registerObserver(&fCategoryObserver);
    connect(&fContext.owners.accounts, &TAccountController::accountCreated, this, &TfmLoanImportWizardCSV::addAccount);
    connect(&fContext.owners.payees, &TPayeeController::payeeCreated, this, &TfmLoanImportWizardCSV::addPayee);
    showPage(paFileName);
}

TfmLoanImportWizardCSV::~TfmLoanImportWizardCSV()
{
    fContext.owners.categories.unregisterObserver(&fCategoryObserver);
}

QWidget *TfmLoanImportWizardCSV::buildPage(TPage page, const char *name, const QString &text)
{
    return addWizardPage(fPages, page, name, text);
}

void TfmLoanImportWizardCSV::buildFilePage()
{
    QWidget *p = buildPage(paFileName, "paFileName",
                           u"Enter or select the comma-separated file that holds the payment schedule of the loan or "
                           u"mortgage: a header line with the column names, then one line per payment."_qs);
    edFileName = lineEdit(p, "edFileName", 0);
    QPushButton *buSelectFile = addFileNameRow(p, edFileName, "buSelectFile");
    connect(edFileName, &QLineEdit::textChanged, this,
            [this] { nextButton()->setEnabled(!edFileName->text().trimmed().isEmpty()); });
    connect(buSelectFile, &QPushButton::clicked, this, &TfmLoanImportWizardCSV::browse);
}

void TfmLoanImportWizardCSV::buildGeneralPage()
{
    QWidget *p = buildPage(paGenPmtInfo, "paGenPmtInfo",
                           u"Choose the kind of schedule, the description of the payments (\"[pmtNo]\" stands for "
                           u"the payment number), the rows to import and the column and format of the payment "
                           u"dates."_qs);
    rbLoan = radio(p, "rbLoan", u"Standard loan"_qs);
    rbMortgage = radio(p, "rbMortgage", u"Mortgage"_qs);
    rbLoan->setChecked(true);
    edDescription = lineEdit(p, "edDescription", 80);
    edDescription->setText(u"Loan payment # [pmtNo]"_qs);
    seFirstRowNo = wholeNumberEdit(p, "seFirstRowNo", 1, 1);
    seLastRowNo = wholeNumberEdit(p, "seLastRowNo", 1, 1);
    cbDateColumn = columnList(p, "cbDateColumn");
    cbDateFormat = new TFixedListCombo(p, "cbDateFormat");
    cbDateFormat->addItems(loanDateFormats());
    auto *grid = new QGridLayout;
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(rbLoan);
    kinds->addWidget(rbMortgage);
    kinds->addStretch(1);
    grid->addLayout(kinds, 0, 1);
    grid->addWidget(fieldLabel(p, "laDescription", u"Payment &description"_qs, edDescription), 1, 0);
    grid->addWidget(edDescription, 1, 1);
    auto *scope = new QHBoxLayout;
    scope->addWidget(seFirstRowNo);
    scope->addWidget(fieldLabel(p, "laLastRowNo", u"&To row #"_qs, seLastRowNo));
    scope->addWidget(seLastRowNo);
    scope->addStretch(1);
    grid->addWidget(fieldLabel(p, "laFirstRowNo", u"&From row #"_qs, seFirstRowNo), 2, 0);
    grid->addLayout(scope, 2, 1);
    grid->addWidget(fieldLabel(p, "laDateColumn", u"Date &column"_qs, cbDateColumn), 3, 0);
    grid->addWidget(cbDateColumn, 3, 1, Qt::AlignLeft);
    grid->addWidget(fieldLabel(p, "laDateFormat", u"Date f&ormat"_qs, cbDateFormat), 4, 0);
    grid->addWidget(cbDateFormat, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    rowsOf(p)->addLayout(grid);
    rowsOf(p)->addStretch(1);
    const auto kindChosen = [this] {
        if (!fDescriptionEdited)
            edDescription->setText(rbMortgage->isChecked() ? u"Mortgage payment # [pmtNo]"_qs
                                                           : u"Loan payment # [pmtNo]"_qs);
    };
    connect(rbLoan, &QRadioButton::toggled, this, kindChosen);
    connect(edDescription, &QLineEdit::textEdited, this, [this] { fDescriptionEdited = true; });
    connect(cbDateColumn, &QComboBox::activated, this, [this] { fPreview.centreColumn(chosenCell(*cbDateColumn)); });
}

void TfmLoanImportWizardCSV::buildPmtNoPage()
{
    QWidget *p = buildPage(paPmtNo, "paPmtNo",
                           u"The payment number of the description comes from a column of the file, or counts up "
                           u"from a first number."_qs);
    rbPmtNoColumn = radio(p, "rbPmtNoColumn", u"Get from column"_qs);
    rbPmtNoColumn->setChecked(true);
    cbPmtNoColumn = columnList(p, "cbPmtNoColumn");
    rbPmtNo = radio(p, "rbPmtNo", u"Start with number"_qs);
    sePmtStartNo = wholeNumberEdit(p, "sePmtStartNo", 1, 2000);
    sePmtStartNo->setValue(1);
    auto *grid = new QGridLayout;
    grid->addWidget(rbPmtNoColumn, 0, 0);
    grid->addWidget(cbPmtNoColumn, 0, 1, Qt::AlignLeft);
    grid->addWidget(rbPmtNo, 1, 0);
    grid->addWidget(sePmtStartNo, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    rowsOf(p)->addLayout(grid);
    rowsOf(p)->addStretch(1);
    connect(cbPmtNoColumn, &QComboBox::activated, this, [this] { rbPmtNoColumn->setChecked(true); });
    connect(sePmtStartNo, &QSpinBox::valueChanged, this, [this] { rbPmtNo->setChecked(true); });
}

void TfmLoanImportWizardCSV::buildAcctCatPage()
{
    QWidget *p = buildPage(paPmtAcctCat, "paPmtAcctCat",
                           u"Choose the account that the payments leave, and optionally a budgeting category that "
                           u"takes each whole payment."_qs);
    cbPayingAcct = editableCombo(p, "cbPayingAcct", maxOwnerPath);
    cbBudgetCat = editableCombo(p, "cbBudgetCat", maxOwnerPath * 3);
    auto *grid = new QGridLayout;
    grid->addWidget(fieldLabel(p, "laPayingAcct", u"Paying &account"_qs, cbPayingAcct), 0, 0);
    grid->addWidget(cbPayingAcct, 0, 1);
    grid->addWidget(fieldLabel(p, "laBudgetCat", u"&Budget category"_qs, cbBudgetCat), 1, 0);
    grid->addWidget(cbBudgetCat, 1, 1);
    grid->setColumnStretch(1, 1);
    rowsOf(p)->addLayout(grid);
    rowsOf(p)->addStretch(1);
}

void TfmLoanImportWizardCSV::buildPrincipalPage()
{
    QWidget *p = buildPage(paPrincipalInterest, "paPrincipalInterest",
                           u"Choose the columns of the principal and of the interest, the account that the "
                           u"principal goes to (the loan's own account) and the category and payee of the "
                           u"interest."_qs);
    cbPrincipalColumn = columnList(p, "cbPrincipalColumn");
    cbPrincipalAcct = editableCombo(p, "cbPrincipalAcct", maxOwnerPath);
    cbInterestColumn = columnList(p, "cbInterestColumn");
    cbInterestCat = editableCombo(p, "cbInterestCat", maxOwnerPath * 3);
    cbInterestPayee = editableCombo(p, "cbInterestPayee", 30);
    auto *grid = new QGridLayout;
    const std::pair<const char *, QString> captions[] = {
        {"laPrincipalColumn", u"&Principal column"_qs}, {"laPrincipalAcct", u"Principal &account"_qs},
        {"laInterestColumn", u"&Interest column"_qs},   {"laInterestCat", u"Interest &category"_qs},
        {"laInterestPayee", u"Interest pa&yee"_qs},
    };
    QComboBox *combos[] = {cbPrincipalColumn, cbPrincipalAcct, cbInterestColumn, cbInterestCat, cbInterestPayee};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(fieldLabel(p, captions[i].first, captions[i].second, combos[i]), i, 0);
        grid->addWidget(combos[i], i, 1);
        if (i == 1)
            grid->setRowMinimumHeight(i, combos[i]->sizeHint().height() + 8);
    }
    grid->setColumnStretch(1, 1);
    rowsOf(p)->addLayout(grid);
    rowsOf(p)->addStretch(1);
}

TfmLoanImportWizardCSV::PartPage TfmLoanImportWizardCSV::buildPartPage(TPage page, const char *prefix,
                                                                       const QString &text, const QString &amountCaption,
                                                                       const QString &columnCaption,
                                                                       const QString &categoryCaption,
                                                                       const QString &payeeCaption, bool withAccount)
{
    static const char *const pageNames[] = {"", "", "", "", "", "paMtgIns", "paPropertyTax", "paPropertyIns", "paLifeIns"};
    QWidget *p = buildPage(page, pageNames[page], text);
    const QString name = QString::fromLatin1(prefix);
    const auto id = [&name](const char *kind, const char *what) {
        return (QString::fromLatin1(kind) + name + QString::fromLatin1(what)).toLatin1();
    };
    PartPage part;
    // Where the amount comes from: one group of options.
    auto *source = new QWidget(p);
    auto *sourceGrid = new QGridLayout(source);
    sourceGrid->setContentsMargins(0, 0, 0, 0);
    part.amountOption = radio(source, id("rb", "Amount").constData(), amountCaption);
    part.amountOption->setChecked(true);
    part.amount = new TAmountEdit(source, id("ne", "Amount").constData(), fContext.owners.settings.locale());
    part.amount->setDisplayMask(u",0.00;(,0.00)"_qs);
    part.amount->setAmount(Money());
    part.columnOption = radio(source, id("rb", "Column").constData(), columnCaption);
    part.column = columnList(source, id("cb", "Column").constData());
    sourceGrid->addWidget(part.amountOption, 0, 0);
    sourceGrid->addWidget(part.amount, 0, 1, Qt::AlignLeft);
    sourceGrid->addWidget(part.columnOption, 2, 0);
    sourceGrid->addWidget(part.column, 2, 1, Qt::AlignLeft);
    sourceGrid->setColumnStretch(1, 1);
    sourceGrid->setColumnMinimumWidth(0, 150);
    rowsOf(p)->addWidget(source);

    // Where it goes: a category with its payee, or for taxes and property insurance a funding
    // account, a second group of options.
    auto *target = new QWidget(p);
    auto *targetGrid = new QGridLayout(target);
    targetGrid->setContentsMargins(0, 8, 0, 0);
    part.category = editableCombo(target, id("cb", "Category").constData(), maxOwnerPath * 3);
    part.payee = editableCombo(target, id("cb", "Payee").constData(), 30);
    if (withAccount) {
        part.categoryOption = radio(target, id("rb", "Category").constData(), categoryCaption);
        part.categoryOption->setChecked(true);
        part.accountOption = radio(target, id("rb", "Account").constData(), u"Funding account"_qs);
        part.account = editableCombo(target, id("cb", "Account").constData(), maxOwnerPath);
        targetGrid->addWidget(part.categoryOption, 0, 0);
        targetGrid->addWidget(fieldLabel(target, id("la", "Payee").constData(), payeeCaption, part.payee), 1, 0);
        targetGrid->addWidget(part.accountOption, 2, 0);
        targetGrid->addWidget(part.account, 2, 1);
        QRadioButton *categoryOption = part.categoryOption;
        QRadioButton *accountOption = part.accountOption;
        connect(part.category, &QComboBox::activated, this, [categoryOption] { categoryOption->setChecked(true); });
        connect(part.account, &QComboBox::activated, this, [accountOption] { accountOption->setChecked(true); });
        connect(categoryOption, &QRadioButton::toggled, part.payee, &QWidget::setEnabled);
    } else {
        targetGrid->addWidget(fieldLabel(target, id("la", "Category").constData(), categoryCaption, part.category), 0, 0);
        targetGrid->addWidget(fieldLabel(target, id("la", "Payee").constData(), payeeCaption, part.payee), 1, 0);
    }
    targetGrid->addWidget(part.category, 0, 1);
    targetGrid->addWidget(part.payee, 1, 1);
    targetGrid->setColumnStretch(1, 1);
    targetGrid->setColumnMinimumWidth(0, 150);
    rowsOf(p)->addWidget(target);
    rowsOf(p)->addStretch(1);

    QRadioButton *columnOption = part.columnOption;
    QRadioButton *amountOption = part.amountOption;
    connect(part.column, &QComboBox::activated, this, [columnOption] { columnOption->setChecked(true); });
    connect(part.amount, &QLineEdit::textEdited, this, [amountOption] { amountOption->setChecked(true); });
    return part;
}

void TfmLoanImportWizardCSV::setAccounts()
{
    std::vector<TTransItemOwner *> owners;
    const TAccounts &accounts = fContext.owners.file.books().accounts();
    for (int i = 0; i < accounts.count(); ++i)
        if (static_cast<TAccount *>(accounts.getItemAtIndex(i))->ccy() == fLocalCcy)
            owners.push_back(accounts.getItemAtIndex(i));
    fillOwners(*cbPayingAcct, owners);
}

void TfmLoanImportWizardCSV::setCategories()
{
    QComboBox scratch;
    fillCategoryCombo(scratch, fContext.owners.file.books().categories(),
                      [](const TCategory &c) { return c.isBudgeting() && !c.isTracking() && !c.isGroup(); }, QString(),
                      nullptr);
    fillOwners(*cbBudgetCat, ownersOf(scratch));
}

void TfmLoanImportWizardCSV::setPayees()
{
    std::vector<TTransItemOwner *> owners;
    const TPayees &payees = fContext.owners.file.books().payees();
    for (int i = 0; i < payees.count(); ++i)
        owners.push_back(payees.getItemAtIndex(i));
    for (QComboBox *combo : {cbInterestPayee, fMtgIns.payee, fTax.payee, fPropIns.payee, fLifeIns.payee})
        fillOwners(*combo, owners);
}

void TfmLoanImportWizardCSV::addAccount(TAccount *account)
{
    if (!account || account->ccy() != fLocalCcy)
        return;
    fHandedOver.insert(account);
    insertOwnerBeforeLast(*cbPayingAcct, account->name(), account);
    if (fPage > paPmtAcctCat)
        insertOwnerBeforeLast(*cbPrincipalAcct, account->name(), account);
    if (fPage > paMtgIns)
        insertOwnerBeforeLast(*fTax.account, account->name(), account);
    if (fPage > paPropertyTax)
        insertOwnerBeforeLast(*fPropIns.account, account->name(), account);
}

void TfmLoanImportWizardCSV::addCategory(TCategory *category)
{
    if (!category || category->isGroup())
        return;
    fHandedOver.insert(category);
    if (!category->isTracking()) {
        if (category->isBudgeting())
            insertOwnerBeforeLast(*cbBudgetCat, category->fullName(), category);
        return;
    }
    const bool noBudget = chosenOwner(*cbBudgetCat) == nullptr;
    if (!noBudget && category->isBudgeting())
        return;
    const QString text = category->fullName() + (noBudget && !category->isBudgeting() ? u" (T)"_qs : QString());
    if (fPage > paPmtAcctCat)
        insertOwnerBeforeLast(*cbInterestCat, text, category);
    if (fPage > paPrincipalInterest)
        insertOwnerBeforeLast(*fMtgIns.category, text, category);
    if (fPage > paMtgIns)
        insertOwnerBeforeLast(*fTax.category, text, category);
    if (fPage > paPropertyTax)
        insertOwnerBeforeLast(*fPropIns.category, text, category);
    if (fPage == paLifeIns)
        insertOwnerBeforeLast(*fLifeIns.category, text, category);
}

void TfmLoanImportWizardCSV::addPayee(TPayee *payee)
{
    if (!payee)
        return;
    fHandedOver.insert(payee);
    for (QComboBox *combo : {cbInterestPayee, fMtgIns.payee, fTax.payee, fPropIns.payee, fLifeIns.payee}) {
        const QString typed = combo->currentText();
        const int selected = combo->currentIndex();
        const int at = insertOwnerBeforeLast(*combo, payee->name(), payee);
        // Only the list whose check created the payee keeps it chosen.
        if (!sameText(typed, payee->name())) {
            combo->setCurrentIndex(selected >= at ? selected + 1 : selected);
            if (selected < 0)
                combo->setEditText(typed);
        }
    }
}

void TfmLoanImportWizardCSV::browse()
{
    QFileDialog dialog(this, u"Loan / Mortgage Import File"_qs, defaultImportFolder(fContext),
                       u"CSV Files (*.csv *.CSV);;All Files (*)"_qs);
    dialog.setObjectName(u"dlgLoanImportFile"_qs);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(u"csv"_qs);
    dialog.setLabelText(QFileDialog::Accept, u"&Select"_qs);
    const QString chosen = chosenFile(dialog);
    if (!chosen.isEmpty())
        edFileName->setText(QDir::toNativeSeparators(chosen));
}

} // namespace orvella
