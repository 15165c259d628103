#include "NewFileWizard.h"
#include "PasswordRequestForm.h"

#include "app/ApplicationDataController.h"
#include "app/FileController.h"

#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella {
namespace {

const QString localCurrencyText = QStringLiteral(
    "Your local currency is the currency that you use most (or all) of the time. Orvella uses that currency to "
    "distinguish between domestic and foreign accounts. \r\rEach Orvella file has its own local currency. Once the "
    "local currency is set for a file, it can NOT be changed at a later time. Please select the local currency of the "
    "new file from the list below.");
const QString passwordText = QStringLiteral(
    "Your Orvella file can be password protected. To protect this file with a password, simply enter a password of "
    "your choice. The password must not contain spaces and must be entered twice to avoid typographical errors.\r\r"
    "You can also set, change or remove the file password at any time using the File > Password menu option.");
const QString confirmationText = QStringLiteral(
    "Orvella is now ready to create your new file with a default list of category groups and categories. You should "
    "review this list and modify it to suit your needs. Category groups and categories can be organized through the "
    "Categories menu and can also be repositioned in the tree-view (left pane of the main screen) simply by dragging "
    "them from one branch and dropping them onto another one.\r\rYou should also define one or more accounts for your "
    "new file. Accounts and sub-accounts can be defined through the Accounts menu. New accounts, categories and  "
    "payees can also be created on the fly while creating or editing transactions.");

} // namespace

TfmNewFileWizard::TfmNewFileWizard(QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(QStringLiteral("fmNewFileWizard"));
    setHelpContext(helpContextNewFile);

    fPages = new QStackedWidget(content());
    fPages->setObjectName(QStringLiteral("pgPages"));

    paLocalCurrency = new QWidget(fPages);
    paLocalCurrency->setObjectName(QStringLiteral("paLocalCurrency"));
    cbLocalCcy = new TFixedListCombo(paLocalCurrency, "cbLocalCcy");
    cbLocalCcy->setMaxVisibleItems(12);
    cbLocalCcy->setMinimumWidth(260);
    {
        auto *fields = new QFormLayout;
        fields->addRow(fieldLabel(paLocalCurrency, "laLocalCcy", QStringLiteral("Local currency"), cbLocalCcy), cbLocalCcy);
        auto *page = new QVBoxLayout(paLocalCurrency);
        page->addWidget(pageText(paLocalCurrency, "laLocalCurrencyText", localCurrencyText), 1);
        page->addLayout(fields);
    }

    paPassword = new QWidget(fPages);
    paPassword->setObjectName(QStringLiteral("paPassword"));
    edPassword = passwordEdit(paPassword, "edPassword", maxPasswordLength);
    edRepeatPwd = passwordEdit(paPassword, "edRepeatPwd");
    {
        auto *fields = new QFormLayout;
        fields->addRow(fieldLabel(paPassword, "laPassword", QStringLiteral("Password"), edPassword), edPassword);
        fields->addRow(fieldLabel(paPassword, "laRepeatPwd", QStringLiteral("Verify password"), edRepeatPwd), edRepeatPwd);
        auto *page = new QVBoxLayout(paPassword);
        page->addWidget(pageText(paPassword, "laPasswordText", passwordText), 1);
        page->addLayout(fields);
    }

    paConfirmation = new QWidget(fPages);
    paConfirmation->setObjectName(QStringLiteral("paConfirmation"));
    {
        auto *page = new QVBoxLayout(paConfirmation);
        page->addWidget(pageText(paConfirmation, "laConfirmationText", confirmationText), 1);
    }

    fPages->addWidget(paLocalCurrency);
    fPages->addWidget(paPassword);
    fPages->addWidget(paConfirmation);
    fPages->setMinimumWidth(440);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(fPages);

    TWizardCaptions captions;
    captions.help = QStringLiteral("Help");
    const TWizardFooter footer = addWizardFooter(captions);
    buBack = footer.back;
    buNext = footer.next;
    buOK = footer.finish;
    connect(buBack, &QPushButton::clicked, this, &TfmNewFileWizard::buBackClick);
    connect(buNext, &QPushButton::clicked, this, &TfmNewFileWizard::buNextClick);
    connect(buOK, &QPushButton::clicked, this, [this] { done(ModalResult::mrOk); });

    showPage(TPage::pgLocalCurrency);
    // The first page is titled apart from the others, which name themselves "File New - ...".
    setTitle(QStringLiteral("New File - Local Currency"));
    setWindowTitle(QStringLiteral("File Creation Wizard"));
}

TfmNewFileWizard::~TfmNewFileWizard()
{
    edPassword->clear();
    edRepeatPwd->clear();
}

void TfmNewFileWizard::setSupportedCurrencyNames(const QStringList &names)
{
    cbLocalCcy->clear();
    cbLocalCcy->addItems(names);
}

void TfmNewFileWizard::setDefaultCurrencyIndex(int index) { cbLocalCcy->setCurrentIndex(index); }

QString TfmNewFileWizard::localCurrencyName() const { return cbLocalCcy->currentText(); }

QString TfmNewFileWizard::password() const { return edPassword->text(); }

void TfmNewFileWizard::showPage(TPage page)
{
    fPage = page;
    fPages->setCurrentIndex(static_cast<int>(page));
    buBack->setVisible(page != TPage::pgLocalCurrency);
    buNext->setVisible(page != TPage::pgConfirmation);
    buOK->setVisible(!buNext->isVisibleTo(footer()));
    buNext->setDefault(buNext->isVisibleTo(footer()));
    buOK->setDefault(buOK->isVisibleTo(footer()));
    switch (page) {
    case TPage::pgLocalCurrency:
        setTitle(QStringLiteral("File New - Local Currency"));
        cbLocalCcy->setFocus(Qt::OtherFocusReason);
        break;
    case TPage::pgPassword:
        setTitle(QStringLiteral("File New - Password (Optional)"));
        edPassword->setFocus(Qt::OtherFocusReason);
        break;
    case TPage::pgConfirmation:
        setTitle(QStringLiteral("File New - Creation Confirmation"));
        buOK->setFocus(Qt::OtherFocusReason);
        break;
    }
    // The caption stays the wizard's own while the title strip names the page.
    setWindowTitle(QStringLiteral("File Creation Wizard"));
}

void TfmNewFileWizard::buNextClick()
{
    switch (fPage) {
    case TPage::pgLocalCurrency:
        showPage(TPage::pgPassword);
        break;
    case TPage::pgPassword:
        if (containsPasswordBlank(edPassword->text())) {
            showMessageForm(QStringLiteral("Spaces are not allowed in password."), TMsgDlgType::mtInformation,
                            {TMsgDlgBtn::mbOK}, 0, this);
            edPassword->setFocus(Qt::OtherFocusReason);
        } else if (edPassword->text() != edRepeatPwd->text()) {
            showMessageForm(QStringLiteral("The password you entered is not identical in both fields, please try again."),
                            TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, this);
            edPassword->setFocus(Qt::OtherFocusReason);
        } else {
            showPage(TPage::pgConfirmation);
        }
        break;
    case TPage::pgConfirmation:
        break;
    }
}

void TfmNewFileWizard::buBackClick()
{
    if (fPage == TPage::pgConfirmation)
        showPage(TPage::pgPassword);
    else if (fPage == TPage::pgPassword)
        showPage(TPage::pgLocalCurrency);
}

bool showNewFileWizard(TFileController &fileController, const TApplicationDataController &settings, QWidget *owner)
{
    if (fileController.pendingChanges())
        return false;
    TfmNewFileWizard wizard(owner);
    wizard.setSupportedCurrencyNames(settings.supportedCcyNames());
    wizard.setDefaultCurrencyIndex(settings.defaultCurrencyIndex());
    if (wizard.exec() != ModalResult::mrOk || wizard.localCurrencyName().isEmpty())
        return false;
    QString password = wizard.password();
    fileController.startNewFile(wizard.localCurrencyName(), password);
    password.fill(QChar(0));
    return true;
}

} // namespace orvella

