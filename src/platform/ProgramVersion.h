#pragma once

#include <QString>
#include <QUrl>

namespace orvella::platform {

/// The program's version as the build states it, three numbers ("4.0.5").
QString productVersion();
/// The same with the build number, four numbers ("4.0.5.0"): what the update check compares.
QString fileVersion();

/// The address of the update site set when the program was built (scheme, host and an optional
/// port), or empty.
QString updateServiceAddress();
/// The document on an update site that holds the latest version.
QUrl latestVersionUrl(const QString &serviceAddress);

} // namespace orvella::platform
