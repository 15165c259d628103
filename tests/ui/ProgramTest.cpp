// The running program end to end: the real main controller, its controllers and the window built
// by the program's own host, over copies of the sample books.
#include "ModalDriver.h"

#include "app/FileChoices.h"
#include "app/FileController.h"
#include "app/MainController.h"
#include "model/Books.h"
#include "model/PendingTransaction.h"
#include "model/Schedule.h"
#include "platform/ProgramVersion.h"
#include "support/Samples.h"
#include "support/ScriptedQuestions.h"
#include "ui/main/MainForm.h"
#include "ui/main/ProgramHost.h"
#include "ui/main/TransDtlsFrame.h"
#include "ui/main/TransListFrame.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"
#include "ui/main/tree/OwnerTree.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

static void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace orvella::test {
namespace {

// Files are never chosen here; a protected file is answered with the password of the test.
class ScriptedFileChoices : public FileChoices
{
public:
    QString selectFileToOpen(const QString &) override { return {}; }
    QString selectFileToSaveAs(const QString &, const QString &) override { return {}; }
    TPasswordRequest requestFilePassword(const TPasswordCheck &check, const QString &) override
    {
        ++passwordRequests;
        if (check(password))
            return {TPasswordRequestResult::accepted, password};
        return {};
    }
    void showDelay(int) override {}
    QString selectLegacyLocalCurrency(const QStringList &, int, const QString &) override { return {}; }

    QString password = QStringLiteral("harbour7");
    int passwordRequests = 0;
};

/// One run of the program with a file on its command line, as `main` builds it.
struct Program
{
    Program(const TStartupContext &context)
        : controller(context), host(controller), form(host)
    {
        host.setMainForm(form);
        opened = controller.startSequence(host);
    }
    ~Program() { QApplication::setQuitOnLastWindowClosed(false); }

    TMainController controller;
    TProgramHost host;
    TfmMain form;
    bool opened = false;
};

double cellNumber(QString text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'(') || text.startsWith(u'-');
    text.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
    return negative ? -text.toDouble() : text.toDouble();
}

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (samplesFolder().isEmpty())
            GTEST_SKIP() << samplesMissingReason().toStdString();
        QFile json(QDir(samplesFolder()).filePath(QStringLiteral("expected.json")));
        ASSERT_TRUE(json.open(QIODevice::ReadOnly));
        expected = QJsonDocument::fromJson(json.readAll()).object();
        const QString resources = qEnvironmentVariable("ORVELLA_RESOURCES");
        programFolder = resources.isEmpty() ? QCoreApplication::applicationDirPath() : resources;
        questions.defaultAnswer = ModalResult::mrYes;
    }

    /// A copy of the sample in the test's own folder.
    QString copyOf(const QString &sample)
    {
        const QString path = home.filePath(sample);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QDir(samplesFolder()).filePath(sample), path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    std::unique_ptr<Program> start(const QString &file)
    {
        TStartupContext context;
        context.arguments = {file};
        context.applicationPath = programFolder + QLatin1Char('/');
        context.applicationDataPath = home.filePath(QStringLiteral("prefs"));
        context.instanceFolder = home.path();
        context.workArea = QRect(0, 0, 1440, 870);
        context.territory = QLocale::UnitedStates;
        context.now = [] { return TDate::fromYmd(2026, 12, 15); };
        context.questions = &questions;
        context.fileChoices = &choices;
        auto program = std::make_unique<Program>(context);
        // The whole history, so the registers end on the books' closing figures.
        if (auto *all = program->form.findChild<QAction *>(QStringLiteral("pmiPeriod1")))
            all->trigger();
        return program;
    }

    static QAction *command(TfmMain &form, const char *name)
    {
        return form.findChild<QAction *>(QString::fromLatin1(name));
    }

    /// Triggers a command as a click would, after checking that it is there to click.
    static void trigger(TfmMain &form, const char *name)
    {
        QAction *action = command(form, name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    /// The node of an owner's full name below a root ("Account\Sub-account").
    static QTreeWidgetItem *nodeByPath(QTreeWidgetItem *root, const QString &path)
    {
        QTreeWidgetItem *node = root;
        for (const QString &name : path.split(u'\\')) {
            QTreeWidgetItem *next = nullptr;
            for (int i = 0; node && i < node->childCount() && !next; ++i)
                if (node->child(i)->text(0) == name)
                    next = node->child(i);
            node = next;
        }
        return node;
    }

    /// The text of the shown list's cell in the column of that caption.
    static QString cell(TCustomListViewDelegate &list, int row, const QString &caption)
    {
        for (int c = 0; c < list.columnCount(); ++c)
            if (list.headerData(c, Qt::Horizontal).toString() == caption)
                return list.data(list.index(row, c)).toString();
        return QStringLiteral("<no column %1>").arg(caption);
    }

    /// The closing balance of every account and sub-account, as its register shows it.
    static std::map<QString, QString> registerBalances(TfmMain &form)
    {
        std::map<QString, QString> balances;
        QTreeWidgetItem *root = form.accountsNode();
        std::function<void(QTreeWidgetItem *, const QString &)> visit = [&](QTreeWidgetItem *node,
                                                                            const QString &prefix) {
            const QString name = prefix + node->text(0);
            form.treeViewNodeSelected(node);
            TCustomListViewDelegate *list = form.currentView();
            balances[name] = list && list->rowCount() > 0 ? cell(*list, list->rowCount() - 1, QStringLiteral("Balance"))
                                                          : QStringLiteral("<no register>");
            for (int i = 0; i < node->childCount(); ++i)
                visit(node->child(i), name + u'\\');
        };
        for (int i = 0; i < root->childCount(); ++i)
            visit(root->child(i), QString());
        return balances;
    }

    QJsonObject expected;
    QString programFolder;
    QTemporaryDir home;
    ScriptedQuestions questions;
    ScriptedFileChoices choices;
};

TEST_F(ProgramTest, EverySampleOfTheCurrentVersionOpensWithTheExpectedBalances)
{
    int checked = 0;
    for (auto sample = expected.begin(); sample != expected.end(); ++sample) {
        const QJsonObject facts = sample.value().toObject();
        if (facts.value(QStringLiteral("version")).toInt() != 888)
            continue;
        SCOPED_TRACE(sample.key().toStdString());
        const int requestsBefore = choices.passwordRequests;
        auto program = start(copyOf(sample.key()));
        ASSERT_TRUE(program->opened);
        TfmMain &form = program->form;
        Books *books = program->host.openBooks();
        ASSERT_NE(books, nullptr);
        const bool locked = !facts.value(QStringLiteral("password")).isNull();
        EXPECT_EQ(choices.passwordRequests - requestsBefore, locked ? 1 : 0);
        EXPECT_EQ(program->host.fileProtected(), locked);
        EXPECT_TRUE(form.windowTitle().endsWith(
            (facts.value(QStringLiteral("archive")).toBool() ? QStringLiteral(" (Archive)") : QString())
            + QStringLiteral(" - Orvella 4")));
        const QJsonObject counts = facts.value(QStringLiteral("counts")).toObject();
        EXPECT_EQ(books->transactions().count(), counts.value(QStringLiteral("transactions")).toInt());
        EXPECT_EQ(form.accountsNode()->childCount(), counts.value(QStringLiteral("accounts")).toInt());
        EXPECT_EQ(form.payeesNode()->childCount(), counts.value(QStringLiteral("payees")).toInt());

        for (const QJsonValue &value : facts.value(QStringLiteral("accounts")).toArray()) {
            const QJsonObject account = value.toObject();
            const QString name = account.value(QStringLiteral("name")).toString();
            SCOPED_TRACE(name.toStdString());
            QTreeWidgetItem *node = nodeByPath(form.accountsNode(), name);
            ASSERT_NE(node, nullptr);
            form.treeViewNodeSelected(node);
            ASSERT_EQ(form.shownView(), TViewIndex::viTransactions);
            TCustomListViewDelegate *list = form.currentView();
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->rowCount(), 0); // the starting row at least
            const int last = list->rowCount() - 1;
            const double end = account.value(QStringLiteral("end")).toString().toDouble();
            EXPECT_NEAR(cellNumber(cell(*list, last, QStringLiteral("Balance"))), end, 0.005);
            if (dynamic_cast<TAccountTransList *>(list)) {
                const double cleared = account.value(QStringLiteral("cleared")).toString().toDouble();
                EXPECT_NEAR(cellNumber(cell(*list, last, QStringLiteral("Clear Balance"))), cleared, 0.005);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ProgramTest, AChangeSavedWithCtrlSReopensWithTheSameBooksPlainAndLocked)
{
    for (const QString &sample : {QStringLiteral("household.ovl"), QStringLiteral("household-locked.ovl")}) {
        SCOPED_TRACE(sample.toStdString());
        const QString path = copyOf(sample);
        std::map<QString, QString> balances;
        int transactions = 0;
        {
            auto program = start(path);
            ASSERT_TRUE(program->opened);
            TfmMain &form = program->form;
            // Delete the first transaction of the main list.
            form.treeViewNodeSelected(form.accountsNode());
            TCustomListViewDelegate *list = form.currentView();
            ASSERT_NE(list, nullptr);
            list->clearSelection();
            list->selectAndShowItem(0);
            trigger(form, "acDeleteTrans");
            transactions = program->host.openBooks()->transactions().count();
            EXPECT_EQ(transactions, expected.value(sample).toObject()[QStringLiteral("counts")]
                                        .toObject()[QStringLiteral("transactions")].toInt() - 1);
            balances = registerBalances(form);

            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(keyTarget(form), Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(program->controller.fileController().fileModified());
        }
        const int requestsBefore = choices.passwordRequests;
        auto reopened = start(path);
        ASSERT_TRUE(reopened->opened);
        EXPECT_EQ(choices.passwordRequests - requestsBefore, sample.contains(u"locked") ? 1 : 0);
        EXPECT_EQ(reopened->host.fileProtected(), sample.contains(u"locked"));
        EXPECT_EQ(reopened->host.openBooks()->transactions().count(), transactions);
        EXPECT_EQ(registerBalances(reopened->form), balances);
    }
}

TEST_F(ProgramTest, PreferencesChangedInTheDialogShowAtOnceAndAfterARestart)
{
    const QString path = copyOf(QStringLiteral("household.ovl"));
    QString negativeAccount;
    {
        auto program = start(path);
        ASSERT_TRUE(program->opened);
        TfmMain &form = program->form;
        for (const auto &[name, balance] : registerBalances(form))
            if (balance.startsWith(u'(')) {
                negativeAccount = name;
                break;
            }
        ASSERT_FALSE(negativeAccount.isEmpty()) << "the sample has an account below zero";
        form.treeViewNodeSelected(nodeByPath(form.accountsNode(), negativeAccount));
        TCustomListViewDelegate *list = form.currentView();
        ASSERT_NE(list, nullptr);

        onNextModal([](QWidget &dialog) {
            auto *pages = dialog.findChild<QTabWidget *>(QStringLiteral("pcPreferences"));
            ASSERT_NE(pages, nullptr);
            EXPECT_EQ(pages->currentIndex(), 0);
            dialog.findChild<QComboBox *>(QStringLiteral("cbNegativeAmountStyle"))->setCurrentIndex(0);
            dialog.findChild<QComboBox *>(QStringLiteral("cbDateFormat"))->setCurrentIndex(0);
            dialog.findChild<QCheckBox *>(QStringLiteral("ckTVFontBold"))->click();
            dialog.findChild<QComboBox *>(QStringLiteral("cbLVFontSize"))->setCurrentIndex(3);
            dialog.findChild<QPushButton *>(QStringLiteral("buOK"))->click();
        });
        trigger(form, "acAppPreferences");
        // The shown register was drawn anew, without being chosen again.
        ASSERT_EQ(form.currentView(), list);
        EXPECT_TRUE(cell(*list, list->rowCount() - 1, QStringLiteral("Balance")).startsWith(u'-'));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"))
                        .match(cell(*list, list->rowCount() - 1, QStringLiteral("Date")))
                        .hasMatch())
            << cell(*list, list->rowCount() - 1, QStringLiteral("Date")).toStdString();
        EXPECT_TRUE(form.treeView().font().bold());
        EXPECT_EQ(form.transListFrame().listView()->font().pointSize(), 11);

        // The tree's pop-up opens the tree page; Cancel changes nothing.
        onNextModal([](QWidget &dialog) {
            EXPECT_EQ(dialog.findChild<QTabWidget *>(QStringLiteral("pcPreferences"))->currentIndex(), 2);
            dialog.findChild<QPushButton *>(QStringLiteral("buCancel"))->click();
        });
        trigger(form, "acTVPreferences");
    }
    auto program = start(path);
    ASSERT_TRUE(program->opened);
    TfmMain &form = program->form;
    EXPECT_TRUE(form.treeView().font().bold());
    EXPECT_EQ(form.transListFrame().listView()->font().pointSize(), 11);
    form.treeViewNodeSelected(nodeByPath(form.accountsNode(), negativeAccount));
    TCustomListViewDelegate *list = form.currentView();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(cell(*list, list->rowCount() - 1, QStringLiteral("Balance")).startsWith(u'-'));
}

TEST_F(ProgramTest, WithoutAnUpdateSiteTheCheckSaysSoInAPlainMessage)
{
    if (!platform::updateServiceAddress().isEmpty())
        GTEST_SKIP() << "this build names an update site";
    auto program = start(copyOf(QStringLiteral("household.ovl")));
    ASSERT_TRUE(program->opened);
    questions.clear();
    QString told;
    onNextModal([&told](QWidget &window) {
        auto *box = qobject_cast<QMessageBox *>(&window);
        ASSERT_NE(box, nullptr) << "the platform's own message window";
        told = box->text();
        box->accept();
    });
    trigger(program->form, "acCheckAppForUpdates");
    EXPECT_EQ(told, QStringLiteral("Update site not accessible at this time, please check your Internet connection "
                                   "and try again."));
    EXPECT_TRUE(questions.shown().empty());
}

class ProgramCommandsTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        program = start(copyOf(QStringLiteral("household.ovl")));
        ASSERT_TRUE(program->opened);
    }

    TfmMain &form() { return program->form; }
    Books &books() { return *program->host.openBooks(); }
    TfrmTransDetails &details() { return form().transDetailsFrame(); }

    /// Shows one of the Others views.
    void showOthersView(TViewIndex view)
    {
        form().treeViewNodeSelected(form().othersNode());
        auto *tabs = form().findChild<QTabBar *>(QStringLiteral("tabControl"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toInt() == ord(view))
                tabs->setCurrentIndex(i);
        ASSERT_EQ(form().shownView(), view);
    }

    std::unique_ptr<Program> program;
};

TEST_F(ProgramCommandsTest, TheRowALoadSelectsIsScrolledIntoView)
{
    form().resize(1024, 700);
    form().show();
    form().treeViewNodeSelected(form().accountsNode());
    TCustomListViewDelegate *list = form().currentView();
    ASSERT_NE(list, nullptr);
    QApplication::processEvents();
    const int row = list->selectedRow();
    // The whole history: the row dated last before today lies far below the first page.
    ASSERT_GT(row, 100);
    TListView &view = *form().transListFrame().listView();
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(list->index(row, 0)).center()));
}

TEST_F(ProgramCommandsTest, DeleteInARegisterKeepsTheRowIndexAndRebalances)
{
    QTreeWidgetItem *node = nodeByPath(form().accountsNode(), QStringLiteral("Everyday Checking"));
    ASSERT_NE(node, nullptr);
    form().treeViewNodeSelected(node);
    auto *list = dynamic_cast<TCustomTransItemListViewDelegate *>(form().currentView());
    ASSERT_NE(list, nullptr);
    const int rows = list->rowCount();
    ASSERT_GT(rows, 4);
    const int row = rows / 2;
    list->clearSelection();
    list->selectAndShowItem(row);
    const double amount = list->transItemAt(row)->amount().raw() / 10000.0;
    const double before = cellNumber(cell(*list, rows - 1, QStringLiteral("Balance")));

    trigger(form(), "acDeleteTrans");

    EXPECT_EQ(questions.lastText(), QStringLiteral("Delete transaction selected?"));
    ASSERT_EQ(list->rowCount(), rows - 1);
    EXPECT_EQ(list->selectedRows(), std::vector<int>{row});
    EXPECT_EQ(details().transaction(), list->transItemAt(row)->transaction());
    EXPECT_NEAR(cellNumber(cell(*list, rows - 2, QStringLiteral("Balance"))), before - amount, 0.005);
}

TEST_F(ProgramCommandsTest, AcceptAndRejectLeaveTheRowsMirroringThePendingList)
{
    showOthersView(TViewIndex::viPendingTrans);
    auto *list = dynamic_cast<TPendingTransList *>(form().currentView());
    ASSERT_NE(list, nullptr);
    const int pending = books().pendingTransactions().count();
    ASSERT_EQ(list->rowCount(), pending);
    ASSERT_GT(pending, 2);
    const int regular = books().transactions().count();
    const auto mirrors = [&] {
        if (list->rowCount() != books().pendingTransactions().count())
            return false;
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->transactionAt(i) != books().pendingTransactions().getItem(i))
                return false;
        return true;
    };

    // Reject the first row: the row that takes its place is selected and shown in the panel.
    list->clearSelection();
    list->selectAndShowItem(0);
    trigger(form(), "acDeletePendingTrans");
    EXPECT_TRUE(mirrors());
    EXPECT_EQ(list->selectedRows(), std::vector<int>{0});
    EXPECT_EQ(details().transaction(), list->transactionAt(0));

    // Accept every row: the accepted ones leave, those that fail a check stay selected.
    for (int i = 0; i < list->rowCount(); ++i)
        list->selectRow(i);
    trigger(form(), "acAcceptTrans");
    EXPECT_TRUE(mirrors());
    const int accepted = pending - 1 - list->rowCount();
    EXPECT_GT(accepted, 0);
    EXPECT_EQ(books().transactions().count(), regular + accepted);
    EXPECT_EQ(list->selectedCount(), list->rowCount());
    EXPECT_EQ(command(form(), "acAcceptTrans")->isEnabled(), list->rowCount() > 0);
    if (accepted > 1) {
        EXPECT_TRUE(questions.lastText().startsWith(QString::number(accepted) + QStringLiteral(" transactions accepted.")))
            << questions.lastText().toStdString();
    }
}

TEST_F(ProgramCommandsTest, GenerateAdvancesTheSelectedScheduleInItsRow)
{
    showOthersView(TViewIndex::viTransSchedules);
    auto *list = dynamic_cast<TTransScheduleList *>(form().currentView());
    ASSERT_NE(list, nullptr);
    list->clearSelection();
    list->selectAndShowItem(0);
    TTransactionSchedule *schedule = list->scheduleAt(0);
    const TDate due = schedule->date();
    const int pending = books().pendingTransactions().count();
    const int regular = books().transactions().count();

    bool closed = false;
    onNextModal([&](QWidget &dialog) {
        auto *stopDate = dialog.findChild<QDateEdit *>(QStringLiteral("dpStopDate"));
        ASSERT_NE(stopDate, nullptr);
        stopDate->setDate(due.toQDate());
        onNextModal([](QWidget &box) { pressKey(box, Qt::Key_Return); });
        dialog.findChild<QPushButton *>(QStringLiteral("buOK"))->click();
        closed = !dialog.isVisible();
    });
    trigger(form(), "acGenerateTrans");

    EXPECT_TRUE(closed);
    EXPECT_EQ(books().pendingTransactions().count() + books().transactions().count(), pending + regular + 1);
    // The schedule's row still holds it, now due later, and the list stays in date order.
    const int row = list->rowOfTransaction(schedule);
    ASSERT_GE(row, 0);
    EXPECT_GT(schedule->date(), due);
    for (int i = 1; i < list->rowCount(); ++i)
        EXPECT_LE(list->scheduleAt(i - 1)->date(), list->scheduleAt(i)->date());
    for (int i = 0; i < list->rowCount(); ++i)
        EXPECT_EQ(list->transactionAt(i), books().schedules().getItem(i));
}

TEST_F(ProgramCommandsTest, TemplatesMoveOnePlaceWithinTheListAndDeleteSelectsTheNextRow)
{
    showOthersView(TViewIndex::viTransTemplates);
    auto *list = dynamic_cast<TTransTemplateList *>(form().currentView());
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->rowCount(), 2);
    list->clearSelection();
    list->selectAndShowItem(0);
    EXPECT_FALSE(command(form(), "acMoveTemplateUp")->isEnabled());
    TTransaction *first = list->transactionAt(0);

    trigger(form(), "acMoveTemplateDown");
    EXPECT_EQ(books().templates().getItem(1), first);
    EXPECT_EQ(list->transactionAt(1), first);
    EXPECT_EQ(list->selectedRows(), std::vector<int>{1});
    EXPECT_TRUE(command(form(), "acMoveTemplateUp")->isEnabled());

    const int rows = list->rowCount();
    trigger(form(), "acDeleteTemplates");
    EXPECT_EQ(questions.lastText(), QStringLiteral("Delete transaction template selected?"));
    ASSERT_EQ(list->rowCount(), rows - 1);
    for (int i = 0; i < list->rowCount(); ++i)
        EXPECT_EQ(list->transactionAt(i), books().templates().getItem(i));
    EXPECT_EQ(list->selectedCount(), 1);
    EXPECT_EQ(details().transaction(), list->transactionAt(list->selectedRow()));
}

} // namespace
} // namespace orvella::test
