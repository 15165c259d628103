#pragma once

#include "app/TransDescMask.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace orvella {

/// The description-mask page: the mask with its variables menu, the starting values of the
/// variables and the rendering of the first occurrence.
class TfrmTransDescMask : public QWidget
{
    Q_OBJECT

public:
    TfrmTransDescMask(const TFormatSettings &locale, QWidget *parent = nullptr);

    TTransDescMask &mask() { return fMask; }
    void setDateFormat(const QString &qtFormat, const QString &shortDateFormat);
    QDateEdit *dateEdit() const { return dpDescDate; }

    /// The editor's proposals; each is ignored once the user set that value.
    void prime(TDate descriptionDate, int topOccurrence, const QString &mask);
    QString maskResult() const;
    void rollToNextOccurrence(TDate descDate);
    void resetToDefault();
    void setTransSchedule(const TTransactionSchedule &schedule);

private:
    void showMask();
    void insertVariable(int position);

    const TFormatSettings &fLocale;
    QString fShortDateFormat;
    TTransDescMask fMask;
    bool fShowing = false;
    QLineEdit *edDescMask;
    QToolButton *mbuInsertVar;
    QLineEdit *edMaskResult;
    QDateEdit *dpDescDate;
    QSpinBox *seOccNo;
    QSpinBox *seTopOcc;
};

} // namespace orvella
