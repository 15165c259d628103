// The help: a page for every help context the program asks for, the help window, and its
// refusal to show anything but the program's own pages.
#include "ModalDriver.h"

#include "ui/dialogs/report/ReportsForm.h"
#include "ui/kit/BaseDialog.h"
#include "ui/kit/Help.h"
#include "ui/kit/HelpForm.h"
#include "ui/kit/HelpTopics.h"
#include "ui/main/MainForm.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using namespace orvella;

namespace {

QString pageText(const QUrl &url)
{
    QFile page(QLatin1Char(':') + url.path());
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

/// Every help page of the program by its address.
std::map<QString, QString> helpPages()
{
    std::map<QString, QString> pages;
    QDirIterator it(QLatin1Char(':') + helpRootUrl().path(), {QStringLiteral("*.html")});
    while (it.hasNext()) {
        const QString path = it.next();
        const QUrl url = helpRootUrl().resolved(QUrl(path.section(QLatin1Char('/'), -1)));
        pages[url.toString()] = pageText(url);
    }
    return pages;
}

bool hasAnchor(const QString &page, const QString &fragment)
{
    return fragment.isEmpty() || page.contains(QStringLiteral("<a name=\"%1\"></a>").arg(fragment));
}

/// The help contexts that the program's own code names: the contexts it sets on dialogs and
/// pages, the constants it keeps for them, and the tables of the report wizard and the views.
QSet<int> contextsInCode()
{
    QSet<int> contexts;
    static const QRegularExpression named(QStringLiteral(R"((?:setHelpContext\(\s*|[Hh]elpContext\w*\s*=\s*)(\d+))"));
    QDirIterator it(QStringLiteral(ORVELLA_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile source(it.next());
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        for (auto match = named.globalMatch(text); match.hasNext();)
            if (const int context = match.next().captured(1).toInt(); context != 0)
                contexts.insert(context);
    }
    for (const TfmReports::Report &report : TfmReports::reports)
        contexts.insert(report.helpContext);
    for (int view = 0; view <= static_cast<int>(TViewIndex::viTransTemplates); ++view)
        for (int group = 0; group <= static_cast<int>(TTabControlGroup::tcgOthers); ++group)
            if (const int context = viewHelpContext(static_cast<TViewIndex>(view), static_cast<TTabControlGroup>(group)))
                contexts.insert(context);
    return contexts;
}

} // namespace

TEST(HelpTopicsTest, EveryHelpContextOfTheCodeHasATopicWithItsOwnSection)
{
    const QSet<int> contexts = contextsInCode();
    // The scan must see the dialogs that exist, or it proves nothing.
    for (int known : {2110, 2220, 2240, 2320, 2350, 23211, 1030, 1250})
        EXPECT_TRUE(contexts.contains(known)) << known;
    const auto pages = helpPages();
    for (int context : contexts) {
        const THelpTopic *topic = helpTopicForContext(context);
        ASSERT_NE(topic, nullptr) << "help context " << context << " has no topic";
        const QUrl url = helpTopicUrl(*topic);
        const auto page = pages.find(url.adjusted(QUrl::RemoveFragment).toString());
        ASSERT_NE(page, pages.end()) << topic->page;
        EXPECT_TRUE(hasAnchor(page->second, url.fragment())) << topic->page;
    }
}

TEST(HelpTopicsTest, PagesArePlainHtmlOfOurOwnAndEveryLinkLeadsToAHelpPage)
{
    const auto pages = helpPages();
    ASSERT_GT(pages.size(), 30u);
    static const QRegularExpression href(QStringLiteral(R"(href="([^"]*)\")"));
    static const QRegularExpression forbidden(QStringLiteral(R"(<script|<img|<iframe|<object|<link|<style|src=|on\w+=|javascript:)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QSet<QString> linkedFromContents;
    for (const auto &[address, text] : pages) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_FALSE(forbidden.match(text).hasMatch());
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << "a page names itself";
        for (auto match = href.globalMatch(text); match.hasNext();) {
            const QUrl target = QUrl(address).resolved(QUrl(match.next().captured(1)));
            EXPECT_TRUE(isHelpPageUrl(target)) << target.toString().toStdString();
            const auto linked = pages.find(target.adjusted(QUrl::RemoveFragment).toString());
            ASSERT_NE(linked, pages.end()) << target.toString().toStdString();
            EXPECT_TRUE(hasAnchor(linked->second, target.fragment())) << target.toString().toStdString();
            if (address.endsWith(QLatin1String("/contents.html")))
                linkedFromContents.insert(target.toString());
        }
    }
    // The contents lists every topic.
    for (const THelpTopic &topic : helpTopics())
        if (topic.helpContext != helpContextContents)
            EXPECT_TRUE(linkedFromContents.contains(helpTopicUrl(topic).toString())) << topic.page;
}

TEST(HelpTopicsTest, OnlyPagesOfTheHelpFolderAreHelpPages)
{
    const struct
    {
        const char *url;
        bool page;
    } cases[] = {
        {"qrc:/orvella/help/welcome.html", true},
        {"welcome.html#c2350", true},
        {"qrc:/orvella/help/none.html", false},
        {"../icons/error.svg", false},
        {"qrc:/orvella/help/../icons/error.svg", false},
        {"file:///etc/passwd", false},
        {"https://www.example.com/welcome.html", false},
        {"javascript:alert(1)", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isHelpPageUrl(helpRootUrl().resolved(QUrl(QString::fromLatin1(c.url)))), c.page) << c.url;
}

class HelpWindowTest : public ::testing::Test
{
protected:
    QUrl shown() const { return viewer->form()->browser()->source(); }
    QUrl topicUrl(int context) const { return helpTopicUrl(*helpTopicForContext(context)); }

    std::unique_ptr<THelpViewer> viewer = std::make_unique<THelpViewer>();
};

TEST_F(HelpWindowTest, OpensTheTopicOfTheContextAndAnUnknownContextOpensTheContents)
{
    showHelpContext(2002);
    TfmHelp *form = viewer->form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(shown(), QUrl(QStringLiteral("qrc:/orvella/help/account-details.html#c2002")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Help - Account Details"));
    EXPECT_EQ(form->findChild<QListWidget *>(QStringLiteral("lvTopics"))->currentItem()->text(),
              QStringLiteral("Account Details: Web Site"));
    EXPECT_TRUE(form->browser()->toPlainText().contains(QStringLiteral("Visit Web Site")));

    showHelpContext(4242);
    EXPECT_EQ(viewer->form(), form) << "one window, reused";
    EXPECT_EQ(shown(), topicUrl(helpContextContents));
    showHelpContext(0);
    EXPECT_EQ(shown(), topicUrl(helpContextContents));
}

TEST_F(HelpWindowTest, BackAndForwardWalkThePagesShown)
{
    showHelpContext(2220);
    showHelpContext(2320);
    TfmHelp &form = *viewer->form();
    auto *back = form.findChild<QToolButton *>(QStringLiteral("tbBack"));
    auto *forward = form.findChild<QToolButton *>(QStringLiteral("tbForward"));
    ASSERT_TRUE(back && forward);
    EXPECT_FALSE(forward->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(shown(), topicUrl(2220));
    EXPECT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(shown(), topicUrl(2320));
    QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("tbContents")), Qt::LeftButton);
    EXPECT_EQ(shown(), topicUrl(helpContextContents));
    form.browser()->followLink(QUrl(QStringLiteral("budget-entry.html")));
    EXPECT_EQ(shown(), topicUrl(2030));
}

TEST_F(HelpWindowTest, LinksAndResourcesOutsideTheHelpAreRefused)
{
    showHelpContext(2350);
    THelpBrowser &browser = *viewer->form()->browser();
    for (const char *link : {"https://www.example.com/", "file:///etc/passwd", "../icons/error.svg", "missing.html"}) {
        browser.followLink(QUrl(QString::fromLatin1(link)));
        EXPECT_EQ(shown(), topicUrl(2350)) << link;
    }
    EXPECT_FALSE(browser.loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("file:///etc/passwd"))).isValid());
    EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("welcome.html"))).isValid());
    EXPECT_TRUE(browser.loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("welcome.html"))).isValid());
}

TEST_F(HelpWindowTest, TheSearchListsTheMatchingTitlesAndEnterOpensTheFirst)
{
    showHelpContext(helpContextContents);
    TfmHelp &form = *viewer->form();
    auto *search = form.findChild<QLineEdit *>(QStringLiteral("edSearch"));
    auto *list = form.findChild<QListWidget *>(QStringLiteral("lvTopics"));
    ASSERT_TRUE(search && list);
    EXPECT_EQ(list->count(), static_cast<int>(helpTopics().size()));
    // A title that reads like markup is only ever a filter.
    QTest::keyClicks(search, QStringLiteral("<b>x"));
    for (int i = 0; i < list->count(); ++i)
        EXPECT_TRUE(list->item(i)->isHidden());
    search->clear();
    QTest::keyClicks(search, QStringLiteral("merge pay"));
    int listed = 0;
    for (int i = 0; i < list->count(); ++i)
        listed += list->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(listed, 1);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(shown(), topicUrl(2280));
    EXPECT_FALSE(form.browser()->toHtml().contains(QStringLiteral("&lt;b&gt;x")));
}

TEST_F(HelpWindowTest, F1InAModalDialogOpensItsTopicInAWindowThatStaysUsable)
{
    class Dialog : public TBaseDialog
    {
    public:
        Dialog()
        {
            setHelpContext(2016);
            addStandardButtons();
        }
    } dialog;
    bool clicked = false;
    test::onNextModal([&](QWidget &modal) {
        test::pressKey(modal, Qt::Key_F1);
        TfmHelp *form = viewer->form();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(shown(), topicUrl(2016));
        // The modal dialog does not block the help window: a click on it, sent through the window
        // system as the user's would be, gets through.
        auto *contents = form->findChild<QToolButton *>(QStringLiteral("tbContents"));
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, contents->mapTo(form, contents->rect().center()));
        clicked = shown() == topicUrl(helpContextContents);
        static_cast<QDialog &>(modal).reject();
    });
    dialog.exec();
    EXPECT_TRUE(clicked);
}

TEST(HelpHookTest, TheViewerIsTheHookWhileItLives)
{
    {
        THelpViewer viewer;
        showHelpContext(2090);
        ASSERT_NE(viewer.form(), nullptr);
    }
    // A hook left behind would reach the freed viewer here.
    showHelpContext(2240);
}
