// The question a purchase asks first: it buys only after a yes and only
// once, a click that spends nothing goes straight through, and the words
// name the thing and its price in the player's language.

#include "menu/purchase_question.h"

#include <gtest/gtest.h>

#include "content/localization/language_tables.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "menu_test_support.h"

namespace {

using Offer = PurchaseQuestion::Offer;

TEST(PurchaseQuestionTest, PricesAreGroupedInThousands) {
    struct Case {
        std::int64_t value;
        const char* comma;
        const char* dot;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {8625, "8,625", "8.625"},
        {1234567, "1,234,567", "1.234.567"},
        {-1234, "-1,234", "-1.234"},
        {INT64_MIN, "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PurchaseQuestion::GroupDigits(c.value, ","), c.comma);
        EXPECT_EQ(PurchaseQuestion::GroupDigits(c.value, "."), c.dot);
    }
}

class PurchaseQuestionWorld : public ::testing::Test {
  protected:
    PurchaseQuestionWorld() {
        engine::GameObject* root = engine::GameObject::Create("Dialog");
        dialog = root->AddComponent<PurchaseDialog>();
        dialog->panel = menu_test::Object("Panel", root);
        dialog->question = menu_test::MakeText("Words", root);
        dialog->panel->SetActive(false);
        engine::GameObject* button = menu_test::Object("Buy");
        question = button->AddComponent<PurchaseQuestion>();
        question->dialog = dialog;
        question->shortfall = menu_test::MakeText("Shortfall", button);
        question->offer = [this] { return offer; };
        question->purchase = [this] { ++purchases; };
    }

    menu_test::MenuWorld menu;
    PurchaseDialog* dialog = nullptr;
    PurchaseQuestion* question = nullptr;
    std::optional<Offer> offer;
    int purchases = 0;
};

TEST_F(PurchaseQuestionWorld, BuysOnlyAfterAYesAndOnlyOnce) {
    offer = Offer{"Engine level 2", 8625};
    question->Click();
    EXPECT_EQ(purchases, 0) << "the click only asks";
    ASSERT_TRUE(dialog->panel->activeSelf());
    EXPECT_EQ(dialog->question->text, "Buy Engine level 2 for 8,625?");
    dialog->Confirm();
    dialog->Confirm();  // a second click on Buy as the dialog closes
    EXPECT_EQ(purchases, 1);
    EXPECT_FALSE(dialog->panel->activeSelf());

    question->Click();
    dialog->Cancel();
    dialog->Confirm();
    EXPECT_EQ(purchases, 1) << "a cancelled question buys nothing later";
    EXPECT_FALSE(dialog->Asking());
}

TEST_F(PurchaseQuestionWorld, AClickThatSpendsNothingGoesStraightThrough) {
    offer.reset();  // a car already owned: the button chooses it
    question->Click();
    EXPECT_EQ(purchases, 1);
    EXPECT_FALSE(dialog->panel->activeSelf());
}

TEST_F(PurchaseQuestionWorld, MoneyThatDoesNotReachIsSaidInWords) {
    const std::int32_t money = menu.data->Money();
    engine::Text* words = question->shortfall.Get();
    offer = Offer{"Maibatsu Eclipse", money + 1500};
    menu.world->Frame(1.0 / 60);
    ASSERT_TRUE(words->gameObject()->activeSelf());
    EXPECT_EQ(words->text, "Not enough money: 1,500 short");
    // Nothing is asked for it: the shop's own call is left to refuse.
    question->Click();
    EXPECT_FALSE(dialog->panel->activeSelf());

    offer = Offer{"Maibatsu Eclipse", money};
    menu.world->Frame(1.0 / 60);
    EXPECT_FALSE(words->gameObject()->activeSelf());
}

TEST_F(PurchaseQuestionWorld, TheQuestionFollowsTheLanguage) {
    offer = Offer{PurchaseQuestion::PartLevelWords("Engine", 2), 8625};
    question->Click();
    ASSERT_TRUE(content::SetGameLanguage("German"));
    // The words were asked in English; they are asked again, the offer kept.
    EXPECT_EQ(dialog->question->text, "Engine level 2 für 8.625 kaufen?");
    EXPECT_EQ(PurchaseQuestion::PartLevelWords("Motor", 2), "Motor Stufe 2");
    EXPECT_EQ(PurchaseQuestion::ShortfallWords(1500), "Zu wenig Geld: Es fehlen 1.500");
    content::SetGameLanguage("English");
    EXPECT_EQ(dialog->question->text, "Buy Engine level 2 for 8,625?");
}

}  // namespace
