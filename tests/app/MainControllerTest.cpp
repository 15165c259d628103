#include "app/ApplicationDataController.h"
#include "app/FileChoices.h"
#include "app/FileController.h"
#include "app/MainController.h"
#include "app/MainView.h"
#include "app/PeriodController.h"
#include "app/StartupView.h"
#include "support/Samples.h"
#include "support/ScriptedQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *os) { *os << list.join(u'|').toStdString(); }

using namespace orvella;

namespace {

// Files are chosen from a script; no password is ever asked here.
class FakeFileChoices : public FileChoices
{
public:
    QString selectFileToOpen(const QString &) override { return {}; }
    QString selectFileToSaveAs(const QString &, const QString &) override { return saveAs; }
    TPasswordRequest requestFilePassword(const TPasswordCheck &, const QString &) override { return {}; }
    void showDelay(int) override {}
    QString selectLegacyLocalCurrency(const QStringList &, int, const QString &) override { return {}; }

    QString saveAs;
};

// The window's side of start-up: records each step; the welcome loop does what the test says.
class FakeWindow : public TStartupView, public TMainView
{
public:
    void restoreMainFormPreferences() override { steps << QStringLiteral("restoreMainForm"); }
    void restoreApplicationPreferences() override { steps << QStringLiteral("restoreApplication"); }
    bool runWelcomeLoop() override
    {
        steps << QStringLiteral("welcome");
        return welcome ? welcome() : false;
    }
    void showMainForm() override
    {
        steps << QStringLiteral("show");
        visible = true;
    }
    void updateApplicationPreferences() override { steps << QStringLiteral("storeLayout"); }

    TViewIndex viewIndex() const override { return TViewIndex::viTransactions; }
    bool isMainFormVisible() const override { return visible; }
    int homeNodeIndex() const override { return 0; }

    QStringList steps;
    std::function<bool()> welcome;
    bool visible = false;
};

class MainControllerTest : public ::testing::Test
{
protected:
    MainControllerTest()
    {
        const QString resources = qEnvironmentVariable("ORVELLA_RESOURCES");
        // The tables lie beside the test programs as they lie beside the program.
        fProgramFolder = resources.isEmpty() ? QCoreApplication::applicationDirPath() : resources;
    }

    TStartupContext context(QStringList arguments = {})
    {
        TStartupContext context;
        context.arguments = std::move(arguments);
        context.applicationPath = fProgramFolder + QLatin1Char('/');
        context.applicationDataPath = fHome.filePath(QStringLiteral("prefs"));
        context.instanceFolder = fHome.path();
        context.workArea = QRect(0, 0, 1440, 870);
        context.territory = QLocale::UnitedStates;
        context.now = [this] { return fToday; };
        context.questions = &fQuestions;
        context.fileChoices = &fChoices;
        return context;
    }

    QString preferencesFile() const { return fHome.filePath(QStringLiteral("prefs/AppPreferences.ini")); }

    void writePreferences(const QByteArray &text)
    {
        QDir().mkpath(fHome.filePath(QStringLiteral("prefs")));
        QFile file(preferencesFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A new book in US dollars saved under `name` by a run of its own; the run leaves it as
    // the most recent file.
    QString savedBook(const QString &name)
    {
        const QString path = fHome.filePath(name);
        TMainController run(context());
        run.fileController().startNewFile(QStringLiteral("US Dollar (USD)"), QString());
        fChoices.saveAs = path;
        EXPECT_TRUE(run.fileController().saveFileAs());
        EXPECT_TRUE(QFileInfo::exists(path));
        return path;
    }

    TDate fToday = TDate::fromYmd(2024, 5, 15);
    QTemporaryDir fHome;
    QString fProgramFolder;
    test::ScriptedQuestions fQuestions;
    FakeFileChoices fChoices;
};

TEST_F(MainControllerTest, FirstStartWithoutAFileRestoresTheLayoutShowsTheWelcomeAndStillStoresTheLayout)
{
    FakeWindow window;
    {
        TMainController controller(context());
        ASSERT_FALSE(controller.instanceAlreadyRunning());
        EXPECT_FALSE(controller.startSequence(window));
        EXPECT_FALSE(controller.fileController().fileLoaded());
        EXPECT_EQ(controller.periodController().dateRangeAsString(), QStringLiteral("Jan -- Dec, 2024 "));
        controller.updateApplicationPreferences();
        controller.updateApplicationPreferences();
        EXPECT_FALSE(QFileInfo::exists(preferencesFile())) << "written before the end of the run";
    }
    EXPECT_EQ(window.steps, QStringList({"restoreMainForm", "restoreApplication", "welcome", "storeLayout"}));
    EXPECT_TRUE(QFileInfo::exists(preferencesFile()));
    EXPECT_TRUE(fQuestions.shown().empty());
}

TEST_F(MainControllerTest, TheFileOfTheCommandLineOpensWithoutTheWelcome)
{
    const QString book = savedBook(QStringLiteral("Home.ovl"));
    FakeWindow window;
    TMainController controller(context({book}));
    EXPECT_TRUE(controller.startSequence(window));
    EXPECT_EQ(window.steps, QStringList({"restoreMainForm", "restoreApplication", "show"}));
    EXPECT_EQ(controller.fileController().fileName(), book);
    // The user's default period (two months back to the end of this month) applies.
    EXPECT_EQ(controller.periodController().dateRangeAsString(), QStringLiteral("Mar -- May, 2024 "));
}

TEST_F(MainControllerTest, WithoutASingleArgumentTheMostRecentFileOpensWhenThePreferencesAskForIt)
{
    const QString book = savedBook(QStringLiteral("Recent.ovl"));
    const QString other = fHome.filePath(QStringLiteral("Other.ovl"));
    struct Case
    {
        QStringList arguments;
        bool autoLoad;
        bool opened;
    };
    const Case cases[] = {
        {{}, true, true},
        {{other, other}, true, true}, // two or more arguments are ignored
        {{}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString() + (c.autoLoad ? " auto-load" : ""));
        {
            TMainController settings(context());
            settings.appDataController().setAutoLoadMostRecentFile(c.autoLoad);
        }
        FakeWindow window;
        TMainController controller(context(c.arguments));
        EXPECT_EQ(controller.startSequence(window), c.opened);
        EXPECT_EQ(window.steps.contains(QStringLiteral("welcome")), !c.opened);
        if (c.opened) {
            EXPECT_EQ(controller.fileController().fileName(), book);
        }
    }
}

TEST_F(MainControllerTest, ACommandLineFileThatFailsIsReportedAndTheWelcomeFollowsWithoutTheRecentFile)
{
    savedBook(QStringLiteral("Recent.ovl"));
    const QString garbage = fHome.filePath(QStringLiteral("Garbage.ovl"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("This is not a data file at all, only some text.");
    }
    const QString missing = fHome.filePath(QStringLiteral("Missing.ovl"));
    for (const QString &path : {garbage, missing}) {
        SCOPED_TRACE(path.toStdString());
        fQuestions.clear();
        FakeWindow window;
        TMainController controller(context({path}));
        EXPECT_FALSE(controller.startSequence(window));
        EXPECT_EQ(window.steps, QStringList({"restoreMainForm", "restoreApplication", "welcome"}));
        ASSERT_EQ(fQuestions.shown().size(), 1u);
        EXPECT_TRUE(fQuestions.lastText().startsWith(QStringLiteral("Error opening file: ") + path + "\r\n\n"))
            << fQuestions.lastText().toStdString();
        EXPECT_FALSE(controller.fileController().fileLoaded());
    }
}

TEST_F(MainControllerTest, AFileOpenedFromTheWelcomeShowsTheWindow)
{
    const QString book = savedBook(QStringLiteral("Chosen.ovl"));
    FakeWindow window;
    TMainController controller(context());
    controller.appDataController().setAutoLoadMostRecentFile(false);
    window.welcome = [&] { return controller.fileController().openFile(book); };
    EXPECT_TRUE(controller.startSequence(window));
    EXPECT_EQ(window.steps, QStringList({"restoreMainForm", "restoreApplication", "welcome", "show"}));
}

TEST_F(MainControllerTest, ASecondCopyBuildsNothingAndWritesNothing)
{
    TMainController first(context());
    QFile::remove(preferencesFile());
    {
        TMainController second(context());
        EXPECT_TRUE(second.instanceAlreadyRunning());
        FakeWindow window;
        EXPECT_FALSE(second.startSequence(window));
        EXPECT_TRUE(window.steps.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(preferencesFile()));
}

TEST_F(MainControllerTest, ASampleBookOpensAtStartWithItsPendingAndScheduledTransactions)
{
    const QString samples = test::samplesFolder();
    if (samples.isEmpty())
        GTEST_SKIP() << test::samplesMissingReason().toStdString();
    const QString book = fHome.filePath(QStringLiteral("household.ovl"));
    ASSERT_TRUE(QFile::copy(QDir(samples).filePath(QStringLiteral("household.ovl")), book));
    QFile(book).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    fToday = TDate::fromYmd(2030, 1, 15);
    FakeWindow window;
    TMainController controller(context({book}));
    ASSERT_TRUE(controller.startSequence(window));
    // The due occurrences of the schedules are generated as the file opens, and the file's
    // pending transactions are announced.
    bool generated = false;
    bool pending = false;
    for (const auto &shown : fQuestions.shown()) {
        generated = generated || shown.text.contains(QStringLiteral("scheduled transaction"));
        pending = pending || shown.text.startsWith(QStringLiteral("This file contains "));
    }
    EXPECT_TRUE(generated);
    EXPECT_TRUE(pending);
}

} // namespace
