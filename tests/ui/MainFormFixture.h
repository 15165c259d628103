#pragma once

// The main window over a sample book, with a host that answers from the books directly.

#include "ui/main/MainForm.h"

#include "MainFormHostFixture.h"
#include "SampleFileHost.h"

#include "model/Books.h"
#include "support/Samples.h"

#include <QAction>
#include <QDir>
#include <QTabBar>

#include <gtest/gtest.h>

namespace orvella::test {
namespace {

class BookHost : public OwnServicesHost, public SampleFileHost
{
public:
    bool open(const QString &name) { return openDataSet(QDir(samplesFolder()).filePath(name), questionsBox); }

    // TMainFormHost
    Books *openBooks() override { return fDataSet ? &fDataSet->books() : nullptr; }
    QString fileName() const override { return fDataSet ? fDataSet->fileName() : QString(); }
    bool isArchive() const override { return fDataSet && fDataSet->isArchive(); }
    bool fileProtected() const override { return fDataSet && fDataSet->passwordProtected(); }
    int fileHomeNodeIndex() const override { return fDataSet ? fDataSet->homeNodeIndex() : 0; }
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

    // TTransactionFileAccess
    Books &books() override { return fDataSet->books(); }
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
