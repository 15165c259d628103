#include "FileControllerKit.h"

#include "app/CurrencyWrapper.h"
#include "model/Cp1252.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"
#include "model/Currency.h"
#include "support/Samples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

constexpr int yes = ModalResult::mrYes;
constexpr int no = ModalResult::mrNo;
constexpr int cancel = ModalResult::mrCancel;

class FileControllerTest : public ::testing::Test
{
protected:
    TFileController &files() { return *kit.files; }
    /// The books of a new file with one change, so that the file is modified.
    void startModifiedNewFile()
    {
        files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
        files().setFileModified(true);
    }
    /// Opens a saved file with an account, a category and `pending` pending transactions.
    QString openBooks(int pending = 0, const QString &password = {})
    {
        const QString path = kit.writeBooks(QStringLiteral("home.ovl"), [pending](TFileController &writer) {
            addAccountAndCategory(writer.books());
            for (int i = 0; i < pending; ++i)
                addPendingTransaction(writer.books(), TDate::fromYmd(2024, 4, 1 + i), 1000 + i);
        }, password);
        kit.choices.passwordEntries.push_back(password);
        EXPECT_TRUE(files().openFile(path));
        kit.questions.clear();
        return path;
    }

    FileControllerKit kit;
};

QString pendingMessage(const QString &countText)
{
    return QStringLiteral("This file contains ") + countText + QStringLiteral(" pending acceptance (or rejection).\r\n\n"
                                                                              "Select 'Others' in the tree view, then "
                                                                              "'Pending Transactions' in the\r\nright pane "
                                                                              "to view or manage currently pending transactions.");
}

} // namespace

TEST_F(FileControllerTest, NewFileIsUntitledInItsLocalCurrencyWithDefaultCategoriesAndNotModified)
{
    QSignalSpy caption(&files(), &TFileController::formCaptionChanged);
    QSignalSpy status(&files(), &TFileController::fileStatusChanged);
    QSignalSpy password(&files(), &TFileController::filePasswordSetChanged);

    files().startNewFile(QStringLiteral("Euro (EUR)"), {});

    ASSERT_TRUE(files().fileLoaded());
    EXPECT_TRUE(files().fileNew());
    EXPECT_FALSE(files().fileModified());
    EXPECT_EQ(files().fileName(), QStringLiteral("Untitled"));
    ASSERT_NE(files().localCurrency(), nullptr);
    EXPECT_EQ(files().localCurrency()->code(), QStringLiteral("EUR"));
    EXPECT_EQ(files().localCurrency()->name(), QStringLiteral("Euro"));
    EXPECT_GT(files().categories().count(), 0);
    EXPECT_FALSE(files().fileProtected());

    ASSERT_EQ(caption.count(), 1);
    EXPECT_EQ(caption.last().at(0).toString(), QStringLiteral("Untitled"));
    EXPECT_EQ(caption.last().at(1).toString(), QStringLiteral("EUR"));
    EXPECT_FALSE(caption.last().at(2).toBool());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("New file"));
    ASSERT_FALSE(password.isEmpty());
    EXPECT_FALSE(password.last().at(0).toBool());
}

TEST_F(FileControllerTest, WindowLetsGoOfTheOldBooksBeforeTheyAreReplaced)
{
    QSignalSpy closing(&files(), &TFileController::fileClosing);
    files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
    EXPECT_EQ(closing.count(), 0); // there were no books to let go of
    Books *old = &files().books();
    bool sawOldBooks = false;
    QObject listener; // the connections end with the test, before the controller goes
    QObject::connect(&files(), &TFileController::fileClosing, &listener, [&] { sawOldBooks = &files().books() == old; });
    std::vector<TAccounts *> trees;
    QObject::connect(&files(), &TFileController::treeViewNodesLoaded, &listener,
                     [&](TAccounts *accounts, TCategories *, TPayees *) { trees.push_back(accounts); });

    files().startNewFile(QStringLiteral("US Dollar (USD)"), {});

    EXPECT_TRUE(sawOldBooks);
    EXPECT_EQ(trees, std::vector<TAccounts *>{&files().accounts()});
}

// Save changes to ...? and the preference that saves without asking.
TEST_F(FileControllerTest, PendingChangesAsksAndStopsUnlessTheChangesAreSavedOrDropped)
{
    struct Case
    {
        const char *name;
        bool autoSave;
        std::vector<int> answers;
        bool saveAsChosen;
        bool expectAbort;
        bool expectModified;
        int expectQuestions;
    };
    const Case cases[] = {
        {"No drops the changes", false, {no}, false, false, true, 1},
        {"Cancel stays", false, {cancel}, false, true, true, 1},
        {"Yes saves", false, {yes}, true, false, false, 1},
        {"Yes with Save As cancelled stays", false, {yes}, false, true, true, 1},
        {"auto-save saves without asking", true, {}, true, false, false, 0},
        {"auto-save with Save As cancelled stays", true, {}, false, true, true, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kit.settings->setAutoSaveFiles(c.autoSave);
        startModifiedNewFile();
        kit.questions.clear();
        for (int answer : c.answers)
            kit.questions.answer({answer});
        if (c.saveAsChosen)
            kit.choices.savePaths.push_back(kit.path(QStringLiteral("case%1.ovl").arg(n++)));

        EXPECT_EQ(files().pendingChanges(), c.expectAbort);
        EXPECT_EQ(files().fileModified(), c.expectModified);
        ASSERT_EQ(static_cast<int>(kit.questions.shown().size()), c.expectQuestions);
        if (c.expectQuestions > 0) {
            EXPECT_EQ(kit.questions.shown()[0].text, QStringLiteral("Save changes to Untitled?"));
            EXPECT_EQ(kit.questions.shown()[0].buttons,
                      (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}));
        }
    }
}

TEST_F(FileControllerTest, PendingChangesOfAnUnchangedOrMissingFileAsksNothing)
{
    EXPECT_FALSE(files().pendingChanges());
    files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
    EXPECT_FALSE(files().pendingChanges());
    EXPECT_TRUE(kit.questions.shown().empty());
}

TEST_F(FileControllerTest, SaveAsKeepsTheChosenNameEvenWhenTheWriteFails)
{
    startModifiedNewFile();
    const QString unreachable = kit.path(QStringLiteral("no such folder/home.ovl"));
    kit.choices.savePaths.push_back(unreachable);

    EXPECT_FALSE(files().saveFile());

    EXPECT_EQ(files().fileName(), unreachable);
    EXPECT_TRUE(files().fileModified());
    ASSERT_FALSE(kit.questions.shown().empty());
    EXPECT_TRUE(kit.questions.lastText().startsWith(QStringLiteral("Unable to write file to disk!\r\n\n")));
    EXPECT_TRUE(kit.settings->loadRecentFileNames().isEmpty());
}

TEST_F(FileControllerTest, SaveAsCancelledChangesNothing)
{
    startModifiedNewFile();
    EXPECT_FALSE(files().saveFileAs());
    EXPECT_EQ(files().fileName(), QStringLiteral("Untitled"));
    EXPECT_TRUE(files().fileNew());
    ASSERT_EQ(kit.choices.saveRequests.size(), 1u);
    EXPECT_EQ(kit.choices.saveRequests[0].folder, kit.settings->defaultFileLocation());
    EXPECT_TRUE(kit.choices.saveRequests[0].presetName.isEmpty());
}

TEST_F(FileControllerTest, SavingANewFileNamesItAndListsItFirstAmongTheRecentFiles)
{
    startModifiedNewFile();
    const QString path = kit.path(QStringLiteral("home.ovl"));
    kit.choices.savePaths.push_back(path);
    QSignalSpy caption(&files(), &TFileController::formCaptionChanged);
    QSignalSpy recent(kit.settings.get(), &TApplicationDataController::recentFilesChanged);

    EXPECT_TRUE(files().saveFile());

    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(files().fileNew());
    EXPECT_FALSE(files().fileModified());
    ASSERT_EQ(caption.count(), 1);
    EXPECT_EQ(caption.last().at(0).toString(), path);
    EXPECT_EQ(caption.last().at(1).toString(), QStringLiteral("USD"));
    ASSERT_EQ(recent.count(), 1);
    EXPECT_EQ(recent.last().at(0).toStringList(), QStringList{path});

    // Save As of a saved file starts in its folder with its name.
    EXPECT_FALSE(files().saveFileAs());
    EXPECT_EQ(kit.choices.saveRequests.back().folder, QFileInfo(path).absolutePath());
    EXPECT_EQ(kit.choices.saveRequests.back().presetName, QStringLiteral("home.ovl"));
}

TEST_F(FileControllerTest, SavingAnUnchangedFileWritesNothing)
{
    const QString path = openBooks();
    ASSERT_TRUE(QFile::remove(path));

    EXPECT_TRUE(files().saveFile());
    EXPECT_FALSE(QFileInfo::exists(path));

    files().setFileModified(true);
    EXPECT_TRUE(files().saveFile());
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(FileControllerTest, OpeningReplacesTheBooksAndShowsTheFileInTheWindow)
{
    const QString path = kit.writeBooks(QStringLiteral("home.ovl"), [](TFileController &writer) { addAccountAndCategory(writer.books()); });
    files().startNewFile(QStringLiteral("Euro (EUR)"), {});
    QSignalSpy caption(&files(), &TFileController::formCaptionChanged);
    QSignalSpy status(&files(), &TFileController::fileStatusChanged);
    QSignalSpy home(&files(), &TFileController::homeNodeIndexLoaded);

    ASSERT_TRUE(files().openFile(path));

    EXPECT_EQ(files().fileName(), path);
    EXPECT_EQ(files().localCurrency()->code(), QStringLiteral("USD"));
    EXPECT_EQ(files().accounts().count(), 1);
    EXPECT_FALSE(files().fileNew());
    ASSERT_EQ(caption.count(), 1);
    EXPECT_EQ(caption.last().at(0).toString(), path);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString(), QString());
    EXPECT_EQ(home.count(), 1);
    EXPECT_EQ(kit.settings->recentFileAtIndex(0), path);
    EXPECT_TRUE(kit.questions.shown().empty());
}

TEST_F(FileControllerTest, OpenDialogStartsInTheOpenFilesFolderAndACancelKeepsTheFile)
{
    const QString path = openBooks();
    Books *books = &files().books();

    EXPECT_FALSE(files().openFile());

    ASSERT_EQ(kit.choices.openFolders.size(), 1u);
    EXPECT_EQ(kit.choices.openFolders[0], QFileInfo(path).absolutePath());
    EXPECT_EQ(&files().books(), books);
}

TEST_F(FileControllerTest, AFailedOpenSaysWhyAndKeepsTheOpenFile)
{
    const QString open = openBooks();
    const QString junk = kit.path(QStringLiteral("junk.ovl"));
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a data file at all");
    }
    struct Case
    {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {kit.path(QStringLiteral("missing.ovl")), QStringLiteral("File not found.")},
        {junk, QStringLiteral("Not a valid Orvella file.")},
    };
    for (const Case &c : cases) {
        kit.questions.clear();
        EXPECT_FALSE(files().openFile(c.path));
        ASSERT_EQ(kit.questions.shown().size(), 1u);
        EXPECT_EQ(kit.questions.shown()[0].text, QStringLiteral("Error opening file: ") + c.path + QStringLiteral("\r\n\n") + c.reason);
        EXPECT_EQ(kit.questions.shown()[0].kind, TMsgDlgType::mtError);
        EXPECT_EQ(files().fileName(), open);
    }
}

TEST_F(FileControllerTest, ReopeningTheOpenFileWithChangesOffersToRevertToTheSavedCopy)
{
    const QString path = openBooks();
    const QString question = QStringLiteral("'home.ovl' is currently loaded into memory (RAM) and has pending changes.\r\n\n"
                                            "Drop those changes and revert to the saved copy of the file?");
    addAccountAndCategory(files().books());
    files().setFileModified(true);

    kit.questions.answer({no});
    EXPECT_FALSE(files().openFile(path));
    EXPECT_EQ(kit.questions.lastText(), question);
    EXPECT_EQ(files().accounts().count(), 2);

    kit.questions.answer({yes});
    EXPECT_TRUE(files().openFile(path));
    EXPECT_EQ(kit.questions.shown().size(), 2u);
    EXPECT_EQ(files().accounts().count(), 1);
    EXPECT_FALSE(files().fileModified());
}

TEST_F(FileControllerTest, PendingTransactionsAreAnnouncedAfterOpening)
{
    struct Case
    {
        int pending;
        QString text;
    };
    const Case cases[] = {{1, pendingMessage(QStringLiteral("1 transaction"))},
                          {2, pendingMessage(QStringLiteral("2 transactions"))}};
    for (const Case &c : cases) {
        const QString path = kit.writeBooks(QStringLiteral("pending%1.ovl").arg(c.pending), [&c](TFileController &writer) {
            addAccountAndCategory(writer.books());
            for (int i = 0; i < c.pending; ++i)
                addPendingTransaction(writer.books(), TDate::fromYmd(2024, 4, 1 + i), 500);
        });
        kit.questions.clear();
        ASSERT_TRUE(files().openFile(path));
        ASSERT_EQ(kit.questions.shown().size(), 1u);
        EXPECT_EQ(kit.questions.shown()[0].text, c.text);
        EXPECT_EQ(kit.questions.shown()[0].kind, TMsgDlgType::mtInformation);
    }
}

// At start-up the window is hidden: the message comes before the tree is built; once the window
// is shown, the tree comes first.
TEST_F(FileControllerTest, ThePendingMessageComesBeforeTheTreeWhileTheWindowIsHidden)
{
    const QString path = kit.writeBooks(QStringLiteral("pending.ovl"), [](TFileController &writer) {
        addAccountAndCategory(writer.books());
        addPendingTransaction(writer.books(), TDate::fromYmd(2024, 4, 1), 500);
    });
    for (bool visible : {false, true}) {
        kit.mainView.visible = visible;
        std::vector<QString> events;
        struct OrderQuestions : Questions
        {
            std::vector<QString> *events;
            int showMessage(const QString &, TMsgDlgType, TMsgDlgButtons, int) override
            {
                events->push_back(QStringLiteral("message"));
                return ModalResult::mrOk;
            }
        } order;
        order.events = &events;
        TFileController controller(*kit.settings, *kit.period, order, kit.choices, nullptr);
        controller.setMainView(&kit.mainView);
        QObject::connect(&controller, &TFileController::treeViewNodesLoaded, [&] { events.push_back(QStringLiteral("tree")); });
        ASSERT_TRUE(controller.openFile(path));
        const std::vector<QString> expected = visible ? std::vector<QString>{QStringLiteral("tree"), QStringLiteral("message")}
                                                      : std::vector<QString>{QStringLiteral("message"), QStringLiteral("tree")};
        EXPECT_EQ(events, expected) << (visible ? "visible" : "hidden");
    }
}

TEST_F(FileControllerTest, SchedulesAreAskedForOnlyWhenThePreferenceSaysSo)
{
    const QString path = kit.writeBooks(QStringLiteral("home.ovl"));
    for (bool generate : {false, true}) {
        kit.settings->setAutoGenerateScheduledTrans(generate);
        QSignalSpy due(&files(), &TFileController::scheduledTransactionsDue);
        ASSERT_TRUE(files().openFile(path));
        EXPECT_EQ(due.count(), generate ? 1 : 0);
    }
}

TEST_F(FileControllerTest, ARecentFileThatCannotBeFoundIsAskedForAgainUntilTheUserGivesUp)
{
    const QString path = kit.writeBooks(QStringLiteral("home.ovl"));
    kit.settings->addRecentFile(path);
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".moved")));
    kit.questions.answer({yes, no});

    EXPECT_FALSE(files().openRecentFileAtIndex(0));

    const QString question = QStringLiteral("'") + path + QStringLiteral("' not found or not accessible.\r\n\nTry again?");
    ASSERT_EQ(kit.questions.shown().size(), 2u);
    EXPECT_EQ(kit.questions.shown()[0].text, question);
    EXPECT_EQ(kit.questions.shown()[1].text, question);
    EXPECT_FALSE(files().fileLoaded());

    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".moved"), path));
    EXPECT_TRUE(files().openRecentFileAtIndex(0));
    EXPECT_EQ(files().fileName(), path);
}

TEST_F(FileControllerTest, TheHomeNodeOfTheWindowIsWrittenIntoTheFile)
{
    const QString path = openBooks();
    kit.mainView.homeNode = 3;
    files().setFileModified(true);
    ASSERT_TRUE(files().saveFile());

    QSignalSpy home(&files(), &TFileController::homeNodeIndexLoaded);
    files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
    ASSERT_TRUE(files().openFile(path));
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(home.last().at(0).toInt(), 3);
}

TEST_F(FileControllerTest, CloseSettlesChangesFirstAndThenLetsTheBooksGo)
{
    startModifiedNewFile();
    QSignalSpy closing(&files(), &TFileController::fileClosing);

    kit.questions.answer({cancel});
    EXPECT_FALSE(files().closeFile());
    EXPECT_TRUE(files().fileLoaded());
    EXPECT_EQ(closing.count(), 0);

    kit.questions.answer({no});
    EXPECT_TRUE(files().closeFile());
    EXPECT_FALSE(files().fileLoaded());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_THROW(files().books(), std::logic_error);
}

// Cut-off date ---------------------------------------------------------------------------------

TEST_F(FileControllerTest, DatesOnOrBeforeTheCutoffDateNeedTheUsersConsent)
{
    kit.settings->setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    const TDate cutoff = TDate::fromYmd(2023, 12, 31);
    const QString onCutoff = QStringLiteral(
        "Transaction date (31/12/2023) should not be on or before the current file's actual cutoff date (31/12/2023), "
        "which was set during the last archive process.\r\n\nAccept date as is?");
    const QString remove = QStringLiteral("Remove cutoff date from current file so that this check does not happen again?"
                                          "\r\n\nWARNING: This action can not be undone.");
    struct Case
    {
        const char *name;
        TDate date;
        std::vector<int> answers;
        bool expected;
        std::vector<QString> asked;
        TDate cutoffAfter;
    };
    const Case cases[] = {
        {"after passes", TDate::fromYmd(2024, 1, 1), {}, true, {}, cutoff},
        {"equal asks, No refuses", cutoff, {no}, false, {onCutoff}, cutoff},
        {"Yes keeps the cut-off", cutoff, {yes, no}, true, {onCutoff, remove}, cutoff},
        {"Yes twice removes it", cutoff, {yes, yes}, true, {onCutoff, remove}, TDate(0.0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
        files().dataSet().setCutoffDate(cutoff);
        kit.questions.clear();
        for (int answer : c.answers)
            kit.questions.answer({answer});
        EXPECT_EQ(files().checkCutoffDate(2, c.date), c.expected);
        std::vector<QString> asked;
        for (const auto &shown : kit.questions.shown())
            asked.push_back(shown.text);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(files().cutoffDate(), c.cutoffAfter);
        EXPECT_EQ(files().fileModified(), c.cutoffAfter != cutoff);
    }
}

TEST_F(FileControllerTest, CutoffQuestionNamesTheKindOfDate)
{
    files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
    files().dataSet().setCutoffDate(TDate::fromYmd(2023, 12, 31));
    const std::pair<int, QString> kinds[] = {{0, QStringLiteral("Account opening balance")},
                                             {1, QStringLiteral("Sub-account opening balance")},
                                             {2, QStringLiteral("Transaction")},
                                             {3, QStringLiteral("Pending transaction")},
                                             {7, QStringLiteral("Pending transaction")}};
    for (const auto &[kind, text] : kinds) {
        kit.questions.clear();
        kit.questions.answer({no});
        files().checkCutoffDate(kind, TDate::fromYmd(2023, 1, 1));
        EXPECT_TRUE(kit.questions.lastText().startsWith(text + QStringLiteral(" date ("))) << kind;
    }
}

// Passwords ------------------------------------------------------------------------------------

TEST_F(FileControllerTest, AProtectedFileOpensWithItsPasswordTrimmedAndKeepsIt)
{
    const QString path = kit.writeBooks(QStringLiteral("locked.ovl"), {}, QStringLiteral("harbour7"));
    kit.choices.passwordEntries = {QStringLiteral("wrong"), QStringLiteral("harbour7")};
    QSignalSpy glyph(&files(), &TFileController::filePasswordSetChanged);

    ASSERT_TRUE(files().openFile(path));

    EXPECT_EQ(kit.choices.passwordRequests, 1);
    EXPECT_TRUE(files().fileProtected());
    EXPECT_EQ(files().filePassword(), QStringLiteral("harbour7"));
    ASSERT_FALSE(glyph.isEmpty());
    EXPECT_TRUE(glyph.last().at(0).toBool());
    EXPECT_TRUE(kit.questions.shown().empty());
}

TEST_F(FileControllerTest, FiveWrongPasswordsImposeTheDelayThenFiveMoreTries)
{
    const QString path = kit.writeBooks(QStringLiteral("locked.ovl"), {}, QStringLiteral("harbour7"));
    for (int i = 0; i < 5; ++i)
        kit.choices.passwordEntries.push_back(QStringLiteral("guess%1").arg(i));
    kit.choices.passwordEntries.push_back(QStringLiteral("harbour7"));

    ASSERT_TRUE(files().openFile(path));

    EXPECT_EQ(kit.choices.passwordRequests, 2);
    EXPECT_EQ(kit.choices.delays, std::vector<int>{5});
    ASSERT_EQ(kit.questions.shown().size(), 1u);
    EXPECT_EQ(kit.questions.shown()[0].text,
              QStringLiteral("Maximum number of attempts reached.\r\n\nIn order to prevent brute force attacks on this file, "
                             "a 5-second delay will now be imposed before you can try entering the correct password again."));
}

TEST_F(FileControllerTest, CancellingThePasswordRequestKeepsTheOpenFileWithoutAMessage)
{
    const QString locked = kit.writeBooks(QStringLiteral("locked.ovl"), {}, QStringLiteral("harbour7"));
    const QString open = openBooks();

    EXPECT_FALSE(files().openFile(locked));

    EXPECT_EQ(files().fileName(), open);
    EXPECT_TRUE(kit.questions.shown().empty());
    EXPECT_TRUE(files().filePassword().isEmpty());
}

TEST_F(FileControllerTest, APasswordTakesEffectAtTheNextSaveAndItsRemovalToo)
{
    const QString path = openBooks();
    files().setFilePassword(QStringLiteral("s3cret"));
    files().setFileModified(true);
    ASSERT_TRUE(files().saveFile());

    files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
    kit.choices.passwordEntries = {QStringLiteral("s3cret")};
    ASSERT_TRUE(files().openFile(path));
    EXPECT_EQ(kit.choices.passwordRequests, 1);
    EXPECT_TRUE(files().fileProtected());

    files().setFilePassword({});
    files().setFileModified(true);
    ASSERT_TRUE(files().saveFile());
    files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
    ASSERT_TRUE(files().openFile(path));
    EXPECT_EQ(kit.choices.passwordRequests, 1);
    EXPECT_FALSE(files().fileProtected());
}

TEST_F(FileControllerTest, APasswordOutsideTheCodePageOpensItsFileAloneAndIsKeptAsGiven)
{
    const QString password = QString::fromUtf8("пароль");
    const QString path = kit.writeBooks(QStringLiteral("locked.ovl"), {}, password);
    // What the code page would have made of it, and its UTF-8 bytes read as the code page.
    kit.choices.passwordEntries = {QStringLiteral("??????"), fromCp1252(password.toUtf8()), QString()};
    EXPECT_FALSE(files().openFile(path));
    EXPECT_FALSE(files().fileLoaded());

    kit.choices.passwordEntries = {password};
    ASSERT_TRUE(files().openFile(path));
    EXPECT_EQ(files().filePassword(), password);
    EXPECT_TRUE(files().fileProtected());
}

// Sample books -------------------------------------------------------------------------------

TEST_F(FileControllerTest, TheLockedSampleOpensWithItsPasswordAndAnnouncesItsPendingTransactions)
{
    if (samplesFolder().isEmpty())
        GTEST_SKIP() << samplesMissingReason().toStdString();
    const QString path = kit.path(QStringLiteral("household-locked.ovl"));
    ASSERT_TRUE(QFile::copy(QDir(samplesFolder()).filePath(QStringLiteral("household-locked.ovl")), path));
    kit.choices.passwordEntries = {QStringLiteral("harbour8"), QStringLiteral("harbour7")};

    ASSERT_TRUE(files().openFile(path));

    EXPECT_TRUE(files().fileProtected());
    EXPECT_EQ(files().localCurrency()->code(), QStringLiteral("USD"));
    EXPECT_EQ(files().transactions().count(), 597);
    ASSERT_EQ(kit.questions.shown().size(), 1u);
    EXPECT_EQ(kit.questions.shown()[0].text, pendingMessage(QStringLiteral("5 transactions")));
}

TEST_F(FileControllerTest, AnArchiveIsSavedOnlyUnderANameChosenForIt)
{
    if (samplesFolder().isEmpty())
        GTEST_SKIP() << samplesMissingReason().toStdString();
    const QString path = kit.path(QStringLiteral("household-archive.ovl"));
    ASSERT_TRUE(QFile::copy(QDir(samplesFolder()).filePath(QStringLiteral("household-archive.ovl")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(files().openFile(path));
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    EXPECT_FALSE(files().saveFile());
    ASSERT_EQ(kit.choices.saveRequests.size(), 1u);
    EXPECT_EQ(kit.choices.saveRequests[0].presetName, QStringLiteral("household-archive.ovl"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    const QString copy = kit.path(QStringLiteral("household-2024.ovl"));
    kit.choices.savePaths.push_back(copy);
    QSignalSpy caption(&files(), &TFileController::formCaptionChanged);
    ASSERT_TRUE(files().saveFile());
    ASSERT_EQ(caption.count(), 1);
    EXPECT_EQ(caption.last().at(0).toString(), copy);
    EXPECT_FALSE(caption.last().at(2).toBool()); // saved, it is an ordinary file
}

TEST_F(FileControllerTest, RemovingACurrencyBeforeTheLocalOneKeepsTheLocalCurrency)
{
    files().startNewFile(QStringLiteral("US Dollar (USD)"), {});
    const QStringList &supported = kit.settings->supportedCcyNames();
    const int aud = supported.indexOf(QStringLiteral("Australian Dollar (AUD)"));
    const int eur = supported.indexOf(QStringLiteral("Euro (EUR)"));
    const int usd = supported.indexOf(QStringLiteral("US Dollar (USD)"));
    ASSERT_TRUE(aud >= 0 && aud < eur && eur < usd);

    std::vector<TCurrencyWrapper> rows(static_cast<std::size_t>(supported.size()));
    auto row = [&rows](int index) -> TCurrencyWrapper & { return rows[static_cast<std::size_t>(index)]; };
    row(aud) = {true, nullptr, 0.65L};
    row(eur) = {true, nullptr, 1.1L};
    row(usd) = {true, files().localCurrency(), 1.0L};
    EXPECT_TRUE(files().updateFileCurrencies(rows));
    TCurrencies &list = files().currencies();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.localCurrency()->code(), QStringLiteral("USD"));
    EXPECT_EQ(list.localCurrencyIndex(), 2);

    // Euro leaves the file; an unchanged second pass changes nothing.
    row(aud).fCurrency = list.getItem(0);
    row(eur) = {false, list.getItem(1), 1.1L};
    EXPECT_TRUE(files().updateFileCurrencies(rows));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.localCurrencyIndex(), 1);
    row(eur).fCurrency = nullptr;
    files().setFileModified(false);
    EXPECT_FALSE(files().updateFileCurrencies(rows));
    EXPECT_FALSE(files().fileModified());

    // The local currency and a currency in use are never removed.
    row(usd).fChecked = false;
    list.getItem(0)->increaseAccountCount();
    row(aud).fChecked = false;
    EXPECT_FALSE(files().updateFileCurrencies(rows));
    EXPECT_EQ(list.count(), 2);
    list.getItem(0)->decreaseAccountCount();
    row(usd).fChecked = true;
    row(aud).fChecked = true;

    const QString path = kit.path(QStringLiteral("currencies.ovl"));
    kit.choices.savePaths.push_back(path);
    files().setFileModified(true);
    ASSERT_TRUE(files().saveFile());
    ASSERT_TRUE(files().openFile(path));
    EXPECT_EQ(files().localCurrency()->code(), QStringLiteral("USD"));
    ASSERT_EQ(files().currencies().count(), 2);
    EXPECT_EQ(files().currencies().getItem(0)->code(), QStringLiteral("AUD"));
}
