#include "ProgramVersion.h"

#ifndef ORVELLA_VERSION
#error "the build states the program's version"
#endif
#ifndef ORVELLA_UPDATE_URL
#define ORVELLA_UPDATE_URL ""
#endif

namespace orvella::platform {

QString productVersion() { return QStringLiteral(ORVELLA_VERSION); }

QString fileVersion()
{
    // The build gives major.minor.patch; the fourth number, the build, is 0 for a release.
    QString version = productVersion();
    while (version.count(u'.') < 3)
        version += QStringLiteral(".0");
    return version;
}

QString updateServiceAddress() { return QStringLiteral(ORVELLA_UPDATE_URL); }

QUrl latestVersionUrl(const QString &serviceAddress)
{
    QUrl url(serviceAddress);
    url.setPath(QStringLiteral("/files/ovversion.txt"));
    return url;
}

} // namespace orvella::platform
