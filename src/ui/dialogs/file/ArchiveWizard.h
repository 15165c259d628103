#pragma once

#include "ui/kit/BaseDialog.h"

#include "model/Date.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace orvella {

class TFileController;

/// "Archiving Utility": the cut-off month on the first page, the archive's name and folder on
/// the second, whose Archive writes the archive and takes its transactions out of the open file.
class TfmArchiveWizard : public TBaseDialog
{
    Q_OBJECT

public:
    static constexpr int helpContextArchive = 2080;
    static constexpr int helpContextCutoffDate = 2081;
    static constexpr int helpContextFilename = 2082;

    TfmArchiveWizard(TFileController &fileController, QWidget *owner = nullptr);

    /// The open file's full path: its folder is proposed as the archive's.
    void setFileName(const QString &fileName);
    void setCutoffDate(TDate cutoffDate);
    TDate cutoffDate() const { return fCutoffDate; }
    int helpContext() const override;

    void buNextClick();
    void buBackClick();
    void buArchiveClick();

private:
    void buBrowseClick();
    void cbCutoffMonthChange();
    void showFirstPage();
    void proposeArchiveName();
    bool inform(const QString &text, QWidget *focus);

    TFileController &fFileController;
    TDate fCutoffDate;
    QString fFileName; // without folder and extension
    int fTransCount = 0;
    bool fCutoffChanged = false;

    QStackedWidget *fPages;
    QWidget *paCutoffDate;
    QWidget *paFilename;
    QComboBox *cbCutoffMonth;
    QSpinBox *seCutoffYear;
    QLabel *laCutoffDate;
    QLabel *laTransCount;
    QLineEdit *edArchiveName;
    QLineEdit *edArchivePath;
    QPushButton *buBrowse;
    QPushButton *buNext;
    QPushButton *buBack;
    QPushButton *buArchive;
};

/// Shows the wizard for the open file when it may be archived; true when an archive was written.
bool showArchiveForm(TFileController &fileController, QWidget *owner = nullptr);

} // namespace orvella
