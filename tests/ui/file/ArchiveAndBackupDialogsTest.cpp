#include "ui/DialogButtons.h"

#include "app/FileControllerKit.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"
#include "ui/dialogs/file/ArchiveWizard.h"
#include "ui/dialogs/file/BackupSettingsForm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

/// Home.ovl: an account open since 2021 with one expense on 10 October 2021 and one in 2022.
QString writeHome(FileControllerKit &kit)
{
    return kit.writeBooks(QStringLiteral("Home.ovl"), [](TFileController &writer) {
        Books &books = writer.books();
        addAccountAndCategory(books);
        TAccount &account = *books.accounts().getAccountAtIndex(0);
        account.setOpeningBalanceDate(TDate::fromYmd(2021, 1, 1));
        for (TDate date : {TDate::fromYmd(2021, 10, 10), TDate::fromYmd(2022, 2, 2)}) {
            auto transaction = std::make_unique<TTransaction>();
            transaction->setDate(date);
            transaction->setCcy(books.localCurrency());
            for (auto [owner, cents] : {std::pair<TTransItemOwner *, int>{&account, -2500},
                                        {books.categories().getItemAtIndex(0), 2500}}) {
                auto item = newTransItemFor(*owner);
                item->setAmount(Money::fromRaw(cents * 100));
                transaction->addTransItem(std::move(item));
            }
            TTransaction &placed = *transaction;
            books.transactions().placeTransaction(std::move(transaction));
            placed.placeTransItems();
        }
    });
}

} // namespace

TEST(ArchiveWizard, ProposesItsNameAndArchivesIntoTheChosenFileOnly)
{
    FileControllerKit kit;
    ASSERT_TRUE(kit.files->openFile(writeHome(kit)));
    TfmArchiveWizard wizard(*kit.files);
    wizard.setFileName(kit.files->fileName());
    wizard.setCutoffDate(TDate::fromYmd(2021, 10, 31));
    auto *name = child<QLineEdit>(wizard, "edArchiveName");
    EXPECT_EQ(name->text(), "Home archive 2021-10.ovl");
    EXPECT_EQ(QDir::fromNativeSeparators(child<QLineEdit>(wizard, "edArchivePath")->text()), kit.folder.path());

    // September holds nothing; the cut-off is the month's last day.
    child<QComboBox>(wizard, "cbCutoffMonth")->setCurrentIndex(8);
    QString text;
    answerBox(&text);
    wizard.buNextClick();
    EXPECT_EQ(text, "Nothing to archive in or before the cutoff month selected.");
    EXPECT_EQ(wizard.cutoffDate(), TDate::fromYmd(2021, 9, 30));
    EXPECT_EQ(name->text(), "Home archive 2021-09.ovl");

    child<QComboBox>(wizard, "cbCutoffMonth")->setCurrentIndex(9);
    wizard.buNextClick();
    EXPECT_EQ(child<QLabel>(wizard, "laCutoffDate")->text(), "Oct, 2021");
    EXPECT_EQ(child<QLabel>(wizard, "laTransCount")->text(), "1 transaction to archive");
    EXPECT_EQ(child<QLabel>(wizard, "laTitle")->text(), "File Archiving - File Name & Location");

    const QByteArray open = [&] { QFile f(kit.files->fileName()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    for (const QString &refused : {QStringLiteral("a|b.ovl"), QStringLiteral("Home.ovl")}) {
        name->setText(refused);
        answerBox(&text);
        wizard.buArchiveClick();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(kit.files->transactions().count(), 2) << refused.toStdString();
    }
    EXPECT_TRUE(text.startsWith("The archive can not replace the open file"));

    name->setText(QStringLiteral("Home archive 2021-10.ovl"));
    answerBox(&text);
    wizard.buArchiveClick();
    EXPECT_EQ(text, "Archive process completed successfully.");
    EXPECT_EQ(wizard.result(), ModalResult::mrOk);
    EXPECT_TRUE(QFileInfo::exists(kit.path(QStringLiteral("Home archive 2021-10.ovl"))));
    EXPECT_EQ(kit.files->transactions().count(), 1);
    EXPECT_TRUE(kit.files->fileModified());
    const QByteArray after = [&] { QFile f(kit.files->fileName()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_EQ(after, open) << "the open file reaches the disk at its next save";
}

TEST(BackupSettingsForm, BackupNowSavesFirstAndKnowsWhenNothingChanged)
{
    FileControllerKit kit;
    ASSERT_TRUE(kit.files->openFile(writeHome(kit)));
    TfmBackupSettings dialog(*kit.files);
    dialog.setBackupFrequency(1);
    EXPECT_EQ(child<QLabel>(dialog, "laDays")->text(), "day");
    child<QSpinBox>(dialog, "seBackupFreq")->setValue(7);
    EXPECT_EQ(child<QLabel>(dialog, "laDays")->text(), "days");

    QString text;
    answerBox(&text);
    dialog.buBackupNowClick();
    EXPECT_TRUE(text.startsWith("Backup location is missing."));

    const QString backups = kit.path(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(backups));
    kit.settings->setBackupLocation(backups);
    dialog.setBackupLocation(backups);
    dialog.setLastBackupTime(kit.files->lastBackupTimeAsString());
    kit.files->setFileModified(true);
    // Enter answers Yes to saving first; the success report goes through the controller's box.
    answerBox(&text);
    dialog.buBackupNowClick();
    EXPECT_TRUE(text.endsWith("Save file now?"));
    EXPECT_FALSE(kit.files->fileModified());
    EXPECT_TRUE(QFileInfo::exists(QDir(backups).filePath("Home - Copy 1.ovl")));
    EXPECT_EQ(kit.questions.lastText(), "Backup copy creation successful.");
    EXPECT_EQ(child<QLabel>(dialog, "laBackupTime")->text(), kit.files->fileTimeAsString());

    answerBox(&text);
    dialog.buBackupNowClick();
    EXPECT_EQ(text, "The current data file hasn't changed since \r\nit's last backup according to its time stamp.");
}
