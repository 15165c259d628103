// From start to the busiest register: a book of 100,000 transactions over ten years is made and
// saved, then the program's window is built with that file on its command line, as the program
// starts. Prints the time to the shown window, to the shown register of the busiest account over
// the whole history, the time to scroll that register from end to end, the time Ctrl+A takes to
// select every row of the main list, and the peak memory.
//
//     startup_bench [transactions]      (default: 100000)

#include "BenchSupport.h"
#include "WindowBench.h"

#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"
#include "ui/kit/Theme.h"
#include "ui/main/MainForm.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/ListViewDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace orvella;
using namespace orvella::bench;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::applyTheme(app);
    const int transactionCount = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("startup.ovl"));
    PrintedQuestions questions;
    {
        BenchHost host;
        TOrvellaDataSet dataSet(host, questions, QCoreApplication::applicationDirPath());
        generateBooks(dataSet.books(), transactionCount, 50);
        dataSet.setFileName(path);
        if (!dataSet.saveDataToFile())
            return 1;
    }
    std::printf("%d transactions over ten years, saved; peak %ld MiB so far\n", transactionCount, peakMemoryMiB());

    BenchFileChoices choices;
    StartedProgram program(startupContext(path, folder.path(), questions, choices));
    if (!program.start())
        return 1;
    const double shown = program.elapsed();
    TfmMain &form = program.form();

    // The whole history of the busiest account.
    const int rows = program.showWholeRegister(QStringLiteral("Account 0"));
    const double registerShown = program.elapsed();
    TListView &view = program.listView();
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

    // Ctrl+A in the main list over the whole history: every transaction a row, all selected in
    // one change, the commands and the details panel following once.
    form.treeViewNodeSelected(form.accountsNode());
    QApplication::processEvents();
    const int allRows = form.currentView() ? form.currentView()->rowCount() : 0;
    view.setFocus();
    QElapsedTimer selectAll;
    selectAll.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(&view, &press);
    view.viewport()->repaint();
    QApplication::processEvents();
    const int selected = form.currentView() ? form.currentView()->selectedCount() : 0;
    std::printf("Ctrl+A in the main list: %d of %d rows selected in %.3f s\n", selected, allRows, seconds(selectAll));
    std::printf("peak memory: %ld MiB\n", peakMemoryMiB());
    QApplication::setQuitOnLastWindowClosed(false);
    return 0;
}
