#include "HelpForm.h"

#include "Help.h"
#include "HelpTopics.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace orvella {
namespace {

// The look of the pages; the pages themselves hold no style.
constexpr char pageStyle[] = "body { color: #202020; }"
                             "h1 { color: #1f5fae; font-size: 17pt; font-weight: 600; }"
                             "h2 { color: #1f5fae; font-size: 13pt; font-weight: 600; margin-top: 14px; }"
                             "h3 { color: #303030; font-size: 11pt; font-weight: 600; margin-top: 8px; }"
                             "a { color: #1f5fae; }"
                             "p.related { margin-top: 18px; }";

constexpr int topicRole = Qt::UserRole + 1;

QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const char *icon,
                        const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(QIcon(QStringLiteral(":/orvella/icons/help/%1.svg").arg(QLatin1String(icon))));
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// THelpBrowser

THelpBrowser::THelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("tbHelpPage"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    document()->setDefaultStyleSheet(QLatin1String(pageStyle));
    connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::followLink);
}

QVariant THelpBrowser::loadResource(int type, const QUrl &name)
{
    // Pages only: the help uses no pictures or style sheets of its own, and nothing may come
    // from the disk or the network.
    if (type != QTextDocument::HtmlResource)
        return {};
    const QUrl url = source().isValid() ? source().resolved(name) : helpRootUrl().resolved(name);
    if (!isHelpPageUrl(url))
        return {};
    QFile page(QLatin1Char(':') + url.path());
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}

void THelpBrowser::followLink(const QUrl &link)
{
    const QUrl url = source().isValid() ? source().resolved(link) : helpRootUrl().resolved(link);
    if (isHelpPageUrl(url))
        setSource(url);
}

// ------------------------------------------------------------------------------------------------
// TfmHelp

TfmHelp::TfmHelp(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , fContentsButton(toolButton(this, "tbContents", QStringLiteral("&Contents"), "contents", QStringLiteral("Show the contents")))
    , fBackButton(toolButton(this, "tbBack", QStringLiteral("&Back"), "back", QStringLiteral("Back (Alt+Left)")))
    , fForwardButton(toolButton(this, "tbForward", QStringLiteral("&Forward"), "forward", QStringLiteral("Forward (Alt+Right)")))
    , fSearch(new QLineEdit(this))
    , fTopics(new QListWidget(this))
    , fBrowser(new THelpBrowser(this))
{
    setObjectName(QStringLiteral("fmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->addWidget(fContentsButton);
    buttons->addWidget(fBackButton);
    buttons->addWidget(fForwardButton);
    buttons->addStretch(1);

    fSearch->setObjectName(QStringLiteral("edSearch"));
    fSearch->setPlaceholderText(QStringLiteral("Search topic titles"));
    fSearch->setClearButtonEnabled(true);
    fTopics->setObjectName(QStringLiteral("lvTopics"));
    fTopics->setUniformItemSizes(true);

    // Every topic by title, in alphabetical order; the titles are the program's own texts.
    std::vector<const THelpTopic *> sorted;
    for (const THelpTopic &topic : helpTopics())
        sorted.push_back(&topic);
    std::sort(sorted.begin(), sorted.end(), [](const THelpTopic *a, const THelpTopic *b) {
        return QString::localeAwareCompare(QString::fromUtf8(a->title), QString::fromUtf8(b->title)) < 0;
    });
    for (const THelpTopic *topic : sorted) {
        auto *item = new QListWidgetItem(QString::fromUtf8(topic->title), fTopics);
        item->setData(topicRole, topic->helpContext);
        item->setToolTip(item->text());
    }

    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(6, 0, 0, 6);
    sideLayout->addWidget(fSearch);
    sideLayout->addWidget(fTopics, 1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("spHelp"));
    splitter->addWidget(side);
    splitter->addWidget(fBrowser);
    splitter->setStretchFactor(1, 1);
    // The list is as wide as its longest title, so that no title is cut off.
    int titleWidth = 0;
    for (int i = 0; i < fTopics->count(); ++i)
        titleWidth = std::max(titleWidth, fTopics->fontMetrics().horizontalAdvance(fTopics->item(i)->text()));
    const int listWidth = titleWidth + fTopics->verticalScrollBar()->sizeHint().width() + 2 * fTopics->frameWidth() + 16;
    splitter->setSizes({listWidth, 700});
    splitter->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    fBackButton->setEnabled(false);
    fForwardButton->setEnabled(false);
    connect(fContentsButton, &QToolButton::clicked, this, &TfmHelp::showContents);
    connect(fBackButton, &QToolButton::clicked, fBrowser, &QTextBrowser::backward);
    connect(fForwardButton, &QToolButton::clicked, fBrowser, &QTextBrowser::forward);
    connect(fBrowser, &QTextBrowser::backwardAvailable, fBackButton, &QToolButton::setEnabled);
    connect(fBrowser, &QTextBrowser::forwardAvailable, fForwardButton, &QToolButton::setEnabled);
    connect(fBrowser, &QTextBrowser::sourceChanged, this, &TfmHelp::pageChanged);
    connect(fSearch, &QLineEdit::textChanged, this, &TfmHelp::filterTopics);
    // Enter in the search box opens the first title that is still listed.
    connect(fSearch, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < fTopics->count(); ++i)
            if (!fTopics->item(i)->isHidden()) {
                showHelpContext(fTopics->item(i)->data(topicRole).toInt());
                return;
            }
    });
    connect(fTopics, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { showHelpContext(item->data(topicRole).toInt()); });
    connect(fTopics, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showHelpContext(item->data(topicRole).toInt()); });
    auto *back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, fBrowser, &QTextBrowser::backward);
    auto *forward = new QShortcut(QKeySequence::Forward, this);
    connect(forward, &QShortcut::activated, fBrowser, &QTextBrowser::forward);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    resize(listWidth + 720, 700);
    // Typing at once searches the titles.
    fSearch->setFocus();
}

void TfmHelp::showHelpContext(int helpContext)
{
    const THelpTopic *topic = helpTopicForContext(helpContext);
    if (!topic)
        topic = helpTopicForContext(helpContextContents);
    fBrowser->setSource(helpTopicUrl(*topic));
}

void TfmHelp::showContents()
{
    showHelpContext(helpContextContents);
}

void TfmHelp::filterTopics(const QString &text)
{
    const QString wanted = text.simplified();
    for (int i = 0; i < fTopics->count(); ++i) {
        QListWidgetItem *item = fTopics->item(i);
        item->setHidden(!wanted.isEmpty() && !item->text().contains(wanted, Qt::CaseInsensitive));
    }
}

void TfmHelp::pageChanged(const QUrl &shown)
{
    // The title of the page is our own; no text of the books reaches the help window.
    const QString title = fBrowser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + title);
    // The list marks the topic shown, when the page is one of its topics.
    QListWidgetItem *current = nullptr;
    for (int i = 0; i < fTopics->count() && !current; ++i) {
        const THelpTopic *topic = helpTopicForContext(fTopics->item(i)->data(topicRole).toInt());
        if (topic && helpTopicUrl(*topic) == shown)
            current = fTopics->item(i);
    }
    const QSignalBlocker quiet(fTopics);
    fTopics->setCurrentItem(current);
    if (current)
        fTopics->scrollToItem(current);
}

// ------------------------------------------------------------------------------------------------
// THelpViewer

THelpViewer::THelpViewer()
{
    setHelpHook([this](int helpContext) { show(helpContext); });
}

THelpViewer::~THelpViewer()
{
    setHelpHook({});
    delete fForm.data();
}

void THelpViewer::show(int helpContext)
{
    const bool made = !fForm;
    if (made)
        fForm = new TfmHelp;
    TfmHelp &form = *fForm;
    form.showHelpContext(helpContext);

    // A modal dialog blocks every window that is not its own; the help window becomes one of
    // the dialog's for as long as it stands, so that it can be read and used beside it.
    QWindow *owner = nullptr;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->window() != &form)
        owner = modal->window()->windowHandle();
    form.winId();
    if (QWindow *window = form.windowHandle(); window && window->transientParent() != owner) {
        const bool visible = form.isVisible();
        if (visible)
            form.hide();
        window->setTransientParent(owner);
    }
    if (made) {
        if (const QScreen *screen = QApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            QSize size = form.size().boundedTo(area.size());
            form.resize(size);
            form.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
        }
    }
    if (form.isMinimized())
        form.showNormal();
    form.show();
    form.raise();
    form.activateWindow();
}

} // namespace orvella
