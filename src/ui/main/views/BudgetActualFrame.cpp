#include "BudgetActualFrame.h"

#include "ListTopChartBottomFrame.h"
#include "MainListFrame.h"

#include "model/Category.h"
#include "model/DisplayMask.h"
#include "ui/kit/WidgetUtils.h"
#include "ui/main/CollapsibleSplitter.h"
#include "ui/main/charts/MainChart.h"
#include "ui/main/lists/BudgetSetupLists.h"
#include "ui/main/lists/ListView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvella {

namespace {

struct FrameCommand
{
    const char *name;
    const char *caption;
    const char *hint;
    const char *image;
    bool enabled;
};
constexpr FrameCommand frameCommands[] = {
    {"acAddBudgetEntry", "&New Budget Entry...", "Create new budget entry", "new", true},
    {"acDupBudgetEntry", "&Replicate Budget Entry...", "Replicate budget entry", "replicate", false},
    {"acEditBudgetEntry", "&Edit Budget Entry...", "View / modify budget entry details", "edit", false},
    {"acDeleteBudgetEntries", "&Delete Budget Entry(ies...)", "Delete selected budget entries", "delete", false},
    {"acCopyBudgetEntries", "&Copy Selection to Clipboard", "Copy selection to clipboard", "copy", false},
};

QFont arialPixels(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

int financialFreedomPercent(Money passiveIncome, Money expenses)
{
    if (passiveIncome.isNegative() || passiveIncome.isZero())
        return 0;
    if (passiveIncome > expenses || expenses.isNegative() || expenses.isZero())
        return 100;
    return static_cast<int>(passiveIncome.toExtended() / expenses.toExtended() * 100);
}

TfrmListLeftChartRight::TfrmListLeftChartRight(const TFormatSettings &settings, std::function<QString()> currencyMask,
                                               QWidget *parent)
    : QWidget(parent), fCurrencyMask(std::move(currencyMask)), fSettings(settings)
{
    setObjectName(QStringLiteral("frmListLeftChartRight"));
    fSplitter = new TCollapsibleSplitter(Qt::Horizontal, 1, this);
    fSplitter->setObjectName(QStringLiteral("mainSplitter"));
    fSplitter->setOpaqueResize(true);

    // Left: the list over the budget-entries pane.
    fEntriesSplitter = new TCollapsibleSplitter(Qt::Vertical, 1, fSplitter);
    fEntriesSplitter->setObjectName(QStringLiteral("spBudgetEntries"));
    fListView = new TListView(fEntriesSplitter);
    fListView->setObjectName(QStringLiteral("listView"));
    fListView->setFrameShape(QFrame::NoFrame);
    applyFrameListFont(*fListView);
    auto *entries = new QWidget(fEntriesSplitter);
    entries->setObjectName(QStringLiteral("paBudgetEntries"));
    auto *entriesLayout = new QVBoxLayout(entries);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    entriesLayout->setSpacing(0);
    fToolbar = new QToolBar(entries);
    fToolbar->setObjectName(QStringLiteral("RzToolbar1"));
    fToolbar->setIconSize(QSize(16, 16));
    fBudgetEntries = new TListView(entries);
    fBudgetEntries->setObjectName(QStringLiteral("lvBudgetEntries"));
    fBudgetEntries->setFont(arialPixels(15));
    fBudgetEntries->setContextMenuPolicy(Qt::CustomContextMenu);
    fBudgetEntries->installEventFilter(this);
    entriesLayout->addWidget(fToolbar);
    entriesLayout->addWidget(fBudgetEntries);
    fEntriesSplitter->addWidget(fListView);
    fEntriesSplitter->addWidget(entries);
    fEntriesSplitter->setStretchFactor(0, 1);
    fEntriesSplitter->setStretchFactor(1, 0);
    fListView->setMinimumHeight(60);
    fEntriesSplitter->setPaneSize(125);

    // Right: the chart over the passive-income bar.
    fPassiveSplitter = new TCollapsibleSplitter(Qt::Vertical, 1, fSplitter);
    fPassiveSplitter->setObjectName(QStringLiteral("paPassiveIncome"));
    fChart = new TfrmMainChart(settings, fPassiveSplitter);
    fChart->setObjectName(QStringLiteral("frmMainChart"));
    auto *freedom = new QWidget(fPassiveSplitter);
    freedom->setObjectName(QStringLiteral("paFinancialFreedom"));
    freedom->setMaximumHeight(74);
    auto *freedomLayout = new QHBoxLayout(freedom);
    freedomLayout->setContentsMargins(12, 6, 12, 6);
    auto *caption = new QLabel(QStringLiteral("Passive Income:"), freedom);
    fPassiveIncome = new QLabel(freedom);
    fPassiveIncome->setObjectName(QStringLiteral("laPassiveIncome"));
    fPassiveIncome->setFont(arialPixels(15));
    fFinancialFreedom = new QProgressBar(freedom);
    fFinancialFreedom->setObjectName(QStringLiteral("pbFinancialFreedom"));
    fFinancialFreedom->setFont(arialPixels(13));
    fFinancialFreedom->setRange(0, 100);
    fFinancialFreedom->setValue(0);
    fFinancialFreedom->setFormat(QStringLiteral("%p%"));
    freedomLayout->addWidget(caption);
    freedomLayout->addWidget(fPassiveIncome);
    freedomLayout->addWidget(fFinancialFreedom, 1);
    fPassiveSplitter->addWidget(fChart);
    fPassiveSplitter->addWidget(freedom);
    fPassiveSplitter->setStretchFactor(0, 1);
    fPassiveSplitter->setStretchFactor(1, 0);
    // The bar is locked: only its hot spot closes and opens the panel.
    fPassiveSplitter->handle(1)->setCursor(Qt::ArrowCursor);
    connect(fPassiveSplitter, &QSplitter::splitterMoved, this, [this] { fPassiveSplitter->setPaneSize(74); });
    fPassiveSplitter->setPaneSize(74);

    fSplitter->addWidget(fEntriesSplitter);
    fSplitter->addWidget(fPassiveSplitter);
    fSplitter->setStretchFactor(0, 3);
    fSplitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fSplitter);
    fState = new TPercentSplitterState(*fSplitter, 60);

    buildActions();
    setPassiveIncome(Money(), Money::fromUnits(1));
}

void TfrmListLeftChartRight::buildActions()
{
    fMenu = new QMenu(this);
    fMenu->setObjectName(QStringLiteral("pmBudgetEntries"));
    for (const FrameCommand &c : frameCommands) {
        auto *a = new QAction(QString::fromLatin1(c.caption), this);
        a->setObjectName(QString::fromLatin1(c.name));
        a->setToolTip(QString::fromLatin1(c.hint));
        a->setStatusTip(a->toolTip());
        a->setIcon(QIcon(QStringLiteral(":/orvella/icons/commands/%1.svg").arg(QLatin1String(c.image))));
        a->setEnabled(c.enabled);
        addAction(a);
    }
    fToolbar->addAction(action("acAddBudgetEntry"));
    fToolbar->addAction(action("acDupBudgetEntry"));
    fToolbar->addSeparator();
    fToolbar->addAction(action("acEditBudgetEntry"));
    fToolbar->addAction(action("acDeleteBudgetEntries"));
    fToolbar->addSeparator();
    fToolbar->addAction(action("acCopyBudgetEntries"));
    for (const char *name : {"acAddBudgetEntry", "acDupBudgetEntry", "acEditBudgetEntry", "acDeleteBudgetEntries"})
        fMenu->addAction(action(name));
    fMenu->addSeparator();
    fMenu->addAction(action("acCopyBudgetEntries"));

    connect(action("acAddBudgetEntry"), &QAction::triggered, this, [this] {
        if (editBudgetEntry && fDetail)
            editBudgetEntry(nullptr, true, fDetail->category());
    });
    const auto selectedOne = [this]() -> TBudgetEntry * {
        const std::vector<TBudgetEntry *> entries = fDetail ? fDetail->selectedEntries() : std::vector<TBudgetEntry *>{};
        return entries.size() == 1 ? entries.front() : nullptr;
    };
    connect(action("acDupBudgetEntry"), &QAction::triggered, this, [this, selectedOne] {
        if (TBudgetEntry *entry = selectedOne(); entry && editBudgetEntry)
            editBudgetEntry(entry, true, nullptr);
    });
    connect(action("acEditBudgetEntry"), &QAction::triggered, this, [this, selectedOne] {
        if (TBudgetEntry *entry = selectedOne(); entry && editBudgetEntry)
            editBudgetEntry(entry, false, nullptr);
    });
    connect(action("acDeleteBudgetEntries"), &QAction::triggered, this, [this] {
        if (fDetail && deleteBudgetEntries && fDetail->selectedCount() > 0)
            deleteBudgetEntries(fDetail->selectedEntries());
    });
    connect(action("acCopyBudgetEntries"), &QAction::triggered, this,
            [this] { copyListViewSelectionToClipboard(*fBudgetEntries); });
    connect(fBudgetEntries, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { fMenu->popup(fBudgetEntries->viewport()->mapToGlobal(pos)); });
    connect(fBudgetEntries, &QAbstractItemView::doubleClicked, this, [this] { click("acEditBudgetEntry"); });
}

QAction *TfrmListLeftChartRight::action(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TfrmListLeftChartRight::click(const char *name)
{
    if (QAction *a = action(name); a && a->isEnabled())
        a->trigger();
}

void TfrmListLeftChartRight::setDetailList(TDetailBudgetSetupList *list)
{
    fDetail = list;
    if (!list)
        return;
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmListLeftChartRight::refreshBudgetEntryOptions);
    connect(list, &QAbstractItemModel::modelReset, this, &TfrmListLeftChartRight::refreshBudgetEntryOptions);
    connect(list, &TCustomListViewDelegate::showRow, fBudgetEntries,
            [this](int row) { fBudgetEntries->scrollTo(fBudgetEntries->model()->index(row, 0)); });
}

void TfrmListLeftChartRight::showBudgetActualSummaryChart(TCategory *node, TCategories &categories,
                                                          const TDateRange &dateRange)
{
    fChart->showBudgetActualSummaryChart(node, categories, dateRange);
}

void TfrmListLeftChartRight::showBudgetActualSummaryChart(Money budget, Money actual, const TCurrency *localCurrency)
{
    fChart->showBudgetActualSummaryChart(budget, actual, localCurrency);
}

void TfrmListLeftChartRight::setPassiveIncome(Money passiveIncome, Money expenses)
{
    if (passiveIncome.isNegative())
        passiveIncome = Money();
    fPassiveIncome->setText(formatAmount(fCurrencyMask ? fCurrencyMask() : QStringLiteral("#,##0.00"), passiveIncome,
                                         fSettings));
    fFinancialFreedom->setValue(financialFreedomPercent(passiveIncome, expenses));
}

void TfrmListLeftChartRight::refreshBudgetEntryOptions()
{
    const TCategory *category = fDetail ? fDetail->category() : nullptr;
    const int selected = fDetail ? fDetail->selectedCount() : 0;
    action("acAddBudgetEntry")->setEnabled(category && !category->isGroup() && category->isBudgeting());
    action("acDupBudgetEntry")->setEnabled(selected == 1);
    action("acEditBudgetEntry")->setEnabled(selected == 1);
    action("acDeleteBudgetEntries")->setEnabled(selected > 0);
    action("acCopyBudgetEntries")->setEnabled(selected > 0);
}

void TfrmListLeftChartRight::restorePanels(int entriesHeight, bool entriesClosed, bool passiveClosed)
{
    if (entriesHeight > 0)
        fEntriesSplitter->setPaneSize(entriesHeight);
    if (entriesClosed)
        fEntriesSplitter->closePane();
    if (passiveClosed)
        fPassiveSplitter->closePane();
}

int TfrmListLeftChartRight::budgetEntriesHeight() const
{
    return fEntriesSplitter->paneSize();
}

bool TfrmListLeftChartRight::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fBudgetEntries && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const char *command = nullptr;
        if (mods == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: command = "acEditBudgetEntry"; break;
            case Qt::Key_Insert: command = "acAddBudgetEntry"; break;
            case Qt::Key_Delete: command = "acDeleteBudgetEntries"; break;
            default: break;
            }
        } else if (mods == Qt::ShiftModifier && key->key() == Qt::Key_Insert) {
            command = "acDupBudgetEntry";
        } else if (mods == Qt::ControlModifier && key->key() == Qt::Key_C) {
            command = "acCopyBudgetEntries";
        }
        if (command) {
            click(command);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella
