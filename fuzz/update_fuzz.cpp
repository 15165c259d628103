// Feeds arbitrary bytes to the two readers of the Help menu's outside texts: the update site's
// answer, decoded as the check decodes it, and an internet shortcut file. A version read must
// print back as the same four numbers, a newer version must not also be older, and an address
// read from a shortcut must be one line without surrounding blanks. Anything else traps.

#include "app/InternetShortcut.h"
#include "app/UpdateCheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace orvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);

    if (const std::optional<TVersionNumbers> version = parseVersion(text)) {
        QStringList parts;
        for (unsigned n : *version)
            parts << QString::number(n);
        if (parseVersion(parts.join(u'.')) != version)
            std::abort();
    }
    const QString current = QStringLiteral("4.0.5.0");
    if (isNewerVersion(text, current) && isNewerVersion(current, text))
        std::abort();
    if (isNewerVersion(text, text))
        std::abort();

    const QString address = internetShortcutUrl(bytes);
    if (address.contains(u'\n') || address != address.trimmed())
        std::abort();
    return 0;
}
