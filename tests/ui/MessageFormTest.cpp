#include "ModalDriver.h"

#include "ui/kit/Help.h"
#include "ui/kit/MessageBoxQuestions.h"
#include "ui/kit/MessageForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

using namespace orvella;
using orvella::test::child;
using orvella::test::onNextModal;
using orvella::test::pressKey;

namespace {

using B = TMsgDlgBtn;
using K = TMsgDlgType;

constexpr TMsgDlgButtons kAllButtons = TMsgDlgButtons::fromBits(0x0FFF);

// Shows a box and lets `act` answer it.
int answer(TMsgDlgButtons buttons, std::function<void(QWidget &)> act, const QString &text = QStringLiteral("Sure?"),
           int helpContext = 0)
{
    onNextModal(std::move(act));
    return showMessageForm(text, K::mtConfirmation, buttons, helpContext);
}

// A box built as showMessageForm builds it, without showing it.
std::unique_ptr<TfmMessage> makeBox(const QString &text, K kind, TMsgDlgButtons buttons, QWidget *owner = nullptr)
{
    auto box = std::make_unique<TfmMessage>(owner);
    box->setMessage(text);
    box->setType(kind);
    box->setButtons(buttons);
    return box;
}

// Where a control stands in the box, as it will once shown.
QRect formGeometry(TfmMessage &box, QWidget &control)
{
    box.layout()->activate();
    return QRect(control.parentWidget()->mapTo(&box, control.pos()), control.size());
}

QLabel *messageLabel(TfmMessage &box)
{
    return box.findChild<QLabel *>(QStringLiteral("laMsg"));
}

} // namespace

struct KeyCase
{
    const char *name;
    TMsgDlgButtons buttons;
    int onEnter;
    int onEscape; // 0: Esc leaves the box open
};

class MessageFormKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(MessageFormKeys, EnterPressesTheFirstButtonAndEscTheOneCancelButton)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(answer(c.buttons, [](QWidget &box) { pressKey(box, Qt::Key_Return); }), c.onEnter);
    EXPECT_EQ(answer(c.buttons, [](QWidget &box) { pressKey(box, Qt::Key_Enter, Qt::KeypadModifier); }), c.onEnter);

    bool leftOpen = false;
    const int onEscape = answer(c.buttons, [&](QWidget &box) {
        pressKey(box, Qt::Key_Escape);
        leftOpen = box.isVisible();
        if (leftOpen)
            QTest::mouseClick(child<QToolButton>(box, "tbClose"), Qt::LeftButton);
    });
    if (c.onEscape == 0) {
        EXPECT_TRUE(leftOpen);
        EXPECT_EQ(onEscape, ModalResult::mrCancel); // then closed by "X"
    } else {
        EXPECT_FALSE(leftOpen);
        EXPECT_EQ(onEscape, c.onEscape);
    }
}

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    ButtonSets, MessageFormKeys,
    ::testing::Values(KeyCase{"YesNo", {B::mbYes, B::mbNo}, 6, 7},
                      KeyCase{"YesNoCancel", {B::mbYes, B::mbNo, B::mbCancel}, 6, 2},
                      KeyCase{"OK", {B::mbOK}, 1, 1},
                      KeyCase{"OKCancel", {B::mbOK, B::mbCancel}, 1, 2},
                      KeyCase{"NoOK", {B::mbOK, B::mbNo}, 7, 7},
                      KeyCase{"AbortRetryIgnore", {B::mbAbort, B::mbRetry, B::mbIgnore}, 3, 0},
                      KeyCase{"Everything", kAllButtons, 6, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MessageForm, ButtonsStandInOrderWithTheirCaptionsAndResults)
{
    struct Expected
    {
        const char *caption;
        int result;
    };
    const std::vector<Expected> expected = {{"&Yes", 6},   {"&No", 7},         {"OK", 1},          {"Cancel", 2},
                                            {"&Abort", 3}, {"&Retry", 4},      {"&Ignore", 5},     {"&All", 12},
                                            {"N&o to All", 13}, {"Yes to &All", 14}, {"&Help", 0}, {"&Close", 8}};
    auto box = makeBox(QStringLiteral("All of them"), K::mtInformation, kAllButtons);
    ASSERT_EQ(box->buttons().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(box->buttons()[i]->text(), QLatin1String(expected[i].caption));
        if (i > 0) {
            EXPECT_EQ(box->buttons()[i]->x() - box->buttons()[i - 1]->x(), 80);
        }
    }
    EXPECT_TRUE(box->buttons().front()->isDefault());

    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].result == 0)
            continue; // Help, below
        const int result = answer(kAllButtons, [i](QWidget &shown) {
            QTest::mouseClick(static_cast<TfmMessage &>(shown).buttons()[i], Qt::LeftButton);
        });
        EXPECT_EQ(result, expected[i].result) << expected[i].caption;
    }
}

TEST(MessageForm, CloseButtonAndWindowCloseAnswerCancel)
{
    const TMsgDlgButtons yesNo{B::mbYes, B::mbNo};
    EXPECT_EQ(answer(yesNo, [](QWidget &box) {
                  auto *close = child<QToolButton>(box, "tbClose");
                  ASSERT_NE(close, nullptr);
                  EXPECT_EQ(close->text(), QStringLiteral("X"));
                  EXPECT_EQ(close->toolTip(), QStringLiteral("Close"));
                  QTest::mouseClick(close, Qt::LeftButton);
              }),
              ModalResult::mrCancel);
    EXPECT_EQ(answer(yesNo, [](QWidget &box) { box.close(); }), ModalResult::mrCancel);
}

TEST(MessageForm, HelpAsksTheHookAndKeepsTheBoxOpen)
{
    std::vector<int> asked;
    setHelpHook([&](int context) { asked.push_back(context); });
    const int result = answer(
        {B::mbOK, B::mbHelp},
        [&](QWidget &box) {
            QTest::mouseClick(child<QPushButton>(box, "buHelp"), Qt::LeftButton);
            EXPECT_TRUE(box.isVisible());
            pressKey(box, Qt::Key_Escape);
        },
        QStringLiteral("Read more?"), 2200);
    EXPECT_EQ(result, ModalResult::mrOk);
    EXPECT_EQ(asked, std::vector<int>{2200});

    setHelpHook({});
    EXPECT_EQ(answer({B::mbClose, B::mbHelp},
                     [&](QWidget &box) {
                         pressKey(box, Qt::Key_Return); // the first button: Help
                         EXPECT_TRUE(box.isVisible());
                         QTest::mouseClick(child<QPushButton>(box, "buClose"), Qt::LeftButton);
                     }),
              ModalResult::mrClose);
    EXPECT_EQ(asked.size(), 1u);
}

TEST(MessageForm, CtrlCCopiesExactlyTheCallersText)
{
    const QString text = QStringLiteral("Tom && Jerry's <b>account</b>\r\n\r\nDelete it?");
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier,
                                            Qt::ControlModifier | Qt::AltModifier}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        const int result = answer(
            {B::mbYes, B::mbNo},
            [&](QWidget &box) {
                QTest::keyClick(child<QPushButton>(box, "buNo"), Qt::Key_C, modifiers); // on a button
                EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
                QGuiApplication::clipboard()->setText(QStringLiteral("again"));
                QTest::keyClick(&box, Qt::Key_C, modifiers); // on the form
                EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
                EXPECT_TRUE(box.isVisible());
                pressKey(box, Qt::Key_Escape);
            },
            text);
        EXPECT_EQ(result, ModalResult::mrNo);
    }
    // C alone copies nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    answer({B::mbOK}, [](QWidget &box) {
        pressKey(box, Qt::Key_C);
        pressKey(box, Qt::Key_Return);
    });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST(MessageForm, TextIsPlainAndDoubledAmpersandsShowSingle)
{
    auto box = makeBox(QStringLiteral("<b>Smith &&amp; Sons</b> & Co"), K::mtInformation, {B::mbOK});
    QLabel *label = messageLabel(*box);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>Smith &amp; Sons</b>  Co"));
}

TEST(MessageForm, KindsGiveTitleAndIcon)
{
    struct Kind
    {
        K kind;
        const char *title;
        const char *icon; // null: none, and the text moves left
    };
    const Kind kinds[] = {{K::mtWarning, "Warning", "imgWarning"},
                          {K::mtError, "Error", "imgError"},
                          {K::mtInformation, "Information", "imgInformation"},
                          {K::mtConfirmation, "Confirm", "imgConfirmation"},
                          {K::mtCustom, "Orvella 4", nullptr}};
    const QString text = QStringLiteral("A message of some length, long enough to be measured");
    const int withIcon = makeBox(text, K::mtInformation, {B::mbOK})->width();
    for (const Kind &k : kinds) {
        auto box = makeBox(text, k.kind, {B::mbOK});
        auto *title = box->findChild<QLabel *>(QStringLiteral("laTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QLatin1String(k.title));
        for (const char *icon : {"imgWarning", "imgError", "imgInformation", "imgConfirmation"}) {
            auto *image = box->findChild<QLabel *>(QLatin1String(icon));
            ASSERT_NE(image, nullptr);
            const bool shown = k.icon && qstrcmp(icon, k.icon) == 0;
            EXPECT_EQ(image->isVisibleTo(box.get()), shown) << k.title << " " << icon;
            if (shown) {
                EXPECT_EQ(formGeometry(*box, *image), QRect(16, 44, 32, 32));
                EXPECT_FALSE(image->pixmap().isNull());
            }
        }
        const QRect label = formGeometry(*box, *messageLabel(*box));
        EXPECT_EQ(label.topLeft(), k.icon ? QPoint(62, 45) : QPoint(16, 45)) << k.title;
        EXPECT_EQ(box->width(), k.icon ? withIcon : withIcon - 52) << k.title;
    }
}
