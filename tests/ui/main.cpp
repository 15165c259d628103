// The window tests: one application for all of them, on the offscreen platform unless a
// display is asked for, with the program's theme applied.
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

// Two screens of known sizes, so that sizes derived from the screen are the same everywhere:
// a wide primary one and a narrower one beside it (the plugin takes the first name in
// alphabetical order as the primary screen).
constexpr char kScreens[] = R"({
  "synchronousWindowSystemEvents": true,
  "windowFrameMargins": false,
  "screens": [
    {"name": "first", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "second", "x": 1920, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
  ]
})";

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(kScreens);
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Orvella 4"));
    orvella::Theme::applyTheme(app);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
