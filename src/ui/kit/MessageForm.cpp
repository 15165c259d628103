#include "MessageForm.h"

#include "Theme.h"
#include "WidgetUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <mutex>

// Resources of a static library have to be registered by name, outside any namespace.
static void registerKitResources()
{
    Q_INIT_RESOURCE(kit);
}

namespace orvella {

/// The message text: plain text, wrapped at word boundaries and, where a single word is wider
/// than the line, inside the word, so that nothing is cut off at the right edge.
class TMessageLabel : public QLabel
{
public:
    explicit TMessageLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    /// The width one line of `line` takes, measured as the label lays it out.
    int lineWidth(const QString &line) const
    {
        QTextLayout layout(line, font());
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        qreal width = 0;
        if (textLine.isValid()) {
            textLine.setNumColumns(static_cast<int>(line.size())); // the whole text on one line
            width = textLine.naturalTextWidth();
        }
        layout.endLayout();
        return static_cast<int>(std::ceil(width));
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layOut(width, nullptr); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        layOut(width(), &painter);
    }

private:
    int layOut(int width, QPainter *painter) const
    {
        QString shown = text();
        shown.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        shown.replace(QLatin1Char('\r'), QChar::LineSeparator);
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(shown, font());
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        qreal y = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        if (painter)
            layout.draw(painter, QPointF(0, 0));
        return std::max(static_cast<int>(std::ceil(y)), fontMetrics().height());
    }
};

namespace {

// Designed geometry, in pixels from the form's top left at 96 dpi.
constexpr int kMinWidth = 175;
constexpr int kMinHeight = 136;
constexpr int kTextMargin = 104;      // form width less the widest text line it can hold
constexpr int kTextToFormWidth = 90;  // form width = text width + this
constexpr int kTextToFormHeight = 110; // form height = text height + this
constexpr int kCustomNarrowing = 52;  // a box without an icon is this much narrower
constexpr int kButtonPitch = 80;
constexpr int kDesignButtonWidth = 72;
constexpr int kIconLeft = 16;
constexpr int kIconTop = 44;
constexpr int kIconSize = 32;
constexpr int kTextLeft = 62;
constexpr int kCustomTextLeft = 16;
constexpr int kTextTop = 45;
constexpr int kDesignTitleHeight = 29;
constexpr int kDesignFooterHeight = 40;
constexpr int kOutline = 1; // the outline the base dialog draws inside the form

struct ButtonInfo
{
    TMsgDlgBtn kind;
    const char *caption;
    const char *objectName;
    int result;
};

// In the order in which the buttons stand.
constexpr ButtonInfo kButtonInfo[] = {
    {TMsgDlgBtn::mbYes, "&Yes", "buYes", ModalResult::mrYes},
    {TMsgDlgBtn::mbNo, "&No", "buNo", ModalResult::mrNo},
    {TMsgDlgBtn::mbOK, "OK", "buOK", ModalResult::mrOk},
    {TMsgDlgBtn::mbCancel, "Cancel", "buCancel", ModalResult::mrCancel},
    {TMsgDlgBtn::mbAbort, "&Abort", "buAbort", ModalResult::mrAbort},
    {TMsgDlgBtn::mbRetry, "&Retry", "buRetry", ModalResult::mrRetry},
    {TMsgDlgBtn::mbIgnore, "&Ignore", "buIgnore", ModalResult::mrIgnore},
    {TMsgDlgBtn::mbAll, "&All", "buAll", ModalResult::mrAll},
    {TMsgDlgBtn::mbNoToAll, "N&o to All", "buNoToAll", ModalResult::mrNoToAll},
    {TMsgDlgBtn::mbYesToAll, "Yes to &All", "buYesToAll", ModalResult::mrYesToAll},
    {TMsgDlgBtn::mbHelp, "&Help", "buHelp", ModalResult::mrNone},
    {TMsgDlgBtn::mbClose, "&Close", "buClose", ModalResult::mrClose},
};

QPixmap iconPixmap(const QString &name, qreal devicePixelRatio)
{
    static std::once_flag registered;
    std::call_once(registered, registerKitResources);
    QSvgRenderer renderer(QStringLiteral(":/orvella/icons/%1.svg").arg(name));
    const int side = static_cast<int>(std::ceil(kIconSize * devicePixelRatio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QWidget *mainForm()
{
    // A box asked for while a dialog is open belongs over that dialog: it is what the user is
    // looking at (the main window may not even be shown yet, as in the welcome loop).
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(widget) && widget->isVisible())
            return widget;
    return QApplication::activeWindow();
}

} // namespace

TfmMessage::TfmMessage(QWidget *owner)
    : TBaseDialog(owner)
    , imgInformation(new QLabel(content()))
    , imgWarning(new QLabel(content()))
    , imgConfirmation(new QLabel(content()))
    , imgError(new QLabel(content()))
    , laMsg(new TMessageLabel(content()))
    , fMsgLeft(kTextLeft)
{
    setObjectName(QStringLiteral("fmMessage"));
    setFont(Theme::messageFont());
    QPalette body = palette();
    body.setColor(QPalette::Window, Theme::clBody);
    body.setColor(QPalette::WindowText, Theme::clBodyText);
    setPalette(body);
    content()->setPalette(body);
    footer()->setPalette(body);
    footer()->setAutoFillBackground(true);

    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    setMinimumSize(kMinWidth, kMinHeight);
    setMaximumSize(std::max(kMinWidth, screenSize.width() * 5 / 8), std::max(kMinHeight, screenSize.height()));

    const std::pair<QLabel *, const char *> icons[] = {
        {imgInformation, "imgInformation"}, {imgWarning, "imgWarning"},
        {imgConfirmation, "imgConfirmation"}, {imgError, "imgError"}};
    for (auto [image, name] : icons) {
        image->setObjectName(QLatin1String(name));
        image->setGeometry(kIconLeft - kOutline, kIconTop - kDesignTitleHeight - kOutline, kIconSize, kIconSize);
        image->hide();
    }
    laMsg->setObjectName(QStringLiteral("laMsg"));
    laMsg->setFont(Theme::messageFont());
}

void TfmMessage::setFormWidth(int width)
{
    resize(std::clamp(width, minimumWidth(), maximumWidth()), height());
}

void TfmMessage::setFormHeight(int height)
{
    resize(width(), std::clamp(height, minimumHeight(), maximumHeight()));
}

void TfmMessage::setMessage(const QString &text)
{
    fMessage = text;
    const QString shown = accelDisplayText(text);

    // The widest line, a line ending at each CR; LFs right after a CR belong to the break.
    int w = 0;
    const QStringList pieces = shown.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QStringView piece(pieces[i]);
        if (i > 0)
            while (piece.startsWith(QLatin1Char('\n')))
                piece = piece.mid(1);
        w = std::max(w, laMsg->lineWidth(piece.toString()));
    }
    if (w > maximumWidth() - kTextMargin)
        w = maximumWidth() - kTextMargin;
    else if (w < minimumWidth() - kTextMargin)
        w = minimumWidth() - kTextMargin;

    setFormWidth(w + kTextToFormWidth);
    laMsg->setText(shown);

    // Fonts taller than designed make the strips taller; the text area keeps its room.
    const int extra = (titleHeight() - kDesignTitleHeight) + (footerHeight() - kDesignFooterHeight);
    const int wanted = laMsg->heightForWidth(w);
    setFormHeight(wanted + kTextToFormHeight + extra);
    const int room = height() - kTextToFormHeight - extra;
    laMsg->setGeometry(fMsgLeft - kOutline, kTextTop - kDesignTitleHeight - kOutline, w, std::min(wanted, std::max(room, 0)));
}

void TfmMessage::setType(TMsgDlgType kind)
{
    QLabel *image = nullptr;
    QString iconName;
    switch (kind) {
    case TMsgDlgType::mtWarning:
        setTitle(QStringLiteral("Warning"));
        image = imgWarning;
        iconName = QStringLiteral("warning");
        break;
    case TMsgDlgType::mtError:
        setTitle(QStringLiteral("Error"));
        image = imgError;
        iconName = QStringLiteral("error");
        break;
    case TMsgDlgType::mtInformation:
        setTitle(QStringLiteral("Information"));
        image = imgInformation;
        iconName = QStringLiteral("information");
        break;
    case TMsgDlgType::mtConfirmation:
        setTitle(QStringLiteral("Confirm"));
        image = imgConfirmation;
        iconName = QStringLiteral("confirmation");
        break;
    case TMsgDlgType::mtCustom:
        setTitle(QApplication::applicationDisplayName());
        break;
    }
    if (image) {
        image->setPixmap(iconPixmap(iconName, devicePixelRatioF()));
        image->show();
    } else {
        fMsgLeft = kCustomTextLeft;
        laMsg->move(fMsgLeft - kOutline, laMsg->y());
        setFormWidth(width() - kCustomNarrowing);
    }
}

void TfmMessage::addButton(TMsgDlgBtn kind)
{
    const ButtonInfo &info = kButtonInfo[static_cast<int>(kind)];
    auto *button = new QPushButton(QString::fromLatin1(info.caption), footer());
    button->setObjectName(QLatin1String(info.objectName));
    button->setFont(Theme::dialogFont());
    button->resize(buttonSize(*button));
    button->setAutoDefault(true);
    if (fButtons.empty())
        button->setDefault(true);
    if (kind == TMsgDlgBtn::mbHelp) {
        connect(button, &QPushButton::clicked, this, &TfmMessage::helpButtonClick);
    } else {
        const int result = info.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    if (kind == TMsgDlgBtn::mbOK)
        fOkButton = button;
    else if (kind == TMsgDlgBtn::mbNo)
        fNoButton = button;
    else if (kind == TMsgDlgBtn::mbCancel)
        fCancelButton = button;
    fButtons.push_back(button);
}

void TfmMessage::setButtons(TMsgDlgButtons buttons)
{
    for (const ButtonInfo &info : kButtonInfo)
        if (buttons.contains(info.kind))
            addButton(info.kind);

    // Captions wider than designed widen the pitch, so that buttons never overlap.
    int pitch = kButtonPitch;
    for (QPushButton *button : fButtons)
        pitch = std::max(pitch, button->width() + kButtonPitch - kDesignButtonWidth);
    const int count = static_cast<int>(fButtons.size());
    if (width() < count * pitch + 26)
        setFormWidth(count * pitch + 26);
    int left = (width() - count * pitch - 8) / 2 + 6;
    for (QPushButton *button : fButtons) {
        button->move(left - kOutline, 0);
        left += pitch;
    }
    if (!fButtons.empty())
        fButtons.front()->setFocus(Qt::OtherFocusReason);
}

QPushButton *TfmMessage::escapeButton() const
{
    if (fCancelButton)
        return fCancelButton;
    return fNoButton ? fNoButton : fOkButton;
}

void TfmMessage::keyPressEvent(QKeyEvent *event)
{
    // Buttons pass on the keys they do not use, so this serves the whole box.
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        QGuiApplication::clipboard()->setText(fMessage);
        return;
    }
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (QPushButton *button = escapeButton())
            button->click();
        return;
    }
    TBaseDialog::keyPressEvent(event);
}

int showMessageForm(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext, QWidget *owner)
{
    // An owner not on screen (the main window during the welcome loop) cannot place the box.
    if (owner && !owner->isVisible())
        owner = nullptr;
    if (!owner)
        owner = mainForm();
    QPointer<TfmMessage> form = new TfmMessage(owner);
    const auto freeForm = qScopeGuard([&form] { delete form.data(); });
    form->setMessage(text);
    form->setType(kind);
    form->setButtons(buttons);
    form->setHelpContext(helpContext);
    // The box stands centred over its owner, or over the middle of the screen when it has none
    // on screen, and never beyond the screen's edges. Placing it here, rather than leaving it to
    // the window system, keeps it there under every window manager.
    QWidget *anchor = owner && owner->isVisible() ? owner->window() : nullptr;
    const QScreen *screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QRect over = anchor ? anchor->frameGeometry() : available;
    QPoint topLeft = over.center() - QPoint(form->width() / 2, form->height() / 2);
    topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() - form->width())));
    topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() - form->height())));
    form->move(topLeft);
    const int result = form->exec();
    // The owner may have taken the box with it while it was open.
    return form ? result : ModalResult::mrCancel;
}

} // namespace orvella
