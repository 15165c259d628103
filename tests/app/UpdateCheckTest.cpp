#include "app/InternetShortcut.h"
#include "app/UpdateCheck.h"
#include "platform/ProgramVersion.h"

#include "support/LocalHttpsServer.h"
#include "support/ScriptedQuestions.h"

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

const QString offerText = QStringLiteral("A new version of Orvella has been released. \r\n\nWould you like to see the "
                                         "update instructions?");
const QString noUpdateText =
    QStringLiteral("No update found, you are currently using the most recent version of Orvella.");
const QString unreachableText = QStringLiteral(
    "Update site not accessible at this time, please check your Internet connection and try again.");

TEST(ProgramVersion, TheBuildsVersionGivesBothTexts)
{
    EXPECT_EQ(platform::productVersion(), QStringLiteral("4.0.5"));
    EXPECT_EQ(platform::fileVersion(), QStringLiteral("4.0.5.0"));
}

TEST(UpdateCheck, AVersionIsFourWholeNumbers)
{
    EXPECT_EQ(parseVersion(QStringLiteral("4.0.5.0")), (TVersionNumbers{4, 0, 5, 0}));
    EXPECT_EQ(parseVersion(QStringLiteral(" 4.0.10.0\r\n")), (TVersionNumbers{4, 0, 10, 0}));
    for (const char *text : {"", "4.0.5", "4.0.5.0.1", "4..5.0", "4.0.5.", "+4.0.5.0", "4.0.-5.0", "4.0.5.0 beta",
                             "4.0.0x5.0", "4.0.5,0", "<html>4.0.6.0</html>", "4.0.5.1234567890", "4. 0.5.0"})
        EXPECT_FALSE(parseVersion(QString::fromLatin1(text)).has_value()) << text;
}

TEST(UpdateCheck, TheNumbersAreComparedNotTheCharacters)
{
    struct Case
    {
        const char *latest;
        bool newer;
    };
    for (const Case &c : {Case{"4.0.6.0", true}, Case{"4.0.5.0", false}, Case{"4.0.4.9", false},
                          Case{"4.0.10.0", true}, Case{"4.0.5.0\r\n", false}, Case{"4.0.5.0\n", false},
                          Case{" 4.0.5.1 ", true}, Case{"5.0.0.0", true}, Case{"3.99.99.99", false},
                          Case{"not a version", false}, Case{"9.9.9", false}})
        EXPECT_EQ(isNewerVersion(QString::fromLatin1(c.latest), QStringLiteral("4.0.5.0")), c.newer) << c.latest;
}

/// The check's report, with the windows' part recorded.
struct Report
{
    ScriptedQuestions questions;
    QStringList plainMessages;
    int instructionsOpened = 0;

    void run(const QString &latest)
    {
        TUpdateCheckView view;
        view.showPlainMessage = [this](const QString &text) { plainMessages.append(text); };
        view.openUpdateInstructions = [this] { ++instructionsOpened; };
        reportApplicationUpdates(latest, QStringLiteral("4.0.5.0"), questions, view);
    }
};

TEST(UpdateCheck, ANewerVersionIsOfferedAndYesOpensTheInstructions)
{
    Report report;
    report.questions.answer({ModalResult::mrYes});
    report.run(QStringLiteral("4.0.6.0"));
    ASSERT_EQ(report.questions.shown().size(), 1u);
    const ScriptedQuestions::Shown &box = report.questions.shown().front();
    EXPECT_EQ(box.text, offerText);
    EXPECT_EQ(box.kind, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(box.buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}));
    EXPECT_EQ(report.instructionsOpened, 1);
    EXPECT_TRUE(report.plainMessages.isEmpty());

    for (int answer : {ModalResult::mrNo, ModalResult::mrCancel}) {
        Report declined;
        declined.questions.answer({answer});
        declined.run(QStringLiteral("4.0.6.0"));
        EXPECT_EQ(declined.instructionsOpened, 0);
    }
}

TEST(UpdateCheck, NoNewerVersionIsToldInAnInformationBox)
{
    for (const char *latest : {"4.0.5.0", "4.0.5.0\r\n", "4.0.4.0", "garbage"}) {
        Report report;
        report.run(QString::fromLatin1(latest));
        ASSERT_EQ(report.questions.shown().size(), 1u) << latest;
        EXPECT_EQ(report.questions.lastText(), noUpdateText);
        EXPECT_EQ(report.questions.shown().front().kind, TMsgDlgType::mtInformation);
        EXPECT_EQ(report.instructionsOpened, 0);
    }
}

TEST(UpdateCheck, NoAnswerIsToldInThePlainMessageWindowAlone)
{
    Report report;
    report.run(QString());
    EXPECT_EQ(report.plainMessages, QStringList{unreachableText});
    EXPECT_TRUE(report.questions.shown().empty());
}

TEST(UpdateCheck, NoSiteSetMeansNoAnswer)
{
    EXPECT_TRUE(fetchLatestVersion(QString()).isEmpty());
}

class UpdateSiteTest : public LocalHttpsTest
{
};

TEST_F(UpdateSiteTest, TheVersionDocumentIsFetchedAsText)
{
    server->body = "4.0.10.0\r\n";
    const QString latest = fetchLatestVersion(server->address(), trusting());
    EXPECT_EQ(latest, QStringLiteral("4.0.10.0\r\n"));
    EXPECT_EQ(server->lastRequestLine, QByteArray("GET /files/ovversion.txt HTTP/1.1"));
    Report report;
    report.questions.answer({ModalResult::mrNo});
    report.run(latest);
    EXPECT_EQ(report.questions.lastText(), offerText);
}

TEST_F(UpdateSiteTest, EveryFailureGivesNoAnswer)
{
    server->status = "404 Not Found";
    server->body = "4.0.6.0";
    EXPECT_TRUE(fetchLatestVersion(server->address(), trusting()).isEmpty());
    // A site whose certificate nobody vouches for is not asked.
    server->status = "200 OK";
    EXPECT_TRUE(fetchLatestVersion(server->address(), platform::HttpsGetOptions{}).isEmpty());
    // Nor one that does not answer in time.
    server->silent = true;
    EXPECT_TRUE(fetchLatestVersion(server->address(), trusting(1500)).isEmpty());
}

TEST(InternetShortcut, TheAddressIsTheUrlLineOfItsSection)
{
    EXPECT_EQ(internetShortcutUrl("[InternetShortcut]\r\nURL=https://www.orvella.example/install\r\n"),
              QStringLiteral("https://www.orvella.example/install"));
    EXPECT_EQ(internetShortcutUrl("[{000214A0-0000-0000-C000-000000000046}]\nProp3=19,11\n[internetshortcut]\n"
                                  "IconIndex=0\nurl= https://a.example/ \n"),
              QStringLiteral("https://a.example/"));
    // Outside its section, or without a value, a line gives nothing.
    EXPECT_TRUE(internetShortcutUrl("URL=https://a.example/\n[InternetShortcut]\nIconIndex=0\n").isEmpty());
    EXPECT_TRUE(internetShortcutUrl("[InternetShortcut]\nURL=\n").isEmpty());
    EXPECT_TRUE(readInternetShortcut(QStringLiteral("/nonexistent/OV.url")).isEmpty());
}

} // namespace
