#include "Samples.h"

#include <QDir>
#include <QFileInfo>

namespace orvella::test {

QString samplesFolder()
{
    const QString folder = qEnvironmentVariable("ORVELLA_SAMPLES");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return QDir(folder).absolutePath();
}

QString samplesMissingReason()
{
    return QStringLiteral("no sample books: set ORVELLA_SAMPLES to a folder of sample data files");
}

} // namespace orvella::test
