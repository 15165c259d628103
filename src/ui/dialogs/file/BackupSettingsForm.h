#pragma once

#include "ui/kit/BaseDialog.h"

#include "model/Questions.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace orvella {

class TApplicationDataController;
class TFileController;

/// "File Backup Schedule": how often the open file is backed up and whether silently, the times
/// of the file and of its last backup, the backup folder, and Backup Now.
class TfmBackupSettings : public TBaseDialog
{
    Q_OBJECT

public:
    static constexpr int helpContextBackup = 2020;

    TfmBackupSettings(TFileController &fileController, QWidget *owner = nullptr);

    int backupFrequency() const;
    void setBackupFrequency(int days);
    bool silentBackup() const;
    void setSilentBackup(bool silent);
    void setCurrentFileTime(const QString &text);
    void setLastBackupTime(const QString &text);
    void setBackupLocation(const QString &folder);

    void buBackupNowClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateDays();
    bool inform(const QString &text, TMsgDlgType kind = TMsgDlgType::mtInformation);

    TFileController &fFileController;
    QLabel *laBackupTime;
    QLabel *laFileTime;
    QSpinBox *seBackupFreq;
    QLabel *laDays;
    QListWidget *lvBackupLocation;
    QCheckBox *cksilentBackup;
};

/// Shows the dialog for the open file; its OK stores a changed frequency or silent flag in the
/// file's header (the file is then modified).
void showBackupSettingsForm(TFileController &fileController, const TApplicationDataController &settings,
                            QWidget *owner = nullptr);

} // namespace orvella
