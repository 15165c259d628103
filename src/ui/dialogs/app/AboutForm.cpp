#include "AboutForm.h"

#include "platform/ProgramVersion.h"
#include "ui/kit/Theme.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace orvella {

TfmAboutOV::TfmAboutOV(int currentYear, QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(QStringLiteral("fmAboutOV"));
    setWindowTitle(QStringLiteral("About Orvella"));
    setTitle(QStringLiteral("About Orvella"));
    // OK is the way out; the title strip only drags the box.
    if (auto *close = findChild<QToolButton *>(QStringLiteral("tbClose")))
        close->hide();

    auto *icon = new QLabel(content());
    icon->setObjectName(QStringLiteral("imIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/orvella/icons/orvella.svg")).pixmap(QSize(35, 33) * 2).scaled(
        QSize(70, 66), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignCenter);

    auto *product = new QLabel(QStringLiteral("Orvella"), content());
    product->setObjectName(QStringLiteral("laProductName"));
    QFont productFont = Theme::titleFont();
    productFont.setPixelSize(26);
    productFont.setBold(true);
    product->setFont(productFont);
    product->setAlignment(Qt::AlignCenter);

    auto *version = new QLabel(QStringLiteral("Version ") + platform::productVersion(), content());
    version->setObjectName(QStringLiteral("laVersion"));
    version->setFont(Theme::messageFont());
    version->setAlignment(Qt::AlignCenter);

    auto *notice = new QLabel(content());
    notice->setObjectName(QStringLiteral("laNotice"));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setFont(Theme::dialogFont());
    notice->setText(QStringLiteral("Orvella keeps a household's books: accounts, categories, payees, budgets, "
                                   "schedules and reports, in one file that a password can protect.\n\n"
                                   "Copyright \u00A9 Tolvane, %1")
                        .arg(currentYear));

    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(24, 16, 24, 12);
    body->setSpacing(8);
    body->addWidget(icon);
    body->addWidget(product);
    body->addWidget(version);
    body->addSpacing(12);
    body->addWidget(notice);
    body->addStretch(1);

    connect(addCentredOkButton(), &QPushButton::clicked, this, &TfmAboutOV::accept);

    setMinimumSize(423, 368);
    resize(minimumSizeHint().expandedTo(minimumSize()));
}

void TfmAboutOV::reject()
{
    // OK is also the cancel button: Esc closes with its result.
    accept();
}

void TfmAboutOV::showEvent(QShowEvent *event)
{
    TBaseDialog::showEvent(event);
    if (const QWidget *owner = parentWidget(); owner && owner->isVisible()) {
        QRect frame = geometry();
        frame.moveCenter(owner->frameGeometry().center());
        move(frame.topLeft());
    }
}

void showAboutForm(int currentYear, QWidget *owner)
{
    TfmAboutOV form(currentYear, owner);
    form.exec();
}

} // namespace orvella
