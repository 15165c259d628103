#include "BackupSettingsForm.h"

#include "app/ApplicationDataController.h"
#include "app/FileController.h"
#include "datafile/OrvellaDataSet.h"

#include "ui/kit/DialogFields.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvella {

TfmBackupSettings::TfmBackupSettings(TFileController &fileController, QWidget *owner)
    : TBaseDialog(owner), fFileController(fileController)
{
    setObjectName(QStringLiteral("fmBackupSettings"));
    setHelpContext(helpContextBackup);
    setWindowTitle(QStringLiteral("File Backup Schedule"));
    setTitle(QStringLiteral("File Backup Schedule"));

    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, content());
        l->setObjectName(QLatin1String(name));
        l->setFont(Theme::dialogFont());
        return l;
    };
    laBackupTime = label("laBackupTime", {});
    laFileTime = label("laFileTime", {});
    seBackupFreq = new QSpinBox(content());
    seBackupFreq->setObjectName(QStringLiteral("seBackupFreq"));
    seBackupFreq->setFont(Theme::dialogFont());
    seBackupFreq->setRange(0, 99);
    seBackupFreq->setMinimumWidth(60);
    laDays = label("laDays", QStringLiteral("days"));
    lvBackupLocation = new QListWidget(content());
    lvBackupLocation->setObjectName(QStringLiteral("lvBackupLocation"));
    lvBackupLocation->setFont(Theme::dialogFont());
    lvBackupLocation->setFixedHeight(lvBackupLocation->fontMetrics().height() + 10);
    lvBackupLocation->setMinimumWidth(360);
    lvBackupLocation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvBackupLocation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cksilentBackup = new QCheckBox(QStringLiteral("Silent backup (no confirmation or notification)"), content());
    cksilentBackup->setObjectName(QStringLiteral("cksilentBackup"));
    cksilentBackup->setFont(Theme::dialogFont());
    auto *buBackupNow = new QPushButton(QStringLiteral("Backup Now"), content());
    buBackupNow->setObjectName(QStringLiteral("buBackupNow"));
    buBackupNow->setFont(Theme::dialogFont());
    buBackupNow->setMinimumSize(buttonSize(*buBackupNow));
    buBackupNow->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(label("laBackupTimeCaption", QStringLiteral("Last backup time:")), 0, 0);
    grid->addWidget(laBackupTime, 0, 1, 1, 2);
    grid->addWidget(label("laFileTimeCaption", QStringLiteral("Current file time:")), 1, 0);
    grid->addWidget(laFileTime, 1, 1, 1, 2);
    auto *every = new QHBoxLayout;
    every->addWidget(label("laEvery", QStringLiteral("Create a backup copy every")));
    every->addWidget(seBackupFreq);
    every->addWidget(laDays);
    every->addStretch(1);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->addLayout(grid);
    body->addSpacing(6);
    body->addLayout(every);
    body->addSpacing(6);
    body->addWidget(label("laBackupLocation", QStringLiteral("Backup location:")));
    body->addWidget(lvBackupLocation);
    body->addWidget(cksilentBackup);
    auto *now = new QHBoxLayout;
    now->addStretch(1);
    now->addWidget(buBackupNow);
    body->addLayout(now);
    addStandardButtons();

    connect(seBackupFreq, &QSpinBox::valueChanged, this, &TfmBackupSettings::updateDays);
    connect(buBackupNow, &QPushButton::clicked, this, &TfmBackupSettings::buBackupNowClick);
    updateDays();
}

int TfmBackupSettings::backupFrequency() const { return seBackupFreq->value(); }

void TfmBackupSettings::setBackupFrequency(int days)
{
    seBackupFreq->setValue(days);
    updateDays();
}

bool TfmBackupSettings::silentBackup() const { return cksilentBackup->isChecked(); }
void TfmBackupSettings::setSilentBackup(bool silent) { cksilentBackup->setChecked(silent); }
void TfmBackupSettings::setCurrentFileTime(const QString &text) { laFileTime->setText(text); }
void TfmBackupSettings::setLastBackupTime(const QString &text) { laBackupTime->setText(text); }

void TfmBackupSettings::setBackupLocation(const QString &folder)
{
    lvBackupLocation->clear();
    if (!folder.isEmpty())
        lvBackupLocation->addItem(folder);
}

void TfmBackupSettings::updateDays() { laDays->setText(seBackupFreq->value() == 1 ? QStringLiteral("day") : QStringLiteral("days")); }

void TfmBackupSettings::keyPressEvent(QKeyEvent *event)
{
    if (lvBackupLocation->hasFocus() && event->matches(QKeySequence::Copy) && lvBackupLocation->count() > 0) {
        QApplication::clipboard()->setText(lvBackupLocation->item(0)->text());
        return;
    }
    TBaseDialog::keyPressEvent(event);
}

bool TfmBackupSettings::inform(const QString &text, TMsgDlgType kind)
{
    return showMessageForm(text, kind, {TMsgDlgBtn::mbOK}, 0, this) == ModalResult::mrOk;
}

void TfmBackupSettings::buBackupNowClick()
{
    if (lvBackupLocation->count() == 0) {
        inform(QStringLiteral("Backup location is missing.\r\n\nSelect Application > Preferences to set missing backup location."));
        return;
    }
    TOrvellaDataSet &dataSet = fFileController.dataSet();
    if (dataSet.fileModified() || dataSet.fileNew()) {
        const QString why = dataSet.fileNew()
            ? QStringLiteral("Current file is a new file that must be saved\r\nbefore you can take a backup copy of it.")
            : QStringLiteral("Current file has pending changes that must be \r\nsaved before you can take a backup copy of it.");
        if (showMessageForm(why + QStringLiteral("\r\n\n") + QStringLiteral("Save file now?"), TMsgDlgType::mtConfirmation,
                            {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0, this) != ModalResult::mrYes)
            return;
        fFileController.saveFile();
        if (fFileController.dataSet().fileModified() || fFileController.dataSet().fileNew())
            return;
        setCurrentFileTime(fFileController.fileTimeAsString());
    }
    if (laFileTime->text() == laBackupTime->text()) {
        inform(QStringLiteral("The current data file hasn't changed since \r\nit's last backup according to its time stamp."),
               TMsgDlgType::mtConfirmation);
        return;
    }
    const TDate taken = fFileController.backupFile(true);
    if (taken.value() != 0)
        setLastBackupTime(fFileController.backupTimeAsString(taken));
}

void showBackupSettingsForm(TFileController &fileController, const TApplicationDataController &settings, QWidget *owner)
{
    if (!fileController.fileLoaded())
        return;
    TOrvellaDataSet &dataSet = fileController.dataSet();
    TfmBackupSettings dialog(fileController, owner);
    dialog.setBackupFrequency(dataSet.backupFrequency());
    dialog.setSilentBackup(dataSet.silentBackup());
    dialog.setCurrentFileTime(fileController.fileTimeAsString());
    dialog.setLastBackupTime(fileController.lastBackupTimeAsString());
    dialog.setBackupLocation(settings.backupLocation());
    // Saves made from the dialog take no scheduled backup of their own.
    fileController.setBackupSettingsOpen(true);
    const int result = dialog.exec();
    fileController.setBackupSettingsOpen(false);
    if (result == ModalResult::mrOk)
        fileController.applyBackupSettings(dialog.backupFrequency(), dialog.silentBackup());
}

} // namespace orvella
