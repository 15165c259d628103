#include "ui/dialogs/app/AboutForm.h"

#include "ui/ModalDriver.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

TEST(AboutFormTest, ShowsTheBuildsVersionAndTheYearAndClosesOnEnterOrEscWithOK)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        TfmAboutOV form(2031);
        onNextModal([key](QWidget &box) {
            EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("laProductName"))->text(), QStringLiteral("Orvella"));
            EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("laVersion"))->text(), QStringLiteral("Version 4.0.5"));
            EXPECT_TRUE(box.findChild<QLabel *>(QStringLiteral("laNotice"))->text().endsWith(QStringLiteral("2031")));
            EXPECT_FALSE(box.findChild<QLabel *>(QStringLiteral("imIcon"))->pixmap().isNull());
            EXPECT_GE(box.width(), 423);
            EXPECT_GE(box.height(), 368);
            pressKey(box, key);
        });
        EXPECT_EQ(form.exec(), 1);
    }
}

} // namespace
