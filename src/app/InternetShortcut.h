#pragma once

#include <QByteArray>
#include <QString>

namespace orvella {

/// The address an internet shortcut file holds: the value of its "URL=" line in the
/// "[InternetShortcut]" section (the key in any case, the value trimmed). Empty when the file has
/// none.
QString internetShortcutUrl(const QByteArray &contents);

/// The address of the shortcut file at `path`; empty when it cannot be read or holds none.
QString readInternetShortcut(const QString &path);

} // namespace orvella
