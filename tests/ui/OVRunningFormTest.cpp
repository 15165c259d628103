#include "ModalDriver.h"

#include "model/Questions.h"
#include "ui/dialogs/app/OVRunningForm.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace orvella;
using orvella::test::child;
using orvella::test::onNextModal;

TEST(OVRunningFormTest, SaysSoCentredAndClosesByItselfAfterFiveSeconds)
{
    TfmOVRunning form;
    QRect shownAt;
    QString title;
    // Looked at once it is up, then left alone: it must close by itself.
    QTimer::singleShot(100, &form, [&] {
        shownAt = form.frameGeometry();
        if (auto *label = child<QLabel>(form, "laTitle"))
            title = label->text();
    });
    QElapsedTimer clock;
    clock.start();
    // A form that never closes fails here instead of hanging the run.
    QTimer::singleShot(TfmOVRunning::closeAfterMs + 2000, &form, [&] {
        if (form.isVisible())
            form.done(-1);
    });
    const int result = form.exec();
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(result, ModalResult::mrCancel);
    EXPECT_GE(elapsed, TfmOVRunning::closeAfterMs - 100);
    EXPECT_LT(elapsed, TfmOVRunning::closeAfterMs + 1500);
    EXPECT_EQ(title, QStringLiteral("Orvella is already running."));
    EXPECT_GE(shownAt.width(), 278);
    EXPECT_GE(shownAt.height(), 100);
    EXPECT_EQ(shownAt.center(), QGuiApplication::primaryScreen()->geometry().center());
}

TEST(OVRunningFormTest, OkEnterAndEscCloseItAtOnceWithResultTwo)
{
    const std::function<void(QWidget &)> closers[] = {
        [](QWidget &window) { QTest::mouseClick(child<QPushButton>(window, "buOK"), Qt::LeftButton); },
        [](QWidget &window) { test::pressKey(window, Qt::Key_Return); },
        [](QWidget &window) { test::pressKey(window, Qt::Key_Escape); },
    };
    for (const auto &close : closers) {
        TfmOVRunning form;
        onNextModal(close);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(form.exec(), ModalResult::mrCancel);
        EXPECT_LT(clock.elapsed(), 2000);
    }
}
