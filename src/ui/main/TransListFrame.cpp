#include "TransListFrame.h"

#include "CollapsibleSplitter.h"
#include "MainFormHost.h"
#include "TransDtlsFrame.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"

#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella {

TfrmTransList::TfrmTransList(TMainFormHost &host, TSelectedOwner selectedOwner, QWidget *parent)
    : QWidget(parent), fHost(host)
{
    setObjectName(QStringLiteral("frmTransList"));
    fSplitter = new TCollapsibleSplitter(Qt::Vertical, 1, this);
    fSplitter->setObjectName(QStringLiteral("paTransDetails"));
    fSplitter->setHandleWidth(8);
    fListView = new TListView(fSplitter);
    fListView->setObjectName(QStringLiteral("listView"));
    fDetails = new TfrmTransDetails(host.formatSettings(), [this] { return fHost.currencyMask(); },
                                    std::move(selectedOwner), fSplitter);
    fListView->setMinimumHeight(104);
    fSplitter->addWidget(fListView);
    fSplitter->addWidget(fDetails);
    fSplitter->setStretchFactor(0, 1);
    fSplitter->setStretchFactor(1, 0);
    fSplitter->setSizes({400, 170});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fSplitter);

    TApplicationData &prefs = host.preferences();
    const TListEnvironment &env = *this;
    fMainTransList = std::make_unique<TMainTransList>(env, prefs, fListView);
    fAccountTransList = std::make_unique<TAccountTransList>(env, prefs, fListView);
    fSubAccountTransList = std::make_unique<TSubAccountTransList>(env, prefs, fListView);
    fCategoryTransList = std::make_unique<TCategoryTransList>(env, prefs, fListView);
    fPayeeTransList = std::make_unique<TPayeeTransList>(env, prefs, fListView);
    fPendingTransList = std::make_unique<TPendingTransList>(env, prefs, fListView);
    fTransScheduleList = std::make_unique<TTransScheduleList>(env, prefs, fListView);
    fTransTemplateList = std::make_unique<TTransTemplateList>(env, prefs, fListView);

    // The owner registers select the item that a double click in the details panel asked for.
    const auto takeDefault = [this] {
        TTransItem *item = fDetails->defaultTransItem();
        fDetails->setDefaultTransItem(nullptr);
        return item;
    };
    for (TCustomTransItemListViewDelegate *list :
         std::initializer_list<TCustomTransItemListViewDelegate *>{fAccountTransList.get(), fSubAccountTransList.get(),
                                                                   fCategoryTransList.get(), fPayeeTransList.get()})
        list->setDefaultTransItemSource(takeDefault);
    for (TCustomListViewDelegate *list : lists()) {
        connect(list, &TCustomListViewDelegate::detailsTransaction, fDetails, &TfrmTransDetails::setTransaction);
        connect(list, &TCustomListViewDelegate::fileModified, this, [this] { fHost.setFileModified(); });
        // A row the list selects is scrolled into view once the view has its size, which it may
        // not have yet when a load selects its first row.
        connect(list, &TCustomListViewDelegate::showRow, fListView, [this, list](int row) {
            QTimer::singleShot(0, fListView, [view = fListView, list, row] {
                if (view->model() == list && row >= 0 && row < list->rowCount())
                    view->scrollTo(list->index(row, 0));
            });
        });
    }
}

TfrmTransList::~TfrmTransList() = default;

std::vector<TCustomListViewDelegate *> TfrmTransList::lists() const
{
    return {fMainTransList.get(),    fAccountTransList.get(),  fSubAccountTransList.get(), fCategoryTransList.get(),
            fPayeeTransList.get(),   fPendingTransList.get(),  fTransScheduleList.get(),   fTransTemplateList.get()};
}

void TfrmTransList::saveListLayouts()
{
    if (TCustomListViewDelegate *shown = fListView->delegate())
        shown->getColumnsMetadata(*fListView->horizontalHeader());
    for (TCustomListViewDelegate *list : lists())
        list->saveColumnsMetadata();
}

TDate TfrmTransList::today() const { return fHost.today(); }
const TFormatSettings &TfrmTransList::formatSettings() const { return fHost.formatSettings(); }
QString TfrmTransList::shortDateFormat() const { return fHost.shortDateFormat(); }
QString TfrmTransList::shortTimeFormat() const { return fHost.shortTimeFormat(); }
QString TfrmTransList::currencyMask() const { return fHost.currencyMask(); }
QString TfrmTransList::currencyMaskNWZ() const { return fHost.currencyMaskNWZ(); }
QString TfrmTransList::currencyMaskNWZWSWP() const { return fHost.currencyMaskNWZWSWP(); }
QString TfrmTransList::currencyMaskWSWP() const { return fHost.currencyMaskWSWP(); }

} // namespace orvella
