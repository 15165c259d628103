#include "ModalDriver.h"

#include "ui/kit/MessageBoxQuestions.h"
#include "ui/kit/MessageForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace orvella;
using orvella::test::onNextModal;
using orvella::test::pressKey;

namespace {

using B = TMsgDlgBtn;
using K = TMsgDlgType;

std::unique_ptr<TfmMessage> makeBox(const QString &text, TMsgDlgButtons buttons = {B::mbOK}, QWidget *owner = nullptr,
                                    K kind = K::mtInformation)
{
    auto box = std::make_unique<TfmMessage>(owner);
    box->setMessage(text);
    box->setType(kind);
    box->setButtons(buttons);
    box->layout()->activate();
    return box;
}

QRect formGeometry(TfmMessage &box, const char *name)
{
    auto *control = box.findChild<QWidget *>(QLatin1String(name));
    if (!control) {
        ADD_FAILURE() << "no " << name;
        return {};
    }
    return QRect(control->parentWidget()->mapTo(&box, control->pos()), control->size());
}

int lineHeight(TfmMessage &box)
{
    return box.findChild<QLabel *>(QStringLiteral("laMsg"))->fontMetrics().height();
}

QScreen *screenNamed(const char *name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

} // namespace

TEST(MessageFormSize, EmptyTextGivesTheSmallestBox)
{
    auto box = makeBox(QString());
    EXPECT_EQ(box->size(), QSize(175, 136));
    EXPECT_EQ(formGeometry(*box, "laMsg"), QRect(62, 45, 71, lineHeight(*box)));
}

TEST(MessageFormSize, ALineThatFitsTheScreenStaysOneLine)
{
    for (const char *text : {"The file was saved.", "Delete the selected transactions?", "Illegal value", "iiiiiiiiiiiiiiiiiiil",
                             "WWWWWWWWWWWWWWWWWWWWWWWWWW", "Smith && Sons, 1.234,56 EUR"}) {
        auto box = makeBox(QLatin1String(text));
        EXPECT_EQ(formGeometry(*box, "laMsg").height(), lineHeight(*box)) << text;
    }
}

TEST(MessageFormSize, LongLineWrapsAtFiveEighthsOfTheScreen)
{
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(20);
    auto box = makeBox(text);
    const int maxWidth = QGuiApplication::primaryScreen()->geometry().width() * 5 / 8;
    EXPECT_EQ(box->width(), maxWidth - 14);
    const QRect label = formGeometry(*box, "laMsg");
    EXPECT_EQ(label.width(), maxWidth - 104);
    EXPECT_GT(label.height(), 3 * lineHeight(*box));
    EXPECT_EQ(box->height(), label.height() + 110);
    // The label is as tall as its wrapped lines and ends above the buttons.
    EXPECT_EQ(label.height(), box->findChild<QLabel *>(QStringLiteral("laMsg"))->heightForWidth(label.width()));
    EXPECT_LT(label.bottom(), formGeometry(*box, "paFooter").top());
}

TEST(MessageFormSize, AWordWiderThanTheBoxWrapsInsideTheWord)
{
    auto box = makeBox(QStringLiteral("C:\\") + QStringLiteral("VeryLongFolderName\\").repeated(40));
    const QRect label = formGeometry(*box, "laMsg");
    EXPECT_EQ(box->width(), QGuiApplication::primaryScreen()->geometry().width() * 5 / 8 - 14);
    EXPECT_GT(label.height(), 2 * lineHeight(*box));
    EXPECT_EQ(box->height(), label.height() + 110);
}

TEST(MessageFormSize, LinesAreMeasuredAtCarriageReturns)
{
    const QString longLine = QStringLiteral("A fairly long first line of the message");
    const QString shortLine = QStringLiteral("Short");
    const int oneLine = makeBox(longLine)->width();
    EXPECT_EQ(makeBox(longLine + QStringLiteral("\r\n") + shortLine)->width(), oneLine);
    EXPECT_EQ(makeBox(shortLine + QStringLiteral("\r\n\n") + longLine)->width(), oneLine);
    // A line feed alone does not end a measured line, so both lines count as one.
    EXPECT_GT(makeBox(longLine + QStringLiteral("\n") + shortLine)->width(), oneLine);

    // Each break starts a line of the label: CR LF LF leaves a blank line.
    auto box = makeBox(longLine + QStringLiteral("\r\n\n") + shortLine);
    EXPECT_EQ(formGeometry(*box, "laMsg").height(), 3 * lineHeight(*box));
}

TEST(MessageFormSize, TooManyLinesStopAtTheScreenHeightAndKeepTheButtons)
{
    auto box = makeBox(QStringLiteral("line\r\n").repeated(200), {B::mbYes, B::mbNo});
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    EXPECT_EQ(box->height(), screenHeight);
    EXPECT_LE(formGeometry(*box, "laMsg").bottom(), formGeometry(*box, "paFooter").top());
    EXPECT_LE(formGeometry(*box, "buNo").bottom(), box->height());
}

TEST(MessageFormSize, ButtonsWidenTheBoxAndStandCentredOnAnEightyPixelPitch)
{
    struct Case
    {
        TMsgDlgButtons buttons;
        int width;
        int firstLeft;
    };
    // Width at least count x 80 + 26; first button at (width - count x 80 - 8) / 2 + 6.
    const Case cases[] = {{{B::mbOK}, 175, 49},
                          {{B::mbYes, B::mbNo}, 186, 15},
                          {{B::mbYes, B::mbNo, B::mbCancel}, 266, 15},
                          {TMsgDlgButtons::fromBits(0x0FFF), 986, 15}};
    for (const Case &c : cases) {
        auto box = makeBox(QStringLiteral("Go?"), c.buttons);
        ASSERT_GE(box->maximumWidth(), c.width) << "the screen is too narrow for this case";
        EXPECT_EQ(box->width(), c.width);
        const QRect first = formGeometry(*box, box->buttons().front()->objectName().toLatin1().constData());
        EXPECT_EQ(first.left(), c.firstLeft);
        EXPECT_EQ(first.top(), formGeometry(*box, "paFooter").top()); // at its top edge
        EXPECT_EQ(first.width(), 72); // the captions fit the designed size, leaving gaps of 8
        EXPECT_GE(first.height(), 27);
    }
}

TEST(MessageFormSize, TwelveButtonsStopAtTheMaximumWidthOfTheOwnersScreen)
{
    QScreen *narrow = screenNamed("second");
    ASSERT_NE(narrow, nullptr) << "the test screens are not set up";
    QWidget owner;
    owner.setGeometry(QRect(narrow->geometry().center(), QSize(100, 100)));
    auto box = makeBox(QStringLiteral("Go?"), TMsgDlgButtons::fromBits(0x0FFF), &owner);
    EXPECT_EQ(box->width(), narrow->geometry().width() * 5 / 8);
}

TEST(MessageBoxQuestions, AnswersWithTheRealBox)
{
    TMessageBoxQuestions questions;
    onNextModal([](QWidget &box) {
        EXPECT_NE(box.findChild<QPushButton *>(QStringLiteral("buYes")), nullptr);
        pressKey(box, Qt::Key_Return);
    });
    EXPECT_TRUE(questions.confirm(QStringLiteral("Delete the payee?")));
    onNextModal([](QWidget &box) { pressKey(box, Qt::Key_Escape); });
    EXPECT_FALSE(questions.confirm(QStringLiteral("Delete the payee?")));
    onNextModal([](QWidget &box) { pressKey(box, Qt::Key_Escape); });
    EXPECT_EQ(questions.showMessage(QStringLiteral("Save?"), K::mtConfirmation, {B::mbYes, B::mbNo, B::mbCancel}),
              ModalResult::mrCancel);
}
