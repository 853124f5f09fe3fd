#pragma once
// Tells the player, in the window, what the game could not do with its files:
// "Progress could not be saved: no space left on device in
// ~/.local/share/shiftpoint". It lives on an overlay canvas made at start-up
// that survives every scene, and shows each notice engine::StorageStatus
// issues (one per cause, until that cause clears) for a few seconds, or until
// the cause clears, whichever comes first. The texts come from the language
// tables; without them the notice reads in English. A headless run has the
// same notices in its log, where StorageStatus writes them.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/io/storage_status.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveNotice : public engine::Component {
  public:
    // Long enough to read two lines twice; real time, since results and the
    // tutorial freeze game time.
    static constexpr float kShowSeconds = 7.0f;
    // More at once would cover the screen; the log has them all.
    static constexpr std::size_t kMaxLines = 3;

    static SaveNotice* Instance;

    // Set by the scene: the box that appears, and its label.
    engine::GameObject* noticePanel = nullptr;
    engine::Text* noticeText = nullptr;

    // The player's text of one notice in the current language.
    static std::string TextFor(const engine::StorageNotice& notice);

    bool Showing() const { return !shown_.empty(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "SaveNotice"; }

  private:
    void Refresh();

    std::vector<engine::StorageNotice> shown_;
    float shownFor_ = 0.0f;
    bool isInstance_ = false;
};
