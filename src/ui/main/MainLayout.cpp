// The window's and frames' layout, restored from the preferences store and saved into it.

#include "MainForm.h"

#include "CollapsibleSplitter.h"
#include "MainCommands.h"
#include "MainFormHost.h"
#include "TransDtlsFrame.h"
#include "TransListFrame.h"
#include "tree/OwnerTree.h"
#include "views/ViewFrames.h"

#include "app/AppData.h"
#include "ui/kit/FillingColumn.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/ListViewDelegate.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace orvella {

namespace {

void applyListFontSize(QAbstractItemView *view, int points)
{
    if (points <= 0)
        return;
    QFont f = view->font();
    f.setPointSize(points);
    view->setFont(f);
}

} // namespace

void TfmMain::restoreMainFormPreferences()
{
    const TApplicationData &prefs = fHost->preferences();
    const int height = prefs.getInt(TIntPref::mainFormHeight);
    const int width = prefs.getInt(TIntPref::mainFormWidth);
    if (height > 0 && width > 0)
        resize(qMax(width, minimumWidth()), qMax(height, minimumHeight()));
    move(prefs.getInt(TIntPref::mainFormLeft), prefs.getInt(TIntPref::mainFormTop));
    keepOnScreen();
    fMaximiseWhenShown = prefs.getInt(TIntPref::mainFormWindowState) == 2;
    const int splitterPos = prefs.getInt(TIntPref::mainFormMainSplitterPos);
    if (splitterPos > 0) {
        fMainSplitter->setSizes({splitterPos, qMax(1, width - splitterPos)});
    }
    treeViewLookChanged();
    struct Bar
    {
        const char *command;
        TBoolPref pref;
        QWidget *bar;
    };
    for (const Bar &b : {Bar{"acMainTBShowHide", TBoolPref::mainToolBarVisible, fMainToolbar},
                         Bar{"acTVTBShowHide", TBoolPref::treeViewToolBarVisible, fTreeViewToolbar},
                         Bar{"acRPTBShowHide", TBoolPref::rightPaneToolBarVisible, fRightPaneToolbar},
                         Bar{"acSBShowHide", TBoolPref::statusBarVisible, statusBar()}}) {
        const bool visible = prefs.getBool(b.pref);
        fCommands->action(QString::fromLatin1(b.command))->setChecked(visible);
        // The right-pane toolbar shows with a list only.
        b.bar->setVisible(visible && (b.bar != fRightPaneToolbar || fListView));
    }
}

void TfmMain::keepOnScreen()
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown || isMaximized() || isFullScreen())
        return;
    const QRect area = shown->availableGeometry();
    // The frame that the window manager adds; before the window is first shown a title bar and
    // borders of a common size stand in for it.
    QMargins frame(frameGeometry().left() - geometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    frame = QMargins(qAbs(frame.left()), qAbs(frame.top()), qAbs(frame.right()), qAbs(frame.bottom()));
    if (!isVisible() && frame.isNull())
        frame = QMargins(4, 30, 4, 4);
    const QSize room = area.size().shrunkBy(frame);
    setMinimumSize(minimumSize().boundedTo(room));
    const QSize fitting = size().boundedTo(room);
    if (fitting != size())
        resize(fitting);
    // The whole frame inside the area, its top left corner first.
    QPoint at = pos();
    const int outerWidth = fitting.width() + frame.left() + frame.right();
    const int outerHeight = fitting.height() + frame.top() + frame.bottom();
    at.setX(qBound(area.left(), at.x(), area.right() + 1 - outerWidth));
    at.setY(qBound(area.top(), at.y(), area.bottom() + 1 - outerHeight));
    if (at != pos())
        move(at);
}

void TfmMain::restoreApplicationPreferences()
{
    const TApplicationData &prefs = fHost->preferences();
    TfrmTransDetails &details = transDetailsFrame();
    TCollapsibleSplitter &panel = fTransListFrame->detailsSplitter();
    const int height = prefs.getInt(TIntPref::transDetailsPanelHeight);
    details.setSplitterPercent(prefs.getInt(TIntPref::transDetailsPanelMainSplitterPos));
    // Each comma-terminated number is the width of the next column; an entry that is missing or
    // not a number leaves its column as it is.
    const QStringList widths = prefs.getString(TStringPref::transDetailsPanelColumnWidths).split(QLatin1Char(','));
    const int columns = details.model().columnCount();
    for (int c = 0; c < columns && c < widths.size(); ++c) {
        bool ok = false;
        const int w = widths[c].trimmed().toInt(&ok);
        if (ok && w > 0)
            details.listView()->setColumnWidth(c, w);
    }
    if (prefs.getBool(TBoolPref::transDetailsPanelClosed))
        panel.closeWithPendingSize(height);
    else if (height > 0)
        panel.setPaneSize(height);
    listViewFontSizeChanged(prefs.getInt(TIntPref::listViewFontSize));
    fViewFrames->restorePreferences(prefs);
    fPreferencesRetrieved = true;
}

void TfmMain::treeViewLookChanged()
{
    const TApplicationData &prefs = fHost->preferences();
    fTree->applyPreferences(prefs.getInt(TIntPref::treeViewColor), prefs.getInt(TIntPref::treeViewFontColor),
                            prefs.getInt(TIntPref::treeViewFontSize), prefs.getBool(TBoolPref::treeViewFontBold),
                            prefs.getBool(TBoolPref::treeViewHotTrack), prefs.getBool(TBoolPref::treeViewAutoExpand));
}

void TfmMain::listViewFontSizeChanged(int points)
{
    applyListFontSize(fTransListFrame->listView(), points);
    for (TListView *view : fViewFrames->listViews())
        applyListFontSize(view, points);
    QTableView *details = transDetailsFrame().listView();
    applyListFontSize(details, points);
    // A larger font must not cut captions, dates or the few rows of the details: the shown list
    // lays its columns out again (each list does as it is next shown), the details widen theirs.
    if (fCurrentView) {
        QHeaderView &header = *fTransListFrame->listView()->horizontalHeader();
        fCurrentView->getColumnsMetadata(header);
        fCurrentView->setColumnsMetadata(header);
    }
    for (int c = 0; c < details->model()->columnCount(); ++c) {
        const int width = details->columnWidth(c);
        details->resizeColumnToContents(c);
        details->setColumnWidth(c, std::max(width, details->columnWidth(c)));
    }
}

void TfmMain::updateApplicationPreferences()
{
    if (!fPreferencesRetrieved)
        return;
    TApplicationData &prefs = fHost->preferences();
    // A maximised window keeps the bounds it returns to.
    const QRect bounds = isMaximized() ? normalGeometry() : geometry();
    prefs.setInt(TIntPref::mainFormHeight, bounds.height());
    prefs.setInt(TIntPref::mainFormWidth, bounds.width());
    prefs.setInt(TIntPref::mainFormTop, isMaximized() ? bounds.top() : y());
    prefs.setInt(TIntPref::mainFormLeft, isMaximized() ? bounds.left() : x());
    prefs.setInt(TIntPref::mainFormWindowState, isMaximized() ? 2 : isMinimized() ? 1 : 0);
    prefs.setInt(TIntPref::mainFormMainSplitterPos, fMainSplitter->paneSize());

    TfrmTransDetails &details = transDetailsFrame();
    prefs.setInt(TIntPref::transDetailsPanelMainSplitterPos, details.splitterPercent());
    QString widths;
    for (int c = 0; c < details.model().columnCount(); ++c) {
        // The Name column keeps its own width, not the room it was given.
        const int width = c == details.nameColumn().column() ? details.nameColumn().minimum()
                                                             : details.listView()->columnWidth(c);
        widths += QString::number(width) + QLatin1Char(',');
    }
    prefs.setString(TStringPref::transDetailsPanelColumnWidths, widths);
    const TCollapsibleSplitter &panel = fTransListFrame->detailsSplitter();
    prefs.setBool(TBoolPref::transDetailsPanelClosed, panel.isClosed());
    // Closed since start-up: the height stored before; closed later: the height it had open.
    prefs.setInt(TIntPref::transDetailsPanelHeight, panel.paneSize());

    fTransListFrame->saveListLayouts();
    fViewFrames->savePreferences(prefs);
}

} // namespace orvella
