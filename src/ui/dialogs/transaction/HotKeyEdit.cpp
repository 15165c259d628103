#include "HotKeyEdit.h"

#include "datafile/ShortCutText.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace orvella {

namespace {

constexpr int shiftBit = 0x2000;
constexpr int ctrlBit = 0x4000;
constexpr int altBit = 0x8000;

// The named keys: stored code and Qt key. Letters, digits and F1 to F24 follow their ranges.
constexpr std::array<std::pair<int, int>, 15> namedKeys = {{
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},   {0x0D, Qt::Key_Return}, {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp}, {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},   {0x26, Qt::Key_Up},     {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},
}};

int keyCodeFromQt(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 0x41 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x30 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Enter)
        qtKey = Qt::Key_Return;
    for (const auto &[code, key] : namedKeys)
        if (key == qtKey)
            return code;
    return 0;
}

int qtKeyFromCode(int code)
{
    if (code >= 0x41 && code <= 0x5A)
        return Qt::Key_A + (code - 0x41);
    if (code >= 0x30 && code <= 0x39)
        return Qt::Key_0 + (code - 0x30);
    if (code >= 0x70 && code <= 0x87)
        return Qt::Key_F1 + (code - 0x70);
    for (const auto &[stored, key] : namedKeys)
        if (stored == code)
            return key;
    return 0;
}

} // namespace

int shortcutFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const int code = keyCodeFromQt(qtKey);
    if (code == 0)
        return 0;
    int result = code;
    if (modifiers & Qt::ShiftModifier)
        result |= shiftBit;
    if (modifiers & Qt::ControlModifier)
        result |= ctrlBit;
    if (modifiers & Qt::AltModifier)
        result |= altBit;
    return result;
}

QKeySequence qtKeySequence(int shortcut)
{
    const int key = qtKeyFromCode(shortcut & 0xFF);
    if (shortcut == 0 || key == 0)
        return {};
    int modifiers = 0;
    if (shortcut & shiftBit)
        modifiers |= Qt::SHIFT;
    if (shortcut & ctrlBit)
        modifiers |= Qt::CTRL;
    if (shortcut & altBit)
        modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

THotKeyEdit::THotKeyEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setText(QStringLiteral("None"));
}

void THotKeyEdit::setHotKey(int shortcut)
{
    fHotKey = shortcut;
    const QString text = shortCutToText(shortcut);
    setText(text.isEmpty() ? QStringLiteral("None") : text);
}

bool THotKeyEdit::event(QEvent *event)
{
    // Tab with Ctrl and Shift is a key like any other here; plain Tab still moves on.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if ((key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == (Qt::ControlModifier | Qt::ShiftModifier)) {
                keyPressEvent(key);
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

void THotKeyEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : event->key();
    if (mods == Qt::NoModifier && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        setHotKey(0);
        emit hotKeyChanged(0);
        return;
    }
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
        return;
    // Ctrl and Shift together, without Alt, is the only combination a template may use.
    if (mods != (Qt::ShiftModifier | Qt::ControlModifier)) {
        event->ignore();
        if (mods == Qt::NoModifier && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter))
            QLineEdit::keyPressEvent(event);
        return;
    }
    const int shortcut = shortcutFromQtKey(key, mods);
    if (shortcut == 0)
        return;
    setHotKey(shortcut);
    emit hotKeyChanged(shortcut);
}

} // namespace orvella
