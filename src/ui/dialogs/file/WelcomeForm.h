#pragma once

#include "ui/kit/BaseDialog.h"

#include <QStringList>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace orvella {

class TApplicationDataController;
class TFileController;

/// "Welcome to Orvella version 4": start a new file, or open a recent one or another one, and
/// whether the last file used opens by itself at the next start.
class TfmWelcome : public TBaseDialog
{
    Q_OBJECT

public:
    static constexpr int helpContextWelcome = 2350;

    explicit TfmWelcome(QWidget *owner = nullptr);

    /// The recent files, newest first; the list ends with "More files...".
    void setRecentFiles(const QStringList &fileNames);
    void setAutoLoad(bool autoLoad);
    bool autoLoad() const;

    bool newFileSelected() const;
    /// The chosen recent file's position; -1 for "More files..." or no selection.
    int recentFileIndex() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choiceChanged();
    void rowClicked();
    void rowDoubleClicked(QListWidgetItem *item);

    int fRecentCount = 0;
    QRadioButton *rbNewFile;
    QRadioButton *rbOpenFile;
    QListWidget *lvFiles;
    QCheckBox *cbAutoLoad;
};

/// The welcome loop of a start without a file: shows the welcome dialog until a file is open,
/// running the new-file wizard or opening the chosen file after each OK. False when the user left
/// it without a file; the choice of the check box is kept after an OK.
bool showWelcomeForm(TFileController &fileController, TApplicationDataController &settings, QWidget *owner = nullptr);

} // namespace orvella
