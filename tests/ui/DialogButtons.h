#pragma once

// Answering a message box and pressing a dialog's buttons as the user would.

#include "ModalDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

namespace orvella::test {

/// Closes the next message box with `key`, remembering its text.
inline void answerBox(QString *text, Qt::Key key = Qt::Key_Return)
{
    onNextModal([text, key](QWidget &box) {
        if (auto *label = child<QLabel>(box, "laMsg"))
            *text = label->text();
        pressKey(box, key);
    });
}

/// Clicks the dialog's button of that name, which must be shown and enabled.
inline void click(QWidget &dialog, const char *button)
{
    auto *b = child<QPushButton>(dialog, button);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
    b->click();
}

} // namespace orvella::test
