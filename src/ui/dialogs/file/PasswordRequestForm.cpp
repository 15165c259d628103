#include "PasswordRequestForm.h"

#include "ui/kit/DialogFields.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella {
namespace {

bool isBlank(QChar c) { return c.unicode() <= 0x20; }

/// Leading and trailing blanks and control characters off, as the file's password is compared.
QString trimmedEntry(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto strip = isBlank;
    while (start < end && strip(text[start]))
        ++start;
    while (end > start && strip(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

bool containsPasswordBlank(const QString &password)
{
    return std::any_of(password.begin(), password.end(), isBlank);
}

TfmPasswordRequest::TfmPasswordRequest(QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(QStringLiteral("fmPasswordRequest"));
    setTitle(QStringLiteral("Password Required"));
    addStandardButtons();
    // The request has no help topic of its own.
    if (auto *help = findChild<QPushButton *>(QStringLiteral("buHelp")))
        help->hide();

    laMsg = pageText(content(), "laMsg", QString());
    laMsg->setMinimumWidth(320);

    edPassword = passwordEdit(content(), "edPassword");

    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(10);
    body->addWidget(laMsg);
    body->addWidget(edPassword);
}

TfmPasswordRequest::~TfmPasswordRequest()
{
    fPassword.fill(QChar(0));
    edPassword->clear();
}

void TfmPasswordRequest::setFileName(const QString &fileName)
{
    laMsg->setText(QFileInfo(fileName).fileName()
                   + QStringLiteral(" is password protected. Please enter the password required to open this file."));
}

void TfmPasswordRequest::showEvent(QShowEvent *event)
{
    TBaseDialog::showEvent(event);
    fAttemptCount = 0;
    edPassword->setFocus(Qt::OtherFocusReason);
}

bool TfmPasswordRequest::checkOnOK()
{
    fPassword.fill(QChar(0));
    fPassword = trimmedEntry(edPassword->text());
    if (fPassword.isEmpty())
        return refuseOK(edPassword, QStringLiteral("A password is required to open this file."));
    if (fCheck && fCheck(fPassword))
        return true;
    fPassword.fill(QChar(0));
    fPassword.clear();
    showMessageForm(QStringLiteral("Incorrect password entered.\r\nPlease try again."), TMsgDlgType::mtInformation,
                    {TMsgDlgBtn::mbOK}, 0, this);
    if (++fAttemptCount >= maxAttempts) {
        edPassword->clear();
        // Closed once the OK click has been handled, so that its refusal does not overwrite
        // the result.
        QMetaObject::invokeMethod(this, [this] { done(mrTooManyAttempts); }, Qt::QueuedConnection);
        return false;
    }
    edPassword->setFocus(Qt::OtherFocusReason);
    edPassword->selectAll();
    setResult(ModalResult::mrNone);
    return false;
}

} // namespace orvella
