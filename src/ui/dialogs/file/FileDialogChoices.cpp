#include "FileDialogChoices.h"

#include "DelayForm.h"
#include "LegacyFileWizard.h"
#include "model/Questions.h"
#include "PasswordRequestForm.h"

#include "platform/Folders.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace orvella {
namespace {

const QString dataFileFilter = QStringLiteral("Orvella files (*.ovl);;All files (*)");

/// A folder to start in: the given one, else the documents folder, never the working folder.
QString startFolder(const QString &initialFolder)
{
    return initialFolder.isEmpty() ? documentsFolder() : initialFolder;
}

/// The detail columns of the dialog's own file list as wide as their longest texts.
void widenDetailColumns(QFileDialog &dialog)
{
    auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!files || files->header()->count() < 4)
        return;
    QHeaderView &header = *files->header();
    const QFontMetrics metrics(files->font());
    const int margin = 4 * files->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const QDateTime sample(QDate(2026, 12, 28), QTime(23, 58));
    const int size = metrics.horizontalAdvance(QStringLiteral("1,023.99 KiB")) + margin;
    // The file list writes its dates in the system's own format.
    const int date = std::max(metrics.horizontalAdvance(QLocale::system().toString(sample, QLocale::ShortFormat)),
                              metrics.horizontalAdvance(header.model()->headerData(3, Qt::Horizontal).toString()))
                     + margin;
    // The last column keeps its own width rather than the room the others leave it.
    header.setStretchLastSection(false);
    header.resizeSection(1, std::max(header.sectionSize(1), size));
    header.resizeSection(3, std::max(header.sectionSize(3), date));
    header.resizeSection(0, std::max(header.sectionSize(0), 3 * size));
    // The dialog grows, within the screen, until every column shows.
    int columns = 0;
    for (int c = 0; c < header.count(); ++c)
        if (!header.isSectionHidden(c))
            columns += header.sectionSize(c);
    const int missing = columns - files->viewport()->width();
    if (missing > 0) {
        const QScreen *screen = dialog.screen();
        const int most = screen ? screen->availableGeometry().width() - 16 : dialog.width() + missing;
        dialog.resize(std::min(dialog.width() + missing, std::max(dialog.width(), most)), dialog.height());
        if (screen) {
            // Kept inside the screen after growing.
            const QRect area = screen->availableGeometry();
            dialog.move(std::clamp(dialog.x(), area.left(), std::max(area.left(), area.right() - dialog.width())),
                        dialog.y());
        }
    }
}

} // namespace

QString chosenFile(QFileDialog &dialog)
{
    // The dialog lays its list out as it is shown: the widths are set once it is up.
    QTimer::singleShot(0, &dialog, [&dialog] { widenDetailColumns(dialog); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TFileDialogChoices::selectFileToOpen(const QString &initialFolder)
{
    QFileDialog dialog(fOwner, QStringLiteral("Open"), startFolder(initialFolder), dataFileFilter);
    dialog.setObjectName(QStringLiteral("dlgOpen"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

QString TFileDialogChoices::selectFileToSaveAs(const QString &initialFolder, const QString &presetName)
{
    QFileDialog dialog(fOwner, QStringLiteral("Save As"), startFolder(initialFolder), dataFileFilter);
    dialog.setObjectName(QStringLiteral("dlgSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("ovl"));
    if (!presetName.isEmpty())
        dialog.selectFile(QDir(startFolder(initialFolder)).filePath(presetName));
    return chosenFile(dialog);
}

TPasswordRequest TFileDialogChoices::requestFilePassword(const TPasswordCheck &check, const QString &fileName)
{
    TfmPasswordRequest dialog(fOwner);
    dialog.setCheck(check);
    dialog.setFileName(fileName);
    TPasswordRequest answer;
    switch (dialog.exec()) {
    case ModalResult::mrOk:
        answer.result = TPasswordRequestResult::accepted;
        answer.password = dialog.password();
        break;
    case TfmPasswordRequest::mrTooManyAttempts:
        answer.result = TPasswordRequestResult::tooManyAttempts;
        break;
    default:
        answer.result = TPasswordRequestResult::cancelled;
        break;
    }
    return answer;
}

void TFileDialogChoices::showDelay(int seconds)
{
    TfmDelay dialog(fOwner);
    dialog.setSeconds(seconds);
    dialog.exec();
}

QString TFileDialogChoices::selectLegacyLocalCurrency(const QStringList &currencyNames, int defaultIndex,
                                                      const QString &fileName)
{
    TfmLegacyFileWizard dialog(fOwner);
    dialog.setSupportedCurrencyNames(currencyNames);
    dialog.setDefaultCurrencyIndex(defaultIndex);
    dialog.setFileName(fileName);
    return dialog.exec() == ModalResult::mrOk ? dialog.localCurrencyName() : QString();
}

} // namespace orvella
