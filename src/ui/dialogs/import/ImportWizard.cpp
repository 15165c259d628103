#include "ImportWizard.h"

#include "ImportDialogs.h"
#include "ImportOwnerLists.h"

#include "app/AccountController.h"
#include "app/ApplicationDataController.h"
#include "app/CategoryController.h"
#include "app/FileController.h"
#include "app/ImportHandOver.h"
#include "import/ImportFile.h"
#include "import/OFXImportFile.h"
#include "import/QIFImportFile.h"
#include "import/StatementText.h"
#include "model/Books.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/dialogs/file/FileDialogChoices.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageBoxQuestions.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace orvella {

namespace {

constexpr int pageHelpContexts[] = {2130, 2132, 2134, 2136, 2138};
const char *const pageHints[] = {"Name && Location", "Default Account", "Default Category", "Date Format",
                                 "Details Confirmation"};

const QString newAccountEntry = QStringLiteral("< New Account >");
const QString newCategoryEntry = QStringLiteral("< New Category >");

/// The statement types of the open dialog, each extension in both letter cases.
const QString statementFilter = QStringLiteral(
    "All supported file types ( OFX + QFX + QIF ) (*.OFX *.ofx *.QFX *.qfx *.QIF *.qif);;"
    "Open Financial Exchange Files ( OFX + QFX ) (*.OFX *.ofx *.QFX *.qfx);;"
    "Quicken Interchange Files ( QIF ) (*.QIF *.qif)");

} // namespace

TfmImportWizard::TfmImportWizard(QWidget *owner, TImportDialogContext &context)
    : TBaseDialog(owner), fContext(context), fQuestions(std::make_unique<TMessageBoxQuestions>(this))
{
    setObjectName(u"fmImportWizard"_qs);
    setWindowTitle(u"OFX / QFX / QIF File Import"_qs);
    setHelpContext(pageHelpContexts[0]);
    addWizardButtons();
    okButton()->setText(u"Import"_qs);
    okButton()->setObjectName(u"buImport"_qs);
    okButton()->setMinimumSize(buttonSize(*okButton()));
    fPages = new QStackedWidget(content());
    fPages->setMinimumSize(500, 210);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(fPages);

    QWidget *p = buildPage(paFileName, "paFileName",
                           u"Enter or select the OFX, QFX or QIF statement file that your bank or card issuer "
                           u"provided."_qs);
    edFileName = lineEdit(p, "edFileName", 0);
    QPushButton *buBrowse = addFileNameRow(p, edFileName, "buBrowse");
    connect(edFileName, &QLineEdit::textChanged, this,
            [this] { nextButton()->setEnabled(!edFileName->text().trimmed().isEmpty()); });
    connect(buBrowse, &QPushButton::clicked, this, &TfmImportWizard::browse);

    p = buildPage(paDefaultAccount, "paDefaultAccount",
                  u"Choose the account that the statement belongs to. Every imported transaction is entered "
                  u"in this account."_qs);
    cbAccountList = new TFixedListCombo(p, "cbAccountList");
    cbAccountList->setMinimumWidth(300);
    {
        auto *form = new QFormLayout;
        form->addRow(fieldLabel(p, "laAccountList", u"&Account"_qs, cbAccountList), cbAccountList);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(form);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }

    p = buildPage(paDefaultCategory, "paDefaultCategory",
                  u"Choose the category that takes the counter side of the records that no import mapping "
                  u"assigns. New import mappings point to it as well."_qs);
    cbCategoryList = new TFixedListCombo(p, "cbCategoryList");
    cbCategoryList->setMinimumWidth(300);
    {
        auto *form = new QFormLayout;
        form->addRow(fieldLabel(p, "laCategoryList", u"&Category"_qs, cbCategoryList), cbCategoryList);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(form);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }

    p = buildPage(paDateFormat, "paDateFormat",
                  u"The dates of this file do not tell in which order they give the day, the month and the "
                  u"year. Choose the order that fits the sample date."_qs);
    cbDateFormat = new TFixedListCombo(p, "cbDateFormat");
    cbDateFormat->addItems({TQIFImportFile::dateFormatYMD, TQIFImportFile::dateFormatMDY, TQIFImportFile::dateFormatDMY});
    laSampleDate = new QLabel(p);
    laSampleDate->setObjectName(u"laSampleDate"_qs);
    laSampleDate->setTextFormat(Qt::PlainText);
    laSampleDate->setFont(Theme::dialogFont());
    {
        auto *form = new QFormLayout;
        form->addRow(fieldLabel(p, "laDateFormat", u"&Date order"_qs, cbDateFormat), cbDateFormat);
        form->addRow(fieldLabel(p, "laSampleDateCaption", u"Sample date"_qs, nullptr), laSampleDate);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(form);
        static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    }

    p = buildPage(paReadyToImport, "paReadyToImport",
                  u"Please review your entries and click Import to complete\rthe import, or Back to apply "
                  u"corrections."_qs);
    if (auto *intro = p->findChild<QLabel *>(u"laPageText"_qs))
        intro->setAlignment(Qt::AlignHCenter);
    fSummary = new QGridLayout;
    laCounts = new QLabel(p);
    laCounts->setObjectName(u"laCounts"_qs);
    laCounts->setTextFormat(Qt::PlainText);
    laCounts->setFont(Theme::dialogFont());
    {
        auto *rows = static_cast<QVBoxLayout *>(p->layout());
        rows->addSpacing(6);
        rows->addLayout(fSummary);
        rows->addSpacing(6);
        rows->addWidget(laCounts);
        rows->addStretch(1);
    }

    fCategoryObserver.onNewCategory = [this](TCategory *category) { categoryCreated(category); };
    fCategoryObserver.enabled = true;
    fContext.owners.categories.registerObserver(&fCategoryObserver);
    connect(&fContext.owners.accounts, &TAccountController::accountCreated, this, &TfmImportWizard::accountCreated);
    showPage(paFileName);
}

TfmImportWizard::~TfmImportWizard()
{
    fContext.owners.categories.unregisterObserver(&fCategoryObserver);
    // Whatever the reader built and did not hand over gives its counts back now.
    fImportFile.reset();
}

QWidget *TfmImportWizard::buildPage(TPage page, const char *name, const QString &text)
{
    return addWizardPage(fPages, page, name, text);
}

void TfmImportWizard::setAccounts(TAccount *selected)
{
    fillAccountCombo(*cbAccountList, fContext.owners.file.books().accounts(), newAccountEntry, selected);
}

void TfmImportWizard::setCategories(TCategory *selected)
{
    fillCategoryCombo(*cbCategoryList, fContext.owners.file.books().categories(), isTrackingLeaf,
                      newCategoryEntry, selected);
}

void TfmImportWizard::setShortDateFormat(const QString &shortDateFormat)
{
    cbDateFormat->setCurrentText(TQIFImportFile::dateFormatForShortDateFormat(shortDateFormat));
}

void TfmImportWizard::accountCreated(TAccount *account)
{
    if (!account)
        return;
    insertOwnerBeforeLast(*cbAccountList, account->name(), account);
    fAccount = account;
}

void TfmImportWizard::categoryCreated(TCategory *category)
{
    if (!category || !category->isTracking() || category->isGroup())
        return;
    insertOwnerBeforeLast(*cbCategoryList, category->fullName(), category);
    fCategory = category;
}

void TfmImportWizard::showPage(TPage page)
{
    fPage = page;
    fPages->setCurrentIndex(page);
    setHelpContext(pageHelpContexts[page]);
    setTitle(u"OFX / QFX / QIF File Import - "_qs + QString::fromLatin1(pageHints[page]));
    showWizardButtons(page != paFileName, page == paReadyToImport);
    switch (page) {
    case paFileName:
        nextButton()->setEnabled(!edFileName->text().trimmed().isEmpty());
        edFileName->setFocus(Qt::OtherFocusReason);
        break;
    case paDefaultAccount:
        nextButton()->setEnabled(true);
        cbAccountList->setFocus(Qt::OtherFocusReason);
        break;
    case paDefaultCategory:
        nextButton()->setEnabled(true);
        cbCategoryList->setFocus(Qt::OtherFocusReason);
        break;
    case paDateFormat:
        nextButton()->setEnabled(true);
        cbDateFormat->setFocus(Qt::OtherFocusReason);
        break;
    case paReadyToImport:
        break;
    }
}

void TfmImportWizard::browse()
{
    QFileDialog dialog(this, u"Import File"_qs, fImportFolder, statementFilter);
    dialog.setObjectName(u"dlgImportFile"_qs);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, u"&Select"_qs);
    const QString chosen = chosenFile(dialog);
    if (!chosen.isEmpty())
        edFileName->setText(QDir::toNativeSeparators(chosen));
}

QString TfmImportWizard::shortFileName() const { return QFileInfo(edFileName->text().trimmed()).fileName(); }

void TfmImportWizard::nextClick()
{
    switch (fPage) {
    case paFileName:
        acceptFileNamePage();
        break;
    case paDefaultAccount:
        acceptAccountPage();
        break;
    case paDefaultCategory:
        acceptCategoryPage();
        break;
    case paDateFormat:
        if (prepareImportFile() && showSummary())
            showPage(paReadyToImport);
        break;
    case paReadyToImport:
        break;
    }
}

void TfmImportWizard::acceptFileNamePage()
{
    const QString fileName = edFileName->text().trimmed();
    edFileName->setText(fileName);
    if (!QFileInfo(fileName).isFile()) {
        refuseOK(edFileName, u"Import file not found."_qs);
        return;
    }
    const TStatementKind kind = statementKindForFileName(fileName);
    if (kind == TStatementKind::skNone) {
        refuseOK(edFileName, u"File of a non-supported import type selected.\r\n\nPlease check your selection and try "
                             u"again."_qs);
        return;
    }
    QStringList lines;
    if (!readStatementFile(fileName, lines)) {
        // A file that exists but cannot be read (no permission, a device error) is told and
        // the wizard stays here.
        refuseOK(edFileName, u"Import file could not be read."_qs);
        return;
    }
    fStringList = lines;
    fQIFImport = kind == TStatementKind::skQIF;
    fDetectedOrder = -1;
    showPage(paDefaultAccount);
}

void TfmImportWizard::acceptAccountPage()
{
    const int index = cbAccountList->currentIndex();
    if (index >= 0 && cbAccountList->itemText(index) == newAccountEntry && index == cbAccountList->count() - 1) {
        TAccount *before = fAccount;
        fAccount = nullptr;
        showNewAccountWizard(fContext.owners, true, nullptr, QString(), this);
        // The controller has handed the new account over through accountCreated.
        if (!fAccount) {
            fAccount = before;
            cbAccountList->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (auto *account = static_cast<TAccount *>(cbAccountList->currentData().value<void *>())) {
        fAccount = account;
    } else {
        cbAccountList->setFocus(Qt::OtherFocusReason);
        return;
    }
    showPage(paDefaultCategory);
}

void TfmImportWizard::acceptCategoryPage()
{
    const int index = cbCategoryList->currentIndex();
    if (index >= 0 && cbCategoryList->itemText(index) == newCategoryEntry && index == cbCategoryList->count() - 1) {
        TCategory *before = fCategory;
        fCategory = nullptr;
        showNewCategoryWizard(fContext.owners, false, nullptr, QString(), this);
        if (!fCategory) {
            fCategory = before;
            cbCategoryList->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (auto *category = static_cast<TCategory *>(cbCategoryList->currentData().value<void *>())) {
        fCategory = category;
    } else {
        cbCategoryList->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (fQIFImport) {
        QString sample;
        fDetectedOrder = TQIFImportFile::detectQIFDateFormat(fStringList, sample);
        if (fDetectedOrder < 0) {
            laSampleDate->setText(sample);
            showPage(paDateFormat);
            return;
        }
        cbDateFormat->setCurrentIndex(fDetectedOrder);
    }
    if (prepareImportFile()) {
        if (showSummary())
            showPage(paReadyToImport);
        return;
    }
    if (fImportFile && fImportFile->dateFormatError())
        showMessageForm(u"Invalid / inconsistent date format found in import file!"_qs, TMsgDlgType::mtError,
                        {TMsgDlgBtn::mbOK}, 0, this);
    showPage(paFileName);
}

bool TfmImportWizard::prepareImportFile()
{
    fImportFile.reset();
    Books &books = fContext.owners.file.books();
    if (fQIFImport) {
        auto reader = std::make_unique<TQIFImportFile>(books, *fQuestions);
        reader->setDateFormat(cbDateFormat->currentText());
        fImportFile = std::move(reader);
    } else {
        fImportFile = std::make_unique<TOFXImportFile>(books);
    }
    fImportFile->setStringList(fStringList);
    fImportFile->setDefaultAccount(fAccount);
    fImportFile->setDefaultCategory(fCategory);
    fImportFile->setStatusPane(fContext.statusPane);
    fImportFile->setFormatSettings(fContext.owners.settings.locale());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fImportFile->prepare();
    QApplication::restoreOverrideCursor();
    return fImportFile->goodToGo();
}

bool TfmImportWizard::showSummary()
{
    const QStringList counts = importSummaryCountLines(*fImportFile);
    if (counts.isEmpty()) {
        showMessageForm(u"Nothing to import from '"_qs + shortFileName() + u"'."_qs, TMsgDlgType::mtInformation,
                        {TMsgDlgBtn::mbOK}, 0, this);
        return false;
    }
    std::vector<std::pair<QString, QString>> rows{{u"Import file name:"_qs, shortFileName()}};
    if (fQIFImport)
        rows.emplace_back(u"QIF date format:"_qs, cbDateFormat->currentText());
    rows.emplace_back(u"Default import account:"_qs, cbAccountList->currentText());
    rows.emplace_back(u"Default import category:"_qs, cbCategoryList->currentText());
    fillSummaryGrid(fSummary, rows);
    laCounts->setText(u"Import file contains...\n"_qs + counts.join(u'\n'));
    return true;
}

void TfmImportWizard::backClick()
{
    switch (fPage) {
    case paReadyToImport:
        showPage(fQIFImport && fDetectedOrder < 0 ? paDateFormat : paDefaultCategory);
        break;
    case paDateFormat:
        showPage(paDefaultCategory);
        break;
    case paDefaultCategory:
        showPage(paDefaultAccount);
        break;
    case paDefaultAccount:
        showPage(paFileName);
        break;
    case paFileName:
        break;
    }
}

bool TfmImportWizard::checkOnOK()
{
    if (fPage != paReadyToImport || !fImportFile)
        return false;
    TOwnerDialogContext &owners = fContext.owners;
    TControllerImportTarget target(owners.file, owners.accounts, owners.categories, owners.payees, fContext.transactions);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fImportFile->import(target);
    QApplication::restoreOverrideCursor();
    showMessageForm(u"Import completed successfully."_qs, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, this);
    return true;
}

QString defaultImportFolder(TImportDialogContext &context)
{
    TFileController &file = context.owners.file;
    if (file.fileNew() || file.fileName().isEmpty())
        return context.owners.settings.defaultFileLocation();
    return QFileInfo(file.fileName()).absolutePath();
}

bool showImportWizard(TImportDialogContext &context, TAccount *account, TCategory *category, QWidget *owner)
{
    TfmImportWizard wizard(owner, context);
    wizard.setAccounts(account);
    wizard.setCategories(category);
    wizard.setShortDateFormat(context.owners.settings.shortDateFormat());
    wizard.setDefaultImportFolder(defaultImportFolder(context));
    if (wizard.exec() != ModalResult::mrOk)
        return false;
    context.owners.file.setFileModified();
    return true;
}

} // namespace orvella
