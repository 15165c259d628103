#include "ShortCutText.h"

#include <array>
#include <utility>

namespace orvella {
namespace {

QString keyName(int key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return QString(QChar(key));
    if (key >= 0x70 && key <= 0x87)
        return QStringLiteral("F%1").arg(key - 0x70 + 1);
    static const std::array<std::pair<int, const char *>, 15> names = {{
        {0x08, "BkSp"}, {0x09, "Tab"}, {0x0D, "Enter"}, {0x1B, "Esc"}, {0x20, "Space"},
        {0x21, "PgUp"}, {0x22, "PgDn"}, {0x23, "End"}, {0x24, "Home"}, {0x25, "Left"},
        {0x26, "Up"}, {0x27, "Right"}, {0x28, "Down"}, {0x2D, "Ins"}, {0x2E, "Del"},
    }};
    for (const auto &[code, name] : names) {
        if (code == key)
            return QString::fromLatin1(name);
    }
    return {};
}

} // namespace

QString shortCutToText(int shortCut)
{
    const QString name = keyName(shortCut & 0xFF);
    if (name.isEmpty())
        return {};
    QString text;
    if (shortCut & 0x2000)
        text += QStringLiteral("Shift+");
    if (shortCut & 0x4000)
        text += QStringLiteral("Ctrl+");
    if (shortCut & 0x8000)
        text += QStringLiteral("Alt+");
    return text + name;
}

} // namespace orvella
