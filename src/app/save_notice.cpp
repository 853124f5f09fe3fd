#include "app/save_notice.h"

#include <algorithm>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "uikit/x_localization.h"

SaveNotice* SaveNotice::Instance = nullptr;

namespace {

// The causes a player is likely to meet, by the text the file layer gives
// them; any other cause is shown as the system words it.
struct CauseKey {
    std::string_view cause;
    std::string_view key;
};
constexpr CauseKey kCauseKeys[] = {
    {"no space left on device", "save.cause.noSpace"},
    {"disk quota exceeded", "save.cause.quota"},
    {"permission denied", "save.cause.permission"},
    {"operation not permitted", "save.cause.permission"},
    {"read-only file system", "save.cause.readOnly"},
    {"is a directory", "save.cause.folder"},
    {"it is a folder", "save.cause.folder"},
    {"it is not a regular file", "save.cause.notFile"},
    {"it is a link to a missing file", "save.cause.danglingLink"},
    {"input/output error", "save.cause.io"},
    {"too many open files", "save.cause.tooManyFiles"},
    {"it is too large", "save.cause.tooLarge"},
};

// A text of the tables, or `fallback` where the tables have none (a table
// that is missing shows keys, which no player should read here).
std::string Translated(std::string_view key, std::string_view fallback) {
    std::string text = XLocalization::Get(key);
    return text == key ? std::string(fallback) : text;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::string SaveNotice::TextFor(const engine::StorageNotice& notice) {
    std::string cause = notice.cause;
    for (const CauseKey& known : kCauseKeys) {
        if (known.cause == notice.cause) cause = Translated(known.key, notice.cause);
    }
    if (notice.kind == engine::StorageNotice::Kind::SetAside) {
        // The copy's name is the file's own, never translated.
        std::string text =
            Translated("save.setAside", "Damaged save data was kept aside as {copy} in {folder}");
        ReplaceAll(text, "{copy}", notice.cause);
        ReplaceAll(text, "{folder}", notice.folder);
        return text;
    }
    const bool saving = notice.kind == engine::StorageNotice::Kind::NotSaved;
    std::string text =
        saving
            ? Translated("save.notSaved", "Progress could not be saved: {cause} in {folder}")
            : Translated("save.notRead", "Saved progress could not be read: {cause} in {folder}");
    // The folder last, so a folder name holding "{cause}" stays as it is.
    ReplaceAll(text, "{cause}", cause);
    ReplaceAll(text, "{folder}", notice.folder);
    return text;
}

void SaveNotice::Awake() {
    isInstance_ = engine::KeepFirstInstance(Instance, this);
    if (!isInstance_) return;
    if (noticePanel) noticePanel->SetActive(false);
}

void SaveNotice::OnDestroy() {
    if (isInstance_) Instance = nullptr;
}

void SaveNotice::Update() {
    if (!isInstance_) return;
    bool changed = false;
    for (engine::StorageNotice& notice : engine::StorageStatus::TakeNew()) {
        if (std::find(shown_.begin(), shown_.end(), notice) != shown_.end()) continue;
        shown_.push_back(std::move(notice));
        changed = true;
    }
    if (changed) {
        while (shown_.size() > kMaxLines) shown_.erase(shown_.begin());
        shownFor_ = 0.0f;
    } else if (!shown_.empty()) {
        shownFor_ += engine::Time::UnscaledDeltaTime();
        // A cause that has cleared (space freed, the folder writable again)
        // is no longer worth the player's attention.
        const std::vector<engine::StorageNotice> active = engine::StorageStatus::Active();
        const auto cleared = [&active](const engine::StorageNotice& n) {
            return std::find(active.begin(), active.end(), n) == active.end();
        };
        const auto before = shown_.size();
        shown_.erase(std::remove_if(shown_.begin(), shown_.end(), cleared), shown_.end());
        if (shownFor_ >= kShowSeconds) shown_.clear();
        changed = shown_.size() != before;
    }
    if (changed) Refresh();
}

void SaveNotice::Refresh() {
    if (noticeText) {
        std::string text;
        for (const engine::StorageNotice& notice : shown_) {
            if (!text.empty()) text += '\n';
            text += TextFor(notice);
        }
        noticeText->text = text;
    }
    if (noticePanel) noticePanel->SetActive(!shown_.empty());
}
