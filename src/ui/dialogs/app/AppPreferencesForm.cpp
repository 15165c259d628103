#include "AppPreferencesForm.h"

#include "ColorCombo.h"

#include "app/ApplicationDataController.h"
#include "app/PeriodController.h"
#include "model/CommonUnit.h"
#include "ui/kit/Theme.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

namespace orvella {

namespace {

constexpr std::array<int, 4> pageHelpContexts = {2010, 2012, 2014, 2016};

const QStringList dateFormats = {
    QStringLiteral("yyyy-mm-dd"), QStringLiteral("mm-dd-yyyy"), QStringLiteral("dd-mm-yyyy"),
    QStringLiteral("yyyy/mm/dd"), QStringLiteral("mm/dd/yyyy"), QStringLiteral("dd/mm/yyyy"),
    QStringLiteral("yyyy.mm.dd"), QStringLiteral("mm.dd.yyyy"), QStringLiteral("dd.mm.yyyy"),
};

constexpr int smallestFontSize = 8;

/// A list entry as a stored format: its first "mm", the month, written "MM".
QString storedDateFormat(const QString &entry)
{
    QString format = entry;
    if (const qsizetype at = format.indexOf(QStringLiteral("mm")); at >= 0)
        format.replace(at, 2, QStringLiteral("MM"));
    return format;
}

/// Lists drop down below themselves, as they do on the desktop: with no entry selected, a list
/// that opened over its selection would have nothing to open over.
class TDropDownStyle : public QProxyStyle
{
public:
    TDropDownStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

/// A fixed list that shows the window colour while dropped down and a soft grey otherwise.
class TFontSizeCombo : public QComboBox
{
public:
    explicit TFontSizeCombo(QWidget *parent) : QComboBox(parent)
    {
        for (int size = smallestFontSize; size <= 12; ++size)
            addItem(QString::number(size));
        paintClosed(true);
    }

    void showPopup() override
    {
        paintClosed(false);
        QComboBox::showPopup();
    }

    void hidePopup() override
    {
        QComboBox::hidePopup();
        paintClosed(true);
    }

private:
    void paintClosed(bool closed)
    {
        QPalette pal = palette();
        const QColor ground = closed ? QColor(246, 247, 246) : Theme::clWindow;
        pal.setColor(QPalette::Button, ground);
        pal.setColor(QPalette::Base, ground);
        setPalette(pal);
    }
};

QLabel *caption(QWidget *parent, const char *name, const QString &text, QWidget *buddy = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

/// The fixed illustration of the tree page: roots and a few owners below them.
void fillSampleTree(QTreeWidget &tree)
{
    const std::pair<const char *, std::vector<const char *>> roots[] = {
        {"Accounts", {"Checking", "Credit Card", "Savings"}},
        {"Categories", {"Groceries", "Rent", "Salary"}},
        {"Payees", {"Corner Grocer", "Landlord"}},
        {"Others", {}},
    };
    for (const auto &[root, children] : roots) {
        auto *node = new QTreeWidgetItem(&tree, {QString::fromLatin1(root)});
        for (const char *child : children)
            new QTreeWidgetItem(node, {QString::fromLatin1(child)});
    }
    tree.expandItem(tree.topLevelItem(0));
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Creation

TfmAppPreferences::TfmAppPreferences(TApplicationDataController &settings, const TPeriodController &period,
                                     TDate today, QWidget *owner)
    : TBaseDialog(owner)
    , fSettings(settings)
    , fPeriod(period)
    , fToday(today)
    , fFolderChooser([this](const QString &title, const QString &folder) {
        return QFileDialog::getExistingDirectory(this, title, folder);
    })
    , fSampleDate(TDate::fromYmd(today.year(), 1, 31))
{
    setObjectName(QStringLiteral("fmAppPreferences"));
    setWindowTitle(QStringLiteral("Application Preferences"));
    setTitle(QStringLiteral("Application Preferences"));

    pcPreferences = new QTabWidget(content());
    pcPreferences->setObjectName(QStringLiteral("pcPreferences"));
    pcPreferences->addTab(createGeneralPage(), QStringLiteral("General"));
    pcPreferences->addTab(createDefaultPeriodPage(), QStringLiteral("Default Period"));
    pcPreferences->addTab(createTreeViewPage(), QStringLiteral("Tree View"));
    pcPreferences->addTab(createListsPage(), QStringLiteral("Lists Font Size"));
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(10, 10, 10, 4);
    body->addWidget(pcPreferences);

    createButtons();
    loadSettings();
    connectChangeHandlers();
    setMinimumSize(560, 440);
    resize(minimumSizeHint().expandedTo(minimumSize()));
}

QWidget *TfmAppPreferences::createGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsGeneral"));

    cbDateFormat = new QComboBox(page);
    cbDateFormat->setObjectName(QStringLiteral("cbDateFormat"));
    cbDateFormat->addItems(dateFormats);
    cbDateFormat->setMinimumWidth(120);
    auto *dropDown = new TDropDownStyle;
    dropDown->setParent(this);
    cbDateFormat->setStyle(dropDown);
    laSDFSample = caption(page, "laSDFSample", QString());
    cbNegativeAmountStyle = new QComboBox(page);
    cbNegativeAmountStyle->setObjectName(QStringLiteral("cbNegativeAmountStyle"));
    cbNegativeAmountStyle->addItems({QStringLiteral("Minus sign"), QStringLiteral("Parentheses")});
    cbNegativeAmountStyle->setMinimumWidth(120);
    laNAFSample = caption(page, "laNAFSample", QString());
    for (QLabel *sample : {laSDFSample, laNAFSample})
        sample->setMinimumWidth(90);

    auto *formats = new QGridLayout;
    formats->setHorizontalSpacing(10);
    formats->addWidget(caption(page, "laShortDate", QStringLiteral("Short date"), cbDateFormat), 0, 0);
    formats->addWidget(cbDateFormat, 0, 1);
    formats->addWidget(caption(page, "laSDFEg", QStringLiteral("e.g.")), 0, 2);
    formats->addWidget(laSDFSample, 0, 3);
    formats->addWidget(caption(page, "laNegativeAmounts", QStringLiteral("Negative amounts"), cbNegativeAmountStyle),
                       1, 0);
    formats->addWidget(cbNegativeAmountStyle, 1, 1);
    formats->addWidget(caption(page, "laNAFEg", QStringLiteral("e.g.")), 1, 2);
    formats->addWidget(laNAFSample, 1, 3);
    formats->setColumnStretch(4, 1);

    ckAutoFileLoad = checkBox(page, "ckAutoFileLoad", QStringLiteral("Load last file used automatically on startup"));
    ckAutoSaveFiles =
        checkBox(page, "ckAutoSaveFiles", QStringLiteral("Save files automatically (i.e. without user confirmation)"));
    ckAutoCcyRates =
        checkBox(page, "ckAutoCcyRates", QStringLiteral("Update currency exchange rates on file opening"));
    ckAutoGenTrans =
        checkBox(page, "ckAutoGenTrans", QStringLiteral("Generate scheduled transactions on file opening"));

    const auto location = [this, page](const char *editName, const char *buttonName, const char *labelName,
                                       const QString &text, QLineEdit *&edit, QGridLayout *grid, int row) {
        edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(editName));
        auto *select = new QPushButton(QStringLiteral("Select..."), page);
        select->setObjectName(QLatin1String(buttonName));
        grid->addWidget(caption(page, labelName, text, edit), row, 0, 1, 2);
        grid->addWidget(edit, row + 1, 0);
        grid->addWidget(select, row + 1, 1);
        QLineEdit *target = edit;
        connect(select, &QPushButton::clicked, this, [this, target, text] { selectLocation(target, text); });
    };
    auto *locations = new QGridLayout;
    locations->setHorizontalSpacing(6);
    locations->setVerticalSpacing(4);
    location("edDefaultFileLocn", "buDefaultFileLocn", "laDefaultFileLocn", QStringLiteral("Default file location"),
             edDefaultFileLocn, locations, 0);
    locations->setRowMinimumHeight(2, 8);
    location("edBackupLocn", "buBackupLocn", "laBackupLocn", QStringLiteral("Backup location"), edBackupLocn,
             locations, 3);
    locations->setColumnStretch(0, 1);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(caption(page, "laDisplayFormats", QStringLiteral("Display formats:")));
    layout->addLayout(formats);
    layout->addSpacing(6);
    for (QCheckBox *box : {ckAutoFileLoad, ckAutoSaveFiles, ckAutoCcyRates, ckAutoGenTrans})
        layout->addWidget(box);
    layout->addSpacing(6);
    layout->addLayout(locations);
    layout->addStretch(1);
    return page;
}

QWidget *TfmAppPreferences::createDefaultPeriodPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsDefaultPeriod"));
    auto *intro = caption(page, "laDefaultPeriod",
                          QStringLiteral("The default period determines which transactions period is automatically "
                                         "selected when a file is opened or the 'Default period' option is selected "
                                         "from the period selection menu. "));
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);

    rbCurrent = radio(page, "rbCurrent", QStringLiteral("Current"));
    cbPeriodLengthType = new QComboBox(page);
    cbPeriodLengthType->setObjectName(QStringLiteral("cbPeriodLengthType"));
    cbPeriodLengthType->addItems({QStringLiteral("year"), QStringLiteral("half-year"), QStringLiteral("quarter")});
    ckToCurrentMonth = checkBox(page, "ckToCurrentMonth", QStringLiteral("to current month"));
    rbCurrentMonth = radio(page, "rbCurrentMonth", QStringLiteral("Current month"));
    rbDynamicMonthRange = radio(page, "rbDynamicMonthRange", QStringLiteral("Dynamic month range"));
    laDynamicMonthRange = caption(page, "laDynamicMonthRange", QString());
    seDynamicMonthsBack = new QSpinBox(page);
    seDynamicMonthsBack->setObjectName(QStringLiteral("seDynamicMonthsBack"));
    seDynamicMonthsBack->setRange(0, 99);
    laMonthsAgo = caption(page, "laMonthsAgo", QStringLiteral("months ago"));
    rbForXMonths = radio(page, "rbForXMonths", QStringLiteral("for"));
    seDynamicMonthsCount = new QSpinBox(page);
    seDynamicMonthsCount->setObjectName(QStringLiteral("seDynamicMonthsCount"));
    seDynamicMonthsCount->setRange(1, 99);
    laMonths = caption(page, "laMonths", QStringLiteral("months"));
    rbToCurrentMonth = radio(page, "rbToCurrentMonth", QStringLiteral("to current month"));
    rbNoDefaultPeriod =
        radio(page, "rbNoDefaultPeriod", QStringLiteral("No default period  ( include / show all transactions )"));
    for (QLabel *label : {laMonthsAgo, laMonths})
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("months ago")) + 4);

    fOptionGroup = new QButtonGroup(this);
    int id = 0;
    for (QRadioButton *b : {rbCurrent, rbCurrentMonth, rbDynamicMonthRange, rbNoDefaultPeriod})
        fOptionGroup->addButton(b, id++);
    fEndGroup = new QButtonGroup(this);
    fEndGroup->addButton(rbForXMonths, 0);
    fEndGroup->addButton(rbToCurrentMonth, 1);

    auto *current = new QHBoxLayout;
    current->addWidget(rbCurrent);
    current->addWidget(cbPeriodLengthType);
    current->addWidget(ckToCurrentMonth);
    current->addStretch(1);
    auto *dynamic = new QHBoxLayout;
    dynamic->addWidget(rbDynamicMonthRange);
    dynamic->addWidget(laDynamicMonthRange);
    dynamic->addStretch(1);
    auto *starting = new QHBoxLayout;
    starting->setContentsMargins(24, 0, 0, 0);
    starting->addWidget(caption(page, "laStarting", QStringLiteral("Starting"), seDynamicMonthsBack));
    starting->addWidget(seDynamicMonthsBack);
    starting->addWidget(laMonthsAgo);
    starting->addStretch(1);
    auto *ending = new QHBoxLayout;
    ending->setContentsMargins(24, 0, 0, 0);
    ending->addWidget(rbForXMonths);
    ending->addWidget(seDynamicMonthsCount);
    ending->addWidget(laMonths);
    ending->addSpacing(16);
    ending->addWidget(rbToCurrentMonth);
    ending->addStretch(1);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(intro);
    layout->addSpacing(4);
    layout->addLayout(current);
    layout->addWidget(rbCurrentMonth);
    layout->addLayout(dynamic);
    layout->addLayout(starting);
    layout->addLayout(ending);
    layout->addWidget(rbNoDefaultPeriod);
    layout->addStretch(1);
    return page;
}

QWidget *TfmAppPreferences::createTreeViewPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsTreeView"));
    ccTVBackColor = new TColorCombo(page);
    ccTVBackColor->setObjectName(QStringLiteral("ccTVBackColor"));
    ckTVHotTrack = checkBox(page, "ckTVHotTrack", QStringLiteral("Hot track"));
    ckTVAutoExpand = checkBox(page, "ckTVAutoExpand", QStringLiteral("Auto expand / collapse"));

    auto *fontGroup = new QGroupBox(QStringLiteral(" Font "), page);
    fontGroup->setObjectName(QStringLiteral("gbTVFont"));
    ccTVFontColor = new TColorCombo(fontGroup);
    ccTVFontColor->setObjectName(QStringLiteral("ccTVFontColor"));
    cbTVFontSize = new TFontSizeCombo(fontGroup);
    cbTVFontSize->setObjectName(QStringLiteral("cbTVFontSize"));
    ckTVFontBold = checkBox(fontGroup, "ckTVFontBold", QStringLiteral("Bold"));
    auto *font = new QGridLayout(fontGroup);
    font->addWidget(caption(fontGroup, "laTVFontColor", QStringLiteral("Color"), ccTVFontColor), 0, 0);
    font->addWidget(ccTVFontColor, 0, 1);
    font->addWidget(caption(fontGroup, "laTVFontSize", QStringLiteral("Size"), cbTVFontSize), 1, 0);
    font->addWidget(cbTVFontSize, 1, 1, Qt::AlignLeft);
    font->addWidget(ckTVFontBold, 2, 1);
    font->setRowStretch(3, 1);

    auto *sampleGroup = new QGroupBox(QStringLiteral(" Sample "), page);
    sampleGroup->setObjectName(QStringLiteral("gbTVSample"));
    tvSample = new QTreeWidget(sampleGroup);
    tvSample->setObjectName(QStringLiteral("tvSample"));
    tvSample->setHeaderHidden(true);
    tvSample->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSample->setMinimumSize(190, 200);
    fillSampleTree(*tvSample);
    connect(tvSample, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // Auto expand: the selected node opens and the other branches close.
        if (!current || !ckTVAutoExpand->isChecked())
            return;
        QTreeWidgetItem *top = current;
        while (top->parent())
            top = top->parent();
        for (int i = 0; i < tvSample->topLevelItemCount(); ++i)
            tvSample->topLevelItem(i)->setExpanded(tvSample->topLevelItem(i) == top);
    });
    auto *sample = new QVBoxLayout(sampleGroup);
    sample->addWidget(tvSample);

    auto *left = new QGridLayout;
    left->addWidget(caption(page, "laTVBackColor", QStringLiteral("Background color"), ccTVBackColor), 0, 0);
    left->addWidget(ccTVBackColor, 0, 1);
    left->addWidget(ckTVHotTrack, 1, 1);
    left->addWidget(ckTVAutoExpand, 2, 1);
    left->addWidget(fontGroup, 3, 0, 1, 2);
    left->setRowStretch(4, 1);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(14);
    layout->addLayout(left);
    layout->addWidget(sampleGroup, 1);
    return page;
}

QWidget *TfmAppPreferences::createListsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsListsFontSize"));
    cbLVFontSize = new TFontSizeCombo(page);
    cbLVFontSize->setObjectName(QStringLiteral("cbLVFontSize"));
    lvSample = new QTreeWidget(page);
    lvSample->setObjectName(QStringLiteral("lvSample"));
    lvSample->setRootIsDecorated(false);
    lvSample->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSample->setHeaderLabels({QStringLiteral("Column 1"), QStringLiteral("Column 2"), QStringLiteral("Column 3")});
    lvSample->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 1; row <= 6; ++row) {
        auto *item = new QTreeWidgetItem(lvSample, {QStringLiteral("Row %1").arg(row), QStringLiteral("Sample text"),
                                                    QStringLiteral("%1.00").arg(row * 125)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    lvSample->header()->setSectionResizeMode(QHeaderView::Stretch);

    auto *size = new QHBoxLayout;
    size->addWidget(caption(page, "laLVFontSize", QStringLiteral("Font size"), cbLVFontSize));
    size->addWidget(cbLVFontSize);
    size->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addLayout(size);
    layout->addWidget(caption(page, "laSampleList", QStringLiteral("Sample list"), lvSample));
    layout->addWidget(lvSample, 1);
    return page;
}

void TfmAppPreferences::createButtons()
{
    addStandardButtons();
    // Apply stands between Cancel and Help.
    auto *row = static_cast<QHBoxLayout *>(footer()->layout());
    auto *help = footer()->findChild<QPushButton *>(QStringLiteral("buHelp"));
    buApply = new QPushButton(QStringLiteral("&Apply"), footer());
    buApply->setObjectName(QStringLiteral("buApply"));
    buApply->setFont(Theme::dialogFont());
    buApply->setMinimumSize(buttonSize(*buApply));
    buApply->setEnabled(false);
    row->insertWidget(row->indexOf(help), buApply);
    connect(buApply, &QPushButton::clicked, this, &TfmAppPreferences::buApplyClick);
}

// ------------------------------------------------------------------------------------------------
// Loading and showing

void TfmAppPreferences::loadSettings()
{
    fLoading = true;
    fShortDateFormat = fSettings.shortDateFormat();
    // No entry is selected for a stored format that is not one of the nine.
    cbDateFormat->setCurrentIndex(static_cast<int>(dateFormats.indexOf(fShortDateFormat.toLower())));
    showDateFormatSample();
    cbNegativeAmountStyle->setCurrentIndex(fSettings.negativeAmountParentheses() ? 1 : 0);
    showNegativeAmountSample();

    ckAutoFileLoad->setChecked(fSettings.autoLoadMostRecentFile());
    ckAutoSaveFiles->setChecked(fSettings.autoSaveFiles());
    ckAutoCcyRates->setChecked(fSettings.autoUpdateCurrencyRates());
    ckAutoGenTrans->setChecked(fSettings.autoGenerateScheduledTrans());
    edDefaultFileLocn->setText(fSettings.defaultFileLocation());
    edBackupLocn->setText(fSettings.backupLocation());

    seDynamicMonthsBack->setValue(fSettings.defaultPeriodDynamicMonthsBack());
    seDynamicMonthsCount->setValue(std::max<int>(1, fSettings.defaultPeriodDynamicMonthsCount()));
    switch (fSettings.defaultPeriodOptionSelected()) {
    case 0:
        rbCurrent->setChecked(true);
        cbPeriodLengthType->setCurrentIndex(fSettings.defaultPeriodLengthType() < 3 ? fSettings.defaultPeriodLengthType() : -1);
        ckToCurrentMonth->setChecked(fSettings.defaultPeriodIsToCurrentMonth());
        break;
    case 1:
        rbCurrentMonth->setChecked(true);
        break;
    case 2:
        rbDynamicMonthRange->setChecked(true);
        (fSettings.defaultPeriodIsToCurrentMonth() ? rbToCurrentMonth : rbForXMonths)->setChecked(true);
        break;
    default:
        rbNoDefaultPeriod->setChecked(true);
        break;
    }
    updatePeriodTabbing();
    updateMonthLabels();

    ckTVHotTrack->setChecked(fSettings.treeViewHotTrack());
    ckTVAutoExpand->setChecked(fSettings.treeViewAutoExpand());
    ccTVBackColor->setColor(colorFromBGRValue(fSettings.treeViewColor()));
    ccTVFontColor->setColor(colorFromBGRValue(fSettings.treeViewFontColor()));
    ckTVFontBold->setChecked(fSettings.treeViewFontBold());
    cbTVFontSize->setCurrentIndex(fSettings.treeViewFontSize() - smallestFontSize);
    applyToSampleTree();

    cbLVFontSize->setCurrentIndex(fSettings.listViewFontSize() - smallestFontSize);
    applyToSampleList();
    fLoading = false;
}

void TfmAppPreferences::setTabIndex(int index)
{
    if (index >= 0 && index < pcPreferences->count())
        pcPreferences->setCurrentIndex(index);
}

int TfmAppPreferences::helpContext() const
{
    const int page = pcPreferences->currentIndex();
    return page >= 0 && page < static_cast<int>(pageHelpContexts.size()) ? pageHelpContexts[static_cast<std::size_t>(page)]
                                                                        : pageHelpContexts[0];
}

void TfmAppPreferences::showEvent(QShowEvent *event)
{
    TBaseDialog::showEvent(event);
    if (fShown)
        return;
    fShown = true;
    fPageChanged.fill(false);
    fDefaultFileLocnChanged = false;
    fBackupLocnChanged = false;
    fDateFormatIndex = cbDateFormat->currentIndex();
    fNegativeAmountStyleIndex = cbNegativeAmountStyle->currentIndex();
    buApply->setEnabled(false);
    showDynamicRangeSample();
    connect(pcPreferences, &QTabWidget::currentChanged, this, &TfmAppPreferences::focusFirstControl);
    if (pcPreferences->currentIndex() != pgGeneral)
        focusFirstControl(pcPreferences->currentIndex());
    else
        cbDateFormat->setFocus();
}

void TfmAppPreferences::focusFirstControl(int page)
{
    QWidget *first[] = {cbDateFormat, cbPeriodLengthType, ccTVBackColor, cbLVFontSize};
    if (page >= 0 && page < 4)
        first[page]->setFocus();
}

// ------------------------------------------------------------------------------------------------
// Change handlers

void TfmAppPreferences::connectChangeHandlers()
{
    connect(cbDateFormat, &QComboBox::currentIndexChanged, this, [this] {
        showDateFormatSample();
        enableApply();
    });
    connect(cbNegativeAmountStyle, &QComboBox::currentIndexChanged, this, [this] {
        showNegativeAmountSample();
        enableApply();
    });
    for (QCheckBox *box : {ckAutoFileLoad, ckAutoSaveFiles, ckAutoCcyRates, ckAutoGenTrans})
        connect(box, &QCheckBox::toggled, this, [this] { markChanged(pgGeneral); });
    connect(edDefaultFileLocn, &QLineEdit::textChanged, this, [this] {
        fDefaultFileLocnChanged = true;
        enableApply();
    });
    connect(edBackupLocn, &QLineEdit::textChanged, this, [this] {
        fBackupLocnChanged = true;
        enableApply();
    });

    connect(fOptionGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            periodOptionChosen();
    });
    connect(fEndGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked)
            return;
        rbDynamicMonthRange->setChecked(true);
        updatePeriodTabbing();
        markChanged(pgDefaultPeriod);
        showDynamicRangeSample();
    });
    // Touching the length list or its check box chooses "Current".
    const auto chooseCurrent = [this] {
        rbCurrent->setChecked(true);
        markChanged(pgDefaultPeriod);
        showDynamicRangeSample();
    };
    connect(cbPeriodLengthType, &QComboBox::activated, this, chooseCurrent);
    connect(ckToCurrentMonth, &QCheckBox::clicked, this, chooseCurrent);
    connect(seDynamicMonthsBack, &QSpinBox::valueChanged, this, [this] {
        rbDynamicMonthRange->setChecked(true);
        updateMonthLabels();
        markChanged(pgDefaultPeriod);
        showDynamicRangeSample();
    });
    connect(seDynamicMonthsCount, &QSpinBox::valueChanged, this, [this] {
        rbDynamicMonthRange->setChecked(true);
        rbForXMonths->setChecked(true);
        updateMonthLabels();
        markChanged(pgDefaultPeriod);
        showDynamicRangeSample();
    });

    const auto treeChanged = [this] {
        applyToSampleTree();
        markChanged(pgTreeView);
    };
    connect(ccTVBackColor, &TColorCombo::colorChosen, this, treeChanged);
    connect(ccTVFontColor, &TColorCombo::colorChosen, this, treeChanged);
    connect(cbTVFontSize, &QComboBox::currentIndexChanged, this, treeChanged);
    for (QCheckBox *box : {ckTVHotTrack, ckTVAutoExpand, ckTVFontBold})
        connect(box, &QCheckBox::toggled, this, treeChanged);
    connect(cbLVFontSize, &QComboBox::currentIndexChanged, this, [this] {
        applyToSampleList();
        markChanged(pgListsFontSize);
    });
}

void TfmAppPreferences::markChanged(TPage page)
{
    if (fLoading)
        return;
    fPageChanged[static_cast<std::size_t>(page)] = true;
    enableApply();
}

void TfmAppPreferences::enableApply()
{
    if (!fLoading)
        buApply->setEnabled(true);
}

void TfmAppPreferences::showDateFormatSample()
{
    const int index = cbDateFormat->currentIndex();
    laSDFSample->setText(index < 0 ? QString()
                                   : formatDateLiteralSeparators(storedDateFormat(dateFormats[index]), fSampleDate,
                                                                 fSettings.locale()));
}

void TfmAppPreferences::showNegativeAmountSample()
{
    laNAFSample->setText(cbNegativeAmountStyle->currentIndex() == 1 ? QStringLiteral("(1,000.00)")
                                                                     : QStringLiteral("-1,000.00"));
}

void TfmAppPreferences::selectLocation(QLineEdit *edit, const QString &title)
{
    const QString chosen = fFolderChooser(title, edit->text());
    if (chosen.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(chosen);
    if (folder.compare(edit->text(), Qt::CaseInsensitive) != 0)
        edit->setText(folder);
}

void TfmAppPreferences::periodOptionChosen()
{
    // The dynamic range needs an end: "for" unless one was chosen.
    if (rbDynamicMonthRange->isChecked() && !fEndGroup->checkedButton())
        rbForXMonths->setChecked(true);
    updatePeriodTabbing();
    markChanged(pgDefaultPeriod);
    showDynamicRangeSample();
}

void TfmAppPreferences::updatePeriodTabbing()
{
    const auto tabStop = [](QWidget *w, bool stop) { w->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus); };
    tabStop(cbPeriodLengthType, rbCurrent->isChecked());
    tabStop(ckToCurrentMonth, rbCurrent->isChecked());
    tabStop(seDynamicMonthsBack, rbDynamicMonthRange->isChecked());
    tabStop(seDynamicMonthsCount, rbDynamicMonthRange->isChecked() && rbForXMonths->isChecked());
}

void TfmAppPreferences::updateMonthLabels()
{
    laMonthsAgo->setText(seDynamicMonthsBack->value() == 1 ? QStringLiteral("month ago") : QStringLiteral("months ago"));
    laMonths->setText(seDynamicMonthsCount->value() == 1 ? QStringLiteral("month") : QStringLiteral("months"));
}

void TfmAppPreferences::showDynamicRangeSample()
{
    // Months counted from year 0, so that moving back or forward wraps across years.
    const int thisMonth = fToday.year() * 12 + fToday.month() - 1;
    const int start = thisMonth - seDynamicMonthsBack->value();
    const int end = rbToCurrentMonth->isChecked() ? thisMonth : start + seDynamicMonthsCount->value() - 1;
    laDynamicMonthRange->setText(QStringLiteral("( ")
                                 + fPeriod.displayPeriod(start / 12, start % 12 + 1, end / 12, end % 12 + 1)
                                 + QStringLiteral(" )"));
}

void TfmAppPreferences::applyToSampleTree()
{
    QPalette pal = tvSample->palette();
    pal.setColor(QPalette::Base, ccTVBackColor->color());
    pal.setColor(QPalette::Text, ccTVFontColor->color());
    tvSample->setPalette(pal);
    QFont font = tvSample->font();
    font.setPointSize(cbTVFontSize->currentIndex() + smallestFontSize);
    font.setBold(ckTVFontBold->isChecked());
    tvSample->setFont(font);
    tvSample->setMouseTracking(ckTVHotTrack->isChecked());
    tvSample->setAttribute(Qt::WA_Hover, ckTVHotTrack->isChecked());
    tvSample->viewport()->setAttribute(Qt::WA_Hover, ckTVHotTrack->isChecked());
}

void TfmAppPreferences::applyToSampleList()
{
    QFont font = lvSample->font();
    font.setPointSize(cbLVFontSize->currentIndex() + smallestFontSize);
    lvSample->setFont(font);
}

// ------------------------------------------------------------------------------------------------
// Apply, OK

void TfmAppPreferences::buApplyClick()
{
    TApplicationDataController &s = fSettings;
    if (cbDateFormat->currentIndex() != fDateFormatIndex && cbDateFormat->currentIndex() >= 0) {
        fShortDateFormat = storedDateFormat(cbDateFormat->currentText());
        // The period caption, the charts and the transaction editor follow the settings.
        s.setShortDateFormat(fShortDateFormat);
        fDateFormatIndex = cbDateFormat->currentIndex();
        fDisplayFormatChanged = true;
    }
    if (cbNegativeAmountStyle->currentIndex() != fNegativeAmountStyleIndex) {
        s.setNegativeAmountParentheses(cbNegativeAmountStyle->currentIndex() == 1);
        fNegativeAmountStyleIndex = cbNegativeAmountStyle->currentIndex();
        fDisplayFormatChanged = true;
    }
    if (fPageChanged[pgGeneral]) {
        s.setAutoLoadMostRecentFile(ckAutoFileLoad->isChecked());
        s.setAutoSaveFiles(ckAutoSaveFiles->isChecked());
        s.setAutoUpdateCurrencyRates(ckAutoCcyRates->isChecked());
        s.setAutoGenerateScheduledTrans(ckAutoGenTrans->isChecked());
        fPageChanged[pgGeneral] = false;
    }
    if (fPageChanged[pgDefaultPeriod]) {
        // The selected period stays until the default period is applied again.
        if (rbCurrent->isChecked()) {
            s.setDefaultPeriodOptionSelected(0);
            s.setDefaultPeriodLengthType(static_cast<std::uint8_t>(std::max(0, cbPeriodLengthType->currentIndex())));
            s.setDefaultPeriodIsToCurrentMonth(ckToCurrentMonth->isChecked());
        } else if (rbCurrentMonth->isChecked()) {
            s.setDefaultPeriodOptionSelected(1);
        } else if (rbDynamicMonthRange->isChecked()) {
            s.setDefaultPeriodOptionSelected(2);
            s.setDefaultPeriodDynamicMonthsBack(static_cast<std::uint16_t>(seDynamicMonthsBack->value()));
            s.setDefaultPeriodIsToCurrentMonth(rbToCurrentMonth->isChecked());
            if (rbForXMonths->isChecked())
                s.setDefaultPeriodDynamicMonthsCount(static_cast<std::uint16_t>(seDynamicMonthsCount->value()));
        } else {
            s.setDefaultPeriodOptionSelected(3);
        }
        fPageChanged[pgDefaultPeriod] = false;
    }
    if (fDefaultFileLocnChanged) {
        s.setDefaultFileLocation(edDefaultFileLocn->text().trimmed());
        fDefaultFileLocnChanged = false;
    }
    if (fBackupLocnChanged) {
        s.setBackupLocation(edBackupLocn->text().trimmed());
        fBackupLocnChanged = false;
    }
    if (fPageChanged[pgTreeView]) {
        s.setTreeViewAutoExpand(ckTVAutoExpand->isChecked());
        s.setTreeViewHotTrack(ckTVHotTrack->isChecked());
        s.setTreeViewColor(bgrValueOf(ccTVBackColor->color()));
        s.setTreeViewFontColor(bgrValueOf(ccTVFontColor->color()));
        s.setTreeViewFontSize(tvSample->font().pointSize());
        s.setTreeViewFontBold(ckTVFontBold->isChecked());
        fPageChanged[pgTreeView] = false;
    }
    if (fPageChanged[pgListsFontSize]) {
        s.setListViewFontSize(cbLVFontSize->currentIndex() + smallestFontSize);
        fPageChanged[pgListsFontSize] = false;
    }
    buApply->setEnabled(false);
    if (fDisplayFormatChanged) {
        s.announceDisplayFormatChanged();
        fDisplayFormatChanged = false;
    }
}

bool TfmAppPreferences::checkOnOK()
{
    if (buApply->isEnabled())
        buApplyClick();
    return true;
}

void showApplicationPreferencesForm(TApplicationDataController &settings, const TPeriodController &period,
                                    TDate today, int tabIndex, QWidget *owner)
{
    TfmAppPreferences form(settings, period, today, owner);
    form.setTabIndex(tabIndex);
    form.exec();
}

} // namespace orvella
