#include "ArchiveWizard.h"

#include "app/FileController.h"
#include "datafile/OrvellaDataSet.h"

#include "ui/kit/DialogFields.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella {
namespace {

const QString introText = QStringLiteral(
    "This utility allows you to archive outdated transactions from the current file to a separate file in order to "
    "keep the current file optimized and tidy.\r\rBefore using this utility it is important to understand how it "
    "works. If you are not already familiar with the archiving utility, please click the Help button below for a full "
    "explanation prior to completing this process.");
const char *const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

TfmArchiveWizard::TfmArchiveWizard(TFileController &fileController, QWidget *owner)
    : TBaseDialog(owner), fFileController(fileController)
{
    setObjectName(QStringLiteral("fmArchiveWizard"));
    setHelpContext(helpContextArchive);
    setWindowTitle(QStringLiteral("Archiving Utility"));

    fPages = new QStackedWidget(content());
    paCutoffDate = new QWidget(fPages);
    paCutoffDate->setObjectName(QStringLiteral("paCutoffDate"));
    cbCutoffMonth = new QComboBox(paCutoffDate);
    cbCutoffMonth->setObjectName(QStringLiteral("cbCutoffMonth"));
    cbCutoffMonth->setFont(Theme::dialogFont());
    for (const char *month : monthNames)
        cbCutoffMonth->addItem(QLatin1String(month));
    seCutoffYear = new QSpinBox(paCutoffDate);
    seCutoffYear->setObjectName(QStringLiteral("seCutoffYear"));
    seCutoffYear->setFont(Theme::dialogFont());
    seCutoffYear->setRange(1, 9999);
    seCutoffYear->setMinimumWidth(80);
    {
        auto *when = new QHBoxLayout;
        when->addWidget(cbCutoffMonth);
        when->addWidget(seCutoffYear);
        when->addStretch(1);
        auto *fields = new QFormLayout;
        fields->addRow(fieldLabel(paCutoffDate, "laCutoffMonth", QStringLiteral("Archive cutoff month"), cbCutoffMonth), when);
        auto *page = new QVBoxLayout(paCutoffDate);
        page->addWidget(pageText(paCutoffDate, "laIntro", introText), 1);
        page->addLayout(fields);
    }

    paFilename = new QWidget(fPages);
    paFilename->setObjectName(QStringLiteral("paFilename"));
    laCutoffDate = new QLabel(paFilename);
    laCutoffDate->setObjectName(QStringLiteral("laCutoffDate"));
    laTransCount = new QLabel(paFilename);
    laTransCount->setObjectName(QStringLiteral("laTransCount"));
    edArchiveName = new QLineEdit(paFilename);
    edArchiveName->setObjectName(QStringLiteral("edArchiveName"));
    edArchivePath = new QLineEdit(paFilename);
    edArchivePath->setObjectName(QStringLiteral("edArchivePath"));
    edArchivePath->setReadOnly(true);
    buBrowse = new QPushButton(QStringLiteral("Select..."), paFilename);
    buBrowse->setObjectName(QStringLiteral("buBrowse"));
    buBrowse->setAutoDefault(false);
    for (QWidget *w : std::initializer_list<QWidget *>{laCutoffDate, laTransCount, edArchiveName, edArchivePath, buBrowse})
        w->setFont(Theme::dialogFont());
    buBrowse->setMinimumSize(buttonSize(*buBrowse));
    {
        auto *where = new QHBoxLayout;
        where->addWidget(edArchivePath, 1);
        where->addWidget(buBrowse);
        auto *fields = new QFormLayout;
        fields->addRow(fieldLabel(paFilename, "laCutoff", QStringLiteral("Cutoff month:"), nullptr), laCutoffDate);
        fields->addRow(fieldLabel(paFilename, "laCount", QStringLiteral("Archive count:"), nullptr), laTransCount);
        fields->addRow(fieldLabel(paFilename, "laArchiveName", QStringLiteral("Archive name"), edArchiveName), edArchiveName);
        fields->addRow(fieldLabel(paFilename, "laArchiveLocation", QStringLiteral("Archive location"), edArchivePath), where);
        auto *page = new QVBoxLayout(paFilename);
        page->addLayout(fields);
        page->addStretch(1);
    }
    fPages->addWidget(paCutoffDate);
    fPages->addWidget(paFilename);
    fPages->setMinimumWidth(460);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(fPages);

    TWizardCaptions captions;
    captions.finishName = "buArchive";
    captions.finish = QStringLiteral("Archive");
    captions.help = QStringLiteral("Help");
    const TWizardFooter footer = addWizardFooter(captions);
    buBack = footer.back;
    buNext = footer.next;
    buArchive = footer.finish;
    connect(buNext, &QPushButton::clicked, this, &TfmArchiveWizard::buNextClick);
    connect(buBack, &QPushButton::clicked, this, &TfmArchiveWizard::buBackClick);
    connect(buArchive, &QPushButton::clicked, this, &TfmArchiveWizard::buArchiveClick);
    connect(buBrowse, &QPushButton::clicked, this, &TfmArchiveWizard::buBrowseClick);
    connect(cbCutoffMonth, &QComboBox::currentIndexChanged, this, &TfmArchiveWizard::cbCutoffMonthChange);
    connect(seCutoffYear, &QSpinBox::valueChanged, this, &TfmArchiveWizard::cbCutoffMonthChange);
    showFirstPage();
}

int TfmArchiveWizard::helpContext() const
{
    return fPages->currentWidget() == paFilename ? helpContextFilename : helpContextCutoffDate;
}

void TfmArchiveWizard::setFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    edArchivePath->setText(QDir::toNativeSeparators(info.absolutePath()));
    fFileName = info.completeBaseName();
}

void TfmArchiveWizard::setCutoffDate(TDate cutoffDate)
{
    fCutoffDate = cutoffDate;
    cbCutoffMonth->setCurrentIndex(cutoffDate.month() - 1);
    seCutoffYear->setValue(cutoffDate.year());
    fCutoffChanged = false;
    proposeArchiveName();
}

void TfmArchiveWizard::proposeArchiveName()
{
    edArchiveName->setText(fFileName + QStringLiteral(" archive ")
                           + QStringLiteral("%1-%2").arg(fCutoffDate.year(), 4, 10, QChar(u'0')).arg(fCutoffDate.month(), 2, 10, QChar(u'0'))
                           + QStringLiteral(".ovl"));
}

void TfmArchiveWizard::cbCutoffMonthChange() { fCutoffChanged = true; }

bool TfmArchiveWizard::inform(const QString &text, QWidget *focus)
{
    showMessageForm(text, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, this);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfmArchiveWizard::showFirstPage()
{
    fPages->setCurrentWidget(paCutoffDate);
    setTitle(QStringLiteral("File Archiving - Cutoff Month"));
    buNext->show();
    buBack->hide();
    buArchive->hide();
    buNext->setDefault(true);
    cbCutoffMonth->setFocus(Qt::OtherFocusReason);
}

void TfmArchiveWizard::buNextClick()
{
    if (fCutoffChanged) {
        // The last day of the chosen month: the day before the first of the next.
        const int month = cbCutoffMonth->currentIndex() + 1;
        const int year = seCutoffYear->value();
        fCutoffDate = TDate::fromYmd(year, month, daysInMonth(year, month));
        fCutoffChanged = false;
        proposeArchiveName();
    }
    if (!fFileController.fileReadyForArchive(fCutoffDate)) {
        cbCutoffMonth->setFocus(Qt::OtherFocusReason);
        return;
    }
    fTransCount = fFileController.archiveTransCountAsOf(fCutoffDate);
    if (fTransCount == 0) {
        inform(QStringLiteral("Nothing to archive in or before the cutoff month selected."), cbCutoffMonth);
        return;
    }
    fPages->setCurrentWidget(paFilename);
    setTitle(QStringLiteral("File Archiving - File Name && Location"));
    laCutoffDate->setText(QLatin1String(monthNames[fCutoffDate.month() - 1]) + QStringLiteral(", ") + QString::number(fCutoffDate.year()));
    laTransCount->setText(QLocale(QLocale::English).toString(fTransCount) + QStringLiteral(" transaction")
                          + (fTransCount == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" to archive"));
    buBack->show();
    buArchive->show();
    buNext->hide();
    buArchive->setDefault(true);
    edArchiveName->setFocus(Qt::OtherFocusReason);
}

void TfmArchiveWizard::buBackClick() { showFirstPage(); }

void TfmArchiveWizard::buBrowseClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Archive location"), edArchivePath->text());
    if (!folder.isEmpty())
        edArchivePath->setText(QDir::toNativeSeparators(folder));
}

void TfmArchiveWizard::buArchiveClick()
{
    const QString name = edArchiveName->text().trimmed();
    if (name.isEmpty() || !TFileController::validFileName(name)) {
        inform(QStringLiteral("The following characters are not allowed in the archive name:") + QStringLiteral("\r\n")
                   + QStringLiteral("< > : \" / \\ | ? *"),
               edArchiveName);
        return;
    }
    const QString folder = QDir::fromNativeSeparators(edArchivePath->text());
    if (!QFileInfo(folder).isDir()) {
        inform(QStringLiteral("Archive location doesn't exist or is inaccessible."), buBrowse);
        return;
    }
    const QString path = QDir(folder).filePath(name);
    const QFileInfo target(path);
    if (fFileController.isOpenFileOrRecoveryCopy(path)) {
        inform(QStringLiteral("The archive can not replace the open file or its recovery copy.\r\n\nPlease select a "
                              "different file."),
               edArchiveName);
        return;
    }
    if (target.exists() && !target.isWritable()) {
        inform(QStringLiteral("Archive file is read-only.\r\n\nPlease select a different file or remove\r\nthe read-only "
                              "attribute on this one."),
               edArchiveName);
        return;
    }
    if (target.exists()
        && showMessageForm(QStringLiteral("Archive file already exists.\r\n\nOverwrite it?"), TMsgDlgType::mtConfirmation,
                           {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0, this) != ModalResult::mrYes)
        return;
    // A failure has been reported: the wizard stays open on the books as they were.
    if (!fFileController.archiveFile(path, fTransCount, fCutoffDate))
        return;
    inform(QStringLiteral("Archive process completed successfully."), nullptr);
    done(ModalResult::mrOk);
}

bool showArchiveForm(TFileController &fileController, QWidget *owner)
{
    if (!fileController.fileLoaded() || !fileController.archiveAllowed())
        return false;
    TfmArchiveWizard wizard(fileController, owner);
    wizard.setFileName(fileController.fileName());
    wizard.setCutoffDate(fileController.dataSet().defaultArchiveCutoffDate(TDate::fromQDate(QDate::currentDate())));
    return wizard.exec() == ModalResult::mrOk;
}

} // namespace orvella
