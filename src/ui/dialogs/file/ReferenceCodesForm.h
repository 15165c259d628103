#pragma once

#include "ui/kit/BaseDialog.h"

#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvella {

/// "Reference Codes": the file's transaction codes, kept sorted without duplicates (letter case
/// ignored). OK without a change answers as Cancel, so the file is left alone.
class TfmReferenceCodes : public TBaseDialog
{
    Q_OBJECT

public:
    explicit TfmReferenceCodes(QWidget *owner);

    void setReferenceCodes(const QStringList &codes);
    /// The rows' codes, in row order.
    QStringList referenceCodes() const;
    bool changed() const { return fChanged; }

private:
    /// The first row whose code is not less than `code`, ignoring case; or the row count.
    int insertIndexFor(const QString &code) const;
    bool isDuplicateAt(int index, const QString &code);
    void insertRow(int index, const QString &code);
    void addClick();
    void replaceClick();
    void removeClick();
    void updateButtons();

    bool fChanged = false;
    QLineEdit *edReferenceCode;
    QListWidget *lvReferenceCodes;
    QPushButton *buAddReferenceCode;
    QPushButton *buReplaceReferenceCode;
    QPushButton *buRemoveReferenceCode;
};

} // namespace orvella
