#include "DelayForm.h"

#include "model/Questions.h"

#include "ui/kit/Theme.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

TfmDelay::TfmDelay(QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(QStringLiteral("fmDelay"));
    setTitle(QStringLiteral("Orvella Delay"));
    if (auto *close = findChild<QToolButton *>(QStringLiteral("tbClose")))
        close->hide();
    footer()->hide(); // nothing to press: the wait ends by itself

    laDelay = new QLabel(content());
    laDelay->setObjectName(QStringLiteral("laDelay"));
    laDelay->setTextFormat(Qt::PlainText);
    laDelay->setAlignment(Qt::AlignCenter);
    laDelay->setFont(Theme::dialogFont());
    laDelay->setMinimumWidth(300);

    ProgressBar = new QProgressBar(content());
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setMinimum(0);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TfmDelay::timerTimer);

    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(10);
    body->addWidget(laDelay);
    body->addWidget(ProgressBar);
}

void TfmDelay::setSeconds(int seconds)
{
    fSeconds = seconds;
    ProgressBar->setMaximum(std::max(1, seconds));
    ProgressBar->setValue(0);
    laDelay->setText(QStringLiteral("Orvella delayed for ") + QString::number(seconds) + QStringLiteral(" seconds. Please wait."));
}

void TfmDelay::showEvent(QShowEvent *event)
{
    TBaseDialog::showEvent(event);
    ProgressBar->setValue(0);
    if (fSeconds > 0)
        Timer->start();
    else
        QMetaObject::invokeMethod(this, [this] { done(ModalResult::mrOk); }, Qt::QueuedConnection);
}

void TfmDelay::timerTimer()
{
    ProgressBar->setValue(ProgressBar->value() + 1);
    if (ProgressBar->value() >= fSeconds) {
        Timer->stop();
        done(ModalResult::mrOk);
    }
}

void TfmDelay::reject()
{
    if (!Timer->isActive())
        TBaseDialog::reject();
}

void TfmDelay::closeEvent(QCloseEvent *event)
{
    if (Timer->isActive())
        event->ignore();
    else
        TBaseDialog::closeEvent(event);
}

} // namespace orvella
