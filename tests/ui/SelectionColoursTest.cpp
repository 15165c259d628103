// The selected row stands out on the plain and the banded rows, more strongly while the list
// has the focus, and an icon stays as it is drawn.

#include "ui/kit/SelectionDelegate.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvella;

namespace {

/// A distance between colours that a reader can see: the sum of the channel differences.
int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

QColor pixelOfRow(QListWidget &list, int row, int x)
{
    const QImage image = list.viewport()->grab().toImage();
    const QRect rect = list.visualItemRect(list.item(row));
    return image.pixelColor(x, rect.center().y());
}

TEST(SelectionColours, StandOutOnEveryRowAndFollowTheFocus)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QListWidget(&window);
    auto *edit = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(edit);
    TSelectionDelegate::install(*list);
    const QColor band(0xF0, 0xF0, 0xF0);
    // A blue square icon like the Accounts root's.
    QPixmap blue(16, 16);
    blue.fill(QColor(0, 90, 200));
    for (int i = 0; i < 4; ++i) {
        auto *item = new QListWidgetItem(QIcon(blue), QStringLiteral("Row %1").arg(i), list);
        if (i % 2)
            item->setBackground(band);
    }
    window.resize(300, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    list->setFocus();
    QApplication::processEvents();
    const int textX = list->visualItemRect(list->item(0)).right() - 5;
    const int iconX = list->visualItemRect(list->item(0)).left() + 4 + 8;

    for (int row : {0, 1}) {
        list->setCurrentRow(row);
        list->setFocus();
        QApplication::processEvents();
        const QColor focused = pixelOfRow(*list, row, textX);
        EXPECT_GE(distance(focused, Qt::white), 120) << row;
        EXPECT_GE(distance(focused, band), 100) << row;
        // The icon keeps its own blue.
        EXPECT_LE(distance(pixelOfRow(*list, row, iconX), QColor(0, 90, 200)), 30) << row;
        edit->setFocus();
        QApplication::processEvents();
        const QColor unfocused = pixelOfRow(*list, row, textX);
        EXPECT_GE(distance(unfocused, band), 40) << row;
        EXPECT_GE(distance(focused, unfocused), 60) << row;
    }
}

} // namespace
