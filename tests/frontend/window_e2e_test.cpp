// The window end to end, under Xvfb (ctest runs this through xvfb-run): the
// stand-in race scene with its dashboard is drawn, screenshots come out right
// through the script driver's command, closing and focus changes reach the
// game, and a display without OpenGL 3.3 is explained.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "engine/audio/audio_engine.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/ui_system.h"
#include "frontend/frontend.h"
#include "png_decoder.h"
#include "race_test_scene.h"

namespace {

namespace fs = std::filesystem;

class Recorder final : public engine::Component {
  public:
    std::vector<std::string>* calls = nullptr;
    void OnApplicationFocus(bool focus) override {
        calls->push_back(focus ? "focus gained" : "focus lost");
    }
    void OnApplicationQuit() override { calls->push_back("quit"); }
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("frontend_window_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        options_.dataDir = dir_.string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the window until `step` returns false; skips without a display.
    int Run(engine::World& world, const std::function<bool(int frame)>& step) {
        int frame = 0;
        int code = frontend::RunWindowed(world, options_, [&] { return step(frame++); });
        if (code == frontend::kExitNoDisplay) skipped_ = true;
        return code;
    }

    // Draws three frames and reads the last back into `png`. False when
    // there is no picture: the test is then failed, or skipped without a
    // display (the caller says GTEST_SKIP, which only a test body can).
    bool Shoot(engine::World& world, const std::string& name, frontend_test::DecodedPng& png) {
        const fs::path shot = dir_ / name;
        std::string error;
        bool saved = false;
        const int code = Run(world, [&](int frame) {
            if (frame < 3) return true;
            saved = frontend::SaveScreenshot(shot.string(), &error);
            return false;
        });
        if (skipped_) return false;
        EXPECT_EQ(code, frontend::kExitOk);
        EXPECT_TRUE(saved) << error;
        if (code != frontend::kExitOk || !saved) return false;
        const bool read = frontend_test::ReadPngFile(shot.string(), png, &error);
        EXPECT_TRUE(read) << error;
        return read;
    }

    fs::path dir_;
    frontend::WindowOptions options_;
    bool skipped_ = false;
};

double MeanLuminance(const frontend_test::DecodedPng& png) {
    double sum = 0;
    for (std::size_t i = 0; i < png.rgba.size(); i += 4) {
        sum += 0.2126 * png.rgba[i] + 0.7152 * png.rgba[i + 1] + 0.0722 * png.rgba[i + 2];
    }
    return sum / (255.0 * png.rgba.size() / 4);
}

TEST_F(WindowTest, DrawsTheRaceAndItsDashboardIntoScreenshots) {
    engine::World world;
    engine::UiSystem ui(world);
    frontend_test::BuildRaceScene(world);
    frontend_test::BuildRaceHud();
    frontend::RegisterWindowCommands();
    std::ostringstream out;
    engine::ScriptDriver driver(world, out);
    const fs::path shot = dir_ / "shots" / "race.png";
    bool ok = false;
    int code = Run(world, [&](int frame) {
        if (frame < 5) return true;
        ok = driver.RunLine("screenshot " + shot.string());
        return false;
    });
    if (skipped_) GTEST_SKIP() << "no display to open a window on";
    ASSERT_EQ(code, frontend::kExitOk);
    ASSERT_TRUE(ok) << out.str();
    EXPECT_NE(out.str().find("\"width\":1280"), std::string::npos) << out.str();

    frontend_test::DecodedPng png;
    std::string error;
    ASSERT_TRUE(frontend_test::ReadPngFile(shot.string(), png, &error)) << error;
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
    std::set<std::uint32_t> colours;
    std::size_t green = 0;
    for (std::size_t i = 0; i < png.rgba.size(); i += 4) {
        const std::uint8_t* p = &png.rgba[i];
        colours.insert(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
        if (p[1] > 200 && p[0] < 150) ++green;
    }
    EXPECT_GT(colours.size(), 200u) << "a lit, fogged scene has many shades";
    EXPECT_GT(green, 500u) << "the green \"PERFECT SHIFT!\" text is drawn over the scene";
    EXPECT_LT(MeanLuminance(png), 0.12) << "the night street reads as night";
}

// A white wall facing the camera, lit by ambient light and one lamp straight
// in front of its centre: the centre pixel has the value the shading rules
// give, whichever of the renderer's programs draws it (no lamp, point lamp,
// spot lamp towards or away from the wall, with and without fog), and when
// wall and lamp are static and the lamp's light is baked into the wall's
// vertices (one stands at the centre).
TEST_F(WindowTest, LampsConesAndFogShadeTheWallAsTheRulesSay) {
    engine::World world;
    engine::RenderSettings::Reset();
    engine::RenderSettings::ambientLight = {0.1f, 0.1f, 0.1f, 1.0f};
    engine::RenderSettings::skyboxColor = engine::Color::Black();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = engine::Camera::kMainCameraTag;
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPosition({0, 0, -5});
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    // Its face towards the camera at z = -0.05, on a 3 x 3 grid of corners.
    auto face = std::make_shared<engine::Mesh>("Wall");
    std::vector<engine::Vector3> corners;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i)
            corners.push_back({-20.0f + 20.0f * i, -20.0f + 20.0f * j, -0.05f});
    }
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t j = 0; j < 2; ++j) {
        for (std::uint32_t i = 0; i < 2; ++i) {
            const std::uint32_t a = j * 3 + i, b = a + 1, c = a + 4, d = a + 3;
            triangles.insert(triangles.end(), {a, c, b, a, d, c});  // seen from -z
        }
    }
    ASSERT_TRUE(face->Set(std::move(corners), std::vector<engine::Vector3>(9, {0, 0, -1}), {},
                          std::move(triangles)));
    wall->AddComponent<engine::MeshFilter>(face);
    auto* wallRenderer =
        wall->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>("Wall"));
    engine::GameObject* lampObject = engine::GameObject::Create("Lamp");
    lampObject->transform()->SetPosition({0, 0, -1});
    auto* lamp = lampObject->AddComponent<engine::Light>();
    lamp->range = 4.0f;
    lamp->spotAngle = 60.0f;

    // The lamp is 0.95 from the wall's face, square on: (1 - 0.95 / 4)^2.
    const double lit = 0.1 + std::pow(1.0 - 0.95 / 4.0, 2.0);
    // The top row's middle pixel sees the wall almost half the field of view
    // up, farther than its centre: unlit there, in fog from 5 to 6.
    const double topSlope = std::tan(30.0 * 3.14159265358979 / 180.0) * (1.0 - 1.0 / 720.0);
    const double topDistance = 4.95 * std::sqrt(1.0 + topSlope * topSlope);
    const double topInFog = 0.1 * (1.0 - std::clamp(topDistance - 5.0, 0.0, 1.0));
    struct Case {
        const char* name;
        engine::LightType type;
        float yaw;  // 0: the cone faces the wall
        bool fog;
        double expected;
        bool baked = false;
        float fogStart = 0.0f, fogEnd = 2.0f * 4.95f;
        bool top = false;  // the top row's middle pixel, else the centre
    };
    const std::vector<Case> cases = {
        {"point lamp", engine::LightType::Point, 0, false, lit},
        {"spot towards the wall", engine::LightType::Spot, 0, false, lit},
        {"spot turned away", engine::LightType::Spot, 180, false, 0.1},
        {"no lamp on", engine::LightType::Point, 0, false, 0.1},
        // Black fog from the camera to twice the wall's distance: half of it.
        {"point lamp in fog", engine::LightType::Point, 0, true, lit * 0.5},
        {"baked point lamp", engine::LightType::Point, 0, false, lit, true},
        {"baked spot towards the wall", engine::LightType::Spot, 0, false, lit, true},
        {"baked spot turned away", engine::LightType::Spot, 180, false, 0.1, true},
        {"baked point lamp in fog", engine::LightType::Point, 0, true, lit * 0.5, true},
        // Fog that starts beyond the whole wall leaves it as it is.
        {"fog beyond the wall", engine::LightType::Point, 0, true, lit, false, 29.0f, 40.0f},
        // Fog that starts within the wall's reach but beyond its centre: the
        // centre is clear, farther pixels of the same wall are not.
        {"fog from inside the wall's reach", engine::LightType::Point, 0, true, lit, false, 5.0f,
         6.0f},
        {"no lamp on, fog towards the top", engine::LightType::Point, 0, true, topInFog, false,
         5.0f, 6.0f, true},
        // Fog that thickens over a long way beside the wall's size is worked
        // out at its corners; what a pixel gets must be what it would work
        // out itself.
        {"point lamp in thin fog", engine::LightType::Point, 0, true, lit * (1.0 - 4.95 / 99.0),
         false, 0.0f, 99.0f},
        {"baked point lamp in thin fog", engine::LightType::Point, 0, true,
         lit * (1.0 - 4.95 / 99.0), true, 0.0f, 99.0f},
        {"spot in thin fog", engine::LightType::Spot, 0, true, lit * (1.0 - 4.95 / 99.0), false,
         0.0f, 99.0f},
        {"no lamp on, thin fog towards the top", engine::LightType::Point, 0, true,
         0.1 * (1.0 - topDistance / 99.0), false, 0.0f, 99.0f, true},
    };
    std::vector<double> centre;
    int code = Run(world, [&](int frame) {
        const std::size_t index = static_cast<std::size_t>(frame / 3);
        if (index >= cases.size()) return false;
        const Case& c = cases[index];
        lamp->type = c.type;
        lamp->isStatic = c.baked;
        wallRenderer->isStatic = c.baked;
        lamp->SetEnabled(std::string(c.name).rfind("no lamp on", 0) != 0);
        lampObject->transform()->SetEulerAngles({0, c.yaw, 0});
        engine::RenderSettings::fog = c.fog;
        engine::RenderSettings::fogMode = engine::FogMode::Linear;
        engine::RenderSettings::fogColor = engine::Color::Black();
        engine::RenderSettings::fogStartDistance = c.fogStart;
        engine::RenderSettings::fogEndDistance = c.fogEnd;
        if (frame % 3 == 2) {
            const fs::path shot = dir_ / (std::to_string(index) + ".png");
            std::string error;
            frontend_test::DecodedPng png;
            if (!frontend::SaveScreenshot(shot.string(), &error) ||
                !frontend_test::ReadPngFile(shot.string(), png, &error)) {
                ADD_FAILURE() << error;
                return false;
            }
            const std::size_t row = c.top ? 0 : static_cast<std::size_t>(png.height / 2);
            const std::size_t at = (row * png.width + png.width / 2) * 4;
            centre.push_back(png.rgba[at] / 255.0);
        }
        return true;
    });
    if (skipped_) GTEST_SKIP() << "no display to open a window on";
    ASSERT_EQ(code, frontend::kExitOk);
    ASSERT_EQ(centre.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_NEAR(centre[i], cases[i].expected, 3.0 / 255.0) << cases[i].name;
    }
}

// One UI draw call binds many textures, and each quad names its own: twelve
// pictures of twelve colours with a text between them (a glyph page too),
// each showing its own colour where it stands.
TEST_F(WindowTest, EachPictureOfOneUiBatchShowsItsOwnTexture) {
    engine::World world;
    engine::UiSystem ui(world);
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->SetLayer(engine::Layers::kUI);
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    auto place = [&](const std::string& name, float x) {
        engine::GameObject* o = engine::GameObject::Create(name, canvasObject->transform());
        o->SetLayer(engine::Layers::kUI);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetAnchoredPosition({x, 360});
        rect->SetSizeDelta({60, 60});
        return o;
    };
    std::vector<engine::Color> colours;
    for (int i = 0; i < 12; ++i) {
        const engine::Color c(static_cast<float>(i % 3 == 0), static_cast<float>(i % 3 == 1),
                              static_cast<float>(i % 3 == 2) * 0.5f + i / 24.0f);
        colours.push_back(c);
        auto* raw = place("Picture" + std::to_string(i), 60.0f + 100.0f * static_cast<float>(i))
                        ->AddComponent<engine::RawImage>();
        raw->texture = std::make_shared<engine::Texture2D>(4, 4, c, "Solid");
        if (i == 5) {
            auto* text = place("Words", 610.0f)->AddComponent<engine::Text>();
            text->text = "MMMM";
            text->fontSize = 12;
        }
    }
    // A plain shape among them shows its own colour, whatever is bound beside it.
    auto* plain = place("Plain", 1230.0f)->AddComponent<engine::Image>();
    plain->color = engine::Color(1.0f, 0.5f, 0.25f);
    frontend_test::DecodedPng png;
    if (!Shoot(world, "ui.png", png)) {
        if (skipped_) GTEST_SKIP() << "no display to open a window on";
        return;
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Screen y 360 from the bottom is row height - 360 from the top.
        const std::size_t x = 60 + 100 * i, y = static_cast<std::size_t>(png.height) - 360;
        const std::uint8_t* p = &png.rgba[(y * static_cast<std::size_t>(png.width) + x) * 4];
        EXPECT_NEAR(p[0], colours[i].r * 255.0f, 2.0) << "picture " << i;
        EXPECT_NEAR(p[1], colours[i].g * 255.0f, 2.0) << "picture " << i;
        EXPECT_NEAR(p[2], colours[i].b * 255.0f, 2.0) << "picture " << i;
    }
    const std::size_t y = static_cast<std::size_t>(png.height) - 360;
    const std::uint8_t* p = &png.rgba[(y * static_cast<std::size_t>(png.width) + 1230) * 4];
    EXPECT_NEAR(p[0], 255, 2.0);
    EXPECT_NEAR(p[1], 128, 2.0);
    EXPECT_NEAR(p[2], 64, 2.0);
}

// The UI's programs throw no pixel away outside a mask: what is clear must
// leave what is below it exactly as it was, through blending alone. Each
// case stands on one grey-green strip; the last shows blending still works.
TEST_F(WindowTest, ClearUiPixelsLeaveWhatIsBelowThemAsItWas) {
    struct Case {
        const char* name;
        bool picture;         // a picture of `texel`, else a plain shape
        engine::Color texel;  // the picture's one colour
        engine::Color color;  // the graphic's own colour
        engine::Color expected;
    };
    const engine::Color below(0.2f, 0.6f, 0.4f);
    const std::vector<Case> cases = {
        {"clear texels", true, {1, 0, 0, 0}, {1, 1, 1, 1}, below},
        {"clear texels, tinted", true, {1, 1, 1, 0}, {0, 0, 1, 1}, below},
        {"a colour too faint for a byte", false, {}, {1, 0, 0, 0.001f}, below},
        {"half see-through", true, {1, 1, 1, 1}, {1, 0, 0, 0.5f}, {0.6f, 0.3f, 0.2f}},
    };
    engine::World world;
    engine::UiSystem ui(world);
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->SetLayer(engine::Layers::kUI);
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    auto place = [&](const std::string& name, engine::Vector2 at, engine::Vector2 size) {
        engine::GameObject* o = engine::GameObject::Create(name, canvasObject->transform());
        o->SetLayer(engine::Layers::kUI);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return o;
    };
    place("Strip", {640, 360}, {1280, 100})->AddComponent<engine::Image>()->color = below;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        engine::GameObject* o =
            place(c.name, {100.0f + 200.0f * static_cast<float>(i), 360}, {60, 60});
        if (c.picture) {
            auto* raw = o->AddComponent<engine::RawImage>();
            raw->texture = std::make_shared<engine::Texture2D>(4, 4, c.texel, "Solid");
            raw->color = c.color;
        } else {
            o->AddComponent<engine::Image>()->color = c.color;
        }
    }
    frontend_test::DecodedPng png;
    if (!Shoot(world, "clear.png", png)) {
        if (skipped_) GTEST_SKIP() << "no display to open a window on";
        return;
    }
    const std::size_t y = static_cast<std::size_t>(png.height) - 360;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::size_t x = 100 + 200 * i;
        const std::uint8_t* p = &png.rgba[(y * static_cast<std::size_t>(png.width) + x) * 4];
        EXPECT_NEAR(p[0], cases[i].expected.r * 255.0f, 1.0) << cases[i].name;
        EXPECT_NEAR(p[1], cases[i].expected.g * 255.0f, 1.0) << cases[i].name;
        EXPECT_NEAR(p[2], cases[i].expected.b * 255.0f, 1.0) << cases[i].name;
    }
}

TEST_F(WindowTest, DaylightReadsAsDayAndF12SavesIntoTheDataFolder) {
    engine::World world;
    frontend_test::BuildRaceScene(world, {.night = false});
    int code = Run(world, [&](int frame) {
        if (frame == 3) {
            SDL_Event press{};
            press.type = SDL_KEYDOWN;
            press.key.keysym.sym = SDLK_F12;
            SDL_PushEvent(&press);
        }
        return frame < 6;
    });
    if (skipped_) GTEST_SKIP() << "no display to open a window on";
    ASSERT_EQ(code, frontend::kExitOk);
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(dir_ / "screenshots"))
        shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].extension(), ".png");
    frontend_test::DecodedPng png;
    std::string error;
    ASSERT_TRUE(frontend_test::ReadPngFile(shots[0].string(), png, &error)) << error;
    EXPECT_GT(MeanLuminance(png), 0.25) << "the daylight street reads as day";
}

TEST_F(WindowTest, ClosingTheWindowSavesThroughFocusLossThenQuits) {
    engine::World world;
    std::vector<std::string> calls;
    engine::GameObject* o = engine::GameObject::Create("Recorder");
    o->AddComponent<Recorder>()->calls = &calls;
    options_.frameStats = true;
    ::testing::internal::CaptureStderr();
    int frames = 0;
    int code = Run(world, [&](int frame) {
        frames = frame;
        if (frame == 2) {
            SDL_Event close{};
            close.type = SDL_QUIT;
            SDL_PushEvent(&close);
        }
        return frame < 100;
    });
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (skipped_) GTEST_SKIP() << "no display to open a window on";
    EXPECT_EQ(code, frontend::kExitOk);
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_LT(frames, 5) << "the loop ends right after the close";
    EXPECT_EQ(calls, (std::vector<std::string>{"focus lost", "quit"}));
    EXPECT_NE(printed.find("p99"), std::string::npos) << printed;
    EXPECT_NE(printed.find("peak rss"), std::string::npos) << printed;
}

TEST_F(WindowTest, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::World world;
    engine::AudioEngine audio(world);
    engine::LogCapture log;
    int code = Run(world, [](int frame) { return frame < 5; });
    if (previous) {
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    if (skipped_) GTEST_SKIP() << "no display to open a window on";
    EXPECT_EQ(code, frontend::kExitOk);
    EXPECT_EQ(log.Count("AUDIO:"), 1u);
    EXPECT_EQ(log.Count("the game runs silent"), 1u);
}

#ifdef SHIFTPOINT_BINARY
// The real game: start-up scene in a window, screenshot through the script
// driver's command, as `shiftpoint --windowed --script FILE` does.
TEST_F(WindowTest, TheGameStartsInAWindowAndTheDriverScreenshotsIt) {
    const fs::path shot = dir_ / "startup.png";
    const fs::path script = dir_ / "script.txt";
    std::ofstream(script) << "frames 20\nscreenshot " << shot.string() << "\nquit\n";
    const std::string command = std::string("'") + SHIFTPOINT_BINARY + "' --windowed --data-dir '" +
                                (dir_ / "data").string() + "' --script '" + script.string() +
                                "' > '" + (dir_ / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    std::ifstream printed(dir_ / "out.txt");
    const std::string output((std::istreambuf_iterator<char>(printed)),
                             std::istreambuf_iterator<char>());
    if (WEXITSTATUS(status) == frontend::kExitNoDisplay) GTEST_SKIP() << output;
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("\"cmd\":\"screenshot\""), std::string::npos) << output;

    frontend_test::DecodedPng png;
    std::string error;
    ASSERT_TRUE(frontend_test::ReadPngFile(shot.string(), png, &error)) << error << "\n" << output;
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
    std::map<std::uint32_t, std::size_t> counts;
    for (std::size_t i = 0; i < png.rgba.size(); i += 4) {
        ++counts[std::uint32_t{png.rgba[i]} << 16 | std::uint32_t{png.rgba[i + 1]} << 8 |
                 png.rgba[i + 2]];
    }
    std::size_t most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    EXPECT_LT(most, png.rgba.size() / 4 * 99 / 100) << "not one flat colour";
}
#endif

TEST_F(WindowTest, ExplainsADisplayWithoutOpenGl33) {
    ::setenv("MESA_GL_VERSION_OVERRIDE", "3.1", 1);
    engine::World world;
    engine::LogCapture log;
    int code = Run(world, [](int) { return false; });
    ::unsetenv("MESA_GL_VERSION_OVERRIDE");
    if (skipped_) GTEST_SKIP() << "no display to open a window on";
    EXPECT_EQ(code, frontend::kExitNoGraphics);
    EXPECT_TRUE(log.Contains("OpenGL 3.3")) << "names what is missing";
    EXPECT_TRUE(log.Contains("apt-get install libgl1-mesa-dri"))
        << "and the package that brings it";
}

}  // namespace
