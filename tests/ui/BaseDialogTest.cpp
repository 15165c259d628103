#include "ModalDriver.h"

#include "ui/kit/BaseDialog.h"
#include "ui/kit/Help.h"
#include "ui/kit/MessageForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orvella;
using orvella::test::child;
using orvella::test::onNextModal;
using orvella::test::pressKey;

namespace {

// A dialog with one checked field on its second tab.
class TPayeeDialog : public TBaseDialog
{
public:
    TPayeeDialog()
    {
        setTitle(QStringLiteral("New <b>payee</b> &&c."));
        setHelpContext(2300);
        addStandardButtons();
        tabs = new QTabWidget(content());
        auto *general = new QWidget;
        auto *details = new QWidget;
        tabs->addTab(general, QStringLiteral("General"));
        tabs->addTab(details, QStringLiteral("Details"));
        notes = new QLineEdit(general);
        name = new QLineEdit(details);
        (new QVBoxLayout(general))->addWidget(notes);
        (new QVBoxLayout(details))->addWidget(name);
        (new QVBoxLayout(content()))->addWidget(tabs);
    }

    QTabWidget *tabs;
    QLineEdit *notes;
    QLineEdit *name;
    int checks = 0;

protected:
    bool checkOnOK() override
    {
        ++checks;
        if (name->text().trimmed().isEmpty())
            return refuseOK(name, QStringLiteral("Please enter the payee's name."));
        return true;
    }
};

} // namespace

TEST(BaseDialog, FailedCheckExplainsFocusesTheFieldOnItsTabAndStaysOpen)
{
    TPayeeDialog dialog;
    QString explained;
    bool stayedOpen = false;
    onNextModal([&](QWidget &shown) {
        ASSERT_EQ(&shown, &dialog);
        onNextModal([&](QWidget &box) {
            explained = child<QLabel>(box, "laMsg")->text();
            pressKey(box, Qt::Key_Return);
        });
        QTest::mouseClick(child<QPushButton>(dialog, "buOK"), Qt::LeftButton);
        stayedOpen = dialog.isVisible();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(dialog.tabs->currentIndex(), 1);
        EXPECT_EQ(dialog.focusWidget(), dialog.name);

        QTest::keyClicks(dialog.name, QStringLiteral("Grocer"));
        pressKey(dialog, Qt::Key_Return); // OK is the default button
    });
    EXPECT_EQ(dialog.exec(), ModalResult::mrOk);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(explained, QStringLiteral("Please enter the payee's name."));
    EXPECT_EQ(dialog.checks, 2);
}

TEST(BaseDialog, CancelEscCloseButtonAndWindowCloseAnswerCancelWithoutChecks)
{
    const std::vector<std::pair<const char *, std::function<void(QWidget &)>>> ways = {
        {"Cancel", [](QWidget &d) { QTest::mouseClick(child<QPushButton>(d, "buCancel"), Qt::LeftButton); }},
        {"Esc", [](QWidget &d) { pressKey(d, Qt::Key_Escape); }},
        {"X", [](QWidget &d) { QTest::mouseClick(child<QToolButton>(d, "tbClose"), Qt::LeftButton); }},
        {"close", [](QWidget &d) { d.close(); }},
    };
    for (const auto &[way, act] : ways) {
        TPayeeDialog dialog;
        onNextModal(act);
        EXPECT_EQ(dialog.exec(), ModalResult::mrCancel) << way;
        EXPECT_EQ(dialog.checks, 0) << way;
    }
}

TEST(BaseDialog, HelpAsksTheHookForTheDialogsContext)
{
    std::vector<int> asked;
    setHelpHook([&](int context) { asked.push_back(context); });
    TPayeeDialog dialog;
    onNextModal([&](QWidget &d) {
        QTest::mouseClick(child<QPushButton>(d, "buHelp"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        pressKey(d, Qt::Key_Escape);
    });
    dialog.exec();
    setHelpHook({});
    EXPECT_EQ(asked, std::vector<int>{2300});
}

TEST(BaseDialog, TitleIsPlainText)
{
    TPayeeDialog dialog;
    auto *title = child<QLabel>(dialog, "laTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), QStringLiteral("New <b>payee</b> &c."));
}

TEST(BaseDialog, DraggingTheTitleStripOrItsTextMovesTheWindow)
{
    for (const char *handle : {"paTitle", "laTitle"}) {
        TPayeeDialog dialog;
        dialog.resize(300, 200);
        dialog.move(100, 100);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QWidget *grip = child(dialog, handle);
        ASSERT_NE(grip, nullptr);
        const QPoint start(grip->width() / 4, grip->height() / 2);
        const QPoint before = dialog.pos();
        QTest::mousePress(grip, Qt::LeftButton, {}, start);
        QTest::mouseMove(grip, start + QPoint(40, 25));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, start + QPoint(40, 25));
        EXPECT_EQ(dialog.pos() - before, QPoint(40, 25)) << handle;
    }
}
