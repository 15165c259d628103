#pragma once

#include <QString>

namespace orvella {

/// The per-user folder of the program's preferences: the user's configuration folder followed by
/// "Tolvane/Orvella/Version 4", without a trailing separator. It is not created here; whoever
/// writes into it creates it.
QString applicationDataPath();

/// The folder in which file dialogs start when no other is given: the user's documents folder
/// as the desktop names it (XDG), or the home folder when that does not exist.
QString documentsFolder();

/// Whether two paths name the same file as this system names files: both made absolute, links
/// and "." or ".." resolved where the file exists, then compared with case.
bool samePath(const QString &a, const QString &b);

} // namespace orvella
