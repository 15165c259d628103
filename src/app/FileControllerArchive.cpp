// The file controller's archives: the checks before one is written, and the writing.

#include "FileController.h"

#include "datafile/ArchiveFile.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Questions.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

namespace orvella {

bool TFileController::archiveAllowed()
{
    TOrvellaDataSet &dataSet = openDataSet();
    if (dataSet.fileNew()) {
        fQuestions.inform(QStringLiteral("New file (i.e. not yet saved) can not be archived."));
        return false;
    }
    if (dataSet.isArchive())
        return fQuestions.confirm(QStringLiteral("You are about to archive data from a file\r\nthat is itself the archive of "
                                                 "another file.\r\n\nContinue?"));
    return true;
}

bool TFileController::fileReadyForArchive(TDate cutoffDate)
{
    bool ready = true;
    TAccounts &list = accounts();
    for (int a = 0; a < list.count(); ++a) {
        TAccount &account = *list.getAccountAtIndex(a);
        if (!account.reconcilable())
            continue;
        int uncleared = 0;
        for (int i = 0; i < account.transItemCount(); ++i) {
            const TCustomAccountTransItem &item = *account.getItem(i);
            if (item.transaction()->date() > cutoffDate)
                break;
            uncleared += item.cleared() ? 0 : 1;
        }
        if (uncleared == 0)
            continue;
        ready = false;
        const QString text = QString::number(uncleared) + QStringLiteral(" uncleared transaction")
            + (uncleared == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" found in the ") + account.displayName()
            + QStringLiteral(" account on or before the cutoff date.") + QStringLiteral("\r\n\n") + QStringLiteral("Keep searching?");
        if (!fQuestions.confirm(text))
            break;
    }
    return ready;
}

int TFileController::archiveTransCountAsOf(TDate cutoffDate) const
{
    return orvella::archiveTransCountAsOf(openDataSet().books(), cutoffDate);
}

bool TFileController::validFileName(const QString &name)
{
    for (const QChar c : name)
        if (QStringView(u"<>:\"/\\|?*").contains(c))
            return false;
    return true;
}

bool TFileController::isOpenFileOrRecoveryCopy(const QString &path) const { return openDataSet().isOwnFile(path); }

bool TFileController::archiveFile(const QString &archiveName, int transCount, TDate cutoffDate)
{
    TOrvellaDataSet &dataSet = openDataSet();
    if (!dataSet.archiveFile(archiveName, transCount, cutoffDate))
        return false;
    setFileModified(true);
    emit booksArchived();
    return true;
}

} // namespace orvella
