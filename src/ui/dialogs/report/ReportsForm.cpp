#include "ReportsForm.h"

#include "reports/CategoryReports.h"
#include "reports/ReportModule.h"
#include "reports/OwnerReports.h"

#include "model/Account.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/Currency.h"
#include "model/Payee.h"
#include "model/Questions.h"

#include "ui/kit/DialogFields.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WidgetUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace orvella {

namespace {

constexpr int helpContextReports = 2320;
constexpr int maxTitleLength = 67;
const QColor panelColour(0xF6, 0xF6, 0xF6);

/// A drop-down list that takes the window colour while its list is open.
class TGroupCombo : public QComboBox
{
public:
    explicit TGroupCombo(QWidget *parent) : QComboBox(parent) { paint(panelColour); }
    void showPopup() override
    {
        paint(palette().color(QPalette::Base));
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        paint(panelColour);
    }

private:
    void paint(const QColor &colour)
    {
        QPalette p = palette();
        p.setColor(QPalette::Button, colour);
        setPalette(p);
    }
};

void addOwnerEntry(QComboBox &combo, const QString &text, TTransItemOwner *owner)
{
    combo.addItem(text, QVariant::fromValue(reinterpret_cast<quintptr>(owner)));
}

TTransItemOwner *ownerOf(const QComboBox &combo)
{
    return combo.currentIndex() < 0 ? nullptr : reinterpret_cast<TTransItemOwner *>(combo.currentData().value<quintptr>());
}

void selectOwner(QComboBox &combo, const TTransItemOwner *owner)
{
    const int index = combo.findData(QVariant::fromValue(reinterpret_cast<quintptr>(owner)));
    if (index >= 0)
        combo.setCurrentIndex(index);
}

void addLeaves(QComboBox &combo, TCategories &categories)
{
    for (int i = 0; i < categories.count(); ++i) {
        TCategory *category = categories.getCategoryAtIndex(i);
        if (category->isMaster())
            addLeaves(combo, category->categories());
        else
            addOwnerEntry(combo, category->fullName(), category);
    }
}

QComboBox *monthCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems({u"Jan"_qs, u"Feb"_qs, u"Mar"_qs, u"Apr"_qs, u"May"_qs, u"Jun"_qs, u"Jul"_qs, u"Aug"_qs, u"Sep"_qs,
                     u"Oct"_qs, u"Nov"_qs, u"Dec"_qs});
    return combo;
}

QSpinBox *yearSpin(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(1, 9999);
    return spin;
}

} // namespace

const std::array<TfmReports::Report, 11> TfmReports::reports{{
    {"rbAccntSmry", "Account Activities Summary", 2321, Group::none},
    {"rbAccntTrans", "Account Transactions", 2322, Group::account},
    {"rbIncomeExpenses", "Income && Expenses", 2323, Group::none},
    {"rbIncomeExpensesByMonth", "Income && Expenses by Month", 2324, Group::none},
    {"rbBudgetActual", "Budget vs Actual", 2325, Group::none},
    {"rbBudgetActualByMonth", "Budget vs Actual by Month", 2326, Group::none},
    {"rbCatgTrans", "Category Transactions", 2327, Group::category},
    {"rbBizSmry", "Business Income && Expenses", 2328, Group::none},
    {"rbBizSmryByMonth", "Business Income && Expenses by Month", 2329, Group::none},
    {"rbPayeeSmry", "Payee Activities Summary", 23210, Group::none},
    {"rbPayeeTrans", "Payee Transactions", 23211, Group::payee},
}};

TfmReports::TfmReports(TReportsContext context, QWidget *owner)
    : TBaseDialog(owner), fContext(std::move(context)), fPages(new QStackedWidget(content()))
{
    setObjectName(QStringLiteral("fmReports"));
    setTitle(QStringLiteral("Report Selection"));
    setWindowTitle(QStringLiteral("Print"));
    setHelpContext(helpContextReports);
    fPages->setObjectName(QStringLiteral("pcReports"));
    auto *layout = new QVBoxLayout(content());
    layout->setContentsMargins(14, 10, 14, 6);
    layout->addWidget(fPages);
    buildSelectionPage();
    buildParametersPage();

    TWizardCaptions captions;
    captions.back = QStringLiteral("< &Back");
    captions.next = QStringLiteral("&Next >");
    captions.finishName = "buPrint";
    captions.finish = QStringLiteral("&Print...");
    captions.cancelName = "buClose";
    captions.cancel = QStringLiteral("Close");
    const TWizardFooter footer = addWizardFooter(captions);
    buBack = footer.back;
    buNext = footer.next;
    buPrint = footer.finish;
    buBack->hide();
    buPrint->hide();
    buNext->setDefault(true);
    connect(buBack, &QPushButton::clicked, this, &TfmReports::backClick);
    connect(buNext, &QPushButton::clicked, this, &TfmReports::nextClick);
    connect(buPrint, &QPushButton::clicked, this, [this] { run(false); });
    reportClicked(0);
}

void TfmReports::buildSelectionPage()
{
    auto *page = new QWidget(fPages);
    page->setObjectName(QStringLiteral("tsSelection"));
    page->setToolTip(QStringLiteral("Report Selection"));
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    auto *group = new QButtonGroup(page);
    for (std::size_t tag = 0; tag < reports.size(); ++tag) {
        // A doubled "&" shows as one.
        auto *radio = new QRadioButton(QString::fromLatin1(reports[tag].caption), page);
        radio->setObjectName(QLatin1String(reports[tag].name));
        radio->setFont(Theme::dialogFont());
        group->addButton(radio, static_cast<int>(tag));
        box->addWidget(radio);
        fRadios[tag] = radio;
    }
    box->addStretch(1);
    fRadios[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &TfmReports::reportClicked);
    fPages->addWidget(page);
}

void TfmReports::buildParametersPage()
{
    auto *page = new QWidget(fPages);
    page->setObjectName(QStringLiteral("tsParameters"));
    page->setToolTip(QStringLiteral("Details Confirmation"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    edRepTitle = new QLineEdit(page);
    edRepTitle->setObjectName(QStringLiteral("edRepTitle"));
    edRepTitle->setMaxLength(maxTitleLength);
    edRepTitle->setMinimumWidth(360);
    grid->addWidget(fieldLabel(page, "laRepTitle", QStringLiteral("Report &title"), edRepTitle), 1, 0);
    grid->addWidget(edRepTitle, 1, 1, 1, 2);
    connect(edRepTitle, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Titles are upper case only.
        const int cursor = edRepTitle->cursorPosition();
        edRepTitle->setText(text.toUpper());
        edRepTitle->setCursorPosition(cursor);
        fTitleEdited = true;
    });

    auto *period = new QWidget(page);
    auto *periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(0, 0, 0, 0);
    cbStartMonth = monthCombo(period, "cbStartMonth");
    seStartYear = yearSpin(period, "seStartYear");
    cbEndMonth = monthCombo(period, "cbEndMonth");
    seEndYear = yearSpin(period, "seEndYear");
    auto *to = new QLabel(QStringLiteral("to"), period);
    periodRow->addWidget(cbStartMonth);
    periodRow->addWidget(seStartYear);
    periodRow->addWidget(to);
    periodRow->addWidget(cbEndMonth);
    periodRow->addWidget(seEndYear);
    periodRow->addStretch(1);
    grid->addWidget(fieldLabel(page, "laPeriod", QStringLiteral("P&eriod:"), cbStartMonth), 2, 0);
    grid->addWidget(period, 2, 1, 1, 2);
    for (QComboBox *combo : {cbStartMonth, cbEndMonth})
        connect(combo, &QComboBox::currentIndexChanged, this, &TfmReports::periodChange);
    for (QSpinBox *spin : {seStartYear, seEndYear})
        connect(spin, &QSpinBox::valueChanged, this, &TfmReports::periodChange);

    laGroup = new QLabel(QStringLiteral("Group"), page);
    laGroup->setObjectName(QStringLiteral("laGroup"));
    grid->addWidget(laGroup, 3, 0);
    auto makeGroup = [&](const char *name) {
        auto *combo = new TGroupCombo(page);
        combo->setObjectName(QLatin1String(name));
        combo->setMaxVisibleItems(16);
        combo->setMinimumWidth(260);
        combo->hide();
        grid->addWidget(combo, 3, 1, 1, 2);
        return combo;
    };
    cbAccnt = makeGroup("cbAccnt");
    cbCatg = makeGroup("cbCatg");
    cbPayee = makeGroup("cbPayee");

    ckCondensed = new QCheckBox(QStringLiteral("C&ondensed"), page);
    ckCondensed->setObjectName(QStringLiteral("ckCondensed"));
    grid->addWidget(ckCondensed, 4, 1, 1, 2);
    connect(ckCondensed, &QCheckBox::clicked, this, &TfmReports::applyCondensedRule);

    ckFileName = new QCheckBox(QStringLiteral("&Show file name in page footer"), page);
    ckFileName->setObjectName(QStringLiteral("ckFileName"));
    ckFileName->setChecked(true);
    grid->addWidget(ckFileName, 5, 1, 1, 2);

    buPreview = new QPushButton(QStringLiteral("Pre&view"), page);
    buPreview->setObjectName(QStringLiteral("buPreview"));
    buPreview->setAutoDefault(false);
    buPreview->setMinimumSize(buttonSize(*buPreview));
    grid->addWidget(buPreview, 6, 2, Qt::AlignRight);
    connect(buPreview, &QPushButton::clicked, this, [this] { run(true); });
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    fPages->addWidget(page);
}

int TfmReports::helpContext() const
{
    return fPages->currentIndex() == 0 ? helpContextReports : reports[static_cast<std::size_t>(selectedReport())].helpContext;
}

int TfmReports::selectedReport() const
{
    for (std::size_t tag = 0; tag < fRadios.size(); ++tag)
        if (fRadios[tag]->isChecked())
            return static_cast<int>(tag);
    return 0;
}

void TfmReports::reportClicked(int tag)
{
    fRadios[static_cast<std::size_t>(tag)]->setChecked(true);
    fTitleEdited = false;
}

QComboBox *TfmReports::groupCombo() const
{
    switch (reports[static_cast<std::size_t>(selectedReport())].group) {
    case Group::account:
        return cbAccnt;
    case Group::category:
        return cbCatg;
    case Group::payee:
        return cbPayee;
    case Group::none:
        break;
    }
    return nullptr;
}

void TfmReports::nextClick()
{
    const Report &report = reports[static_cast<std::size_t>(selectedReport())];
    QComboBox *group = groupCombo();
    for (QComboBox *combo : {cbAccnt, cbCatg, cbPayee})
        combo->setVisible(combo == group);
    laGroup->setVisible(group);
    ckCondensed->setVisible(group);
    static const char *groupCaptions[] = {"", "Account", "Category", "Payee"};
    laGroup->setText(QString::fromLatin1(groupCaptions[static_cast<int>(report.group)]));
    const QString caption = QString::fromLatin1(report.caption);
    if (group) {
        applyCondensedRule();
    } else {
        // Setting the text is no edit of the user's: "textEdited" does not fire.
        QString title = caption;
        if (const qsizetype ampersands = title.indexOf(u"&&"_qs); ampersands >= 0)
            title.replace(ampersands, 2, u"&"_qs);
        edRepTitle->setText(title.toUpper());
    }
    setTitle(caption);
    fPages->setCurrentIndex(1);
    buBack->show();
    buPrint->show();
    buNext->hide();
    buPrint->setDefault(true);
    periodChange();
    edRepTitle->setFocus();
}

void TfmReports::backClick()
{
    setTitle(QStringLiteral("Report Selection"));
    fPages->setCurrentIndex(0);
    buNext->show();
    buNext->setDefault(true);
    buPrint->hide();
    buBack->hide();
}

void TfmReports::applyCondensedRule()
{
    if (fTitleEdited)
        return;
    edRepTitle->setText(ckCondensed->isChecked() ? QStringLiteral("TRANSACTION LIST BY MONTH")
                                                 : QStringLiteral("DETAILED TRANSACTION LIST"));
}

void TfmReports::periodChange()
{
    const int start = seStartYear->value() * 12 + cbStartMonth->currentIndex();
    const int end = seEndYear->value() * 12 + cbEndMonth->currentIndex();
    buPrint->setEnabled(end >= start);
    buPreview->setEnabled(end >= start);
}

void TfmReports::setDefaultDateRange(const TDateRange &dateRange)
{
    QDate start;
    QDate end;
    if (dateRange.isWholeHistory()) {
        const QDate today = fContext.today.toQDate();
        start = end = QDate(today.year(), today.month(), 1).addMonths(-1);
    } else {
        start = dateRange.startDate.toQDate();
        end = dateRange.endDate.toQDate();
    }
    cbStartMonth->setCurrentIndex(start.month() - 1);
    seStartYear->setValue(start.year());
    cbEndMonth->setCurrentIndex(end.month() - 1);
    seEndYear->setValue(end.year());
    periodChange();
}

void TfmReports::setAccounts(TAccounts &accounts)
{
    fAccounts = &accounts;
    cbAccnt->clear();
    for (int i = 0; i < accounts.count(); ++i) {
        TAccount *account = accounts.getAccountAtIndex(i);
        addOwnerEntry(*cbAccnt, account->name(), account);
        for (int s = 0; s < account->subAccounts().count(); ++s) {
            TTransItemOwner *sub = account->subAccounts().getItemAtIndex(s);
            addOwnerEntry(*cbAccnt, sub->fullName(), sub);
        }
    }
    cbAccnt->setCurrentIndex(cbAccnt->count() > 0 ? 0 : -1);
}

void TfmReports::setCategories(TCategories &categories)
{
    fCategories = &categories;
    cbCatg->clear();
    addLeaves(*cbCatg, categories);
    cbCatg->setCurrentIndex(cbCatg->count() > 0 ? 0 : -1);
}

void TfmReports::setPayees(TPayees &payees)
{
    fPayees = &payees;
    cbPayee->clear();
    for (int i = 0; i < payees.count(); ++i)
        addOwnerEntry(*cbPayee, payees.getItemAtIndex(i)->name(), payees.getItemAtIndex(i));
    cbPayee->setCurrentIndex(cbPayee->count() > 0 ? 0 : -1);
}

void TfmReports::setSelectedNode(const TReportSelection &selection)
{
    using Root = TReportSelection::Root;
    if (!selection.owner) {
        switch (selection.root) {
        case Root::accounts:
            reportClicked(0);
            break;
        case Root::categories:
            reportClicked(fViewIndex == TViewIndex::viIncomeExpenses ? 2 : 4);
            break;
        case Root::payees:
            reportClicked(9);
            break;
        case Root::none:
            break;
        }
        return;
    }
    switch (selection.owner->ownerType()) {
    case TItemOwnerType::otAccount:
    case TItemOwnerType::otSubAccount:
        reportClicked(1);
        selectOwner(*cbAccnt, selection.owner);
        break;
    case TItemOwnerType::otCategory: {
        reportClicked(6);
        // A parent category selects its first leaf.
        const QString name = selection.owner->fullName();
        for (int i = 0; i < cbCatg->count(); ++i) {
            if (QString::localeAwareCompare(cbCatg->itemText(i), name) >= 0) {
                cbCatg->setCurrentIndex(i);
                break;
            }
        }
        break;
    }
    case TItemOwnerType::otPayee:
        reportClicked(10);
        selectOwner(*cbPayee, selection.owner);
        break;
    case TItemOwnerType::otUnknown:
        break;
    }
}

void TfmReports::selectReport(int reportTag)
{
    if (reportTag < 0)
        return;
    if (reportTag < static_cast<int>(reports.size()))
        reportClicked(reportTag);
    nextClick();
}

QString TfmReports::periodText(int startMonth, int startYear, int endMonth, int endYear, const QStringList &longMonthNames)
{
    auto month = [&](int m) { return longMonthNames.value(m - 1).toUpper(); };
    const bool single = startYear == endYear && startMonth == endMonth;
    QString text = single ? QStringLiteral("FOR THE MONTH OF ") : QStringLiteral("FOR THE MONTHS OF ");
    if (single)
        text += month(startMonth) + u' ' + QString::number(startYear);
    else if (startYear == endYear)
        text += month(startMonth) + QStringLiteral(" TO ") + month(endMonth) + u' ' + QString::number(endYear);
    else
        text += month(startMonth) + u' ' + QString::number(startYear) + QStringLiteral(" TO ") + month(endMonth) + u' ' +
                QString::number(endYear);
    return text;
}

void TfmReports::run(bool preview)
{
    const QString reportDate = formatDateTime(fContext.settings.shortDateFormat, fContext.today, fContext.settings.format);
    const QString footerText = ckFileName->isChecked() ? fContext.fileName + QStringLiteral(" - OV4") : QStringLiteral("OV4");
    const int startMonth = cbStartMonth->currentIndex() + 1;
    const int endMonth = cbEndMonth->currentIndex() + 1;
    const TDateRange range{TDate::fromYmd(seStartYear->value(), startMonth, 1),
                           TDate::fromYmd(seEndYear->value(), endMonth, daysInMonth(seEndYear->value(), endMonth))};
    const QString period =
        periodText(startMonth, seStartYear->value(), endMonth, seEndYear->value(), fContext.settings.format.longMonthNames);
    if (!runSelected(preview, reportDate, footerText, range, period))
        fContext.questions.inform(QStringLiteral("Nothing to print."));
}

bool TfmReports::runSelected(bool preview, const QString &reportDate, const QString &footerText, const TDateRange &range,
                             const QString &period)
{
    const TReportSettings &settings = fContext.settings;
    TReportOutput &output = fContext.output;
    Questions &questions = fContext.questions;
    const QString title = edRepTitle->text();
    auto categoryReport = [&](std::unique_ptr<TCategoryReport> module) {
        return fCategories && module->executeReport(reportDate, title, period, footerText, *fCategories, range, preview);
    };
    switch (selectedReport()) {
    case 0:
        return fAccounts && TdmAccountSummaryReport(settings, output, questions)
                                .executeReport(reportDate, title, period, footerText, *fAccounts, range, preview);
    case 2:
        return categoryReport(std::make_unique<TdmIncomeExpensesRep>(settings, output, questions));
    case 3:
        return categoryReport(std::make_unique<TdmIncomeExpensesByMonthRep>(settings, output, questions));
    case 4:
        return categoryReport(std::make_unique<TdmBVAByCatgRep>(settings, output, questions));
    case 5:
        return categoryReport(std::make_unique<TdmBVAByMonthRep>(settings, output, questions));
    case 7:
        return categoryReport(std::make_unique<TdmBizIncExpByCatgRep>(settings, output, questions));
    case 8:
        return categoryReport(std::make_unique<TdmBizIncExpByMonthRep>(settings, output, questions));
    case 9:
        return fPayees && TdmPayeeSmryRep(settings, output, questions)
                              .executeReport(reportDate, title, period, footerText, *fPayees, range, preview);
    default:
        break;
    }
    // The transaction reports, of the owner chosen in the group list.
    TTransItemOwner *owner = groupCombo() ? ownerOf(*groupCombo()) : nullptr;
    if (!owner)
        return false;
    owner->recalc();
    QString groupTitle;
    switch (owner->ownerType()) {
    case TItemOwnerType::otAccount:
    case TItemOwnerType::otSubAccount:
        groupTitle = QStringLiteral("ACCOUNT: ") + owner->fullName().toUpper() + QStringLiteral(" - ") +
                     (owner->ccy() ? owner->ccy()->code() : QString());
        break;
    case TItemOwnerType::otCategory:
        groupTitle = (static_cast<TCategory *>(owner)->isIncome() ? QStringLiteral("INCOME") : QStringLiteral("EXPENSE")) +
                     QStringLiteral(" CATEGORY: ") + owner->fullName().toUpper();
        break;
    case TItemOwnerType::otPayee:
        groupTitle = QStringLiteral("PAYER / PAYEE: ") + owner->name().toUpper();
        break;
    case TItemOwnerType::otUnknown:
        return false;
    }
    if (!ckCondensed->isChecked())
        return TdmTransDtlsRep(settings, output, questions, fContext.today)
            .executeReport(*owner, groupTitle, title, period, footerText, range, preview);
    switch (owner->ownerType()) {
    case TItemOwnerType::otCategory:
        return TdmCategoryTransRep(settings, output, questions)
            .executeReport(reportDate, *static_cast<TCategory *>(owner), groupTitle, title, period, footerText, range,
                           preview);
    case TItemOwnerType::otPayee:
        return TdmPayeeTransRep(settings, output, questions)
            .executeReport(reportDate, *static_cast<TPayee *>(owner), groupTitle, title, period, footerText, range,
                           preview);
    default:
        return TdmAccountTransRep(settings, output, questions)
            .executeReport(reportDate, *static_cast<TCustomAccount *>(owner), groupTitle, title, period, footerText,
                           range, preview);
    }
}

std::vector<QString> reportCaptions()
{
    std::vector<QString> captions;
    for (const auto &report : TfmReports::reports)
        captions.push_back(QString::fromLatin1(report.caption));
    return captions;
}

void showReportsForm(const TReportsContext &context, const TDateRange &period, TAccounts &accounts,
                     TCategories &categories, TPayees &payees, TViewIndex viewIndex, const TReportSelection &selection,
                     int reportTag, QWidget *owner)
{
    TfmReports form(context, owner);
    form.setDefaultDateRange(period);
    form.setAccounts(accounts);
    form.setCategories(categories);
    form.setPayees(payees);
    form.setViewIndex(viewIndex);
    form.setSelectedNode(selection);
    form.selectReport(reportTag);
    form.exec();
}

} // namespace orvella
