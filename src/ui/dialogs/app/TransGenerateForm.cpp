#include "TransGenerateForm.h"

#include "ui/kit/DialogFields.h"
#include "ui/kit/MessageBoxQuestions.h"
#include "ui/kit/Theme.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

constexpr int helpContextTransGen = 2110;

} // namespace

QString qtDateFormat(const QString &programFormat, QChar dateSeparator)
{
    QString result;
    for (qsizetype i = 0; i < programFormat.size(); ++i) {
        const QChar c = programFormat[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = programFormat.indexOf(c, i + 1);
            const QString quoted = programFormat.mid(i + 1, end < 0 ? -1 : end - i - 1);
            result += u'\'' + QString(quoted).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
            i = end < 0 ? programFormat.size() : end;
            continue;
        }
        switch (c.toLower().unicode()) {
        case u'd':
            result += u'd';
            break;
        case u'm':
            result += u'M';
            break;
        case u'y':
            result += u'y';
            break;
        case u'/':
            result += dateSeparator;
            break;
        default:
            result += c;
            break;
        }
    }
    return result;
}

TfmTransGen::TfmTransGen(TGenerate generate, QWidget *owner) : TBaseDialog(owner), fGenerate(std::move(generate))
{
    setObjectName(QStringLiteral("fmTransGen"));
    setWindowTitle(QStringLiteral("Generate Scheduled Transactions"));
    setTitle(QStringLiteral("Generate Scheduled Transactions"));
    setHelpContext(helpContextTransGen);
    addStandardButtons();

    auto *intro = pageText(content(), "laIntro",
                           QStringLiteral("This option will generate transactions up to the stop date selected below "
                                          "for all currently selected transaction schedules."));
    intro->setMinimumWidth(320);

    auto *stopLabel = new QLabel(QStringLiteral("Stop date"), content());
    stopLabel->setObjectName(QStringLiteral("laStopDate"));
    dpStopDate = new QDateEdit(content());
    dpStopDate->setObjectName(QStringLiteral("dpStopDate"));
    dpStopDate->setCalendarPopup(true);
    dpStopDate->setMinimumWidth(110);
    stopLabel->setBuddy(dpStopDate);

    auto *acceptLabel = new QLabel(QStringLiteral("Auto accept:"), content());
    acceptLabel->setObjectName(QStringLiteral("laAutoAccept"));
    acceptLabel->setToolTip(QStringLiteral("Automatically accept generated transactions"));
    rbDefault = new QRadioButton(QStringLiteral("Default"), content());
    rbDefault->setObjectName(QStringLiteral("rbDefault"));
    rbDefault->setToolTip(QStringLiteral("As per transaction schedule auto-accept flag"));
    rbDefault->setChecked(true);
    rbAll = new QRadioButton(QStringLiteral("All"), content());
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbAll->setToolTip(QStringLiteral("Automatically accept all generated transactions"));
    rbNone = new QRadioButton(QStringLiteral("None"), content());
    rbNone->setObjectName(QStringLiteral("rbNone"));
    rbNone->setToolTip(QStringLiteral("Do not automatically accept any generated transaction"));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    fields->addWidget(stopLabel, 0, 0);
    fields->addWidget(dpStopDate, 0, 1, 1, 3, Qt::AlignLeft);
    fields->addWidget(acceptLabel, 1, 0);
    fields->addWidget(rbDefault, 1, 1);
    fields->addWidget(rbAll, 1, 2);
    fields->addWidget(rbNone, 1, 3);
    fields->setColumnStretch(4, 1);

    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(12);
    body->addWidget(intro);
    body->addLayout(fields);

    setTabOrder(dpStopDate, rbDefault);
    setTabOrder(rbDefault, rbAll);
    setTabOrder(rbAll, rbNone);
    dpStopDate->setFocus();
}

void TfmTransGen::setShortDateFormat(const QString &shortDateFormat, QChar dateSeparator)
{
    dpStopDate->setDisplayFormat(qtDateFormat(shortDateFormat, dateSeparator));
}

void TfmTransGen::setStopDate(TDate stopDate)
{
    dpStopDate->setDate(stopDate.toQDate());
}

TAutoAccept TfmTransGen::autoAccept() const
{
    if (rbDefault->isChecked())
        return TAutoAccept::aaDefault;
    if (rbAll->isChecked())
        return TAutoAccept::aaAll;
    return TAutoAccept::aaNone;
}

bool TfmTransGen::checkOnOK()
{
    // OK takes the date still being typed.
    dpStopDate->interpretText();
    if (fGenerate(autoAccept(), TDate::fromQDate(dpStopDate->date())) != 0)
        return true;
    dpStopDate->setFocus();
    return false;
}

void showTransactionGeneratorForm(TTransactionController &controller,
                                  const std::vector<TTransactionSchedule *> &selected, TDate stopDate,
                                  const TFormatSettings &locale, QWidget *owner)
{
    TfmTransGen *form = nullptr;
    TfmTransGen dialog(
        [&](TAutoAccept autoAccept, TDate date) {
            TMessageBoxQuestions summaryBox(form);
            return controller.generateScheduledTransactions(autoAccept, selected, date, summaryBox);
        },
        owner);
    form = &dialog;
    dialog.setShortDateFormat(controller.shortDateFormat(), locale.dateSeparator);
    dialog.setStopDate(stopDate);
    dialog.exec();
}

} // namespace orvella
