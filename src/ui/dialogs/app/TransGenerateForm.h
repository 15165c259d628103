#pragma once

#include "app/TransactionController.h"

#include "ui/kit/BaseDialog.h"

#include <functional>
#include <vector>

class QDateEdit;
class QLabel;
class QRadioButton;

namespace orvella {

/// "Generate Scheduled Transactions": a stop date and which occurrences to accept at once. OK
/// hands both to the generator and closes only when something was generated.
class TfmTransGen : public TBaseDialog
{
    Q_OBJECT

public:
    /// Generates and answers how many occurrences were made.
    using TGenerate = std::function<int(TAutoAccept autoAccept, TDate stopDate)>;

    TfmTransGen(TGenerate generate, QWidget *owner = nullptr);

    /// The picker's display format, in the program's date format language ("dd/mm/yyyy").
    void setShortDateFormat(const QString &shortDateFormat, QChar dateSeparator);
    void setStopDate(TDate stopDate);

    /// The choice of the radio buttons.
    TAutoAccept autoAccept() const;

protected:
    bool checkOnOK() override;

private:
    TGenerate fGenerate;
    QDateEdit *dpStopDate;
    QRadioButton *rbDefault;
    QRadioButton *rbAll;
    QRadioButton *rbNone;
};

/// The Qt display format of a date in the program's date format language: day, month and year
/// letters of any case, "/" the locale's date separator, quoted text as it stands.
QString qtDateFormat(const QString &programFormat, QChar dateSeparator);

/// Shows the dialog over `owner` for the selected schedules, the picker at `stopDate`. The
/// summary of a run stands over the dialog.
void showTransactionGeneratorForm(TTransactionController &controller,
                                  const std::vector<TTransactionSchedule *> &selected, TDate stopDate,
                                  const TFormatSettings &locale, QWidget *owner = nullptr);

} // namespace orvella
