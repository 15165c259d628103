#pragma once

#include <QString>

namespace orvella {

/// The per-user folder of the program's preferences: the user's configuration folder followed by
/// "Tolvane/Orvella/Version 4", without a trailing separator. It is not created here; whoever
/// writes into it creates it.
QString applicationDataPath();

/// Whether two paths name the same file as this system names files: both made absolute, links
/// and "." or ".." resolved where the file exists, then compared with case.
bool samePath(const QString &a, const QString &b);

} // namespace orvella
