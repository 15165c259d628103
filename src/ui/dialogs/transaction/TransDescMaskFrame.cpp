#include "TransDescMaskFrame.h"

#include "model/Names.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

// The captions of the variables menu, in the order of the variable table.
const char *const variableCaptions[Names::descMaskVariableCount] = {
    "Date",
    "M - ( 1 .. 12 )",
    "MM - ( 01 .. 12 )",
    "MMM - ( Jan .. Dec )",
    "MMMM - ( January .. December )",
    "D - ( 1 .. 31 )",
    "DD - ( 01 .. 31 )",
    "DDD - ( Sun .. Sat )",
    "DDDD - ( Sunday .. Saturday )",
    "YY - ( 2-digit year )",
    "YYYY - ( 4-digit year )",
    "NextOcc# - ( Next occurrence number )",
    "MaxOcc# - ( Max occurrence number )",
};

} // namespace

TfrmTransDescMask::TfrmTransDescMask(const TFormatSettings &locale, QWidget *parent)
    : QWidget(parent), fLocale(locale), fShortDateFormat(locale.shortDateFormat), edDescMask(new QLineEdit(this)),
      mbuInsertVar(new QToolButton(this)), edMaskResult(new QLineEdit(this)), dpDescDate(new QDateEdit(this)),
      seOccNo(new QSpinBox(this)), seTopOcc(new QSpinBox(this))
{
    edDescMask->setObjectName(QStringLiteral("edDescMask"));
    mbuInsertVar->setObjectName(QStringLiteral("mbuInsertVar"));
    edMaskResult->setObjectName(QStringLiteral("edMaskResult"));
    dpDescDate->setObjectName(QStringLiteral("dpDescDate"));
    seOccNo->setObjectName(QStringLiteral("seOccNo"));
    seTopOcc->setObjectName(QStringLiteral("seTopOcc"));
    edMaskResult->setReadOnly(true);
    edMaskResult->setEnabled(false);
    dpDescDate->setCalendarPopup(true);
    seOccNo->setRange(1, TTransDescMask::defaultTopOccurrence);
    seTopOcc->setRange(1, TTransDescMask::maxOccurrence);

    mbuInsertVar->setText(QStringLiteral("Insert Variable Into Mask"));
    mbuInsertVar->setPopupMode(QToolButton::InstantPopup);
    mbuInsertVar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *menu = new QMenu(mbuInsertVar);
    menu->setObjectName(QStringLiteral("pmDescMaskVar"));
    for (int i = 0; i < Names::descMaskVariableCount; ++i)
        menu->addAction(QString::fromLatin1(variableCaptions[i]), this, [this, i] { insertVariable(i); });
    mbuInsertVar->setMenu(menu);

    auto *layout = new QVBoxLayout(this);
    auto *laDescMask = new QLabel(QStringLiteral("Description mask"), this);
    laDescMask->setBuddy(edDescMask);
    layout->addWidget(laDescMask);
    auto *maskRow = new QHBoxLayout;
    maskRow->addWidget(edDescMask, 1);
    maskRow->addWidget(mbuInsertVar);
    layout->addLayout(maskRow);
    layout->addWidget(new QLabel(QStringLiteral("Mask rendering ( result on first occurrence )"), this));
    layout->addWidget(edMaskResult);
    auto *box = new QGroupBox(QStringLiteral(" Mask Variables Starting Values "), this);
    auto *grid = new QGridLayout(box);
    auto *laDate = new QLabel(QStringLiteral("Date"), box);
    laDate->setBuddy(dpDescDate);
    grid->addWidget(laDate, 0, 0);
    grid->addWidget(dpDescDate, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("First occurrence\nnumber"), box), 0, 1);
    grid->addWidget(seOccNo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Max occurrence\nnumber"), box), 0, 2);
    grid->addWidget(seTopOcc, 1, 2);
    grid->setColumnStretch(3, 1);
    layout->addWidget(box);
    layout->addStretch(1);

    connect(edDescMask, &QLineEdit::textEdited, this, [this](const QString &text) {
        fMask.editDescriptionMask(text);
        showMask();
    });
    connect(dpDescDate, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!fShowing) {
            fMask.editDescriptionDate(TDate::fromQDate(date));
            showMask();
        }
    });
    connect(seOccNo, &QSpinBox::valueChanged, this, [this](int value) {
        if (!fShowing) {
            fMask.editOccurrenceNumber(value);
            showMask();
        }
    });
    connect(seTopOcc, &QSpinBox::valueChanged, this, [this](int value) {
        if (!fShowing) {
            fMask.editTopOccurrence(value);
            showMask();
        }
    });
    showMask();
}

void TfrmTransDescMask::setDateFormat(const QString &qtFormat, const QString &shortDateFormat)
{
    dpDescDate->setDisplayFormat(qtFormat);
    fShortDateFormat = shortDateFormat;
    showMask();
}

void TfrmTransDescMask::insertVariable(int position)
{
    edDescMask->insert(u'[' + Names::descMaskVariable(position) + u']');
    fMask.editDescriptionMask(edDescMask->text());
    showMask();
    edDescMask->setFocus();
}

void TfrmTransDescMask::prime(TDate descriptionDate, int topOccurrence, const QString &mask)
{
    fMask.setDescriptionDate(descriptionDate);
    fMask.setTopOccurrence(topOccurrence);
    fMask.setDescriptionMask(mask);
    showMask();
}

QString TfrmTransDescMask::maskResult() const { return fMask.maskResult(fShortDateFormat, fLocale); }

void TfrmTransDescMask::rollToNextOccurrence(TDate descDate)
{
    fMask.rollToNextOccurrence(descDate);
    showMask();
}

void TfrmTransDescMask::resetToDefault()
{
    fMask.resetToDefault();
    showMask();
}

void TfrmTransDescMask::setTransSchedule(const TTransactionSchedule &schedule)
{
    fMask.setTransSchedule(schedule);
    showMask();
}

void TfrmTransDescMask::showMask()
{
    fShowing = true;
    if (edDescMask->text() != fMask.descriptionMask())
        edDescMask->setText(fMask.descriptionMask());
    dpDescDate->setDate(fMask.descriptionDate().toQDate());
    // The first number can go up to the highest.
    seOccNo->setMaximum(fMask.topOccurrence());
    seTopOcc->setValue(fMask.topOccurrence());
    seOccNo->setValue(fMask.occurrenceNumber());
    edMaskResult->setText(maskResult());
    fShowing = false;
}

} // namespace orvella
