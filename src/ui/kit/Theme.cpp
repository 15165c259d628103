#include "Theme.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>

namespace orvella::Theme {
namespace {

QFont arial()
{
    // Arial where it is installed; elsewhere fontconfig resolves it to a metric-compatible face.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QPalette lightPalette()
{
    QPalette p;
    const QColor disabledText(150, 150, 150);
    p.setColor(QPalette::Window, clDialog);
    p.setColor(QPalette::WindowText, clWindowText);
    p.setColor(QPalette::Base, clWindow);
    p.setColor(QPalette::AlternateBase, QColor(240, 240, 240));
    p.setColor(QPalette::Text, clWindowText);
    p.setColor(QPalette::PlaceholderText, QColor(120, 120, 120));
    p.setColor(QPalette::Button, clButtonFace);
    p.setColor(QPalette::ButtonText, clWindowText);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(227, 227, 227));
    p.setColor(QPalette::Mid, QColor(160, 160, 160));
    p.setColor(QPalette::Dark, QColor(120, 120, 120));
    p.setColor(QPalette::Shadow, QColor(80, 80, 80));
    p.setColor(QPalette::Highlight, QColor(0, 120, 215));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0, 102, 204));
    p.setColor(QPalette::LinkVisited, QColor(102, 51, 153));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, clWindowText);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(190, 190, 190));
    return p;
}

} // namespace

QFont messageFont()
{
    QFont font = arial();
    font.setPixelSize(15);
    return font;
}

QFont titleFont()
{
    QFont font = arial();
    font.setPixelSize(16);
    return font;
}

QFont dialogFont()
{
    QFont font = arial();
    font.setPointSize(9);
    return font;
}

namespace {

/// Fusion, except that a combo box opens a list of its row limit below itself: Fusion's own
/// pop-up for a fixed list ignores the limit and can grow as tall as the screen.
class TProgramStyle : public QProxyStyle
{
public:
    TProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void applyTheme(QApplication &app)
{
    app.setStyle(new TProgramStyle);
    const QPalette palette = lightPalette();
    app.setPalette(palette);
    QToolTip::setPalette(palette);
    app.setFont(dialogFont());
}

} // namespace orvella::Theme
