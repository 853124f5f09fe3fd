// Shiftpoint in the browser: the same game, its systems and content as the
// desktop's, run one frame per animation frame of the page.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/audio/audio_engine.h"
#include "engine/automation/preference_system.h"
#include "engine/automation/script_driver.h"
#include "engine/automation/ui_script_commands.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/io/storage_status.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "frontend/web/web_canvas.h"
#include "launcher/race_commands.h"
#include "launcher/service_commands.h"
#include "strip/screens.h"

namespace {

constexpr const char* kCanvas = "#game";
constexpr const char* kDataFolder = "/data";
// The name the flush to IndexedDB reports under to the game's notices: the
// folder itself, so its trouble comes and goes apart from any one file's.
constexpr const char* kStoredKey = "/data/";

// Everything the page keeps for as long as it is open. Input comes first in
// the frame, so the UI system is made first, as on the desktop.
struct Game {
    engine::World world;
    engine::UiSystem ui{world};
    engine::PhysicsWorld physics{world};
    engine::AudioEngine audio{world};
    engine::PreferenceSystem preferences{world, engine::PreferenceStore::Instance()};
    frontend::web::WebCanvas canvas;
    // The script driver's commands, one line at a time from the page.
    std::ostringstream driverOut;
    engine::ScriptDriver driver{world, driverOut};
    double lastFrame = 0.0;
    engine::FrameTicker ticker;
    bool hasFocus = true;
    bool firstFrame = true;
};

Game* g_game = nullptr;

// clang-format off: the bodies below are JavaScript, which the C preprocessor
// reads as tokens of its own: no === or !== in them (they come out as "== =").
// The data folder lives in the page's IndexedDB (save_store.js): read in
// before the game starts; what the game writes there is in memory until a
// flush has stored it.
EM_JS(void, MountSaves, (const char* folder), { Module["saves"].mount(UTF8ToString(folder)); });

// Stores what the game wrote since the last flush, unless a flush is under
// way or has just failed.
EM_JS(void, PollSaves, (), { Module["saves"].poll(); });

// Stores it now: the page is going away, or has been hidden and may be
// closed without another word.
EM_JS(void, FlushSaves, (), { Module["saves"].flush(); });

// The page being closed or put away (pagehide): visibilitychange does not
// come in every browser before it.
EM_JS(void, ListenForPageHide, (), {
    window.addEventListener(
        "pagehide", function() { Module._shiftpoint_page_hidden(); });
});

// Sound through Web Audio, which a page may start only on the player's
// touch, click or key: from then on the browser asks for the mixer's
// samples as SDL's device does on the desktop. Silent while the page is
// hidden.
EM_JS(void, StartSoundOnFirstTouch, (int sampleRate), {
    const start = function() {
        if (Module.sound) {
            if (!document.hidden && Module.sound.state != "running") Module.sound.resume();
            return;
        }
        let context;
        try {
            context = new AudioContext({sampleRate : sampleRate});
        } catch (error) {
            console.warn("no Web Audio: " + error);
            Module._shiftpoint_sound_device(0);
            return;
        }
        const node = context.createScriptProcessor(1024, 0, 2);
        node.onaudioprocess = function(event) {
            const left = event.outputBuffer.getChannelData(0);
            const right = event.outputBuffer.getChannelData(1);
            const frames = left.length;
            const at = Module._shiftpoint_sound_render(frames) >> 2;
            for (let i = 0; i < frames; ++i) {
                left[i] = HEAPF32[at + 2 * i];
                right[i] = HEAPF32[at + 2 * i + 1];
            }
        };
        node.connect(context.destination);
        Module.sound = context;
        context.resume();
        Module._shiftpoint_sound_device(1);
    };
    for (const type of["pointerdown", "touchend", "keydown"]) {
        window.addEventListener(type, start, {capture : true});
    }
    document.addEventListener(
        "visibilitychange", function() {
            if (!Module.sound) return;
            if (document.hidden) {
                Module.sound.suspend();
            } else {
                Module.sound.resume();
            }
        });
});

// Tests and the page wait for it: the game has drawn its first picture.
EM_JS(void, MarkFirstFrame, (), { document.documentElement.dataset.firstFrame = "drawn"; });

// The page shows it in place of the game (shiftpoint-page.js).
EM_JS(void, MarkFailure, (const char* message),
      { document.documentElement.dataset.failure = UTF8ToString(message); });
// clang-format on

void ShowFailure(const std::string& message) {
    engine::Log::Error("WEB: " + message);
    MarkFailure(message.c_str());
}

void Frame() {
    Game& game = *g_game;
    const double now = emscripten_get_now() / 1000.0;
    // A page in the background gets no frames; its first one back is not
    // a long frame of racing.
    const double delta = game.firstFrame ? 1.0 / 60.0 : std::min(now - game.lastFrame, 0.1);
    game.lastFrame = now;
    game.canvas.FitToPage();
    game.canvas.input().PollGamepads();
    // Whole ticks, so a recorded race's frames can be run again exactly.
    game.ticker.Add(delta);
    try {
        game.world.Frame(game.ticker.Take());
    } catch (const std::exception& failure) {
        // Thrown out of here it would stop the page's frames for good.
        ShowFailure(std::string("a frame failed: ") + failure.what());
        emscripten_cancel_main_loop();
        return;
    }
    if (game.firstFrame) {
        game.firstFrame = false;
        MarkFirstFrame();
    }
    // What the game wrote in this frame goes to IndexedDB.
    PollSaves();
}

// The game hears of each change once, as from the desktop window.
void SetFocus(bool focus) {
    if (focus == g_game->hasFocus) return;
    g_game->hasFocus = focus;
    g_game->world.SetApplicationFocus(focus);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    // Hidden is leaving the game as far as it knows: it saves, as it does
    // when the desktop window loses focus, and the saves go to IndexedDB at
    // once, since a hidden page may be closed without another word.
    const bool visible = !event->hidden;
    g_game->canvas.SetVisible(visible);
    SetFocus(visible);
    if (!visible) FlushSaves();
    return EM_FALSE;
}

}  // namespace

// The script driver from JavaScript: takes one command line and gives back
// its JSON result line, so tests drive the page as they drive the desktop
// game (Module.ccall("shiftpoint_command", "string", ["string"], [line])).
extern "C" EMSCRIPTEN_KEEPALIVE const char* shiftpoint_command(const char* line) {
    static std::string reply;
    if (!g_game) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    g_game->driverOut.str({});
    g_game->driver.RunLine(line ? line : "");
    // A save the command made goes to IndexedDB as one a frame made would.
    PollSaves();
    reply = g_game->driverOut.str();
    while (!reply.empty() && reply.back() == '\n') reply.pop_back();
    return reply.c_str();
}

// Web Audio's side of the mixer (StartSoundOnFirstTouch).
extern "C" EMSCRIPTEN_KEEPALIVE float* shiftpoint_sound_render(int frames) {
    static std::vector<float> samples;
    samples.assign(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (g_game) g_game->audio.Render(samples.data(), frames);
    return samples.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void shiftpoint_sound_device(int open) {
    if (!g_game) return;
    g_game->audio.SetDevice(open ? engine::AudioEngine::Device::Open
                                 : engine::AudioEngine::Device::Missing);
}

// The page is closed or put away: focus loss, as on the desktop, and
// what it saved goes to IndexedDB at once.
extern "C" EMSCRIPTEN_KEEPALIVE void shiftpoint_page_hidden() {
    if (!g_game) return;
    SetFocus(false);
    FlushSaves();
}

// A flush to IndexedDB has committed (`stored`) or failed: a failure is the
// game's own "could not be saved" notice, cleared by the next flush that
// lands, as a full disk is on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void shiftpoint_saves_stored(int stored, const char* cause) {
    if (stored) {
        engine::StorageStatus::Saved(kStoredKey);
        return;
    }
    const std::string why = cause && *cause ? cause : "unknown";
    engine::Log::Error("WEB: saves could not be stored in IndexedDB: " + why);
    engine::StorageStatus::SaveFailed(kStoredKey, why);
}

// The rest of the start, once the saves are read in. When they cannot be,
// the game runs on what it has in memory and stores nothing, so no file it
// never saw is replaced; the player is told, as of a save file that cannot
// be read on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void shiftpoint_storage_ready(int readable, const char* cause) {
    if (!readable) {
        const std::string why = cause && *cause ? cause : "unknown";
        engine::Log::Warning("WEB: saves are kept only while the page is open: " + why);
        engine::StorageStatus::ReadFailed(kStoredKey, why);
    }
    std::error_code ignored;
    std::filesystem::create_directories(kDataFolder, ignored);
    engine::DataFolder::SetPath(kDataFolder);
    g_game = new Game();
    std::string error;
    if (!g_game->canvas.Open(g_game->world, kCanvas, &error)) {
        ShowFailure(error);
        return;
    }
    StartSoundOnFirstTouch(g_game->audio.sampleRate());
    if (!g_game->world.StartWithScene("Startup")) {
        ShowFailure("the game has no start scene");
        return;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    ListenForPageHide();
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
}

int main() {
    content::RegisterGameContent();
    engine::RegisterUiCommands();
    launcher::RegisterRaceCommands();
    launcher::RegisterServiceCommands();
    strip::Install();
    MountSaves(kDataFolder);
    return 0;
}
