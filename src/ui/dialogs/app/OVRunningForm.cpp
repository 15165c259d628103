#include "OVRunningForm.h"

#include "model/Questions.h"
#include "ui/kit/Theme.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace orvella {

TfmOVRunning::TfmOVRunning(QWidget *owner) : TBaseDialog(owner), fCloseTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("fmOVRunning"));
    setTitle(QStringLiteral("Orvella is already running."));
    // OK is the only way out; the title strip keeps no "X".
    if (auto *close = findChild<QToolButton *>(QStringLiteral("tbClose")))
        close->hide();
    content()->hide();

    connect(addCentredOkButton(), &QPushButton::clicked, this, &TfmOVRunning::reject);

    fCloseTimer->setSingleShot(true);
    fCloseTimer->setTimerType(Qt::PreciseTimer);
    fCloseTimer->setInterval(closeAfterMs);
    connect(fCloseTimer, &QTimer::timeout, this, &TfmOVRunning::reject);

    setMinimumSize(278, 100);
    resize(minimumSizeHint().expandedTo(minimumSize()));
}

void TfmOVRunning::showEvent(QShowEvent *event)
{
    TBaseDialog::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    fCloseTimer->start();
}

} // namespace orvella
