#include "ExportForm.h"

#include "ImportDialogs.h"
#include "ImportOwnerLists.h"

#include "app/ApplicationDataController.h"
#include "app/FileController.h"
#include "import/QIFExport.h"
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
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvella {

namespace {

constexpr int helpContextExport = 2070;

/// The QIF files of the save dialog, in both letter cases.
const QString qifFilter = QStringLiteral("Quicken Interchange Files (*.qif *.QIF)");

} // namespace

TfmExport::TfmExport(QWidget *owner, TImportDialogContext &context)
    : TBaseDialog(owner), fContext(context), fQuestions(std::make_unique<TMessageBoxQuestions>(this))
{
    setObjectName(u"fmExport"_qs);
    setWindowTitle(u"Export Wizard"_qs);
    setTitle(u"Export Account to QIF"_qs);
    setHelpContext(helpContextExport);
    addStandardButtons();
    okButton()->setText(u"Export"_qs);
    okButton()->setObjectName(u"buExport"_qs);
    okButton()->setMinimumSize(buttonSize(*okButton()));

    auto *page = new QWidget(content());
    page->setObjectName(u"paAccountName"_qs);
    page->setToolTip(u"Export Account"_qs);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(page);
    cbExportAccount = new TFixedListCombo(page, "cbExportAccount");
    cbExportAccount->setMinimumWidth(260);
    edFileName = lineEdit(page, "edFileName", 0);
    edFileName->setMinimumWidth(380);
    auto *buBrowse = new QPushButton(u"Select..."_qs, page);
    buBrowse->setObjectName(u"buBrowse"_qs);
    buBrowse->setFont(Theme::dialogFont());
    buBrowse->setAutoDefault(false);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(fieldLabel(page, "laExportAccount", u"&Account to Export"_qs, cbExportAccount), 0, 0, 1, 2);
    grid->addWidget(cbExportAccount, 1, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(fieldLabel(page, "laFileName", u"Export &File Name and Location"_qs, edFileName), 2, 0, 1, 2);
    grid->addWidget(edFileName, 3, 0);
    grid->addWidget(buBrowse, 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(0, 1);

    connect(cbExportAccount, &QComboBox::currentIndexChanged, this, [this] {
        if (!fNameTouched)
            proposeFileName();
    });
    connect(edFileName, &QLineEdit::textChanged, this, [this] {
        if (!fSettingName)
            fNameTouched = true;
        okButton()->setEnabled(!edFileName->text().trimmed().isEmpty());
    });
    connect(buBrowse, &QPushButton::clicked, this, &TfmExport::browse);
    okButton()->setEnabled(false);
}

TfmExport::~TfmExport() = default;

void TfmExport::setFilePath(const QString &folder)
{
    fFilePath = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

void TfmExport::setAccounts()
{
    fillAccountCombo(*cbExportAccount, fContext.owners.file.books().accounts(), QString(), nullptr);
}

void TfmExport::setAccount(TAccount *account)
{
    const int index = comboIndexOf(*cbExportAccount, account);
    cbExportAccount->setCurrentIndex(index >= 0 ? index : (cbExportAccount->count() > 0 ? 0 : -1));
    proposeFileName();
}

void TfmExport::proposeFileName()
{
    fSettingName = true;
    edFileName->setText(
        QDir::toNativeSeparators(defaultExportFileName(fFilePath, cbExportAccount->currentText(), fFileExtension)));
    fSettingName = false;
}

void TfmExport::browse()
{
    QFileDialog dialog(this, u"Export As"_qs, fFilePath, qifFilter);
    dialog.setObjectName(u"dlgExportAs"_qs);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(fFileExtension);
    dialog.setLabelText(QFileDialog::Accept, u"&Select"_qs);
    // The overwrite question comes with Export, not here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!edFileName->text().trimmed().isEmpty())
        dialog.selectFile(edFileName->text().trimmed());
    const QString chosen = chosenFile(dialog);
    if (!chosen.isEmpty())
        edFileName->setText(QDir::toNativeSeparators(chosen));
}

TAccount *TfmExport::chosenAccount() const
{
    return static_cast<TAccount *>(comboOwner(*cbExportAccount, cbExportAccount->currentIndex()));
}

bool TfmExport::checkOnOK()
{
    TAccount *account = chosenAccount();
    if (!account)
        return refuseOK(cbExportAccount, u"Missing account selection."_qs);
    const QString fileName = edFileName->text().trimmed();
    if (!checkExportTarget(*account, fileName, *fQuestions)) {
        edFileName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const TApplicationDataController &settings = fContext.owners.settings;
    const TQIFExportFormat format{settings.currencyMaskQIF(), settings.shortDateFormat(), settings.locale()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TFileResult written = exportAccountToQIF(*account, fileName, format);
    QApplication::restoreOverrideCursor();
    if (!written) {
        // The old file, if any, is whole; the user may pick another place.
        return refuseOK(edFileName, u"The export file could not be written.\r\n\n"_qs + written.errorText);
    }
    showMessageForm(exportDoneMessage(account->transItemCount(), fileName), TMsgDlgType::mtInformation,
                    {TMsgDlgBtn::mbOK}, 0, this);
    return true;
}

void showExportForm(TImportDialogContext &context, TAccount *account, QWidget *owner)
{
    if (context.owners.file.books().transactions().count() == 0) {
        showMessageForm(u"You need at least one account with one or more transactions to use the 'Export' feature."_qs,
                        TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, owner);
        return;
    }
    TfmExport form(owner, context);
    form.setFilePath(defaultImportFolder(context));
    form.setAccounts();
    form.setAccount(account);
    form.exec();
}

} // namespace orvella
