#include "WindowBench.h"

#include "BenchSupport.h"

#include "ui/main/TransListFrame.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/ListViewDelegate.h"
#include "ui/main/tree/OwnerTree.h"

#include <QAction>
#include <QApplication>
#include <QTreeWidgetItem>

namespace orvella::bench {

namespace {

QElapsedTimer startedTimer()
{
    QElapsedTimer timer;
    timer.start();
    return timer;
}

} // namespace

StartedProgram::StartedProgram(TStartupContext context)
    : fTimer(startedTimer()), fController(std::move(context)), fProgramHost(fController), fForm(fProgramHost)
{
    fProgramHost.setMainForm(fForm);
}

double StartedProgram::elapsed() const { return seconds(fTimer); }

bool StartedProgram::start()
{
    if (!fController.startSequence(fProgramHost))
        return false;
    QApplication::processEvents();
    return true;
}

int StartedProgram::showWholeRegister(const QString &accountName)
{
    fForm.findChild<QAction *>(QStringLiteral("pmiPeriod1"))->trigger();
    QTreeWidgetItem *accounts = fForm.accountsNode();
    QTreeWidgetItem *node = nullptr;
    for (int i = 0; accounts && i < accounts->childCount() && !node; ++i)
        if (accounts->child(i)->text(0) == accountName)
            node = accounts->child(i);
    if (!node)
        return -1;
    fForm.treeViewNodeSelected(node);
    listView().viewport()->repaint();
    QApplication::processEvents();
    return fForm.currentView() ? fForm.currentView()->rowCount() : 0;
}

TListView &StartedProgram::listView() { return *fForm.transListFrame().listView(); }

} // namespace orvella::bench
