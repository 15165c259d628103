// From start to the busiest register: a book of 100,000 transactions over ten years is made and
// saved, then the program's window is built with that file on its command line, as the program
// starts. Prints the time to the shown window, to the shown register of the busiest account over
// the whole history, the time to scroll that register from end to end, and the peak memory.
//
//     startup_bench [transactions]      (default: 100000)

#include "app/FileChoices.h"
#include "app/MainController.h"
#include "datafile/DataFileHost.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "model/Questions.h"
#include "model/TransItem.h"
#include "ui/kit/Theme.h"
#include "ui/main/MainForm.h"
#include "ui/main/ProgramHost.h"
#include "ui/main/TransListFrame.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/ListViewDelegate.h"
#include "ui/main/tree/OwnerTree.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace orvella;

namespace {

class BenchHost : public TDataFileHost
{
public:
    QString currencyNameForCode(const QString &code) const override { return code; }
    QString requestFilePassword(const TDigest &, const QString &) override { return {}; }
    int homeNodeIndex() const override { return 0; }
};

// Every question is answered No and printed, so nothing waits for a user.
class PrintedQuestions : public Questions
{
public:
    int showMessage(const QString &text, TMsgDlgType, TMsgDlgButtons, int) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ModalResult::mrNo;
    }
};

class NoFileChoices : public FileChoices
{
public:
    QString selectFileToOpen(const QString &) override { return {}; }
    QString selectFileToSaveAs(const QString &, const QString &) override { return {}; }
    TPasswordRequest requestFilePassword(const TPasswordCheck &, const QString &) override { return {}; }
    void showDelay(int) override {}
};

long peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kilobytes on this platform
}

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

template <typename Owner> Owner *addOwner(TTransItemOwners &list, std::unique_ptr<Owner> owner, const QString &name)
{
    owner->setName(name);
    Owner *raw = owner.get();
    list.addItem(std::move(owner));
    return raw;
}

void addItem(TTransaction &transaction, TTransItemOwner &owner, Money amount)
{
    auto item = newTransItemFor(owner);
    item->setAmount(amount);
    transaction.addTransItem(std::move(item));
}

/// Ten years of a household's books: 8 accounts, of which "Account 0" carries half of all
/// transactions, 60 categories and 400 payees; every tenth transaction is a transfer.
void generateBooks(Books &books, int transactionCount)
{
    TCurrency *usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    std::vector<TAccount *> accounts;
    for (int i = 0; i < 8; ++i) {
        auto account = std::make_unique<TAccount>(books);
        account->setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Checking"), true),
                                books.accountTypes());
        account->setCcy(usd);
        account->setOpeningBalanceDate(TDate::fromYmd(2015, 1, 1));
        accounts.push_back(addOwner(books.accounts(), std::move(account), QStringLiteral("Account %1").arg(i)));
    }
    std::vector<TCategory *> categories;
    for (int i = 0; i < 60; ++i) {
        auto category = std::make_unique<TCategory>(books);
        category->setCategoryType(i < 10 ? TCategoryType::ctIncome : TCategoryType::ctExpense);
        categories.push_back(
            addOwner(books.categories(), std::move(category), QStringLiteral("Category %1").arg(i, 2, 10, QChar(u'0'))));
    }
    std::vector<TPayee *> payees;
    for (int i = 0; i < 400; ++i)
        payees.push_back(
            addOwner(books.payees(), std::make_unique<TPayee>(books), QStringLiteral("Payee %1").arg(i, 3, 10, QChar(u'0'))));

    const int firstDay = TDate::fromYmd(2015, 1, 1).dayNumber();
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int t = 0; t < transactionCount; ++t) {
        auto transaction = std::make_unique<TTransaction>();
        transaction->setDate(TDate(firstDay + static_cast<double>(t) * 3650.0 / transactionCount));
        transaction->setCcy(usd);
        transaction->setDescription(QStringLiteral("Purchase %1").arg(t));
        const Money amount = Money::fromRaw(static_cast<std::int64_t>(next(50000) + 100) * 100);
        const std::size_t a = next(2) == 0 ? 0 : 1 + next(7);
        TAccount &account = *accounts[a];
        if (t % 10 == 9) {
            addItem(*transaction, account, -amount);
            addItem(*transaction, *accounts[(a + 1 + next(7)) % 8], amount);
        } else {
            TCategory &category = *categories[next(60)];
            const Money flow = category.isIncome() ? amount : -amount;
            addItem(*transaction, account, flow);
            addItem(*transaction, category, -flow);
            addItem(*transaction, *payees[next(400)], -flow);
            transaction->setPayeeTransItem(transaction->getTransItem(2));
        }
        TTransaction &placed = *transaction;
        books.transactions().placeTransaction(std::move(transaction));
        placed.placeTransItems();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::applyTheme(app);
    const int transactionCount = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("startup.ovl"));
    const QString programFolder = QCoreApplication::applicationDirPath();
    PrintedQuestions questions;
    {
        BenchHost host;
        TOrvellaDataSet dataSet(host, questions, programFolder);
        generateBooks(dataSet.books(), transactionCount);
        dataSet.setFileName(path);
        if (!dataSet.saveDataToFile())
            return 1;
    }
    std::printf("%d transactions over ten years, saved; peak %ld MiB so far\n", transactionCount, peakMemoryMiB());

    NoFileChoices choices;
    TStartupContext context;
    context.arguments = {path};
    context.applicationPath = programFolder + QLatin1Char('/');
    context.applicationDataPath = folder.filePath(QStringLiteral("prefs"));
    context.instanceFolder = folder.path();
    context.workArea = QRect(0, 0, 1440, 870);
    context.territory = QLocale::UnitedStates;
    context.now = [] { return TDate::fromYmd(2025, 1, 15); };
    context.questions = &questions;
    context.fileChoices = &choices;

    QElapsedTimer timer;
    timer.start();
    TMainController controller(context);
    TProgramHost programHost(controller);
    TfmMain form(programHost);
    programHost.setMainForm(form);
    if (!controller.startSequence(programHost))
        return 1;
    QApplication::processEvents();
    const double shown = seconds(timer);

    // The whole history of the busiest account.
    form.findChild<QAction *>(QStringLiteral("pmiPeriod1"))->trigger();
    QTreeWidgetItem *busiest = form.accountsNode()->child(0);
    form.treeViewNodeSelected(busiest);
    TListView &view = *form.transListFrame().listView();
    view.viewport()->repaint();
    QApplication::processEvents();
    const double registerShown = seconds(timer);
    const int rows = form.currentView() ? form.currentView()->rowCount() : 0;
    std::printf("window shown with the home node: %.3f s\n", shown);
    std::printf("busiest register (%d rows, whole history) shown: %.3f s from the start\n", rows, registerShown);

    // End to end, a page at a time, every page drawn.
    QScrollBar &bar = *view.verticalScrollBar();
    QElapsedTimer scroll;
    scroll.start();
    int pages = 0;
    bar.setValue(bar.minimum());
    for (int value = bar.minimum(); value <= bar.maximum(); value += std::max(1, bar.pageStep())) {
        bar.setValue(value);
        view.viewport()->repaint();
        ++pages;
    }
    bar.setValue(bar.maximum());
    view.viewport()->repaint();
    std::printf("scrolled end to end in %d pages: %.3f s (%.2f ms a page)\n", pages, seconds(scroll),
                pages ? seconds(scroll) * 1000.0 / pages : 0.0);
    std::printf("peak memory: %ld MiB\n", peakMemoryMiB());
    QApplication::setQuitOnLastWindowClosed(false);
    return 0;
}
