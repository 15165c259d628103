#include "model/BooksFixture.h"
#include "support/ScriptedQuestions.h"

#include "ui/dialogs/transaction/OwnerCombo.h"

#include <QLineEdit>

namespace {

using namespace bookstest;

/// Makes the category the combo asks for, as the category wizard would.
class MakingCreation : public TOwnerCreation
{
public:
    TTransItemOwner *createOwner(TItemOwnerType, const QString &path, QWidget *) override
    {
        asked << path;
        return refuse ? nullptr : made;
    }
    QStringList asked;
    TTransItemOwner *made = nullptr;
    bool refuse = false;
};

class OwnerComboTest : public BooksTest
{
};

TEST_F(OwnerComboTest, ATypedNameThatIsNotThereIsMadeAndTakesItsPlaceInTheList)
{
    TCategory &car = addCategory(QStringLiteral("Car"));
    TCategory &rent = addCategory(QStringLiteral("Rent"));
    TOwnerCombo combo("cbOwner");
    combo.addOwner(car.fullName(), &car);
    combo.addOwner(rent.fullName(), &rent);
    orvella::test::ScriptedQuestions questions;
    MakingCreation creation;

    combo.setEditText(QStringLiteral(" Food "));
    creation.refuse = true;
    EXPECT_FALSE(validOwnerSelection(combo, TItemOwnerType::otCategory, true, questions, creation, nullptr));
    EXPECT_EQ(creation.asked, QStringList{u"Food"_qs});
    EXPECT_EQ(combo.count(), 2);

    TCategory &food = addCategory(QStringLiteral("Food"));
    creation.made = &food;
    creation.refuse = false;
    combo.setEditText(QStringLiteral("Food"));
    EXPECT_TRUE(validOwnerSelection(combo, TItemOwnerType::otCategory, true, questions, creation, nullptr));
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), u"Food"); // between Car and Rent
    EXPECT_EQ(combo.selectedOwner(), &food);

    // A name that is there is chosen without asking.
    creation.asked.clear();
    combo.setEditText(QStringLiteral("rent"));
    EXPECT_TRUE(validOwnerSelection(combo, TItemOwnerType::otCategory, true, questions, creation, nullptr));
    EXPECT_TRUE(creation.asked.isEmpty());
    EXPECT_EQ(combo.selectedOwner(), &rent);
}

} // namespace
