// The data set's archive: written whole and safely first, taken out of the books after.

#include "OrvellaDataSet.h"

#include "ArchiveFile.h"
#include "FileStream.h"

#include "model/Books.h"
#include "model/Questions.h"
#include "model/Transaction.h"
#include "platform/SafeFile.h"

#include <QFileInfo>

namespace orvella {

bool TOrvellaDataSet::isOwnFile(const QString &path) const
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    for (const QString &own : {fFileName, recoveryFileName(fFileName)}) {
        const QString canonical = QFileInfo(own).canonicalFilePath();
        if (!canonical.isEmpty() && canonical == target)
            return true;
    }
    return false;
}

bool TOrvellaDataSet::archiveFile(const QString &fileName, int transCount, TDate cutoffDate)
{
    if (isOwnFile(fileName)) {
        fQuestions.error(QStringLiteral("The archive can not replace the open file or its recovery copy.\r\n\n"
                                        "Please select a different file."));
        return false;
    }
    const QString refusal = archiveRefusal(*fBooks, cutoffDate);
    if (!refusal.isEmpty()) {
        fQuestions.error(refusal);
        return false;
    }
    TFileWriter out;
    try {
        out.writePlainInt32(currentFileVersion);
        TArchiveWriter writer(out, *fBooks, cutoffDate, transCount);
        // The archive's header keeps the open file's cut-off: the cut-off of the archive before.
        THeaderRec header = fHeaderRec;
        writer.fillArchiveHeader(header);
        header.cutoffDate = fCutoffDate;
        const QByteArray headerBytes = header.encode();
        out.writePlain(headerBytes.constData(), THeaderRec::size);
        writer.writeArchiveBlocks();
    } catch (const EFormatLimit &limit) {
        // The writing numbered the transactions for the archive; they take their places again.
        for (int i = 0; i < fBooks->transactions().count(); ++i)
            fBooks->transactions().getItem(i)->setID(i);
        fQuestions.error(limit.message());
        return false;
    }
    TSafeWriteOptions options;
    options.faults = fWriteFaults;
    const TFileResult written = writeFileSafely(fileName, out.bytes(), options);
    if (!written) {
        fQuestions.error(QStringLiteral("Unable to write file to disk!\r\n\n") + written.errorText);
        return false;
    }
    removeArchivedPart(*fBooks, cutoffDate, transCount);
    fCutoffDate = cutoffDate;
    fFileModified = true;
    return true;
}

} // namespace orvella
