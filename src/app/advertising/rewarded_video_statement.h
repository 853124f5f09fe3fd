#pragma once
// The panel that tells the player how a rewarded video went: the success
// message (a ticket was added) or the failure message (no video to show).
// It starts hidden and stays up until its close button hides it.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class RewardedVideoStatement : public engine::Component {
  public:
    enum class RewardStatement : std::int32_t { Successed = 0, Failed = 1 };

    static RewardedVideoStatement* instance;
    static RewardedVideoStatement* Instance() { return instance; }

    engine::Ref<engine::GameObject> succesedStatement;
    engine::Ref<engine::GameObject> failedStatement;

    void EnableRewardedStatement(RewardStatement statement);
    void DisableRewardedStatement();
    void Inititialize();

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "RewardedVideoStatement"; }
};
