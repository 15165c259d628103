#pragma once

#include "ui/dialogs/payee/PhoneNoForm.h"
#include "ui/kit/BaseDialog.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace orvella {

class TPayee;
class Books;
class TWebSiteTab;

/// "New Payer / Payee": one name; OK places the new payee in the file's payees.
class TfmNewPayeeWizard : public TBaseDialog
{
    Q_OBJECT

public:
    TfmNewPayeeWizard(QWidget *owner, Books &books);

    void setPayeeName(const QString &name);
    TPayee *newPayee() const { return fNewPayee; }

protected:
    bool checkOnOK() override;

private:
    Books &fBooks;
    TPayee *fNewPayee = nullptr;
    QLineEdit *edPayeeName;
};

/// "Payee Properties": name and address, web site, contact with phones, notes.
class TfmPayeeDetails : public TBaseDialog
{
    Q_OBJECT

public:
    TfmPayeeDetails(QWidget *owner, Books &books);

    void setPayee(TPayee &payee);
    bool nameModified() const { return fNameModified; }
    bool webAddressModified() const { return fWebAddressModified; }
    int helpContext() const override;

protected:
    bool checkOnOK() override;

private:
    void save();

    Books &fBooks;
    TPayee *fPayee = nullptr;
    bool fNameModified = false;
    bool fWebAddressModified = false;
    bool fAddressTouched = false;
    bool fWebTouched = false;
    bool fContactTouched = false;
    bool fNotesTouched = false;

    QTabWidget *pcPayee;
    QLineEdit *edPayeeName;
    QPlainTextEdit *moAddress;
    TWebSiteTab *tsWebAccess;
    TContactTab fContact;
    QPlainTextEdit *moNotes;
};

/// "Merge Payees": which payee joins which.
class TfmPayeeMerge : public TBaseDialog
{
    Q_OBJECT

public:
    TfmPayeeMerge(QWidget *owner, Books &books);

    void setSourcePayee(TPayee *payee);
    TPayee *sourcePayee() const;
    TPayee *targetPayee() const;

protected:
    bool checkOnOK() override;

private:
    void selectionChanged();

    QComboBox *cbSourcePayee;
    QComboBox *cbTargetPayee;
};

} // namespace orvella
