#include "ModalDriver.h"

#include "ui/main/Application.h"
#include "ui/main/ProgramHost.h"

#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <iostream>

using namespace orvella;

namespace {

// Tells the parent process what each box said, in order, then closes it.
void reportAndClose(QWidget &window)
{
    if (auto *box = qobject_cast<QMessageBox *>(&window)) {
        std::cerr << "[exception box] " << box->text().toStdString() << std::endl;
        box->accept();
        return;
    }
    const auto *text = window.findChild<QLabel *>(QStringLiteral("laMsg"));
    std::cerr << "[message box] " << (text ? text->text().simplified().toStdString() : "?") << std::endl;
    test::pressKey(window, Qt::Key_Return);
}

} // namespace

TEST(FatalExceptionDeathTest, ShowsTheExceptionThenTheFixedMessageAndEndsWithCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            test::onNextModal([](QWidget &first) {
                test::onNextModal(reportAndClose); // the second box opens once the first is gone
                reportAndClose(first);
            });
            QTimer::singleShot(0, [] { fatalException(QStringLiteral("Index out of range")); });
            QTimer::singleShot(10000, [] { std::_Exit(3); });
            QApplication::exec();
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(1),
        "\\[exception box\\] Index out of range\n"
        "\\[message box\\] Orvella has encountered an error that was not expected and will now terminate in order "
        "to preserve the integrity of your data file\\. If this error happens again, please report it to the "
        "application developer at [^ ]+\\. Thank you\\.");
}

TEST(ProgramHostTest, TheSystemsTimeFormatInTheProgramsLetters)
{
    const std::pair<QString, QString> cases[] = {
        {"h:mm AP", "h:nn AMPM"},
        {"HH:mm", "hh:nn"},
        {"h:mm ap", "h:nn AMPM"},
        {"HH:mm:ss t", "hh:nn:ss"},
        {"H'h'mm", "h\"h\"nn"},
    };
    for (const auto &[qt, program] : cases)
        EXPECT_EQ(TProgramHost::programTimeFormat(qt).toStdString(), program.toStdString()) << qt.toStdString();
}
