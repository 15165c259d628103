#include "PhoneNoForm.h"

#include "ui/dialogs/TabPages.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/Theme.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace orvella {

namespace {

constexpr int helpContextPhoneNo = 2290;

QPushButton *sideButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(Theme::dialogFont());
    button->setAutoDefault(false);
    button->setMinimumWidth(std::max(75, button->fontMetrics().horizontalAdvance(caption) + 24));
    return button;
}

} // namespace

QString TfmPhoneNo::phoneTypeName(TPhoneType type)
{
    static const QString names[] = {u"Home"_qs, u"Office"_qs, u"Mobile"_qs, u"Pager"_qs, u"Fax"_qs};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(names) ? names[index] : QString();
}

TfmPhoneNo::TfmPhoneNo(QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(u"fmPhoneNo"_qs);
    setHelpContext(helpContextPhoneNo);
    addStandardButtons();
    findChild<QPushButton *>(u"buHelp"_qs)->hide(); // this dialog has no help of its own

    cbPhoneType = new TFixedListCombo(content(), "cbPhoneType");
    for (int t = 0; t <= static_cast<int>(TPhoneType::ptFax); ++t)
        cbPhoneType->addItem(phoneTypeName(static_cast<TPhoneType>(t)));
    cbPhoneType->setCurrentIndex(static_cast<int>(TPhoneType::ptOffice));
    edPhoneNo = lineEdit(content(), "edPhoneNo", 20);
    auto *fields = new QFormLayout(content());
    fields->setContentsMargins(12, 12, 12, 12);
    fields->addRow(fieldLabel(content(), "laPhoneType", u"Type"_qs, cbPhoneType), cbPhoneType);
    fields->addRow(fieldLabel(content(), "laPhoneNo", u"Number"_qs, edPhoneNo), edPhoneNo);
    connect(cbPhoneType, &QComboBox::currentIndexChanged, this, &TfmPhoneNo::updateOK);
    connect(edPhoneNo, &QLineEdit::textChanged, this, &TfmPhoneNo::updateOK);
    setPhone(nullptr);
}

void TfmPhoneNo::setPhone(TPhone *phone)
{
    fPhone = phone;
    if (phone) {
        cbPhoneType->setCurrentIndex(static_cast<int>(phone->phoneType()));
        edPhoneNo->setText(phone->number());
    }
    const QString title = (phone ? u"Edit"_qs : u"New"_qs) + u" Telephone Number"_qs;
    setTitle(title);
    updateOK();
    edPhoneNo->setFocus(Qt::OtherFocusReason);
}

void TfmPhoneNo::updateOK()
{
    okButton()->setEnabled(!edPhoneNo->text().trimmed().isEmpty());
}

bool TfmPhoneNo::checkOnOK()
{
    if (edPhoneNo->text().trimmed().isEmpty())
        return false;
    TPhone *target = fPhone;
    if (!target) {
        fNewPhone = std::make_unique<TPhone>();
        target = fNewPhone.get();
        fPhone = target;
    }
    target->setPhoneType(static_cast<TPhoneType>(cbPhoneType->currentIndex()));
    target->setNumber(edPhoneNo->text()); // as typed, blanks and all
    return true;
}

// ---------------------------------------------------------------------------------------------

TPhoneListPanel::TPhoneListPanel(QWidget *parent, const QString &removeCaption) : QWidget(parent)
{
    lvPhoneNos = new QTreeWidget(this);
    lvPhoneNos->setObjectName(u"lvPhoneNos"_qs);
    lvPhoneNos->setFont(Theme::dialogFont());
    lvPhoneNos->setRootIsDecorated(false);
    lvPhoneNos->setColumnCount(2);
    lvPhoneNos->setHeaderLabels({u"Type"_qs, u"Number"_qs});
    lvPhoneNos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvPhoneNos->header()->setStretchLastSection(true);
    lvPhoneNos->setColumnWidth(0, 90);
    lvPhoneNos->setMinimumHeight(90);
    buAdd = sideButton(this, "buAdd", u"Add..."_qs);
    buEdit = sideButton(this, "buEdit", u"Edit..."_qs);
    buDelete = sideButton(this, "buDelete", removeCaption);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(buAdd);
    buttons->addWidget(buEdit);
    buttons->addWidget(buDelete);
    buttons->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lvPhoneNos, 1);
    row->addLayout(buttons);
    connect(lvPhoneNos, &QTreeWidget::itemSelectionChanged, this, &TPhoneListPanel::selectionChanged);
    connect(lvPhoneNos, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (buEdit->isEnabled())
            editClick();
    });
    connect(buAdd, &QPushButton::clicked, this, &TPhoneListPanel::addClick);
    connect(buEdit, &QPushButton::clicked, this, &TPhoneListPanel::editClick);
    connect(buDelete, &QPushButton::clicked, this, &TPhoneListPanel::removeClick);
    selectionChanged();
}

TPhoneListPanel::~TPhoneListPanel() = default;

void TPhoneListPanel::load(const TPhoneList &phones)
{
    lvPhoneNos->clear();
    fPhones.clear();
    for (int i = 0; i < phones.count(); ++i) {
        auto copy = std::make_unique<TPhone>();
        copy->assign(*phones.getItem(i));
        addRow(std::move(copy));
    }
    if (lvPhoneNos->topLevelItemCount() > 0) {
        lvPhoneNos->setCurrentItem(lvPhoneNos->topLevelItem(0));
        lvPhoneNos->topLevelItem(0)->setSelected(true);
    }
    fChanged = false;
    selectionChanged();
}

void TPhoneListPanel::saveTo(TPhoneList &phones)
{
    phones.clear();
    for (auto &phone : fPhones)
        phones.add(std::move(phone));
    fPhones.clear();
    lvPhoneNos->clear();
}

void TPhoneListPanel::addRow(std::unique_ptr<TPhone> phone)
{
    fPhones.push_back(std::move(phone));
    new QTreeWidgetItem(lvPhoneNos);
    showRow(static_cast<int>(fPhones.size()) - 1);
}

void TPhoneListPanel::showRow(int row)
{
    QTreeWidgetItem *item = lvPhoneNos->topLevelItem(row);
    const TPhone &phone = *fPhones[static_cast<std::size_t>(row)];
    item->setText(0, TfmPhoneNo::phoneTypeName(phone.phoneType()));
    item->setText(1, phone.number());
}

void TPhoneListPanel::selectionChanged()
{
    const int selected = static_cast<int>(lvPhoneNos->selectedItems().size());
    buEdit->setEnabled(selected == 1);
    buDelete->setEnabled(selected >= 1);
    lvPhoneNos->setFocusPolicy(lvPhoneNos->topLevelItemCount() > 0 ? Qt::StrongFocus : Qt::NoFocus);
}

void TPhoneListPanel::addClick()
{
    TfmPhoneNo dialog(window());
    dialog.setPhone(nullptr);
    if (dialog.exec() != 1)
        return;
    addRow(dialog.takeNewPhone());
    fChanged = true;
    selectionChanged();
}

void TPhoneListPanel::editClick()
{
    const QList<QTreeWidgetItem *> selected = lvPhoneNos->selectedItems();
    if (selected.size() != 1)
        return;
    const int row = lvPhoneNos->indexOfTopLevelItem(selected.front());
    TfmPhoneNo dialog(window());
    dialog.setPhone(fPhones[static_cast<std::size_t>(row)].get());
    if (dialog.exec() != 1)
        return;
    showRow(row);
    fChanged = true;
}

void TPhoneListPanel::removeClick()
{
    for (int row = lvPhoneNos->topLevelItemCount() - 1; row >= 0; --row) {
        if (!lvPhoneNos->topLevelItem(row)->isSelected())
            continue;
        delete lvPhoneNos->takeTopLevelItem(row);
        fPhones.erase(fPhones.begin() + row);
        fChanged = true;
    }
    selectionChanged();
}

TContactTab addContactTab(QTabWidget *tabs, const QString &removeCaption)
{
    TContactTab tab;
    tab.page = new QWidget(tabs);
    QFormLayout *contact = formTab(tabs, tab.page, "tsContact", u"Contact"_qs);
    tab.firstName = lineEdit(tab.page, "edFirstName", 20);
    tab.lastName = lineEdit(tab.page, "edLastName", 20);
    tab.title = lineEdit(tab.page, "edTitle", 20);
    tab.email = lineEdit(tab.page, "edEmail", 80);
    contact->addRow(fieldLabel(tab.page, "laFirstName", u"First name"_qs, tab.firstName), tab.firstName);
    contact->addRow(fieldLabel(tab.page, "laLastName", u"Last name"_qs, tab.lastName), tab.lastName);
    contact->addRow(fieldLabel(tab.page, "laTitle", u"Title"_qs, tab.title), tab.title);
    contact->addRow(fieldLabel(tab.page, "laEmail", u"E-mail"_qs, tab.email), tab.email);
    tab.phones = new TPhoneListPanel(tab.page, removeCaption);
    contact->addRow(fieldLabel(tab.page, "laPhoneNos", u"Phone numbers"_qs, tab.phones->listView()));
    contact->addRow(tab.phones);
    return tab;
}

} // namespace orvella
