// The file controller's backups: copies on request and on schedule, and the times they show.

#include "FileController.h"

#include "ApplicationDataController.h"

#include "datafile/BackupCopies.h"
#include "datafile/OrvellaDataSet.h"
#include "model/CommonUnit.h"
#include "model/Questions.h"

#include <QFileInfo>

#include <cmath>

namespace orvella {
namespace {

const QString tryAgain = QStringLiteral("\r\n\n") + QStringLiteral("Try again?");

bool folderExists(const QString &folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }

} // namespace

QString TFileController::backupTimeAsString(TDate time) const
{
    return formatDateLiteralSeparators(fSettings.shortDateFormat() + QStringLiteral(" hh:nn:ss AMPM"), time, fSettings.locale());
}

QString TFileController::fileTimeAsString() const
{
    const TOrvellaDataSet &dataSet = openDataSet();
    if (dataSet.fileNew())
        return QStringLiteral("N / A (new file)");
    const TDate time = fileModifiedTime(dataSet.fileName());
    if (time.value() == 0)
        return QStringLiteral("Unknown");
    return backupTimeAsString(time);
}

TDate TFileController::lastBackupTime() const
{
    const TOrvellaDataSet &dataSet = openDataSet();
    if (dataSet.fileNew())
        return TDate();
    const QString folder = fSettings.backupLocation();
    if (folderExists(folder))
        return TBackupCopies(dataSet.fileName(), folder).newestCopyTime();
    return fSettings.lastBackupTime();
}

QString TFileController::lastBackupTimeAsString() const
{
    const TDate time = lastBackupTime();
    if (time.value() == 0)
        return QStringLiteral("None Yet");
    if (time.value() == -1)
        return QStringLiteral("Not Available");
    return backupTimeAsString(time);
}

TDate TFileController::backupFile(bool confirm)
{
    const QString folder = fSettings.backupLocation();
    bool folderWasMissing = false;
    while (!folderExists(folder)) {
        folderWasMissing = true;
        if (!fQuestions.confirm(QStringLiteral("Backup location (") + escapeAmpersands(folder) + QStringLiteral(") is not accessible.")
                                + tryAgain))
            return TDate();
    }
    const TBackupResult result = TBackupCopies(openDataSet().fileName(), folder).take();
    if (!result) {
        // Also when only the last step failed: nothing is a backup until it is copy 1.
        fQuestions.error(QStringLiteral("An error occurred while creating a backup copy of the current file.\r\n\nPlease make "
                                        "sure that your backup location is accessible for writing and holds sufficient free "
                                        "space to store a new backup copy of the current file.\r\n\nError code ")
                         + QString::number(result.errorCode) + QStringLiteral("."));
        return TDate();
    }
    fSettings.setLastBackupTime(result.fileTime);
    if (confirm || !openDataSet().silentBackup() || folderWasMissing)
        fQuestions.inform(QStringLiteral("Backup copy creation successful."));
    return result.fileTime;
}

void TFileController::checkScheduledBackup()
{
    TOrvellaDataSet &dataSet = openDataSet();
    const int frequency = dataSet.backupFrequency();
    if (frequency == 0)
        return;
    if (fSettings.backupLocation().isEmpty()) {
        fQuestions.inform(QStringLiteral("Scheduled backup requirement can not be verified.\r\n\nBackup location is missing."));
        return;
    }
    TDate last = lastBackupTime();
    while (last.value() == -1) {
        if (!fQuestions.confirm(QStringLiteral("Backup location (") + escapeAmpersands(fSettings.backupLocation())
                                + QStringLiteral(") is inaccessible.") + tryAgain))
            return;
        last = lastBackupTime();
    }
    int days = frequency;
    if (last.value() != 0)
        days = static_cast<int>(std::floor(fileModifiedTime(dataSet.fileName()).value() - last.value()));
    if (days < frequency)
        return;
    if (dataSet.silentBackup()) {
        backupFile(false);
        return;
    }
    QString text = QStringLiteral("'") + messageFileName() + QStringLiteral("'") + QStringLiteral("\r\n");
    if (last.value() == 0)
        text += QStringLiteral("does not have any backup copy in the current backup location.");
    else
        text += QStringLiteral("was backed-up for the last time ")
            + (days == 1 ? QStringLiteral("yesterday.") : QString::number(days) + QStringLiteral(" days ago."));
    if (fQuestions.confirm(text + QStringLiteral("\r\n\n") + QStringLiteral("Backup now?")))
        backupFile(false);
}

void TFileController::applyBackupSettings(int frequency, bool silent)
{
    TOrvellaDataSet &dataSet = openDataSet();
    if (frequency == dataSet.backupFrequency() && silent == dataSet.silentBackup())
        return;
    dataSet.setBackupFrequency(frequency);
    dataSet.setSilentBackup(silent);
    setFileModified(true);
}

} // namespace orvella
