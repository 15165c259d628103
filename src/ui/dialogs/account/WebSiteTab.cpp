#include "WebSiteTab.h"

#include "model/CommonUnit.h"
#include "model/Questions.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvella {

TWebSiteTab::TWebSiteTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"tsWebAccess"_qs);
    edURL = lineEdit(this, "edURL", 160);
    edURL->setMinimumWidth(300);
    buVisitWebSite = new QPushButton(u"Visit Web Site"_qs, this);
    buVisitWebSite->setObjectName(u"buVisitWebSite"_qs);
    buVisitWebSite->setFont(Theme::dialogFont());
    buVisitWebSite->setAutoDefault(false);
    buVisitWebSite->setEnabled(false);
    edUserID = lineEdit(this, "edUserID", 80);
    edPassword = passwordEdit(this, "edPassword", 30);

    auto *visit = new QHBoxLayout;
    visit->addStretch(1);
    visit->addWidget(buVisitWebSite);
    auto *fields = new QFormLayout(this);
    fields->setContentsMargins(12, 12, 12, 12);
    fields->setVerticalSpacing(8);
    fields->addRow(fieldLabel(this, "laURL", u"Web site address (URL)"_qs, edURL), edURL);
    fields->addRow(visit);
    fields->addRow(fieldLabel(this, "laUserID", u"User ID"_qs, edUserID), edUserID);
    fields->addRow(fieldLabel(this, "laPassword", u"Password"_qs, edPassword), edPassword);

    connect(edURL, &QLineEdit::textChanged, this,
            [this](const QString &text) { buVisitWebSite->setEnabled(isValidWebLink(text.trimmed(), false)); });
    connect(buVisitWebSite, &QPushButton::clicked, this, &TWebSiteTab::visitWebSite);
}

void TWebSiteTab::load(const QString &webLink, const QString &userId, const QString &password)
{
    edURL->setText(webLink);
    edUserID->setText(userId);
    edPassword->setText(password);
}

QString TWebSiteTab::userId() const { return edUserID->text(); }

QString TWebSiteTab::password() const { return edPassword->text(); }

bool TWebSiteTab::checkAddress(const QString &stored)
{
    const QString url = edURL->text().trimmed();
    edURL->setText(url);
    return url == stored || url.isEmpty() || isValidWebLink(url, false);
}

void TWebSiteTab::visitWebSite()
{
    const QString url = edURL->text();
    if (openWebAddress(url))
        return;
    showMessageForm(u"Unable to access "_qs + escapeAmpersands(url)
                        + u". Please make sure this URL is valid and that you have access to the Internet."_qs,
                    TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, window());
}

} // namespace orvella
