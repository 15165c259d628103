#pragma once

// Drives modal windows from inside their own event loop.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orvella::test {

/// Runs `act` on the next modal window that opens (one that is not already open now), from its
/// own event loop. `act` must close the window; one left open is reported and closed, so a
/// failing test cannot hang the run.
inline void onNextModal(std::function<void(QWidget &)> act)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, before, waited, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == before || !modal->isVisible()) {
            if (++*waited > 1000) {
                ADD_FAILURE() << "no modal window opened";
                poll->deleteLater();
                poll->stop();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        QPointer<QWidget> window = modal;
        act(*modal);
        if (window && window->isVisible()) {
            ADD_FAILURE() << "the window was left open: " << window->objectName().toStdString();
            if (auto *dialog = qobject_cast<QDialog *>(window.data()))
                dialog->done(-1);
        }
    });
    poll->start();
}

/// Where a window's keyboard input goes: its focus widget, else the window itself.
inline QWidget *keyTarget(QWidget &window)
{
    QWidget *focus = window.focusWidget();
    return focus ? focus : &window;
}

inline void pressKey(QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(window), key, modifiers);
}

/// The window's child of that object name, or null (reported) when there is none.
template <typename T = QWidget>
T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no child named " << name;
    return found;
}

} // namespace orvella::test
