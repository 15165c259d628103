#include "ViewFrames.h"

#include "ListTopChartBottomFrame.h"
#include "MainListFrame.h"

#include "app/AppData.h"
#include "ui/main/CollapsibleSplitter.h"
#include "ui/main/MainFormHost.h"
#include "ui/main/charts/DblPieChart.h"
#include "ui/main/charts/LineChart.h"
#include "ui/main/charts/MainChart.h"
#include "ui/main/lists/ImportMappingList.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/SummaryLists.h"

#include <QHeaderView>
#include <QStackedWidget>

namespace orvella {

TViewFrames::TViewFrames(TMainFormHost &host, const TListEnvironment &environment, QStackedWidget &pane,
                         QObject *parent)
    : QObject(parent)
{
    const TFormatSettings &settings = host.formatSettings();
    fMainList = new TfrmMainList(&pane);
    fListTopChartBottom = new TfrmListTopChartBottom(settings, &pane);
    fLineChart = new TfrmLineChart(settings, [&host] { return host.currencyMask(); },
                                   [&host] { return host.shortDateFormat(); }, &pane);
    fLineChart->setObjectName(QStringLiteral("frmLineChart"));
    fMainChart = new TfrmMainChart(settings, &pane);
    fMainChart->setObjectName(QStringLiteral("frmMainChart"));
    fDblPieChart = new TfrmDblPieChart(settings, &pane);
    fDblPieChart->setObjectName(QStringLiteral("frmDblPieChart"));
    for (QWidget *frame : std::initializer_list<QWidget *>{fMainList, fListTopChartBottom, fLineChart, fMainChart,
                                                            fDblPieChart})
        pane.addWidget(frame);

    TApplicationData &prefs = host.preferences();
    TListView *single = fMainList->listView();
    fAccountListByName = std::make_unique<TAccountListByName>(environment, prefs, fListTopChartBottom->listView());
    fAccountListByType = std::make_unique<TAccountListByType>(environment, prefs, single);
    fAccountListByCurrency = std::make_unique<TAccountListByCurrency>(environment, prefs, single);
    fSubAccountList = std::make_unique<TSubAccountList>(environment, prefs, single);
    fPayeeList = std::make_unique<TPayeeList>(environment, prefs, single);
    fImportMappingList = std::make_unique<TImportMappingList>(environment, prefs, single);
}

TViewFrames::~TViewFrames() = default;

std::vector<TCustomListViewDelegate *> TViewFrames::lists() const
{
    return {fAccountListByName.get(), fAccountListByType.get(), fAccountListByCurrency.get(), fSubAccountList.get(),
            fPayeeList.get(), fImportMappingList.get()};
}

std::vector<TListView *> TViewFrames::listViews() const
{
    return {fMainList->listView(), fListTopChartBottom->listView()};
}

void TViewFrames::restorePreferences(const TApplicationData &preferences)
{
    fListTopChartBottom->splitterState().restore(preferences.getInt(TIntPref::listTopChartBottomSplitterPos),
                                                 preferences.getBool(TBoolPref::listTopChartBottomSplitterClosed));
    if (const int points = preferences.getInt(TIntPref::listViewFontSize); points > 0)
        for (TListView *view : listViews()) {
            QFont font = view->font();
            font.setPointSize(points);
            view->setFont(font);
        }
}

void TViewFrames::savePreferences(TApplicationData &preferences)
{
    const TPercentSplitterState &state = fListTopChartBottom->splitterState();
    preferences.setInt(TIntPref::listTopChartBottomSplitterPos, state.percent());
    preferences.setBool(TBoolPref::listTopChartBottomSplitterClosed, state.closed());
    for (TListView *view : listViews())
        if (TCustomListViewDelegate *shown = view->delegate())
            shown->getColumnsMetadata(*view->horizontalHeader());
    for (TCustomListViewDelegate *list : lists())
        list->saveColumnsMetadata();
}

} // namespace orvella
