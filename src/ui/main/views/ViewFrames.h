#pragma once

#include <QObject>

#include <memory>
#include <vector>

class QStackedWidget;

namespace orvella {

class TAccountListByCurrency;
class TAccountListByName;
class TAccountListByType;
class TApplicationData;
class TCustomListViewDelegate;
class TListEnvironment;
class TListView;
class TMainFormHost;
class TImportMappingList;
class TPayeeList;
class TSubAccountList;
class TfrmDblPieChart;
class TfrmLineChart;
class TBudgetActualList;
class TDetailBudgetSetupList;
class TIncomeExpensesList;
class TMainBudgetSetupList;
class TfrmListLeftChartRight;
class TfrmListTopChartBottom;
class TfrmMainChart;
class TfrmMainList;

/// The frames of the right pane beside the transaction frame, made once and reused by every
/// view: the single list, the list over the balances chart, and the three chart frames, with
/// the summary lists that load into their list views.
class TViewFrames : public QObject
{
    Q_OBJECT

public:
    TViewFrames(TMainFormHost &host, const TListEnvironment &environment, QStackedWidget &pane,
                QObject *parent = nullptr);
    ~TViewFrames() override;

    TfrmMainList &mainList() const { return *fMainList; }
    TfrmListTopChartBottom &listTopChartBottom() const { return *fListTopChartBottom; }
    TfrmListLeftChartRight &listLeftChartRight() const { return *fListLeftChartRight; }
    TfrmLineChart &lineChart() const { return *fLineChart; }
    TfrmMainChart &mainChart() const { return *fMainChart; }
    TfrmDblPieChart &dblPieChart() const { return *fDblPieChart; }

    TAccountListByName &accountListByName() const { return *fAccountListByName; }
    TAccountListByType &accountListByType() const { return *fAccountListByType; }
    TAccountListByCurrency &accountListByCurrency() const { return *fAccountListByCurrency; }
    TSubAccountList &subAccountList() const { return *fSubAccountList; }
    TPayeeList &payeeList() const { return *fPayeeList; }
    TIncomeExpensesList &incomeExpensesList() const { return *fIncomeExpensesList; }
    TBudgetActualList &budgetActualList() const { return *fBudgetActualList; }
    TMainBudgetSetupList &budgetSetupList() const { return *fBudgetSetupList; }
    TDetailBudgetSetupList &detailBudgetSetupList() const { return *fDetailBudgetSetupList; }
    TImportMappingList &importMappingList() const { return *fImportMappingList; }

    std::vector<TCustomListViewDelegate *> lists() const;
    std::vector<TListView *> listViews() const;

    /// The splitter and the list font from the preferences.
    void restorePreferences(const TApplicationData &preferences);
    /// The splitter and every list's columns into the preferences.
    void savePreferences(TApplicationData &preferences);

private:
    TfrmMainList *fMainList;
    TfrmListTopChartBottom *fListTopChartBottom;
    TfrmListLeftChartRight *fListLeftChartRight;
    TfrmLineChart *fLineChart;
    TfrmMainChart *fMainChart;
    TfrmDblPieChart *fDblPieChart;
    std::unique_ptr<TAccountListByName> fAccountListByName;
    std::unique_ptr<TAccountListByType> fAccountListByType;
    std::unique_ptr<TAccountListByCurrency> fAccountListByCurrency;
    std::unique_ptr<TSubAccountList> fSubAccountList;
    std::unique_ptr<TPayeeList> fPayeeList;
    std::unique_ptr<TIncomeExpensesList> fIncomeExpensesList;
    std::unique_ptr<TBudgetActualList> fBudgetActualList;
    std::unique_ptr<TMainBudgetSetupList> fBudgetSetupList;
    std::unique_ptr<TDetailBudgetSetupList> fDetailBudgetSetupList;
    std::unique_ptr<TImportMappingList> fImportMappingList;
};

} // namespace orvella
