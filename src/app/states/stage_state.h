#pragma once

#include "core/state/i_state.h"

#include <cstdint>
#include <memory>

class StageData;
class StageManager;

namespace Hearth {

/// The STAGE state: it makes one stage manager when a stage is entered, lets it load behind the transition, drives
/// its logic clock once a frame, and cleans the stage and the battle caches up when the stage is left.
class StageState final : public IState {
public:
    /// The stage data of the stage about to be entered; set from the fight-start notice.
    static const std::shared_ptr<StageData>& StaticStageData() { return sStaticStageData; }

    static void SetStageData(std::shared_ptr<StageData> data) { sStaticStageData = std::move(data); }

    void DoLevelBefore(StateDefine preType, const Engine::Value* objParam) override;
    void DoUpdateLoad() override;
    void DoLevelAfter() override;

    void DoBeforeStart() override {}

    bool DoStart(StateDefine preType) override;

    void DoFixedUpdate() override {}

    void DoUpdate(std::int32_t deltaTime) override;

    void DoLateUpdate() override {}

    void DoGUI() override {}

    bool DoExit(StateDefine nextType) override;

    const std::shared_ptr<StageManager>& GetStageManager() const { return mStageManager; }

private:
    static inline std::shared_ptr<StageData> sStaticStageData;
    std::shared_ptr<StageManager> mStageManager;
};

} // namespace Hearth
