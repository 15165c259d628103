#pragma once

#include "model/Contact.h"
#include "ui/kit/BaseDialog.h"

#include <QLineEdit>

#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace orvella {

/// " Telephone Number": the type and number of one phone of a contact.
class TfmPhoneNo : public TBaseDialog
{
    Q_OBJECT

public:
    explicit TfmPhoneNo(QWidget *owner);

    /// nullptr for a new number.
    void setPhone(TPhone *phone);
    /// After OK: the edited phone, or the new one (the caller takes it).
    TPhone *phone() const { return fPhone; }
    std::unique_ptr<TPhone> takeNewPhone() { return std::move(fNewPhone); }

    /// The names of the phone types, in their order.
    static QString phoneTypeName(TPhoneType type);

protected:
    bool checkOnOK() override;

private:
    void updateOK();

    TPhone *fPhone = nullptr;
    std::unique_ptr<TPhone> fNewPhone;
    QComboBox *cbPhoneType;
    QLineEdit *edPhoneNo;
};

/// The phone list of a contact tab with its Add, Edit and Remove buttons. The rows hold copies
/// owned here until `saveTo` hands them over.
class TPhoneListPanel : public QWidget
{
    Q_OBJECT

public:
    /// `removeCaption` is the last button's caption ("Remove" or "Delete").
    TPhoneListPanel(QWidget *parent, const QString &removeCaption);
    ~TPhoneListPanel() override;

    void load(const TPhoneList &phones);
    /// The list changed since it was loaded.
    bool changed() const { return fChanged; }
    /// Replaces the owner's phones by the rows' phones, in row order, and empties the rows.
    void saveTo(TPhoneList &phones);

    QTreeWidget *listView() const { return lvPhoneNos; }

private:
    void addRow(std::unique_ptr<TPhone> phone);
    void showRow(int row);
    void selectionChanged();
    void addClick();
    void editClick();
    void removeClick();

    std::vector<std::unique_ptr<TPhone>> fPhones;
    bool fChanged = false;
    QTreeWidget *lvPhoneNos;
    QPushButton *buAdd;
    QPushButton *buEdit;
    QPushButton *buDelete;
};

/// The controls of a details dialog's "Contact" tab.
struct TContactTab
{
    QWidget *page;
    QLineEdit *firstName;
    QLineEdit *lastName;
    QLineEdit *title;
    QLineEdit *email;
    TPhoneListPanel *phones;

    /// Shows the contact of an account or payee.
    template <class Owner> void load(const Owner &owner) const
    {
        firstName->setText(owner.contactFirstName());
        lastName->setText(owner.contactLastName());
        title->setText(owner.contactTitle());
        email->setText(owner.contactEmail());
        phones->load(owner.contactPhones());
    }

    /// Writes the names and e-mail back when `touched`, and the phones when the list changed.
    template <class Owner> void saveTo(Owner &owner, bool touched) const
    {
        if (touched) {
            owner.setContactFirstName(firstName->text().trimmed());
            owner.setContactLastName(lastName->text().trimmed());
            owner.setContactTitle(title->text().trimmed());
            owner.setContactEmail(email->text().trimmed());
        }
        if (phones->changed())
            phones->saveTo(owner.contactPhones());
    }
};

/// Adds the "Contact" tab (names, e-mail and the phone list) to a details dialog's tabs;
/// `removeCaption` is the phone list's last button ("Remove" or "Delete").
TContactTab addContactTab(QTabWidget *tabs, const QString &removeCaption);

} // namespace orvella
