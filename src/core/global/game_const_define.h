#pragma once

#include <glm/vec4.hpp>

/// Fixed asset ids of the Assets table, SP and DP units, a settings key and two colours of the skill panel.
struct GameConstDefine {
    static constexpr int SPUnit = 10000;
    static constexpr int DPUnit = 10000;
    static constexpr int ActorShadowAssetId = 210001;
    static constexpr int CommonShadowAssetId = 210002;
    static constexpr int BattleVirtualCamera = 320008;
    static constexpr int ADialog = 320009;
    static constexpr int BattleTipsCircle = 400105;
    static constexpr int BattleTipsBlueAim = 400106;
    static constexpr int BattleTipsYellowAim = 400107;
    static constexpr int BattleLockTips = 400808;
    static constexpr unsigned int DisableImage = 1;
    static constexpr unsigned int TwoHitImage = 2;
    static constexpr glm::vec4 TwoHitSkillColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 AttackColor{1.0f, 1.0f, 1.0f, 0.667f};
    static constexpr int Sound_WorldScene = 822001;
    static constexpr int MaxHeroStarCountKey = 500013;
};
