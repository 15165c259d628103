#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QToolButton;

namespace orvella {

/// The text pane of the help window. It shows the program's own help pages and nothing else: a
/// link or resource outside the help folder is neither loaded nor followed.
class THelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit THelpBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
    /// Follows a link between help pages; every other link is ignored.
    void followLink(const QUrl &link);
};

/// The help window: contents, back and forward, a search over the topic titles, and the page of
/// the topic asked for. It is an ordinary window, so it can stay open beside the dialog it
/// explains.
class TfmHelp : public QWidget
{
    Q_OBJECT

public:
    explicit TfmHelp(QWidget *parent = nullptr);

    /// Shows the topic of `helpContext`; an unknown context shows the contents.
    void showHelpContext(int helpContext);
    void showContents();

    THelpBrowser *browser() const { return fBrowser; }

private:
    void filterTopics(const QString &text);
    void pageChanged(const QUrl &shown);

    QToolButton *fContentsButton;
    QToolButton *fBackButton;
    QToolButton *fForwardButton;
    QLineEdit *fSearch;
    QListWidget *fTopics;
    THelpBrowser *fBrowser;
};

/// Keeps the one help window of the program: made when help is first asked for, then reused
/// and brought forward. While it lives it is the help hook that Help buttons and F1 call.
class THelpViewer
{
public:
    THelpViewer();
    ~THelpViewer();
    THelpViewer(const THelpViewer &) = delete;
    THelpViewer &operator=(const THelpViewer &) = delete;

    /// Opens the help window at the topic of `helpContext`.
    void show(int helpContext);
    /// The help window, or nullptr before help was first asked for.
    TfmHelp *form() const { return fForm; }

private:
    QPointer<TfmHelp> fForm;
};

} // namespace orvella
