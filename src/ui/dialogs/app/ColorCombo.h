#pragma once

#include <QColor>
#include <QComboBox>

#include <cstdint>
#include <functional>

namespace orvella {

/// A colour as the preferences keep it: $00BBGGRR.
QColor colorFromBGRValue(int bgr);
int bgrValueOf(const QColor &color);

/// A drop-down list of colours: the named colours, each with its swatch, then "Custom...", which
/// asks for any colour. A colour that has no name shows as "Custom" with its swatch.
class TColorCombo : public QComboBox
{
    Q_OBJECT

public:
    /// Picks the colour of "Custom..."; an invalid colour means the user cancelled.
    using TColorChooser = std::function<QColor(const QColor &initial, QWidget *parent)>;

    explicit TColorCombo(QWidget *parent = nullptr);

    QColor color() const { return fColor; }
    /// Shows the colour: its named entry, or the custom entry. Announces nothing.
    void setColor(const QColor &color);
    void setColorChooser(TColorChooser chooser) { fChooser = std::move(chooser); }

    /// The named colours offered, in their order.
    static const std::vector<std::pair<const char *, QColor>> &namedColors();

signals:
    /// The user chose another colour.
    void colorChosen(const QColor &color);

private:
    void entryActivated(int index);
    int customEntryIndex() const;

    QColor fColor;
    TColorChooser fChooser;
};

} // namespace orvella
