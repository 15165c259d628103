#pragma once

#include "ui/kit/BaseDialog.h"

#include <QStringList>

class QComboBox;
class QLabel;

namespace orvella {

/// "Legacy File Conversion": the one currency that a file of the single-currency generations
/// is in, which becomes its local currency and the currency of all its accounts.
class TfmLegacyFileWizard : public TBaseDialog
{
    Q_OBJECT

public:
    static constexpr int helpContextLegacyFile = 2140;

    explicit TfmLegacyFileWizard(QWidget *owner = nullptr);

    void setSupportedCurrencyNames(const QStringList &names);
    void setDefaultCurrencyIndex(int index);
    /// The file's full path; the message names it without its folder.
    void setFileName(const QString &fileName);
    /// "US Dollar (USD)".
    QString localCurrencyName() const;

private:
    QLabel *laText;
    QComboBox *cbLocalCcy;
};

} // namespace orvella
