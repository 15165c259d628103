#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace orvella {

/// The "Web Site" tab of the account, sub-account and payee dialogs: address, "Visit Web Site",
/// user ID and password. The password is entered and shown masked.
class TWebSiteTab : public QWidget
{
    Q_OBJECT

public:
    explicit TWebSiteTab(QWidget *parent);

    void load(const QString &webLink, const QString &userId, const QString &password);
    QLineEdit *urlEdit() const { return edURL; }
    QString userId() const;
    QString password() const;

    /// The trimmed address is written back; true when it is empty, unchanged from `stored`, or
    /// a valid web address (both schemes).
    bool checkAddress(const QString &stored);

private:
    void visitWebSite();

    QLineEdit *edURL;
    QPushButton *buVisitWebSite;
    QLineEdit *edUserID;
    QLineEdit *edPassword;
};

} // namespace orvella
