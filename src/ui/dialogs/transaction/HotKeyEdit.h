#pragma once

#include <QKeySequence>
#include <QLineEdit>

namespace orvella {

/// The stored 16-bit code of a key combination (the key's code in the low byte, Shift 0x2000,
/// Ctrl 0x4000, Alt 0x8000) from a Qt key with its modifiers; 0 for a key the codes do not name.
int shortcutFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
/// The Qt key sequence of a stored code; empty for 0 or an unknown key.
QKeySequence qtKeySequence(int shortcut);

/// The shortcut field of a template: it takes the key pressed with Ctrl and Shift together and
/// nothing else (Backspace or Delete alone clear it). It shows the stored code's text.
class THotKeyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit THotKeyEdit(QWidget *parent = nullptr);

    int hotKey() const { return fHotKey; }
    void setHotKey(int shortcut);

signals:
    void hotKeyChanged(int shortcut);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    int fHotKey = 0;
};

} // namespace orvella
