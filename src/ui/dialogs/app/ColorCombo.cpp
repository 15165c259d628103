#include "ColorCombo.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace orvella {

namespace {

constexpr int colorRole = Qt::UserRole + 1;
constexpr int kindRole = Qt::UserRole + 2;
enum EntryKind { named, custom, chooseCustom };

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(22, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(110, 110, 110));
    painter.setBrush(color);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

QColor colorFromBGRValue(int bgr)
{
    const auto value = static_cast<std::uint32_t>(bgr);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

int bgrValueOf(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

const std::vector<std::pair<const char *, QColor>> &TColorCombo::namedColors()
{
    // The desktop's sixteen basic colours and four softer ones.
    static const std::vector<std::pair<const char *, QColor>> colors = {
        {"Black", QColor(0, 0, 0)},          {"Maroon", QColor(128, 0, 0)},
        {"Green", QColor(0, 128, 0)},        {"Olive", QColor(128, 128, 0)},
        {"Navy", QColor(0, 0, 128)},         {"Purple", QColor(128, 0, 128)},
        {"Teal", QColor(0, 128, 128)},       {"Gray", QColor(128, 128, 128)},
        {"Silver", QColor(192, 192, 192)},   {"Red", QColor(255, 0, 0)},
        {"Lime", QColor(0, 255, 0)},         {"Yellow", QColor(255, 255, 0)},
        {"Blue", QColor(0, 0, 255)},         {"Fuchsia", QColor(255, 0, 255)},
        {"Aqua", QColor(0, 255, 255)},       {"White", QColor(255, 255, 255)},
        {"Money Green", QColor(192, 220, 192)}, {"Sky Blue", QColor(166, 202, 240)},
        {"Cream", QColor(255, 251, 240)},    {"Medium Gray", QColor(160, 160, 164)},
    };
    return colors;
}

TColorCombo::TColorCombo(QWidget *parent)
    : QComboBox(parent)
    , fChooser([](const QColor &initial, QWidget *owner) {
        return QColorDialog::getColor(initial, owner, QStringLiteral("Color"));
    })
{
    setIconSize(QSize(22, 14));
    for (const auto &[name, color] : namedColors()) {
        addItem(swatch(color), QString::fromLatin1(name));
        setItemData(count() - 1, color, colorRole);
        setItemData(count() - 1, named, kindRole);
    }
    addItem(QStringLiteral("Custom..."));
    setItemData(count() - 1, chooseCustom, kindRole);
    setMaxVisibleItems(count() + 1);
    connect(this, &QComboBox::activated, this, &TColorCombo::entryActivated);
}

int TColorCombo::customEntryIndex() const
{
    for (int i = 0; i < count(); ++i)
        if (itemData(i, kindRole).toInt() == custom)
            return i;
    return -1;
}

void TColorCombo::setColor(const QColor &color)
{
    fColor = color.toRgb();
    const QSignalBlocker blocker(this);
    for (int i = 0; i < count(); ++i)
        if (itemData(i, kindRole).toInt() == named && itemData(i, colorRole).value<QColor>() == fColor) {
            if (const int stale = customEntryIndex(); stale >= 0)
                removeItem(stale);
            for (int j = 0; j < count(); ++j)
                if (itemText(j) == itemText(i)) {
                    setCurrentIndex(j);
                    break;
                }
            return;
        }
    int index = customEntryIndex();
    if (index < 0) {
        index = count() - 1; // just before "Custom..."
        insertItem(index, QStringLiteral("Custom"));
        setItemData(index, custom, kindRole);
    }
    setItemIcon(index, swatch(fColor));
    setItemData(index, fColor, colorRole);
    setItemData(index, fColor.name(QColor::HexRgb).toUpper(), Qt::ToolTipRole);
    setCurrentIndex(index);
}

void TColorCombo::entryActivated(int index)
{
    QColor chosen;
    if (itemData(index, kindRole).toInt() == chooseCustom) {
        chosen = fChooser(fColor, this);
        if (!chosen.isValid()) {
            setColor(fColor); // back to the entry of the colour kept
            return;
        }
    } else {
        chosen = itemData(index, colorRole).value<QColor>();
    }
    const bool changed = chosen.toRgb() != fColor;
    setColor(chosen);
    if (changed)
        emit colorChosen(fColor);
}

} // namespace orvella
