#include "BaseDialog.h"

#include "Help.h"
#include "MessageForm.h"
#include "Theme.h"
#include "WidgetUtils.h"

#include "model/Questions.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

namespace orvella {
namespace {

constexpr int kTitleStripHeight = 29;
constexpr int kFooterHeight = 40;
constexpr int kCloseButtonSize = 26;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 27;

// The white strip across the top with its flat line along the bottom edge.
class TTitlePanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::clTitleStrip);
        painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::clTitleLine);
    }
};

void fillWith(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

TBaseDialog::TBaseDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , fTitlePanel(new TTitlePanel(this))
    , fTitleLabel(new QLabel(fTitlePanel))
    , fCloseButton(new QToolButton(fTitlePanel))
    , fContent(new QWidget(this))
    , fFooter(new QWidget(this))
{
    fTitlePanel->setObjectName(QStringLiteral("paTitle"));
    fTitleLabel->setObjectName(QStringLiteral("laTitle"));
    fCloseButton->setObjectName(QStringLiteral("tbClose"));
    fContent->setObjectName(QStringLiteral("paContent"));
    fFooter->setObjectName(QStringLiteral("paFooter"));

    fTitleLabel->setTextFormat(Qt::PlainText);
    fTitleLabel->setFont(Theme::titleFont());
    QPalette titlePalette = fTitleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, Theme::clBodyText);
    fTitleLabel->setPalette(titlePalette);

    QFont closeFont = Theme::messageFont();
    closeFont.setBold(true);
    fCloseButton->setFont(closeFont);
    fCloseButton->setText(QStringLiteral("X"));
    fCloseButton->setToolTip(QStringLiteral("Close"));
    fCloseButton->setFocusPolicy(Qt::NoFocus);
    fCloseButton->setAutoRaise(true);
    fCloseButton->setMinimumSize(kCloseButtonSize, kCloseButtonSize);
    fCloseButton->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; background: %1; border: none; }"
        "QToolButton:hover, QToolButton:pressed { background: %2; }")
                                    .arg(Theme::clClose.name(), Theme::clCloseHot.name()));
    connect(fCloseButton, &QToolButton::clicked, this, &TBaseDialog::reject);

    fTitlePanel->setFixedHeight(titleHeight());
    auto *titleRow = new QHBoxLayout(fTitlePanel);
    titleRow->setContentsMargins(10, 1, 2, 2);
    titleRow->setSpacing(6);
    titleRow->addWidget(fTitleLabel, 1);
    titleRow->addWidget(fCloseButton, 0, Qt::AlignVCenter);

    fillWith(*fContent, palette().color(QPalette::Window));
    fFooter->setMinimumHeight(footerHeight());

    // A one-pixel outline around the bands, painted by the dialog itself.
    auto *bands = new QVBoxLayout(this);
    bands->setContentsMargins(1, 1, 1, 1);
    bands->setSpacing(0);
    bands->addWidget(fTitlePanel);
    bands->addWidget(fContent, 1);
    bands->addWidget(fFooter);

    fTitlePanel->installEventFilter(this);
    fTitleLabel->installEventFilter(this);

    // F1 asks for the same topic as Help, in every dialog, with or without a Help button.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName(QStringLiteral("scHelp"));
    connect(help, &QShortcut::activated, this, [this] {
        if (helpContext() != 0)
            helpButtonClick();
    });
}

void TBaseDialog::setTitle(const QString &title)
{
    fTitleLabel->setText(accelDisplayText(title));
    setWindowTitle(fTitleLabel->text());
}

void TBaseDialog::reject()
{
    done(ModalResult::mrCancel);
}

QPushButton *TBaseDialog::addFooterButton(const char *name, const QString &caption)
{
    if (!fFooterRow) {
        fFooterRow = new QHBoxLayout(fFooter);
        fFooterRow->setContentsMargins(10, 6, 10, 7);
        fFooterRow->setSpacing(8);
        fFooterRow->addStretch(1);
    }
    auto *button = new QPushButton(caption, fFooter);
    button->setObjectName(QLatin1String(name));
    button->setFont(Theme::dialogFont());
    button->setMinimumSize(buttonSize(*button));
    fFooterRow->addWidget(button);
    return button;
}

void TBaseDialog::addStandardButtons()
{
    fStandardOk = addFooterButton("buOK", QStringLiteral("OK"));
    QPushButton *cancel = addFooterButton("buCancel", QStringLiteral("Cancel"));
    QPushButton *help = addFooterButton("buHelp", QStringLiteral("&Help"));
    fStandardOk->setDefault(true);
    connect(fStandardOk, &QPushButton::clicked, this, &TBaseDialog::okButtonClick);
    connect(cancel, &QPushButton::clicked, this, &TBaseDialog::reject);
    connect(help, &QPushButton::clicked, this, &TBaseDialog::helpButtonClick);
}

QPushButton *TBaseDialog::addCentredOkButton()
{
    auto *row = new QHBoxLayout(fFooter);
    row->setContentsMargins(10, 6, 10, 7);
    row->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), fFooter);
    ok->setObjectName(QStringLiteral("buOK"));
    ok->setFont(Theme::dialogFont());
    ok->setMinimumSize(buttonSize(*ok));
    ok->setDefault(true);
    row->addWidget(ok);
    row->addStretch(1);
    return ok;
}

QPushButton *TBaseDialog::addWizardFooterButton(const char *name, const QString &caption)
{
    QPushButton *button = addFooterButton(name, caption);
    button->setAutoDefault(false);
    return button;
}

TBaseDialog::TWizardFooter TBaseDialog::addWizardFooter(const TWizardCaptions &captions)
{
    TWizardFooter footer;
    footer.back = addWizardFooterButton("buBack", captions.back);
    footer.next = addWizardFooterButton("buNext", captions.next);
    footer.finish = addWizardFooterButton(captions.finishName, captions.finish);
    QPushButton *cancel = addWizardFooterButton(captions.cancelName, captions.cancel);
    QPushButton *help = addWizardFooterButton("buHelp", captions.help);
    connect(cancel, &QPushButton::clicked, this, &TBaseDialog::reject);
    connect(help, &QPushButton::clicked, this, &TBaseDialog::helpButtonClick);
    return footer;
}

void TBaseDialog::addWizardButtons()
{
    const TWizardFooter footer = addWizardFooter({});
    fBack = footer.back;
    fNext = footer.next;
    fStandardOk = footer.finish;
    connect(fBack, &QPushButton::clicked, this, [this] { backClick(); });
    connect(fNext, &QPushButton::clicked, this, [this] { nextClick(); });
    connect(fStandardOk, &QPushButton::clicked, this, &TBaseDialog::okButtonClick);
    showWizardButtons(false, false);
}

void TBaseDialog::showWizardButtons(bool back, bool confirmation)
{
    fBack->setVisible(back);
    fNext->setVisible(!confirmation);
    fStandardOk->setVisible(confirmation);
    fNext->setDefault(!confirmation);
    fStandardOk->setDefault(confirmation);
    if (confirmation)
        fStandardOk->setFocus(Qt::OtherFocusReason);
}

void TBaseDialog::okButtonClick()
{
    if (checkOnOK())
        done(ModalResult::mrOk);
    else
        setResult(ModalResult::mrNone);
}

bool TBaseDialog::refuseOK(QWidget *control, const QString &text)
{
    showMessageForm(text, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, this);
    if (control) {
        // Bring forward every tab on the way to the control, outermost first.
        std::vector<std::pair<QTabWidget *, QWidget *>> tabs;
        for (QWidget *w = control; w && w != this; w = w->parentWidget()) {
            if (auto *tabWidget = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                if (tabWidget->indexOf(w) >= 0)
                    tabs.emplace_back(tabWidget, w);
        }
        for (auto it = tabs.rbegin(); it != tabs.rend(); ++it)
            it->first->setCurrentWidget(it->second);
        control->setFocus(Qt::OtherFocusReason);
    }
    setResult(ModalResult::mrNone);
    return false;
}

void TBaseDialog::helpButtonClick()
{
    showHelpContext(helpContext());
}

int TBaseDialog::titleHeight() const
{
    return std::max({kTitleStripHeight, QFontMetrics(Theme::titleFont()).height() + 10, kCloseButtonSize + 3});
}

int TBaseDialog::footerHeight() const
{
    QPushButton probe(QStringLiteral("OK"));
    probe.setFont(Theme::dialogFont());
    return std::max(kFooterHeight, buttonSize(probe).height() + 13);
}

QSize TBaseDialog::buttonSize(const QPushButton &button) const
{
    // The caption with room for the focus frame on either side; the style's own hint asks for
    // a wider button than the designed 72 pixels.
    const int captionWidth = button.fontMetrics().horizontalAdvance(accelDisplayText(button.text()));
    return {std::max(kButtonWidth, captionWidth + 20), std::max(kButtonHeight, button.sizeHint().height())};
}

bool TBaseDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != fTitlePanel && watched != fTitleLabel)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // The window manager moves the window where it can; elsewhere the strip follows the
        // mouse itself.
        if (QWindow *window = windowHandle(); window && window->startSystemMove())
            return true;
        fDragging = true;
        fDragOffset = mouse->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseMove:
        if (fDragging) {
            move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - fDragOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (fDragging && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            fDragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TBaseDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Theme::clFrame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace orvella
