#include "LegacyFileWizard.h"

#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/Theme.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvella {
namespace {

const QString messageAfterName = QStringLiteral(
    " ' was created with an older version of Orvella. This new version supports multiple currencies. Before opening "
    "this file, Orvella needs to know its local currency. This currency will then be assigned to all existing accounts "
    "in the file. You will also be able to create new accounts for this currency and other ones. \r\rPlease select the "
    "local currency for this file.");

} // namespace

TfmLegacyFileWizard::TfmLegacyFileWizard(QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(QStringLiteral("fmLegacyFileWizard"));
    setHelpContext(helpContextLegacyFile);
    setWindowTitle(QStringLiteral("Legacy File Conversion"));
    setTitle(QStringLiteral("Legacy File Currency"));

    laText = pageText(content(), "laText", QStringLiteral("'") + messageAfterName);
    laText->setMinimumWidth(440);
    cbLocalCcy = new TFixedListCombo(content(), "cbLocalCcy");
    cbLocalCcy->setMaxVisibleItems(12);
    cbLocalCcy->setMinimumWidth(260);

    auto *fields = new QFormLayout;
    fields->addRow(fieldLabel(content(), "laLocalCcy", QStringLiteral("Local currency"), cbLocalCcy), cbLocalCcy);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(laText, 1);
    body->addSpacing(8);
    body->addLayout(fields);
    addStandardButtons();
    cbLocalCcy->setFocus(Qt::OtherFocusReason);
}

void TfmLegacyFileWizard::setSupportedCurrencyNames(const QStringList &names)
{
    cbLocalCcy->clear();
    cbLocalCcy->addItems(names);
}

void TfmLegacyFileWizard::setDefaultCurrencyIndex(int index) { cbLocalCcy->setCurrentIndex(index); }

void TfmLegacyFileWizard::setFileName(const QString &fileName)
{
    laText->setText(QString(QStringLiteral("'") + QFileInfo(fileName).fileName() + messageAfterName).replace(u'\r', u'\n'));
}

QString TfmLegacyFileWizard::localCurrencyName() const { return cbLocalCcy->currentText(); }

} // namespace orvella
