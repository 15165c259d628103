#pragma once

// The main window over a sample book, with a host that answers from the books directly.

#include "ui/main/MainForm.h"

#include "app/AppData.h"
#include "app/PeriodController.h"
#include "app/TransactionController.h"
#include "datafile/DataFileHost.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"
#include "support/Samples.h"
#include "support/ScriptedQuestions.h"
#include "ui/main/MainFormHost.h"

#include <QAction>
#include <QDir>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvella::test {
namespace {

class BookHost : public TMainFormHost, public TDataFileHost, public TTransactionFileAccess
{
public:
    BookHost()
        : fPrefs(fFolder.path(), fLocale, QRect(0, 0, 1440, 900), questionsBox),
          fPeriod([] { return TDate::fromYmd(2024, 5, 15); }, fLocale),
          fTransactions(*this, fPrefs, questionsBox, fLocale, [] { return TDate::fromYmd(2024, 5, 15); })
    {
    }

    bool open(const QString &name)
    {
        auto dataSet = std::make_unique<TOrvellaDataSet>(*this, questionsBox, QString::fromLocal8Bit(qgetenv("ORVELLA_RESOURCES")));
        dataSet->setFileName(QDir(samplesFolder()).filePath(name));
        if (!dataSet->retrieveDataFromFile())
            return false;
        fDataSet = std::move(dataSet);
        return true;
    }

    ScriptedQuestions questionsBox;

    // TMainFormHost
    Books *openBooks() override { return fDataSet ? &fDataSet->books() : nullptr; }
    TApplicationData &preferences() override { return fPrefs; }
    TPeriodController &periodController() override { return fPeriod; }
    TTransactionController &transactionController() override { return fTransactions; }
    Questions &questions() override { return questionsBox; }
    const TFormatSettings &formatSettings() const override { return fLocale; }
    TDate today() const override { return TDate::fromYmd(2024, 5, 15); }
    QString currencyMask() const override { return QStringLiteral("#,##0.00;(#,##0.00)"); }
    QString currencyMaskNWZ() const override { return QStringLiteral("#,##0.00;(#,##0.00);#"); }
    QString currencyMaskWSWP() const override { return QStringLiteral("#,##0.00 ;(#,##0.00)"); }
    QString currencyMaskNWZWSWP() const override { return QStringLiteral("#,##0.00 ;(#,##0.00);#"); }
    QString applicationPath() const override { return qEnvironmentVariable("ORVELLA_RESOURCES"); }
    QString shortDateFormat() const override { return QStringLiteral("MM/dd/yyyy"); }
    QString shortTimeFormat() const override { return QStringLiteral("h:nn AMPM"); }
    QString fileName() const override { return fDataSet ? fDataSet->fileName() : QString(); }
    bool fileNew() const override { return false; }
    bool isArchive() const override { return fDataSet && fDataSet->isArchive(); }
    bool fileProtected() const override { return fDataSet && fDataSet->passwordProtected(); }
    int fileHomeNodeIndex() const override { return fDataSet ? fDataSet->homeNodeIndex() : 0; }
    void setFileModified() override { ++modifiedCount; }
    QStringList recentFileNames() const override { return {}; }
    void newFile() override {}
    void openFile() override {}
    void openRecentFile(int) override {}
    void saveFile() override {}
    void saveFileAs() override {}
    void closeFile() override {}
    void changePassword() override {}
    bool pendingChanges() override { return false; }
    bool showWelcomeForm() override { return false; }
    bool showTransactionGeneratorForm(const std::vector<TTransactionSchedule *> &, TDate) override { return false; }
    bool canGenerateTransactions() const override { return false; }
    void showApplicationPreferencesForm(int tabIndex) override { preferencesPages.push_back(tabIndex); }
    void checkForApplicationUpdates() override { ++updateChecks; }
    void showAboutForm() override { ++aboutBoxes; }
    QString urlLinkAddress(const QString &urlLinkName) const override { return urlLinks.value(urlLinkName); }
    std::vector<int> preferencesPages;
    int updateChecks = 0;
    int aboutBoxes = 0;
    QHash<QString, QString> urlLinks;
    void showBackupSettings() override { ++backupSettingsShown; }
    void archiveFile() override { ++archivesShown; }
    int backupSettingsShown = 0;
    int archivesShown = 0;

    // TDataFileHost
    QString currencyNameForCode(const QString &code) const override { return code; }
    QString requestFilePassword(const TDigest &, const QString &) override { return {}; }
    int homeNodeIndex() const override { return 0; }
    QString localCurrencyForLegacyFile(const QString &) override { return {}; }
    void setBackupLocation(const QString &) override {}

    // TTransactionFileAccess
    Books &books() override { return fDataSet->books(); }
    QStringList &reservedKeys() override { return fReserved; }
    bool checkCutoffDate(int, TDate) override { return true; }

    int modifiedCount = 0;

private:
    QTemporaryDir fFolder;
    TFormatSettings fLocale;
    TApplicationData fPrefs;
    TPeriodController fPeriod;
    TTransactionController fTransactions;
    std::unique_ptr<TOrvellaDataSet> fDataSet;
    QStringList fReserved;
};

class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (samplesFolder().isEmpty())
            GTEST_SKIP() << samplesMissingReason().toStdString();
        host = std::make_unique<BookHost>();
        ASSERT_TRUE(host->open(QStringLiteral("household.ovl")));
        // The whole history, whatever year the sample's entries fall in.
        host->periodController().selectPeriod(TPeriodSelection::psAll, false);
        form = std::make_unique<TfmMain>(*host);
        form->restoreMainFormPreferences();
        form->restoreApplicationPreferences();
        form->refreshMainForm();
        form->show();
    }

    QAction *command(const char *name) const
    {
        auto *a = form->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    void select(QTreeWidgetItem *node) { form->treeViewNodeSelected(node); }
    QTabBar *tabs() const { return form->findChild<QTabBar *>(QStringLiteral("tabControl")); }

    std::unique_ptr<BookHost> host;
    std::unique_ptr<TfmMain> form;
};

} // namespace
} // namespace orvella::test
