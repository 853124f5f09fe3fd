/*
 * Checks how a language file is parsed into key and text pairs, how labels and pictures follow the
 * loaded language, and which picture paths are refused. Language texts are registered as in-memory
 * assets under "Localization/" plus a name, and SetLanguage is then called with that name. The
 * language table and the resource registry are static state shared between tests, so the fixture
 * resets the table before and after each test and clears the resources at the end. Objects are
 * built in the fixture's world, and log lines are read back through its capture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "uikit/x_localization.h"
#include "uikit/x_localize.h"

using namespace engine;

namespace {

// The loader keeps its own copy of the text and fills a new asset from it on each call, so a
// repeated load gives the same content.
void RegisterText(const std::string& path, std::string text) {
    Resources::Register(path, [text = std::move(text)] {
        auto asset = std::make_shared<TextAsset>();
        asset->text = text;
        return asset;
    });
}

class LocalizationTest : public ::testing::Test {
  protected:
    LocalizationTest() { XLocalization::Reset(); }
    ~LocalizationTest() override {
        XLocalization::Reset();
        Resources::Clear();
    }
    World world;
    LogCapture log;

    // The key is set before EndConstruction, unlike in the last test, which adds the component
    // outside such a bracket. No test expects the text "placeholder", so a label that was never
    // rewritten fails its comparison.
    Text* MakeLabel(const std::string& name, const std::string& key) {
        world.BeginConstruction();
        GameObject* o = GameObject::Create(name);
        auto* text = o->AddComponent<Text>();
        text->text = "placeholder";
        o->AddComponent<XLocalize>()->Key = key;
        world.EndConstruction();
        return text;
    }
};

TEST_F(LocalizationTest, LinesReadAsTheFileFormatSays) {
    struct Case {
        const char* what;
        std::string file;
        std::string key;
        std::string expected;
    };
    // Lines split at " = ". "Tip = a = Tip" gives Tip, a, Tip, and the third piece equals the key,
    // so "a" remains. "Tip = a = a = b" loses its second "a" and the rest joins back to "a = b".
    // Where expected equals the key, the line gave no entry, because Get answers an unknown key
    // with the key itself.
    const Case cases[] = {
        {"plain line", "Menu = Main menu", "Menu", "Main menu"},
        {"extra piece joined back", "Tip = a = b", "Tip", "a = b"},
        {"piece equal to the key dropped", "Tip = a = Tip", "Tip", "a"},
        {"piece equal to the text dropped", "Tip = a = a = b", "Tip", "a = b"},
        {"escaped line break", "Hint = Hold\\nthe gas", "Hint", "Hold\nthe gas"},
        {"first key wins", "Go = first\nGo = second", "Go", "first"},
        {"byte-order mark before the first key", "\xEF\xBB\xBFStart = Go!", "Start", "Go!"},
        {"Windows line ends", "A = one\r\nB = two\r\n", "A", "one"},
        {"no stray carriage return on the last line", "A = one\r\nB = two\r", "B", "two"},
        {"line without separator ignored", "just words\nK = v", "just words", "just words"},
        // Asked by the would-be key: a parser that took "=" alone would answer "v".
        {"separator needs its spaces", "K=v", "K", "K"},
        {"empty text is a text", "Blank = ", "Blank", ""},
    };
    for (const Case& c : cases) {
        // The fixture resets once per test, not per case, so without this an entry from the
        // previous case could answer for the next one.
        XLocalization::Reset();
        RegisterText("Localization/Test", c.file);
        XLocalization::SetLanguage("Test");
        EXPECT_EQ(XLocalization::Get(c.key), c.expected) << c.what;
        Resources::Clear();
    }
}

TEST_F(LocalizationTest, TextsShowTheirKeysUntilALanguageLoadsAndFollowItsChanges) {
    RegisterText("Localization/English", "Race = Race\nSalon = Car salon");
    RegisterText("Localization/German", "Race = Rennen\nSalon = Autohaus");
    Text* race = MakeLabel("RaceLabel", "Race");
    Text* salon = MakeLabel("SalonLabel", "Salon");
    EXPECT_EQ(race->text, "Race");  // before any language: the key
    EXPECT_EQ(XLocalization::Get("Salon"), "Salon");

    int changes = 0;
    XLocalization::OnLanguageChanged.Subscribe([&] { ++changes; });
    XLocalization::SetLanguage("English");
    EXPECT_EQ(salon->text, "Car salon");
    XLocalization::SetLanguage("German");
    EXPECT_EQ(race->text, "Rennen");
    EXPECT_EQ(salon->text, "Autohaus");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(XLocalization::localizeObjects.size(), 2u);  // each object once

    // A destroyed label is skipped and forgotten.
    DestroyImmediate(salon->gameObject());
    XLocalization::SetLanguage("English");
    EXPECT_EQ(race->text, "Race");
    EXPECT_EQ(XLocalization::localizeObjects.size(), 1u);
}

TEST_F(LocalizationTest, MissingOrEmptyLanguageLeavesKeysWithOneLogLine) {
    // Blank lines and a line without " = " yield no entries, so "Empty" exists but has nothing to
    // offer, while "Klingon" has no resource at all. Both must behave alike.
    RegisterText("Localization/Empty", "\n\n# nothing here\n");
    Text* label = MakeLabel("Label", "Garage");
    for (const char* language : {"Klingon", "Empty"}) {
        // Clearing here makes the count below belong to this language alone.
        Log::ClearCaptured();
        XLocalization::SetLanguage(language);
        EXPECT_EQ(XLocalization::Get("Garage"), "Garage") << language;
        EXPECT_EQ(label->text, "Garage") << language;
        EXPECT_EQ(Log::Captured().size(), 1u) << language;
        EXPECT_TRUE(log.Contains("[Localization]")) << language;
    }
}

TEST_F(LocalizationTest, SetAddsANewKeyOrReplacesTheTextInPlace) {
    RegisterText("Localization/English", "A = one\nB = two\nC = three");
    XLocalization::SetLanguage("English");
    XLocalization::Set("B", "TWO");
    XLocalization::Set("D", "four");
    // The table keeps file order: A, B and C take 0 to 2. Replacing B must leave it at index 1,
    // and the new key D goes to the end at index 3.
    const auto& table = XLocalization::dictionary();
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[1].first, "B");
    EXPECT_EQ(table[1].second, "TWO");
    EXPECT_EQ(table[3].first, "D");
    EXPECT_EQ(XLocalization::Get("D"), "four");
}

TEST_F(LocalizationTest, PicturesLoadFromTranslatedPathsButNeverOutsideTheTree) {
    auto flag = Sprite::Create(std::make_shared<Texture2D>(4, 4, Color::White()));
    // The loader returns the same sprite each time, so comparing pointers below is enough to tell
    // that this picture was loaded.
    Resources::Register("Flags/de", [flag] { return flag; });
    // FilePath is an entry of the language file itself and serves as the prefix: key "Flag" gives
    // "de", which becomes "Flags/de", the path registered above.
    RegisterText("Localization/German",
                 "FilePath = Flags/\n"
                 "Flag = de\n"
                 "Sneaky = ../../etc/passwd\n"
                 "Rooted = /tmp/x\n");
    XLocalization::SetLanguage("German");

    struct Case {
        const char* key;
        bool loads;
    };
    for (const Case c : {Case{"Flag", true}, Case{"Sneaky", false}, Case{"Rooted", false},
                         Case{"Missing", false}}) {
        world.BeginConstruction();
        GameObject* o = GameObject::Create("Picture");
        auto* image = o->AddComponent<Image>();
        // A sprite is already in place, so finding nullptr later proves that a failed lookup
        // clears the picture.
        image->sprite = Sprite::Create(std::make_shared<Texture2D>(1, 1));
        o->AddComponent<XLocalize>()->Key = c.key;
        world.EndConstruction();
        EXPECT_EQ(image->sprite == flag, c.loads) << c.key;
        if (!c.loads) {
            EXPECT_EQ(image->sprite, nullptr) << c.key;
        }
        EXPECT_EQ(o->GetComponent<XLocalize>()->filePath, "Flags/");
    }
    EXPECT_EQ(log.Count("refused picture path"), 1u);
}

TEST_F(LocalizationTest, SafePathsAreRelativeAndStayInside) {
    EXPECT_TRUE(XLocalize::IsSafeResourcePath("Bosses/Boss1"));
    // A ".." step is refused at the start, in the middle and at the end, even in "a/../b", which
    // would resolve inside the tree.
    for (const char* unsafe : {"../x", "a/../b", "/abs", "\\\\server\\x", "C:/x", "a/.."}) {
        EXPECT_FALSE(XLocalize::IsSafeResourcePath(unsafe)) << unsafe;
    }
}

TEST_F(LocalizationTest, AttachedAtRunTimeLoadsItsKeyAndAnEmptyKeyLeavesTheLabel) {
    RegisterText("Localization/English", "Menu = Back to menu");
    XLocalization::SetLanguage("English");
    GameObject* o = GameObject::Create("Button");
    auto* text = o->AddComponent<Text>();
    text->text = "hand-made";
    o->AddComponent<XLocalize>();  // no key yet: nothing changes
    EXPECT_EQ(text->text, "hand-made");
    // The object already carries an XLocalize without a key, so Attach has to work on top of that
    // one.
    XLocalize::Attach(*o, "Menu");
    EXPECT_EQ(text->text, "Back to menu");
}

}  // namespace
