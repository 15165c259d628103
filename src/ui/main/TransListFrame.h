#pragma once

#include "ui/main/lists/ListEnvironment.h"

#include <QWidget>

#include <memory>

namespace orvella {

class TAccountTransList;
class TCategoryTransList;
class TCollapsibleSplitter;
class TCustomListViewDelegate;
class TListView;
class TMainFormHost;
class TMainTransList;
class TPayeeTransList;
class TPendingTransList;
class TSubAccountTransList;
class TTransScheduleList;
class TTransTemplateList;
class TTransItemOwner;
class TfrmTransDetails;

/// The frame of the transaction views: the transaction list above, the collapsible item-details
/// panel below. It holds the lists that load into its list view.
class TfrmTransList : public QWidget, private TListEnvironment
{
    Q_OBJECT

public:
    using TSelectedOwner = std::function<const TTransItemOwner *()>;

    TfrmTransList(TMainFormHost &host, TSelectedOwner selectedOwner, QWidget *parent = nullptr);
    ~TfrmTransList() override;

    TListView *listView() const { return fListView; }
    TfrmTransDetails &details() const { return *fDetails; }
    TCollapsibleSplitter &detailsSplitter() const { return *fSplitter; }

    TMainTransList &mainTransList() const { return *fMainTransList; }
    TAccountTransList &accountTransList() const { return *fAccountTransList; }
    TSubAccountTransList &subAccountTransList() const { return *fSubAccountTransList; }
    TCategoryTransList &categoryTransList() const { return *fCategoryTransList; }
    TPayeeTransList &payeeTransList() const { return *fPayeeTransList; }
    TPendingTransList &pendingTransList() const { return *fPendingTransList; }
    TTransScheduleList &transScheduleList() const { return *fTransScheduleList; }
    TTransTemplateList &transTemplateList() const { return *fTransTemplateList; }
    /// Every list of the frame.
    std::vector<TCustomListViewDelegate *> lists() const;
    /// What the lists read from the program, shared with the lists of the other frames.
    const TListEnvironment &listEnvironment() const { return *this; }

    /// Reads the shown list's layout back from the header and writes every list's layout into
    /// the preferences.
    void saveListLayouts();

private:
    // TListEnvironment
    TDate today() const override;
    const TFormatSettings &formatSettings() const override;
    QString shortDateFormat() const override;
    QString shortTimeFormat() const override;
    QString currencyMask() const override;
    QString currencyMaskNWZ() const override;
    QString currencyMaskNWZWSWP() const override;
    QString currencyMaskWSWP() const override;

    TMainFormHost &fHost;
    TCollapsibleSplitter *fSplitter = nullptr;
    TListView *fListView = nullptr;
    TfrmTransDetails *fDetails = nullptr;
    std::unique_ptr<TMainTransList> fMainTransList;
    std::unique_ptr<TAccountTransList> fAccountTransList;
    std::unique_ptr<TSubAccountTransList> fSubAccountTransList;
    std::unique_ptr<TCategoryTransList> fCategoryTransList;
    std::unique_ptr<TPayeeTransList> fPayeeTransList;
    std::unique_ptr<TPendingTransList> fPendingTransList;
    std::unique_ptr<TTransScheduleList> fTransScheduleList;
    std::unique_ptr<TTransTemplateList> fTransTemplateList;
};

} // namespace orvella
