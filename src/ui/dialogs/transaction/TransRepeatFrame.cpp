#include "TransRepeatFrame.h"

#include "model/Schedule.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvella {

namespace {

template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void fillUnits(QComboBox &combo, bool plural)
{
    const int index = combo.currentIndex();
    combo.clear();
    for (TFrequency unit : {TFrequency::frDaily, TFrequency::frWeekly, TFrequency::frMonthly, TFrequency::frYearly})
        combo.addItem(TTransRepeatCycle::unitText(unit, plural));
    combo.setCurrentIndex(index);
}

} // namespace

TfrmTransRepeat::TfrmTransRepeat(QWidget *parent)
    : QWidget(parent), seRepeatFactor(named(new QSpinBox(this), "seRepeatFactor")),
      cbRepeatFreq(named(new QComboBox(this), "cbRepeatFreq")),
      rbStartingOn(named(new QRadioButton(QStringLiteral("Starting on / Next date"), this), "rbStartingOn")),
      dpStartDate(named(new QDateEdit(this), "dpStartDate")),
      rbStartingIn(named(new QRadioButton(QStringLiteral("On the"), this), "rbStartingIn")),
      cbMonthEndOffset(named(new QComboBox(this), "cbMonthEndOffset")),
      laOfTheMonth(named(new QLabel(QStringLiteral("of the month, starting in"), this), "laOfTheMonth")),
      cbStartMonth(named(new QComboBox(this), "cbStartMonth")), seStartYear(named(new QSpinBox(this), "seStartYear")),
      rbFor(named(new QRadioButton(QStringLiteral("For"), this), "rbFor")),
      seForFactor(named(new QSpinBox(this), "seForFactor")), cbForFreq(named(new QComboBox(this), "cbForFreq")),
      rbUntil(named(new QRadioButton(QStringLiteral("Until"), this), "rbUntil")),
      dpStopDate(named(new QDateEdit(this), "dpStopDate")),
      rbIndefinitely(named(new QRadioButton(QStringLiteral("Indefinitely"), this), "rbIndefinitely"))
{
    seRepeatFactor->setRange(1, TTransRepeatCycle::maxRepeatFactor);
    seForFactor->setRange(1, TTransRepeatCycle::maxForFactor);
    seStartYear->setRange(1, 9999);
    fillUnits(*cbRepeatFreq, false);
    fillUnits(*cbForFreq, true);
    for (int i = 0; i < TTransRepeatCycle::monthEndChoiceCount; ++i)
        cbMonthEndOffset->addItem(TTransRepeatCycle::monthEndChoiceText(i));
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m)
        cbStartMonth->addItem(english.standaloneMonthName(m));
    for (QDateEdit *picker : {dpStartDate, dpStopDate}) {
        picker->setCalendarPopup(true);
        picker->setMinimumDate(QDate(1900, 1, 1));
    }
    auto *starts = new QButtonGroup(this);
    starts->addButton(rbStartingOn);
    starts->addButton(rbStartingIn);
    auto *durations = new QButtonGroup(this);
    for (QRadioButton *b : {rbFor, rbUntil, rbIndefinitely})
        durations->addButton(b);

    auto *layout = new QVBoxLayout(this);
    auto *cycleRow = new QHBoxLayout;
    auto *laRepeatFreq = named(new QLabel(QStringLiteral("Repeat transaction every"), this), "laRepeatFreq");
    laRepeatFreq->setBuddy(seRepeatFactor);
    cycleRow->addWidget(laRepeatFreq);
    cycleRow->addWidget(seRepeatFactor);
    cycleRow->addWidget(cbRepeatFreq);
    cycleRow->addStretch(1);
    layout->addLayout(cycleRow);

    auto *startBox = new QGroupBox(QStringLiteral(" Start "), this);
    auto *startGrid = new QGridLayout(startBox);
    startGrid->addWidget(rbStartingOn, 0, 0);
    startGrid->addWidget(dpStartDate, 0, 1);
    startGrid->addWidget(rbStartingIn, 1, 0);
    startGrid->addWidget(cbMonthEndOffset, 1, 1);
    startGrid->addWidget(laOfTheMonth, 1, 2);
    startGrid->addWidget(cbStartMonth, 1, 3);
    startGrid->addWidget(seStartYear, 1, 4);
    startGrid->setColumnStretch(5, 1);
    layout->addWidget(startBox);

    auto *durationBox = new QGroupBox(QStringLiteral(" Duration "), this);
    auto *durationGrid = new QGridLayout(durationBox);
    durationGrid->addWidget(rbFor, 0, 0);
    durationGrid->addWidget(seForFactor, 0, 1);
    durationGrid->addWidget(cbForFreq, 0, 2);
    durationGrid->addWidget(rbUntil, 1, 0);
    durationGrid->addWidget(dpStopDate, 1, 1, 1, 2);
    durationGrid->addWidget(rbIndefinitely, 2, 0, 1, 3);
    durationGrid->setColumnStretch(3, 1);
    layout->addWidget(durationBox);
    layout->addStretch(1);

    auto changed = [this](QObject *sender) {
        if (!fShowing)
            readControls(sender);
    };
    connect(seRepeatFactor, &QSpinBox::valueChanged, this, [=, this] { changed(seRepeatFactor); });
    connect(cbRepeatFreq, &QComboBox::currentIndexChanged, this, [=, this] { changed(cbRepeatFreq); });
    connect(rbStartingOn, &QRadioButton::clicked, this, [=, this] { changed(rbStartingOn); });
    connect(rbStartingIn, &QRadioButton::clicked, this, [=, this] { changed(rbStartingIn); });
    connect(dpStartDate, &QDateEdit::dateChanged, this, [=, this] { changed(dpStartDate); });
    connect(cbMonthEndOffset, &QComboBox::currentIndexChanged, this, [=, this] { changed(cbMonthEndOffset); });
    connect(cbStartMonth, &QComboBox::currentIndexChanged, this, [=, this] { changed(cbStartMonth); });
    connect(seStartYear, &QSpinBox::valueChanged, this, [=, this] { changed(seStartYear); });
    connect(rbFor, &QRadioButton::clicked, this, [=, this] { changed(rbFor); });
    connect(seForFactor, &QSpinBox::valueChanged, this, [=, this] { changed(seForFactor); });
    connect(cbForFreq, &QComboBox::currentIndexChanged, this, [=, this] { changed(cbForFreq); });
    connect(rbUntil, &QRadioButton::clicked, this, [=, this] { changed(rbUntil); });
    connect(dpStopDate, &QDateEdit::dateChanged, this, [=, this] { changed(dpStopDate); });
    connect(rbIndefinitely, &QRadioButton::clicked, this, [=, this] { changed(rbIndefinitely); });

    setTabOrder(seRepeatFactor, cbRepeatFreq);
    resetToDefault(TDate::fromQDate(QDate::currentDate()));
}

void TfrmTransRepeat::setDateFormat(const QString &qtFormat)
{
    dpStartDate->setDisplayFormat(qtFormat);
    dpStopDate->setDisplayFormat(qtFormat);
}

void TfrmTransRepeat::setIndefinitelyVisible(bool visible)
{
    rbIndefinitely->setVisible(visible);
    if (!visible && indefinitely()) {
        fCycle.setDurationKind(TRepeatDuration::rdFor);
        showCycle();
    }
}

void TfrmTransRepeat::setStartDate(TDate date)
{
    fCycle.setStartDate(date);
    showCycle();
}

void TfrmTransRepeat::resetToDefault(TDate today)
{
    fCycle.resetToDefault(today);
    rbIndefinitely->setVisible(true);
    showCycle();
}

void TfrmTransRepeat::setTransSchedule(const TTransactionSchedule &schedule)
{
    fCycle.setTransSchedule(schedule);
    showCycle();
}

void TfrmTransRepeat::readControls(QObject *changed)
{
    if (changed == seRepeatFactor)
        fCycle.setRepeatFactor(seRepeatFactor->value());
    else if (changed == cbRepeatFreq)
        fCycle.setRepeatUnit(static_cast<TFrequency>(cbRepeatFreq->currentIndex()));
    else if (changed == rbStartingOn || changed == dpStartDate)
        fCycle.setStartPickerDate(TDate::fromQDate(dpStartDate->date()));
    else if (changed == rbStartingIn || changed == cbMonthEndOffset || changed == cbStartMonth || changed == seStartYear)
        fCycle.setMonthEndStart(cbMonthEndOffset->currentIndex(), cbStartMonth->currentIndex() + 1, seStartYear->value());
    else if (changed == rbFor || changed == seForFactor || changed == cbForFreq)
        fCycle.setForDuration(seForFactor->value(), static_cast<TFrequency>(cbForFreq->currentIndex()));
    else if (changed == dpStopDate)
        fCycle.setStopPickerDate(TDate::fromQDate(dpStopDate->date()));
    else if (changed == rbUntil)
        fCycle.setDurationKind(TRepeatDuration::rdUntil);
    else if (changed == rbIndefinitely)
        fCycle.setDurationKind(TRepeatDuration::rdIndefinitely);
    showCycle();
}

void TfrmTransRepeat::showCycle()
{
    fShowing = true;
    seRepeatFactor->setValue(fCycle.repeatFactor());
    fillUnits(*cbRepeatFreq, fCycle.repeatFactor() != 1);
    cbRepeatFreq->setCurrentIndex(ord(fCycle.repeatUnit()));
    dpStartDate->setDate(fCycle.startPickerDate().toQDate());
    cbMonthEndOffset->setCurrentIndex(fCycle.monthEndChoice());
    cbStartMonth->setCurrentIndex(fCycle.startMonth() - 1);
    seStartYear->setValue(fCycle.startYear());
    const bool monthEnd = fCycle.monthEndStartAllowed();
    for (QWidget *w : std::initializer_list<QWidget *>{rbStartingIn, cbMonthEndOffset, laOfTheMonth, cbStartMonth, seStartYear})
        w->setEnabled(monthEnd);
    const bool startingIn = fCycle.startKind() == TRepeatStart::rsStartingIn;
    rbStartingOn->setChecked(!startingIn);
    rbStartingIn->setChecked(startingIn);
    dpStartDate->setFocusPolicy(startingIn ? Qt::ClickFocus : Qt::StrongFocus);
    seForFactor->setValue(fCycle.forFactor());
    fillUnits(*cbForFreq, fCycle.forFactor() != 1);
    cbForFreq->setCurrentIndex(ord(fCycle.forUnit()));
    dpStopDate->setDate(fCycle.stopPickerDate().toQDate());
    rbFor->setChecked(fCycle.durationKind() == TRepeatDuration::rdFor);
    rbUntil->setChecked(fCycle.durationKind() == TRepeatDuration::rdUntil);
    rbIndefinitely->setChecked(fCycle.durationKind() == TRepeatDuration::rdIndefinitely);
    fShowing = false;
}

} // namespace orvella
