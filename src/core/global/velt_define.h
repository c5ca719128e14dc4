#pragma once

#include "core/global/singleton.h"

#include <cstdint>

/// The engine layers the game uses, resolved once by name, their masks, and the scene of each game state.
class VeltDefine : public Singleton<VeltDefine> {
public:
    static constexpr const char* Scene_Name_DebugConfig = "DebugConfig";
    static constexpr const char* Scene_Name_Test = "Test";
    static constexpr const char* Scene_Name_Logo = "Logo";
    static constexpr const char* Scene_Name_Check = "Login";
    static constexpr const char* Scene_Name_Login = "Login";
    static constexpr const char* Scene_Name_CreateRole = "CreateRole";
    static constexpr const char* Scene_Name_SelectRole = "SelectRole";
    static constexpr const char* Scene_Name_World = "SceneMain";
    static constexpr const char* Scene_Name_Battle = "Battle";

    /// Resolves the layers the first time; an unknown name gives -1 and a mask of bit 31.
    void Init();

    int Layer_Emitter = 0;
    int Layer_HurtDefine = 0;
    int Layer_ObstructCharacter = 0;
    int Layer_ObstructCollsion = 0;
    int Layer_Player = 0;
    int Layer_NPC = 0;
    int Layer_mapFloor = 0;
    int Layer_MapBroken = 0;
    int Layer_SceneObj = 0;
    int Layer_NoReflectionVisable = 0;
    int Layer_ActorShadow = 0;
    int Layer_UI = 0;
    int Layer_Item = 0;
    int Layer_MiniMapWall = 0;

    std::uint32_t RastFloorMask = 0;
    std::uint32_t ObstructCollsionMask = 0;
    std::uint32_t ObstructCharacterMask = 0;

private:
    friend class Singleton<VeltDefine>;

    VeltDefine() { Init(); }

    // Kept with the instance, so that a new one after a reset resolves the layers again.
    bool mIsInit = false;
};
