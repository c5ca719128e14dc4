#pragma once

#include "engine/base/value.h"

#include <cstdint>

/// The game's systems, as jump codes: the module's jump handler maps each to the screen it opens.
enum class e_type_System : std::int32_t {
    none = 0,
    main = 1,
    playerInfo = 90,
    heroCardMain = 100,
    heroDetail = 101,
    heroEquip = 102,
    heroUpLevel = 103,
    heroUpStar = 104,
    heroAwake = 105,
    shop = 110,
    EnteryPanel = 120,
    Chapter = 130,
    ChapterComment = 131,
    EquipDup = 140,
    HeroRecruit = 150,
    ItemInfoDetial = 160,
    EndlessMode = 170,
    Mail = 180,
};

/// Passes jump codes to the hot-fix module's jump handler. Made on first use after each module load;
/// `HotfixMgr::UnLoad` drops it. It keeps no jumps of its own.
class CodeJump {
public:
    static CodeJump& Instance();
    static void Destroy();

    /// Always true: what opens is the module's business. `parameters` is a `KeyParams` or none, `callback` receives
    /// the opened screen.
    bool Jump(e_type_System jumpType, const Engine::Value& parameters = {}, const Engine::Value& callback = {});
    bool CacheBattleJumpCode(e_type_System code);
    void CacheBattleJumpCodeData(e_type_System jumpType, const Engine::Value& parameters,
                                 const Engine::Value& callback);
    void OpenPreJumpCodeData();
    void CleanData();

private:
    CodeJump();

    Engine::Value mHFObject;
};
