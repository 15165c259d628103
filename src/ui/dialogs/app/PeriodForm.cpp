#include "PeriodForm.h"

#include "app/PeriodController.h"

#include "model/Questions.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

// The month lists always show these, whatever the locale.
const QStringList monthTexts{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QToolButton *stepButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setMinimumSize(22, 23);
    return button;
}

QComboBox *monthList(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(monthTexts);
    combo->setMinimumWidth(64);
    return combo;
}

QSpinBox *yearEdit(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(TMonthRange::minYear, TMonthRange::maxYear);
    spin->setMinimumWidth(64);
    return spin;
}

} // namespace

TfmPeriod::TfmPeriod(TPeriodController &periodController, QWidget *owner)
    : TBaseDialog(owner), fPeriodController(periodController)
{
    setObjectName(QStringLiteral("fmPeriod"));
    // A pop-up under the period button: no title strip of its own.
    if (auto *title = findChild<QWidget *>(QStringLiteral("paTitle")))
        title->hide();

    auto *rows = new QFrame(content());
    rows->setObjectName(QStringLiteral("RzBorder2"));
    rows->setFrameShape(QFrame::StyledPanel);

    buPeriodBack = stepButton(content(), "buPeriodBack", QStringLiteral("<"), QStringLiteral("Period - 1 month"));
    buPeriodForward = stepButton(content(), "buPeriodForward", QStringLiteral(">"), QStringLiteral("Period + 1 month"));
    buFromBack = stepButton(rows, "buFromBack", QStringLiteral("<"), QStringLiteral("'FROM' date - 1 month"));
    buFromForward = stepButton(rows, "buFromForward", QStringLiteral(">"), QStringLiteral("'FROM' date + 1 month"));
    buToBack = stepButton(rows, "buToBack", QStringLiteral("<"), QStringLiteral("'TO' date - 1 month"));
    buToForward = stepButton(rows, "buToForward", QStringLiteral(">"), QStringLiteral("'TO' date + 1 month"));
    buPeriodBack->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    buPeriodForward->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    cbStartMonth = monthList(rows, "cbStartMonth");
    seStartYear = yearEdit(rows, "seStartYear");
    cbEndMonth = monthList(rows, "cbEndMonth");
    seEndYear = yearEdit(rows, "seEndYear");
    fFocusControl = cbStartMonth;

    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->addWidget(buFromBack, 0, 0);
    grid->addWidget(cbStartMonth, 0, 1);
    grid->addWidget(seStartYear, 0, 2);
    grid->addWidget(buFromForward, 0, 3);
    grid->addWidget(buToBack, 1, 0);
    grid->addWidget(cbEndMonth, 1, 1);
    grid->addWidget(seEndYear, 1, 2);
    grid->addWidget(buToForward, 1, 3);

    auto *body = new QHBoxLayout(content());
    body->setContentsMargins(6, 6, 6, 0);
    body->setSpacing(4);
    body->addWidget(buPeriodBack);
    body->addWidget(rows, 1);
    body->addWidget(buPeriodForward);

    buOK = addFooterButton("buOK", QStringLiteral("OK"));
    buCancel = addFooterButton("buCancel", QStringLiteral("Cancel"));
    buOK->setDefault(true);

    setTabOrder(cbStartMonth, seStartYear);
    setTabOrder(seStartYear, cbEndMonth);
    setTabOrder(cbEndMonth, seEndYear);
    setTabOrder(seEndYear, buOK);
    setTabOrder(buOK, buCancel);

    // A spin box hands its focus to its editor, so the focus is followed application-wide.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        for (QWidget *control : {static_cast<QWidget *>(cbStartMonth), static_cast<QWidget *>(seStartYear),
                                 static_cast<QWidget *>(cbEndMonth), static_cast<QWidget *>(seEndYear)})
            if (old != nullptr && (old == control || control->isAncestorOf(old)))
                fFocusControl = control;
    });

    connect(cbStartMonth, &QComboBox::currentIndexChanged, this, &TfmPeriod::monthOrYearChanged);
    connect(cbEndMonth, &QComboBox::currentIndexChanged, this, &TfmPeriod::monthOrYearChanged);
    connect(seStartYear, &QSpinBox::valueChanged, this, &TfmPeriod::monthOrYearChanged);
    connect(seEndYear, &QSpinBox::valueChanged, this, &TfmPeriod::monthOrYearChanged);
    connect(buFromBack, &QToolButton::clicked, this, [this] { step(&TMonthRange::stepStart, -1); });
    connect(buFromForward, &QToolButton::clicked, this, [this] { step(&TMonthRange::stepStart, 1); });
    connect(buToBack, &QToolButton::clicked, this, [this] { step(&TMonthRange::stepEnd, -1); });
    connect(buToForward, &QToolButton::clicked, this, [this] { step(&TMonthRange::stepEnd, 1); });
    connect(buPeriodBack, &QToolButton::clicked, this, [this] { step(&TMonthRange::stepBoth, -1); });
    connect(buPeriodForward, &QToolButton::clicked, this, [this] { step(&TMonthRange::stepBoth, 1); });
    connect(buOK, &QPushButton::clicked, this, &TfmPeriod::okClick);
    connect(buCancel, &QPushButton::clicked, this, &TfmPeriod::reject);
}

void TfmPeriod::showPeriodForm(QPoint topLeft)
{
    loadRange(TMonthRange::fromDateRange(fPeriodController.dateRange(), fPeriodController.today()));
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const int desktopRight = screen->virtualGeometry().x() + screen->virtualGeometry().width();
        if (topLeft.x() + width() > desktopRight)
            topLeft.setX(desktopRight - width());
    }
    move(topLeft);
    show();
    raise();
    activateWindow();
    fFocusControl = cbStartMonth;
    cbStartMonth->setFocus(Qt::OtherFocusReason);
}

void TfmPeriod::loadRange(const TMonthRange &months)
{
    fMonths = months;
    fLoading = true;
    cbStartMonth->setCurrentIndex(months.startMonth - 1);
    seStartYear->setValue(months.startYear);
    cbEndMonth->setCurrentIndex(months.endMonth - 1);
    seEndYear->setValue(months.endYear);
    fLoading = false;
    buOK->setEnabled(fMonths.isValid());
}

void TfmPeriod::monthOrYearChanged()
{
    if (fLoading)
        return;
    fMonths = {.startYear = seStartYear->value(),
               .startMonth = cbStartMonth->currentIndex() + 1,
               .endYear = seEndYear->value(),
               .endMonth = cbEndMonth->currentIndex() + 1};
    buOK->setEnabled(fMonths.isValid());
}

void TfmPeriod::step(void (TMonthRange::*stepper)(int), int months)
{
    TMonthRange moved = fMonths;
    (moved.*stepper)(months);
    loadRange(moved);
    fFocusControl->setFocus(Qt::OtherFocusReason);
}

void TfmPeriod::okClick()
{
    if (!fMonths.isValid())
        return;
    const TDateRange range = fMonths.toDateRange();
    done(ModalResult::mrOk);
    fPeriodController.setDateRangeWithRefresh(range);
}

void TfmPeriod::changeEvent(QEvent *event)
{
    TBaseDialog::changeEvent(event);
    // Clicking elsewhere closes the pop-up without a change.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        reject();
}

} // namespace orvella
