// The car salon, the garage and the workshop, driven as the scene's buttons
// drive them, on the real catalogue with a small model for every car.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/localization/language_tables.h"
#include "data/car_part.h"
#include "engine/core/log.h"
#include "engine/io/storage_status.h"
#include "menu/car_salon_controller.h"
#include "menu/car_salon_stats.h"
#include "menu/garage.h"
#include "menu/garage_controller.h"
#include "menu/shop_test_support.h"
#include "menu/workshop_manager.h"

using menu_test::MakeButton;
using menu_test::MakeImage;
using menu_test::MakeText;
using menu_test::Object;

namespace {

// The salon panel as the scene lays it out, hidden until Show().
struct Salon {
    // The panel's active state is the only switch: activating it opens the salon with its
    // components, deactivating it clears the stand.
    engine::GameObject* panel = nullptr;
    engine::GameObject* stand = nullptr;
    ZK_CarSalonController* controller = nullptr;
    ZK_CarSalonStats* stats = nullptr;
    // Entry i is the button of tier i + 1.
    std::vector<engine::Button*> tiers;

    void Show() { panel->SetActive(true); }
    void Hide() { panel->SetActive(false); }
    // Null until a requested model has arrived, and again once the panel is hidden.
    engine::GameObject* OnStand() const { return controller->CurrentCar.Get(); }
    // The text on the buy button is either a price or a word for an owned car, so it also tells
    // what a press would do.
    std::string Caption() const { return stats->CarPrice->text; }
};

// Creates its objects in the current world, so a MenuWorld must exist before the call. The
// returned struct holds plain pointers and owns nothing.
Salon MakeSalon() {
    Salon s;
    s.stand = engine::GameObject::Create("SpawnObject");
    s.panel = Object("salonPanel");
    // Inactive before the components are added, so that neither of them starts until Show(), when
    // all their fields are filled.
    s.panel->SetActive(false);
    s.controller = s.panel->AddComponent<ZK_CarSalonController>();
    s.stats = s.panel->AddComponent<ZK_CarSalonStats>();
    s.controller->SpawnObject = s.stand;
    s.controller->backButton = MakeButton("backButton", s.panel);
    s.controller->CarName = MakeText("CarName", s.panel);
    // The controller is given only this holder and not the buttons, so the buttons have to be its
    // children, in tier order.
    engine::GameObject* holder = Object("tiersHolder", s.panel);
    for (int i = 0; i < 3; ++i)
        s.tiers.push_back(MakeButton("Tier" + std::to_string(i + 1), holder));
    s.controller->tiersHolder = holder;
    s.stats->MarkValue = MakeText("MarkValue", s.panel);
    s.stats->EngineValue = MakeText("EngineValue", s.panel);
    s.stats->GearValue = MakeText("GearValue", s.panel);
    s.stats->GripValue = MakeText("GripValue", s.panel);
    s.stats->EngineSliderValue = MakeImage("EngineSliderValue", s.panel);
    s.stats->GearSliderValue = MakeImage("GearSliderValue", s.panel);
    s.stats->GripSliderValue = MakeImage("GripSliderValue", s.panel);
    s.stats->BuyCarButton = MakeButton("BuyCarButton", s.panel);
    s.stats->CarPrice = MakeText("CarPrice", s.stats->BuyCarButton->gameObject());
    return s;
}

class SalonTest : public ::testing::Test {
  protected:
    // The order of these members matters: data is read from the shop, and MakeSalon creates
    // objects in the shop's world, so the shop must be built first.
    menu_test::ShopWorld shop;
    DataManager* data = shop.menu->data;
    Salon salon = MakeSalon();
};

TEST_F(SalonTest, OpensOnTheCarInUseAndBrowsesItsTierWrapping) {
    ZK_CarTemplate* used = shop.menu->UseCar(shop.menu->Car("M3"));
    salon.Show();
    EXPECT_EQ(salon.controller->CurrentCarTier, used->Tier);
    EXPECT_EQ(salon.controller->CurrentCarIndex, used->Index());
    ASSERT_EQ(salon.controller->tierCars.size(), 10u);
    EXPECT_EQ(salon.controller->CarName->text, used->CarName);
    EXPECT_EQ(salon.Caption(), ZK_CarSalonStats::kInUsage);
    // Name and caption are right as soon as the panel opens, while the model is loaded in the
    // background and reaches the stand only after this call.
    shop.LetModelsArrive();
    ASSERT_NE(salon.OnStand(), nullptr);
    EXPECT_EQ(salon.OnStand()->Name(), "M3");
    EXPECT_EQ(salon.OnStand()->transform()->Parent(), salon.stand->transform());

    // Selecting a tier starts at its first car, index 0. From there one step back wraps to index
    // 9, the last of ten, and one step forward wraps to 0 again.
    salon.controller->SelectTier(1);
    ZK_CarTemplate* first = salon.controller->tierCars.front();
    ZK_CarTemplate* last = salon.controller->tierCars.back();
    salon.controller->SpawnPrevCar();
    EXPECT_EQ(salon.controller->CurrentCarIndex, 9);
    EXPECT_EQ(salon.controller->CarName->text, last->CarName);
    salon.controller->SpawnNextCar();
    EXPECT_EQ(salon.controller->CurrentCarIndex, 0);
    EXPECT_EQ(salon.stats->currentCar, first);
    EXPECT_EQ(salon.Caption(), std::to_string(first->Price));
    shop.LetModelsArrive();
    EXPECT_EQ(salon.OnStand()->Name(), first->Id());
    // The M3 shown earlier and the last car of the tier, passed on the way, must leave no model
    // behind.
    EXPECT_EQ(shop.Models(), 1);
}

TEST_F(SalonTest, TierButtonsFollowTheOpenChapter) {
    const struct {
        // Chapter c opens tiers 1 to c + 1: chapter 0 only the first, chapter 2 all three.
        int chapter;
        std::vector<bool> open;
    } cases[] = {{0, {true, false, false}}, {1, {true, true, false}}, {2, {true, true, true}}};
    for (const auto& c : cases) {
        data->avaibleChapter = c.chapter;
        // The chapter is set while the panel is hidden and takes effect when it is shown, which is
        // why each case ends with Hide().
        salon.Show();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(salon.tiers[i]->interactable(), c.open[i]) << "chapter " << c.chapter;
        }
        salon.Hide();
    }
}

TEST_F(SalonTest, BuyingTheEclipseMakesItTheMenuCarAndSaves) {
    salon.Show();
    salon.controller->SelectTier(1);
    ASSERT_EQ(salon.stats->currentCar->Id(), "Eclipse");
    EXPECT_EQ(salon.Caption(), "49000");
    EXPECT_TRUE(salon.stats->BuyCarButton->interactable());
    int bought = 0;
    // The event is static and the handler captures a local by reference; the scoped subscription
    // ends with the test, so no later purchase can reach the counter.
    engine::ScopedSubscription<> counting(ZK_CarSalonStats::OnCarBought, [&] { ++bought; });

    salon.stats->HandleBuyButton();

    // The price of 49000 is taken from a starting sum of 60000.
    EXPECT_EQ(data->Money(), 11000);
    ZK_CarTemplate* eclipse = shop.menu->Car("Eclipse");
    EXPECT_EQ(eclipse->CarStatus, ZK_CarTemplate::Status::Bought);
    EXPECT_EQ(ZK_GameData::MenuCarId(), "Eclipse");
    // A purchase sets the player car as well as the menu car, whereas choosing a car already owned
    // changes only the menu car.
    EXPECT_EQ(ZK_GameData::PlayerCarId(), "Eclipse");
    EXPECT_EQ(data->currentlyUsingCar, eclipse);
    EXPECT_TRUE(ZK_PlayerData::Instance()._BoughtCars.ContainsKey("Eclipse"));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(salon.Caption(), ZK_CarSalonStats::kInUsage);
    EXPECT_FALSE(salon.stats->BuyCarButton->interactable());
    // The data folder starts out fresh, so the two files exist only if the purchase saved both the
    // cars and the progress.
    EXPECT_TRUE(std::filesystem::exists(DataManager::CARS_PATH));
    EXPECT_TRUE(std::filesystem::exists(DataManager::PROGRESS_PATH));
}

TEST_F(SalonTest, PriceAgainstMoney) {
    // Affordable exactly down to the last coin; one short is not.
    const struct {
        // The order of the cases matters: the first must leave the Eclipse unowned, or the second
        // would have nothing to buy.
        int money;
        bool buys;
        int after;
    } cases[] = {{48999, false, 48999}, {49000, true, 0}};
    for (const auto& c : cases) {
        // Set before Show(), so the button's state is worked out from this sum.
        data->SetMoney(c.money);
        salon.Show();
        salon.controller->SelectTier(1);
        EXPECT_EQ(salon.stats->BuyCarButton->interactable(), c.buys) << c.money;
        // A click that reaches the handler past the disabled button buys nothing.
        salon.stats->HandleBuyButton();
        EXPECT_EQ(data->Money(), c.after) << c.money;
        EXPECT_EQ(shop.menu->Car("Eclipse")->CarStatus == ZK_CarTemplate::Status::Bought, c.buys);
        salon.Hide();
    }
}

TEST_F(SalonTest, TheButtonsWordFollowsAChangeOfLanguage) {
    salon.Show();
    salon.controller->SelectTier(1);
    salon.stats->HandleBuyButton();
    ASSERT_EQ(salon.Caption(), ZK_CarSalonStats::kInUsage);
    // The panel stays open during the change, so the caption must be reworded in place and not on
    // the next showing.
    ASSERT_TRUE(content::SetGameLanguage("German"));
    EXPECT_EQ(salon.Caption(), "In Benutzung");
    // Checks the way back as well and leaves the game in the language the other tests expect.
    content::SetGameLanguage("English");
    EXPECT_EQ(salon.Caption(), ZK_CarSalonStats::kInUsage);
}

TEST_F(SalonTest, UseThisCarChangesOnlyTheMenuCar) {
    ZK_CarTemplate* m3 = shop.menu->UseCar(shop.menu->Car("M3"));
    // The second call takes over as the car in use, which leaves the M3 owned but not in use, the
    // state in which the button offers it.
    ZK_CarTemplate* golf = shop.menu->UseCar(shop.menu->Car("Golf"));
    // A player car other than the one taken into use, so a change of it shows.
    ZK_GameData::SetPlayerCarId("Golf");
    salon.Show();
    // Stepping wraps around the tier, so the loop below is sure to meet the M3 once its own tier
    // is selected.
    salon.controller->SelectTier(m3->Tier);
    while (salon.stats->currentCar != m3) salon.controller->SpawnNextCar();
    EXPECT_EQ(salon.Caption(), ZK_CarSalonStats::kUseThisCar);
    const int money = data->Money();

    salon.stats->HandleBuyButton();

    EXPECT_EQ(ZK_GameData::MenuCarId(), "M3");
    EXPECT_EQ(data->currentlyUsingCar, m3);
    EXPECT_EQ(ZK_GameData::PlayerCarId(), "Golf");
    EXPECT_EQ(data->Money(), money);
    EXPECT_EQ(golf->CarStatus, ZK_CarTemplate::Status::Bought);
    EXPECT_EQ(salon.Caption(), ZK_CarSalonStats::kInUsage);
    // Choosing a car costs nothing but is still saved.
    EXPECT_TRUE(std::filesystem::exists(DataManager::CARS_PATH));
}

TEST_F(SalonTest, TheMarkUsesBaseFiguresAndTruncates) {
    // (79 + 205 - 1) / 3 = 283 / 3, truncated to 94; the weight of 1400 counts as 1.
    EXPECT_EQ(ZK_CarSalonStats::Mark(79, 205, 1400), 94);
    ZK_CarTemplate* eclipse = shop.menu->UseCar(shop.menu->Car("Eclipse"));
    // The upgrade moves the current engine value away from the basic one. With equal figures the
    // checks below could not tell which of them the salon shows.
    eclipse->FindPart(CarPart::PartType::Engine)->upgradeLevel = 2;
    eclipse->UpdateCarStats();
    salon.Show();
    EXPECT_EQ(salon.stats->EngineValue->text, std::to_string(eclipse->BasicEngineValue));
    EXPECT_EQ(salon.stats->MarkValue->text,
              std::to_string(ZK_CarSalonStats::Mark(
                  eclipse->BasicEngineValue, eclipse->BasicGearBoxValue, eclipse->FakeWeight)));
    // The cast keeps the fraction; dividing the two integers would give 0 for any value below the
    // maximum.
    EXPECT_FLOAT_EQ(salon.stats->EngineSliderValue->fillAmount(),
                    static_cast<float>(eclipse->BasicEngineValue) / eclipse->MaxEngineValue);
}

TEST_F(SalonTest, EmptyTiersAndListsAreLeftAlone) {
    salon.Show();
    salon.controller->SelectTier(1);
    ZK_CarTemplate* shown = salon.stats->currentCar;
    salon.controller->SelectTier(7);  // no such tier in the catalogue
    EXPECT_TRUE(salon.controller->tierCars.empty());
    EXPECT_EQ(salon.stats->currentCar, shown);
    // With an empty list there is no index to wrap to, so both steps must leave the car on display
    // as it was.
    salon.controller->SpawnPrevCar();
    salon.controller->SpawnNextCar();
    EXPECT_EQ(salon.stats->currentCar, shown);
}

// The player clicks through thirty cars inside one loading time: each click
// asks for a model, and only the last one asked for may end up on the stand.
TEST_F(SalonTest, BrowsingFasterThanModelsLoadLeavesOnlyTheLastCar) {
    salon.Show();
    // Called on the controller directly, so it does not matter whether the tier's button is open
    // in the current chapter.
    salon.controller->SelectTier(2);
    std::string last;
    for (int i = 0; i < 30; ++i) {
        salon.controller->SpawnNextCar();
        last = salon.stats->currentCar->Id();
        // Frames run after clicks 0, 3, 6 and so on up to 27. Requests are thus made both within
        // one frame and across frames while earlier ones are still loading.
        if (i % 3 == 0) shop.menu->world->Frame(1.0 / 60);  // some clicks land a frame apart
    }
    shop.LetModelsArrive();
    ASSERT_NE(salon.OnStand(), nullptr);
    EXPECT_EQ(salon.OnStand()->Name(), last);
    EXPECT_EQ(shop.Models(), 1) << "superseded models must not stay behind";
    // Requests that were overtaken must be cleared from the waiting list too, not merely have
    // their models thrown away.
    EXPECT_EQ(salon.controller->PendingModels(), 0u);
}

TEST_F(SalonTest, HidingRemovesTheModelAndDropsWhatIsOnItsWay) {
    salon.Show();
    shop.LetModelsArrive();
    ASSERT_NE(salon.OnStand(), nullptr);
    salon.Hide();
    EXPECT_EQ(salon.OnStand(), nullptr);
    // No frame runs between Hide() and this count, so a removal put off to the end of the frame
    // would fail here.
    EXPECT_EQ(shop.Models(), 0) << "removed at once, not at the end of the frame";

    salon.Show();
    salon.controller->SpawnNextCar();
    salon.Hide();  // two models still on their way
    // The models arrive after the panel has closed. One placed now would stand in the scene with
    // no open panel to remove it.
    shop.LetModelsArrive();
    EXPECT_EQ(shop.Models(), 0);
}

// A save that failed is waiting to be shown to the player.
bool PlayerToldSaveFailed() {
    // Notices of other kinds are passed over; one NotSaved among the active ones is enough.
    for (const engine::StorageNotice& notice : engine::StorageStatus::Active()) {
        if (notice.kind == engine::StorageNotice::Kind::NotSaved) return true;
    }
    return false;
}

// A failed save after the money was taken: the purchase stands, is not
// undone and is not charged again, and the next save writes it.
TEST_F(SalonTest, AFailedSaveKeepsThePurchase) {
    // The path is a static shared by all tests, so it is kept here and put back before the test
    // ends.
    const std::string cars = DataManager::CARS_PATH;
    salon.Show();
    salon.controller->SelectTier(1);
    // Notices are static too; one left from earlier would make the check below pass without a
    // failed save.
    engine::StorageStatus::Reset();
    // Only the car file is pointed at a folder that does not exist, which makes its write fail.
    DataManager::CARS_PATH = "/nonexistent-shiftpoint-folder/CarData.json";
    salon.stats->HandleBuyButton();
    EXPECT_TRUE(PlayerToldSaveFailed());
    EXPECT_EQ(data->Money(), 11000);
    EXPECT_EQ(shop.menu->Car("Eclipse")->CarStatus, ZK_CarTemplate::Status::Bought);
    salon.stats->HandleBuyButton();  // now "In usage": nothing to buy again
    EXPECT_EQ(data->Money(), 11000);
    DataManager::CARS_PATH = cars;
    // The purchase still lives in memory, so with the path restored an ordinary save goes through.
    EXPECT_TRUE(data->Save());
}

// ---------------------------------------------------------------- garage

struct GaragePanel {
    engine::GameObject* panel = nullptr;
    engine::GameObject* stand = nullptr;
    ZK_GarageController* controller = nullptr;

    void Show() { panel->SetActive(true); }
    void Hide() { panel->SetActive(false); }
};

GaragePanel MakeGarage() {
    GaragePanel g;
    g.stand = engine::GameObject::Create("SpawnObject");
    g.panel = Object("garagePanel");
    // Inactive until Show(), so the controller starts with both sub-panels and the arrows
    // assigned.
    g.panel->SetActive(false);
    g.controller = g.panel->AddComponent<ZK_GarageController>();
    g.controller->SpawnObject = g.stand;
    g.controller->NoCarAvaiblePanel = Object("NoCarAvaiblePanel", g.panel);
    g.controller->CarSelectPanel = Object("CarSelectPanel", g.panel);
    // The arrows are children of the selection panel and so disappear with it when there is no car
    // to choose.
    g.controller->NextButton = MakeButton("NextButton", g.controller->CarSelectPanel.Get());
    g.controller->PrevButton = MakeButton("PrevButton", g.controller->CarSelectPanel.Get());
    return g;
}

class GarageTest : public ::testing::Test {
  protected:
    // Built first, since the garage's objects are created in this shop's world.
    menu_test::ShopWorld shop;
    DataManager* data = shop.menu->data;
    GaragePanel garage = MakeGarage();
};

TEST_F(GarageTest, WithoutACarOnlyTheNoCarPanelShows) {
    garage.Show();
    EXPECT_TRUE(garage.controller->NoCarAvaiblePanel->activeSelf());
    EXPECT_FALSE(garage.controller->CarSelectPanel->activeSelf());
    // With no owned car both steps must do nothing: no index to move to and no model to ask for.
    garage.controller->SpawnPrevCar();
    garage.controller->SpawnNextCar();
    shop.LetModelsArrive();
    EXPECT_EQ(shop.Models(), 0);
}

TEST_F(GarageTest, ArrowsStepThroughTheOwnedCarsAndEachStepIsTheMenuCar) {
    shop.menu->UseCar(shop.menu->Car("Eclipse"));
    garage.Show();
    EXPECT_FALSE(garage.controller->NextButton->interactable()) << "one car: nowhere to step";
    // The garage takes in the owned cars when it is shown, so it is closed while two more are
    // added.
    garage.Hide();

    shop.menu->UseCar(shop.menu->Car("M3"));
    shop.menu->UseCar(shop.menu->Car("Golf"));  // in use: third of the owned cars
    garage.Show();
    EXPECT_TRUE(garage.controller->NextButton->interactable());
    // Indices count from 0 in the order the cars were added: Eclipse 0, M3 1, Golf 2.
    EXPECT_EQ(garage.controller->CurrentCarIndex, 2);
    // Starts from the Golf at index 2, so the first step already wraps to the Eclipse; the fourth
    // wraps once more.
    const std::vector<std::string> forward = {"Eclipse", "M3", "Golf", "Eclipse"};
    for (const std::string& id : forward) {
        garage.controller->SpawnNextCar();
        // Each step changes the menu car immediately, before its model has arrived.
        EXPECT_EQ(ZK_GameData::MenuCarId(), id);
        EXPECT_EQ(data->currentlyUsingCar->Id(), id);
    }
    // Back from the Eclipse at index 0 wraps to index 2, the Golf.
    garage.controller->SpawnPrevCar();
    EXPECT_EQ(ZK_GameData::MenuCarId(), "Golf");
    shop.LetModelsArrive();
    ASSERT_NE(garage.controller->CurrentCar.Get(), nullptr);
    EXPECT_EQ(garage.controller->CurrentCar->Name(), "Golf");
    EXPECT_EQ(shop.Models(), 1);

    garage.Hide();
    EXPECT_EQ(shop.Models(), 0);
}

TEST_F(GarageTest, AMenuCarNotOwnedStartsStepsAtEitherEnd) {
    shop.menu->UseCar(shop.menu->Car("Eclipse"));
    shop.menu->UseCar(shop.menu->Car("M3"));
    data->currentlyUsingCar = nullptr;
    // The Golf has not been added to the owned cars, so the garage finds no index for this id.
    ZK_GameData::SetMenuCarId("Golf");
    data->currentlyUsingCar = nullptr;
    garage.Show();
    // -1 stands for no owned car in use, which leaves the garage open without a current position.
    EXPECT_EQ(garage.controller->CurrentCarIndex, -1);
    // Counting down from -1 would give -2; the step has to land on the last owned car instead, the
    // M3 at index 1.
    garage.controller->SpawnPrevCar();
    EXPECT_EQ(ZK_GameData::MenuCarId(), "M3");
}

// Garage and salon both wait for models at once; each keeps its own.
TEST_F(GarageTest, TwoPanelsWaitingAtOnceEachGetTheirOwnModel) {
    shop.menu->UseCar(shop.menu->Car("Eclipse"));
    shop.menu->UseCar(shop.menu->Car("M3"));
    Salon salon = MakeSalon();
    garage.Show();
    salon.Show();
    // The salon asks for a second model here while its first and the garage's are still loading,
    // so three requests are waiting at once.
    salon.controller->SelectTier(3);
    const std::string salonCar = salon.stats->currentCar->Id();
    shop.LetModelsArrive();
    ASSERT_NE(garage.controller->CurrentCar.Get(), nullptr);
    ASSERT_NE(salon.OnStand(), nullptr);
    EXPECT_EQ(garage.controller->CurrentCar->Name(), "M3");
    EXPECT_EQ(salon.OnStand()->Name(), salonCar);
    // One model for each panel: the salon's overtaken request leaves none behind, and neither
    // panel clears the other's stand.
    EXPECT_EQ(shop.Models(), 2);
}

TEST_F(GarageTest, TheFinalVictoryPanelShowsOnceAfterTheLastBoss) {
    // Imitates loading the menu scene: each call builds a new hidden panel and a new Garage,
    // activates the Garage and reports whether it opened the panel.
    auto loadMenu = [&] {
        engine::GameObject* panel = Object("finishGamePanel");
        panel->SetActive(false);
        engine::GameObject* holder = engine::GameObject::Create("Garage");
        holder->SetActive(false);
        holder->AddComponent<Garage>()->finishGamePanel = panel;
        holder->SetActive(true);
        return panel->activeSelf();
    };
    EXPECT_FALSE(loadMenu());
    // The third boss of the last chapter; beating this one is what ends the game.
    shop.menu->Progress().chapterBosses.back()[2].Defeated = true;
    EXPECT_TRUE(loadMenu());
    // This stored flag is what makes the panel appear once. The next call builds new objects, so
    // only the preference can tell it that the panel was already shown.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(Garage::FINISH_SCREEN_SHOWED), 1);
    EXPECT_FALSE(loadMenu());
}

// ---------------------------------------------------------------- workshop

constexpr CarPart::PartType kTypes[] = {CarPart::PartType::Wheels,  CarPart::PartType::Nitro,
                                        CarPart::PartType::Exhaust, CarPart::PartType::Engine,
                                        CarPart::PartType::Gearbox, CarPart::PartType::Turbo,
                                        CarPart::PartType::Body};

class WorkshopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Done before the panel is activated, because the workshop takes the car in use when it is
        // shown.
        car = shop.menu->UseCar(shop.menu->Car("Eclipse"));
        panel = Object("workshopPanel");
        panel->SetActive(false);
        workshop = panel->AddComponent<WorkshopManager>();
        engine::GameObject* parts = Object("partsPanel", panel);
        // Each button carries the name of its part type, and Select() finds it by that name. The
        // order of kTypes also becomes the order of the workshop's list: Wheels is index 0 and
        // Body index 6.
        for (CarPart::PartType type : kTypes) {
            MakeButton(std::string(CarPart::PartTypeName(type)), parts);
        }
        workshop->partsPanel = parts;
        workshop->mainImage = MakeImage("mainImage", panel);
        workshop->mainText = MakeText("mainText", panel);
        workshop->buyButton = MakeButton("buyButton", panel);
        workshop->priceText = MakeText("priceText", workshop->buyButton->gameObject());
        workshop->engineImprovment = MakeText("engineImprovment", panel);
        workshop->gearboxImprovment = MakeText("gearboxImprovment", panel);
        workshop->weightImprovment = MakeText("weightImprovment", panel);
        workshop->partLevel = MakeText("partLevel", panel);
        panel->SetActive(true);
    }
    // Hands the workshop the part's button object, as a click would. Only the names given to the
    // buttons in SetUp can be found.
    void Select(CarPart::PartType type) {
        workshop->SelectImprovment(
            workshop->partsPanel->transform()->Find(CarPart::PartTypeName(type))->gameObject());
    }
    // A number while a level is for sale, kInstaled at the top level, and empty when the part
    // cannot be sold at all.
    std::string Price() const { return workshop->priceText->text; }
    std::string Level() const { return workshop->partLevel->text; }
    bool CanBuy() const { return workshop->buyButton->interactable(); }

    menu_test::ShopWorld shop;
    DataManager* data = shop.menu->data;
    ZK_CarTemplate* car = nullptr;
    engine::GameObject* panel = nullptr;
    WorkshopManager* workshop = nullptr;
};

TEST_F(WorkshopTest, OffersTheNextLevelOfEachPart) {
    ASSERT_EQ(workshop->improvments.size(), 7u);
    for (CarPart::PartType type : kTypes) {
        Select(type);
        EXPECT_EQ(workshop->mainText->text, CarPart::PartTypeName(type));
        // upgradeLevel is -1 for a part without upgrades. The level on offer has index
        // upgradeLevel + 1 and is shown counted from one, so -1 offers price 0 as "Level 1".
        EXPECT_EQ(Level(), "Level 1");
        EXPECT_EQ(Price(), std::to_string(car->FindPart(type)->upgradePrices[0]));
        EXPECT_EQ(workshop->improvments[workshop->currentImprovment].Image->color,
                  engine::Color::White());
    }
    CarPart* engine = car->FindPart(CarPart::PartType::Engine);
    const struct {
        // Level 3 offers index 4, the last one, as "Level 5". At 4 nothing is left to offer: the
        // number stays at 5 and the price gives way to the installed word.
        int level;
        std::string shown;
        std::string price;
    } cases[] = {{0, "Level 2", std::to_string(engine->upgradePrices[1])},
                 {3, "Level 5", std::to_string(engine->upgradePrices[4])},
                 {4, "Level 5", WorkshopManager::kInstaled}};
    for (const auto& c : cases) {
        engine->upgradeLevel = c.level;
        // Selecting the part again makes the workshop read the level that was just changed by
        // hand.
        Select(CarPart::PartType::Engine);
        EXPECT_EQ(Level(), c.shown) << c.level;
        EXPECT_EQ(Price(), c.price) << c.level;
    }
    EXPECT_FALSE(CanBuy()) << "the price sits inside the buy button";
}

TEST_F(WorkshopTest, BuyingAnEngineLevelChargesItsPriceAfterAnnouncingIt) {
    Select(CarPart::PartType::Engine);
    CarPart* engine = car->FindPart(CarPart::PartType::Engine);
    const int price = engine->upgradePrices[0];
    const int before = data->Money();
    const int engineBefore = car->EngineValue;
    // No real sum of money is negative, so -1 would show that the handler was never called.
    int moneySeen = -1;
    // The event comes before the charge, so the handler must see the old sum. The local variable
    // named engine does not hide the namespace, because a name before :: is looked up only among
    // namespaces and types.
    engine::ScopedSubscription<ZK_CarTemplate*> watching(
        WorkshopManager::OnUpgradeBought, [&](ZK_CarTemplate*) { moneySeen = data->Money(); });

    workshop->BuyImprovment();

    // From -1, no upgrade, to 0, the first level; the power gained is therefore entry 0 of the
    // improvement table.
    EXPECT_EQ(engine->upgradeLevel, 0);
    EXPECT_EQ(car->EngineValue, engineBefore + engine->enginePowerImprovment[0]);
    EXPECT_EQ(moneySeen, before);
    EXPECT_EQ(data->Money(), before - price);
    EXPECT_EQ(Level(), "Level 2");
    EXPECT_TRUE(std::filesystem::exists(DataManager::CARS_PATH));
}

TEST_F(WorkshopTest, MoneyEqualToThePriceBuysDownToZeroAndTheTopLevelStops) {
    Select(CarPart::PartType::Turbo);
    CarPart* turbo = car->FindPart(CarPart::PartType::Turbo);
    // One below the top, so the next purchase is the last level, priced at index 4.
    turbo->upgradeLevel = 3;
    workshop->UpdatePartInfo();
    data->SetMoney(turbo->upgradePrices[4]);
    // SetMoney alone is not relied on to refresh the button; this call compares the price with the
    // new sum.
    workshop->UpdatePartInfo();
    EXPECT_TRUE(CanBuy());
    workshop->BuyImprovment();
    EXPECT_EQ(data->Money(), 0);
    EXPECT_EQ(Price(), WorkshopManager::kInstaled);
    // Money is made plentiful again so that only the top level can be what stops the second
    // purchase.
    data->SetMoney(1000000);
    workshop->BuyImprovment();
    EXPECT_EQ(turbo->upgradeLevel, 4);
    EXPECT_EQ(data->Money(), 1000000);
}

TEST_F(WorkshopTest, TheLevelWordFollowsAChangeOfLanguage) {
    Select(CarPart::PartType::Engine);
    ASSERT_EQ(Level(), "Level 1");
    ASSERT_TRUE(content::SetGameLanguage("German"));
    EXPECT_EQ(Level(), "Stufe 1");
    // The part's title is translated along with the level word, though its button keeps the
    // untranslated type name.
    EXPECT_EQ(workshop->mainText->text, "Motor");
    content::SetGameLanguage("English");
    EXPECT_EQ(Level(), "Level 1");
}

TEST_F(WorkshopTest, ArrowsWrapAndShowingAgainStartsFromTheFirstPart) {
    // Seven parts, indices 0 to 6: back from 0 gives 6, and forward from 6 gives 0.
    workshop->PrevImprovment();
    EXPECT_EQ(workshop->currentImprovment, 6);
    workshop->NextImprovment();
    EXPECT_EQ(workshop->currentImprovment, 0);
    // Leaves the workshop on index 1, so that the return to 0 after showing it again can be seen.
    workshop->NextImprovment();
    panel->SetActive(false);
    ZK_CarTemplate* m3 = shop.menu->UseCar(shop.menu->Car("M3"));
    // Wheels are the first part. At level 1 the next index is 2, shown as "Level 3", so the
    // caption also proves that the new car's parts are being read.
    m3->FindPart(CarPart::PartType::Wheels)->upgradeLevel = 1;
    panel->SetActive(true);
    EXPECT_EQ(workshop->car, m3);
    EXPECT_EQ(workshop->currentImprovment, 0);
    EXPECT_EQ(Level(), "Level 3");
}

// Part lists come from the save file; whatever it held, a part the tables
// do not describe is not for sale and a buy click changes nothing.
TEST_F(WorkshopTest, PartsTheTablesDoNotDescribeAreNotForSale) {
    const int money = data->Money();
    const struct {
        const char* what;
        // Each case spoils the engine part in its own way. -4 would put the next level at index -3
        // and 9 would put it at 10, both outside the five levels. The part is looked up inside
        // each lambda because restoring the list may move its elements.
        std::function<void()> damage;
    } cases[] = {
        {"level below none", [&] { car->FindPart(CarPart::PartType::Engine)->upgradeLevel = -4; }},
        {"level past the top", [&] { car->FindPart(CarPart::PartType::Engine)->upgradeLevel = 9; }},
        {"part missing",
         [&] {
             std::erase_if(car->parts, [](const CarPart& p) {
                 return p.partType == CarPart::PartType::Engine;
             });
         }},
    };
    for (const auto& c : cases) {
        // The whole list is copied, not just the level, because the last case removes the part
        // altogether.
        const std::vector<CarPart> kept = car->parts;
        c.damage();
        Select(CarPart::PartType::Engine);
        EXPECT_FALSE(CanBuy()) << c.what;
        EXPECT_EQ(Price(), "") << c.what;
        // Called directly, past the disabled button, so the purchase itself has to refuse as well.
        workshop->BuyImprovment();
        EXPECT_EQ(data->Money(), money) << c.what;
        car->parts = kept;
    }
}

TEST_F(WorkshopTest, OnlyAnOwnedCarIsUpgraded) {
    // The car stays the one in use and the workshop stays open; only its ownership is withdrawn.
    car->CarStatus = ZK_CarTemplate::Status::Avaible;
    Select(CarPart::PartType::Engine);
    EXPECT_FALSE(CanBuy());
    workshop->BuyImprovment();
    // Still -1, the value of a part without upgrades.
    EXPECT_EQ(car->FindPart(CarPart::PartType::Engine)->upgradeLevel, -1);
}

TEST_F(WorkshopTest, AFailedSaveKeepsTheUpgradeAndChargesOnce) {
    const std::string cars = DataManager::CARS_PATH;
    Select(CarPart::PartType::Engine);
    const int price = car->FindPart(CarPart::PartType::Engine)->upgradePrices[0];
    const int before = data->Money();
    // Clears earlier notices, so the one looked for below can only come from this purchase.
    engine::StorageStatus::Reset();
    DataManager::CARS_PATH = "/nonexistent-shiftpoint-folder/CarData.json";
    workshop->BuyImprovment();
    // Put back straight after the purchase, before any check, since later tests use the same
    // static path.
    DataManager::CARS_PATH = cars;
    EXPECT_TRUE(PlayerToldSaveFailed());
    // The level and the charge stand together: the failed write neither undoes the upgrade nor
    // gives the money back.
    EXPECT_EQ(car->FindPart(CarPart::PartType::Engine)->upgradeLevel, 0);
    EXPECT_EQ(data->Money(), before - price);
}

}  // namespace
