#include "InternetShortcut.h"

#include <QFile>
#include <QList>

namespace orvella {

QString internetShortcutUrl(const QByteArray &contents)
{
    bool inSection = false;
    for (const QByteArray &raw : contents.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inSection = line.compare("[InternetShortcut]", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && line.size() > 4 && line.left(4).compare("URL=", Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(line.mid(4)).trimmed();
    }
    return {};
}

QString readInternetShortcut(const QString &path)
{
    QFile file(path);
    // A shortcut is a few lines; a large file is not one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return {};
    return internetShortcutUrl(file.readAll());
}

} // namespace orvella
