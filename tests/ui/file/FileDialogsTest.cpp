#include "ui/ModalDriver.h"

#include "app/FileControllerKit.h"
#include "ui/dialogs/file/DelayForm.h"
#include "ui/dialogs/file/FileDialogChoices.h"
#include "ui/dialogs/file/NewFileWizard.h"
#include "ui/dialogs/file/PasswordChangeForm.h"
#include "ui/dialogs/file/PasswordRequestForm.h"
#include "ui/dialogs/file/WelcomeForm.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

/// Closes the next message box with Return (or `key`), remembering its text.
void answerBox(QString *text, Qt::Key key = Qt::Key_Return)
{
    onNextModal([text, key](QWidget &box) {
        EXPECT_EQ(box.objectName(), QStringLiteral("fmMessage"));
        if (auto *label = child<QLabel>(box, "laMsg"))
            *text = label->text();
        pressKey(box, key);
    });
}

QString titleOf(QWidget &dialog) { return child<QLabel>(dialog, "laTitle")->text(); }

void type(QWidget &dialog, const char *edit, const QString &text)
{
    auto *line = child<QLineEdit>(dialog, edit);
    ASSERT_TRUE(line);
    line->setText(text);
}

void click(QWidget &dialog, const char *button)
{
    auto *b = child<QPushButton>(dialog, button);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
    b->click();
}

bool visible(QWidget &dialog, const char *button) { return child<QPushButton>(dialog, button)->isVisible(); }

} // namespace

// New-file wizard ------------------------------------------------------------------------------

TEST(NewFileWizard, WalksItsThreePagesRefusingSpacedOrUnmatchedPasswords)
{
    FileControllerKit kit;
    QSignalSpy caption(kit.files.get(), &TFileController::formCaptionChanged);
    QSignalSpy status(kit.files.get(), &TFileController::fileStatusChanged);
    bool done = false;
    onNextModal([&](QWidget &wizard) {
        EXPECT_EQ(wizard.objectName(), QStringLiteral("fmNewFileWizard"));
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("File Creation Wizard"));
        EXPECT_EQ(titleOf(wizard), QStringLiteral("New File - Local Currency"));
        auto *currency = child<QComboBox>(wizard, "cbLocalCcy");
        ASSERT_TRUE(currency);
        EXPECT_EQ(currency->currentText(), QStringLiteral("US Dollar (USD)"));
        EXPECT_EQ(currency->count(), kit.settings->supportedCcyNames().size());
        EXPECT_EQ(wizard.focusWidget(), currency);
        EXPECT_FALSE(visible(wizard, "buBack"));
        EXPECT_FALSE(visible(wizard, "buOK"));
        EXPECT_TRUE(visible(wizard, "buNext"));

        click(wizard, "buNext");
        EXPECT_EQ(titleOf(wizard), QStringLiteral("File New - Password (Optional)"));
        EXPECT_EQ(wizard.focusWidget(), child<QLineEdit>(wizard, "edPassword"));
        EXPECT_EQ(child<QLineEdit>(wizard, "edPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(child<QLineEdit>(wizard, "edRepeatPwd")->echoMode(), QLineEdit::Password);

        QString message;
        // A pasted tab or line break at an end would be trimmed from every later entry.
        for (const QString &spaced : {QStringLiteral("a b"), QStringLiteral("ab\t"), QStringLiteral("\nab")}) {
            message.clear();
            type(wizard, "edPassword", spaced);
            type(wizard, "edRepeatPwd", spaced);
            answerBox(&message);
            click(wizard, "buNext");
            EXPECT_EQ(message, QStringLiteral("Spaces are not allowed in password.")) << spaced.toStdString();
            EXPECT_EQ(titleOf(wizard), QStringLiteral("File New - Password (Optional)"));
        }

        type(wizard, "edPassword", QStringLiteral("Secret"));
        type(wizard, "edRepeatPwd", QStringLiteral("secret"));
        answerBox(&message);
        click(wizard, "buNext");
        EXPECT_EQ(message, QStringLiteral("The password you entered is not identical in both fields, please try again."));

        type(wizard, "edPassword", QString());
        type(wizard, "edRepeatPwd", QString());
        click(wizard, "buNext");
        EXPECT_EQ(titleOf(wizard), QStringLiteral("File New - Creation Confirmation"));
        EXPECT_TRUE(visible(wizard, "buOK"));
        EXPECT_FALSE(visible(wizard, "buNext"));
        EXPECT_EQ(wizard.focusWidget(), child<QPushButton>(wizard, "buOK"));

        click(wizard, "buBack");
        click(wizard, "buBack");
        EXPECT_EQ(titleOf(wizard), QStringLiteral("File New - Local Currency"));
        EXPECT_FALSE(visible(wizard, "buBack"));
        click(wizard, "buNext");
        click(wizard, "buNext");
        click(wizard, "buOK");
        done = !wizard.isVisible();
    });

    EXPECT_TRUE(showNewFileWizard(*kit.files, *kit.settings));

    EXPECT_TRUE(done);
    ASSERT_TRUE(kit.files->fileLoaded());
    EXPECT_EQ(kit.files->fileName(), QStringLiteral("Untitled"));
    EXPECT_FALSE(kit.files->fileProtected());
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_EQ(caption.last().at(0).toString(), QStringLiteral("Untitled"));
    EXPECT_EQ(caption.last().at(1).toString(), QStringLiteral("USD"));
    EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("New file"));
    EXPECT_TRUE(kit.questions.shown().empty());
}

TEST(NewFileWizard, APasswordEnteredTwiceProtectsTheNewFile)
{
    FileControllerKit kit;
    onNextModal([&](QWidget &wizard) {
        child<QComboBox>(wizard, "cbLocalCcy")->setCurrentText(QStringLiteral("Euro (EUR)"));
        click(wizard, "buNext");
        type(wizard, "edPassword", QStringLiteral("harbour7"));
        type(wizard, "edRepeatPwd", QStringLiteral("harbour7"));
        click(wizard, "buNext");
        click(wizard, "buOK");
    });
    ASSERT_TRUE(showNewFileWizard(*kit.files, *kit.settings));
    EXPECT_EQ(kit.files->localCurrency()->code(), QStringLiteral("EUR"));
    EXPECT_TRUE(kit.files->fileProtected());
    EXPECT_EQ(kit.files->filePassword(), QStringLiteral("harbour7"));
}

TEST(NewFileWizard, CancelHereOrAtTheSaveQuestionLeavesTheOpenFile)
{
    FileControllerKit kit;
    kit.files->startNewFile(QStringLiteral("Euro (EUR)"), {});
    Books *books = &kit.files->books();

    onNextModal([&](QWidget &wizard) { click(wizard, "buCancel"); });
    EXPECT_FALSE(showNewFileWizard(*kit.files, *kit.settings));
    EXPECT_EQ(&kit.files->books(), books);

    onNextModal([&](QWidget &wizard) { pressKey(wizard, Qt::Key_Escape); });
    EXPECT_FALSE(showNewFileWizard(*kit.files, *kit.settings));

    kit.files->setFileModified(true);
    kit.questions.answer({ModalResult::mrCancel});
    EXPECT_FALSE(showNewFileWizard(*kit.files, *kit.settings));
    EXPECT_EQ(kit.questions.lastText(), QStringLiteral("Save changes to Untitled?"));
    EXPECT_EQ(&kit.files->books(), books);
}

// Password request -----------------------------------------------------------------------------

TEST(PasswordRequest, TrimsTheEntryRefusesBlanksAndClosesAfterFiveWrongTries)
{
    int checks = 0;
    const FileChoices::TPasswordCheck check = [&checks](const QString &entry) {
        ++checks;
        return entry == QStringLiteral("harbour7");
    };
    TFileDialogChoices choices;

    // A blank entry is refused without counting; a padded right entry passes.
    onNextModal([&](QWidget &request) {
        EXPECT_EQ(request.objectName(), QStringLiteral("fmPasswordRequest"));
        EXPECT_EQ(titleOf(request), QStringLiteral("Password Required"));
        EXPECT_EQ(child<QLabel>(request, "laMsg")->text(),
                  QStringLiteral("home.ovl is password protected. Please enter the password required to open this file."));
        auto *edit = child<QLineEdit>(request, "edPassword");
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(request.focusWidget(), edit);
        QString message;
        type(request, "edPassword", QStringLiteral("   "));
        answerBox(&message);
        click(request, "buOK");
        EXPECT_EQ(message, QStringLiteral("A password is required to open this file."));
        EXPECT_EQ(checks, 0);
        type(request, "edPassword", QStringLiteral("  harbour7 \t"));
        click(request, "buOK");
    });
    TPasswordRequest answer = choices.requestFilePassword(check, QStringLiteral("/books/home.ovl"));
    EXPECT_EQ(answer.result, TPasswordRequestResult::accepted);
    EXPECT_EQ(answer.password, QStringLiteral("harbour7"));

    // Five wrong entries close the request.
    checks = 0;
    onNextModal([&](QWidget &request) {
        for (int i = 0; i < 5; ++i) {
            QString message;
            type(request, "edPassword", QStringLiteral("guess"));
            answerBox(&message);
            click(request, "buOK");
            EXPECT_EQ(message, QStringLiteral("Incorrect password entered.\r\nPlease try again."));
            QApplication::processEvents();
            if (i < 4) {
                EXPECT_TRUE(request.isVisible());
                EXPECT_EQ(child<QLineEdit>(request, "edPassword")->selectedText(), QStringLiteral("guess"));
            }
        }
    });
    answer = choices.requestFilePassword(check, QStringLiteral("home.ovl"));
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(answer.result, TPasswordRequestResult::tooManyAttempts);
    EXPECT_TRUE(answer.password.isEmpty());

    // Cancel and "X" give up.
    for (const char *button : {"buCancel", "tbClose"}) {
        onNextModal([&](QWidget &request) {
            type(request, "edPassword", QStringLiteral("harbour7"));
            if (auto *b = request.findChild<QAbstractButton *>(QLatin1String(button)))
                b->click();
        });
        answer = choices.requestFilePassword(check, QStringLiteral("home.ovl"));
        EXPECT_EQ(answer.result, TPasswordRequestResult::cancelled) << button;
        EXPECT_TRUE(answer.password.isEmpty());
    }
}

// Delay ----------------------------------------------------------------------------------------

TEST(Delay, SaysHowLongAndCannotBeCutShort)
{
    TfmDelay delay;
    delay.setSeconds(5);
    EXPECT_EQ(child<QLabel>(delay, "laDelay")->text(), QStringLiteral("Orvella delayed for 5 seconds. Please wait."));
    EXPECT_EQ(child<QProgressBar>(delay, "ProgressBar")->maximum(), 5);

    delay.setSeconds(1);
    bool stayedOpen = false;
    onNextModal([&](QWidget &form) {
        EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("tbClose"))->isVisible());
        pressKey(form, Qt::Key_Escape);
        form.close();
        stayedOpen = form.isVisible();
        // Left to close itself when its second is up.
        QElapsedTimer wait;
        wait.start();
        while (form.isVisible() && wait.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    });
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(delay.exec(), ModalResult::mrOk);
    EXPECT_TRUE(stayedOpen);
    EXPECT_GE(timer.elapsed(), 900);
}

// Password change ------------------------------------------------------------------------------

TEST(PasswordChange, ChecksCurrentNewAndVerificationInOrder)
{
    struct Case
    {
        const char *name;
        QString current;
        QString typedCurrent;
        QString newPassword;
        QString verify;
        QString message;
        const char *focus;
    };
    const Case cases[] = {
        {"wrong current", QStringLiteral("Old1"), QStringLiteral("old1"), QStringLiteral("New1"), QStringLiteral("New1"),
         QStringLiteral("Incorrect current password entered.\r\n\nPlease try again."), "edCurrentPassword"},
        {"space", QStringLiteral("Old1"), QStringLiteral("Old1"), QStringLiteral("a b"), QStringLiteral("a b"),
         QStringLiteral("Spaces are not allowed in password."), "edNewPassword"},
        {"trailing tab", {}, {}, QStringLiteral("New1\t"), QStringLiteral("New1\t"),
         QStringLiteral("Spaces are not allowed in password."), "edNewPassword"},
        {"not verified", {}, {}, QStringLiteral("New1"), QStringLiteral("new1"),
         QStringLiteral("New password not verified.\r\n\nPlease try again."), "edNewPassword"},
        {"unchanged", QStringLiteral("Old1"), QStringLiteral("Old1"), QStringLiteral("Old1"), QStringLiteral("Old1"),
         QStringLiteral("File password unchanged."), "edNewPassword"},
        {"outside the code page", QString::fromUtf8("пароль"), QStringLiteral("??????"), QStringLiteral("New1"),
         QStringLiteral("New1"), QStringLiteral("Incorrect current password entered.\r\n\nPlease try again."),
         "edCurrentPassword"},
        {"nothing to remove", {}, {}, {}, {}, QStringLiteral("File password unchanged."), "edNewPassword"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfmPasswordChange dialog;
        dialog.setPassword(c.current);
        onNextModal([&](QWidget &form) {
            EXPECT_EQ(child<QLineEdit>(form, "edCurrentPassword")->isEnabled(), !c.current.isEmpty());
            type(form, "edCurrentPassword", c.typedCurrent);
            type(form, "edNewPassword", c.newPassword);
            type(form, "edVerifyNewPassword", c.verify);
            QString message;
            answerBox(&message);
            click(form, "buOK");
            EXPECT_EQ(message, c.message);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.focusWidget(), child<QWidget>(form, c.focus));
            click(form, "buCancel");
        });
        EXPECT_EQ(dialog.exec(), ModalResult::mrCancel);
    }
}

TEST(PasswordChange, ALongPasswordIsSetChangedAndRemovedOnTheOpenFile)
{
    FileControllerKit kit;
    kit.files->startNewFile(QStringLiteral("US Dollar (USD)"), {});
    QSignalSpy glyph(kit.files.get(), &TFileController::filePasswordSetChanged);
    const QString longPassword(200, u'k');

    onNextModal([&](QWidget &form) {
        EXPECT_EQ(titleOf(form), QStringLiteral("File Password"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Change File Password"));
        type(form, "edNewPassword", longPassword);
        type(form, "edVerifyNewPassword", longPassword);
        QString message;
        answerBox(&message);
        click(form, "buOK");
        EXPECT_EQ(message, QStringLiteral("New file password accepted."));
    });
    showFilePasswordForm(*kit.files);
    EXPECT_EQ(kit.files->filePassword(), longPassword);
    EXPECT_TRUE(kit.files->fileModified());
    ASSERT_FALSE(glyph.isEmpty());
    EXPECT_TRUE(glyph.last().at(0).toBool());

    onNextModal([&](QWidget &form) {
        type(form, "edCurrentPassword", longPassword);
        type(form, "edNewPassword", QStringLiteral("short"));
        type(form, "edVerifyNewPassword", QStringLiteral("short"));
        QString message;
        answerBox(&message);
        click(form, "buOK");
    });
    showFilePasswordForm(*kit.files);
    EXPECT_EQ(kit.files->filePassword(), QStringLiteral("short"));

    // Removing asks first; No keeps the dialog open.
    onNextModal([&](QWidget &form) {
        type(form, "edCurrentPassword", QStringLiteral("short"));
        QString question;
        answerBox(&question, Qt::Key_Escape);
        click(form, "buOK");
        EXPECT_EQ(question, QStringLiteral("Remove current file password?"));
        EXPECT_TRUE(form.isVisible());
        QString removed;
        onNextModal([&](QWidget &box) {
            answerBox(&removed);
            pressKey(box, Qt::Key_Return); // Yes
        });
        click(form, "buOK");
        EXPECT_EQ(removed, QStringLiteral("File password removed."));
    });
    showFilePasswordForm(*kit.files);
    EXPECT_FALSE(kit.files->fileProtected());
    EXPECT_FALSE(glyph.last().at(0).toBool());
}

// Welcome --------------------------------------------------------------------------------------

TEST(Welcome, WithoutRecentFilesOnlyMoreFilesIsListedAndANewFileIsProposed)
{
    FileControllerKit kit;
    kit.settings->setAutoLoadMostRecentFile(true);
    onNextModal([&](QWidget &welcome) {
        EXPECT_EQ(welcome.objectName(), QStringLiteral("fmWelcome"));
        EXPECT_EQ(titleOf(welcome), QStringLiteral("Welcome to Orvella version 4"));
        EXPECT_GE(welcome.width(), 441);
        EXPECT_GE(welcome.height(), 355);
        auto *list = child<QListWidget>(welcome, "lvFiles");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("More files..."));
        EXPECT_TRUE(child<QRadioButton>(welcome, "rbNewFile")->isChecked());
        EXPECT_EQ(child<QRadioButton>(welcome, "rbNewFile")->text(), QStringLiteral("Create a new Orvella file"));
        EXPECT_EQ(welcome.focusWidget(), child<QRadioButton>(welcome, "rbNewFile"));
        EXPECT_EQ(list->focusPolicy() & Qt::TabFocus, 0);
        EXPECT_TRUE(child<QCheckBox>(welcome, "cbAutoLoad")->isChecked());
        child<QCheckBox>(welcome, "cbAutoLoad")->setChecked(false);
        click(welcome, "buCancel");
    });
    EXPECT_FALSE(showWelcomeForm(*kit.files, *kit.settings));
    EXPECT_FALSE(kit.files->fileLoaded());
    // Cancel keeps the stored choice.
    EXPECT_TRUE(kit.settings->autoLoadMostRecentFile());
}

TEST(Welcome, NewFileRunsTheWizardAndTheCheckBoxIsKept)
{
    FileControllerKit kit;
    onNextModal([&](QWidget &welcome) {
        child<QCheckBox>(welcome, "cbAutoLoad")->setChecked(true);
        onNextModal([&](QWidget &wizard) {
            click(wizard, "buNext");
            click(wizard, "buNext");
            click(wizard, "buOK");
        });
        click(welcome, "buOK");
    });
    EXPECT_TRUE(showWelcomeForm(*kit.files, *kit.settings));
    EXPECT_TRUE(kit.files->fileNew());
    EXPECT_TRUE(kit.settings->autoLoadMostRecentFile());
}

TEST(Welcome, RecentFilesAreOfferedFirstAndADoubleClickOpensOne)
{
    FileControllerKit kit;
    const QString first = kit.writeBooks(QStringLiteral("first.ovl"));
    const QString second = kit.writeBooks(QStringLiteral("second.ovl"));
    kit.settings->addRecentFile(first);
    kit.settings->addRecentFile(second);

    onNextModal([&](QWidget &welcome) {
        auto *list = child<QListWidget>(welcome, "lvFiles");
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), second);
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("More files..."));
        EXPECT_TRUE(child<QRadioButton>(welcome, "rbOpenFile")->isChecked());
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(welcome.focusWidget(), list);
        EXPECT_NE(list->focusPolicy() & Qt::TabFocus, 0);
        const QPoint row = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    });
    EXPECT_TRUE(showWelcomeForm(*kit.files, *kit.settings));
    ASSERT_TRUE(kit.files->fileLoaded());
    EXPECT_EQ(kit.files->fileName(), first);
}

TEST(Welcome, OneRecentFileIsProposedForOpening)
{
    FileControllerKit kit;
    const QString only = kit.writeBooks(QStringLiteral("only.ovl"));
    kit.settings->addRecentFile(only);
    onNextModal([&](QWidget &welcome) {
        auto *list = child<QListWidget>(welcome, "lvFiles");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), only);
        const bool openChosen = child<QRadioButton>(welcome, "rbOpenFile")->isChecked();
        EXPECT_TRUE(openChosen);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(welcome.focusWidget(), list);
        click(welcome, openChosen ? "buOK" : "buCancel");
    });
    EXPECT_TRUE(showWelcomeForm(*kit.files, *kit.settings));
    ASSERT_TRUE(kit.files->fileLoaded());
    EXPECT_EQ(kit.files->fileName(), only);
}

TEST(Welcome, AFailedChoiceShowsTheWelcomeAgain)
{
    FileControllerKit kit;
    const QString path = kit.writeBooks(QStringLiteral("home.ovl"));
    kit.choices.openPaths = {QString(), path}; // the first file dialog is cancelled
    int shows = 0;
    std::function<void(QWidget &)> answer = [&](QWidget &welcome) {
        ++shows;
        child<QRadioButton>(welcome, "rbOpenFile")->setChecked(true);
        auto *list = child<QListWidget>(welcome, "lvFiles");
        list->setCurrentRow(list->count() - 1); // "More files..."
        click(welcome, "buOK");
        if (shows == 1) {
            // The same dialog comes back: answer it once it shows again.
            auto *again = new QTimer(&welcome);
            QObject::connect(again, &QTimer::timeout, [&, again] {
                if (welcome.isVisible()) {
                    again->stop();
                    answer(welcome);
                }
            });
            again->start(5);
        }
    };
    onNextModal(answer);
    EXPECT_TRUE(showWelcomeForm(*kit.files, *kit.settings));
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(kit.files->fileName(), path);
    EXPECT_EQ(kit.choices.openFolders.size(), 2u);
    EXPECT_TRUE(kit.questions.shown().empty());
}

// File dialogs ---------------------------------------------------------------------------------

TEST(FileDialogChoices, OpenAndSaveAsUseTheDataFileFilterAndFolders)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("home.ovl"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TFileDialogChoices choices;

    onNextModal([&](QWidget &window) {
        auto *dialog = qobject_cast<QFileDialog *>(&window);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->nameFilters(), (QStringList{QStringLiteral("Orvella files (*.ovl)"), QStringLiteral("All files (*)")}));
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
        // The size and date columns are wide enough for their texts.
        QApplication::processEvents();
        auto *files = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_TRUE(files);
        const QFontMetrics metrics(files->font());
        const QString date = QLocale::system().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
        EXPECT_GT(files->header()->sectionSize(3), metrics.horizontalAdvance(date)) << date.toStdString();
        EXPECT_GT(files->header()->sectionSize(1), metrics.horizontalAdvance(QStringLiteral("1,023.99 KiB")));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(QStringLiteral("home.ovl"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(choices.selectFileToOpen(folder.path()), existing);

    onNextModal([&](QWidget &window) {
        auto *dialog = qobject_cast<QFileDialog *>(&window);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("ovl"));
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->selectedFiles().value(0), existing);
        dialog->reject();
    });
    EXPECT_EQ(choices.selectFileToSaveAs(folder.path(), QStringLiteral("home.ovl")), QString());

    // Without a folder of their own the dialogs start in the documents folder, never in the
    // process's working folder.
    onNextModal([&](QWidget &window) {
        auto *dialog = qobject_cast<QFileDialog *>(&window);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(documentsFolder()).absolutePath());
        dialog->reject();
    });
    EXPECT_EQ(choices.selectFileToOpen(QString()), QString());
}
