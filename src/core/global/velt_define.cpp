/*
 * Resolves the layer names into numbers and masks once per instance: the constructor already runs
 * it, so a later call returns at the flag.
 */
#include "core/global/velt_define.h"

#include "engine/scene/layers.h"

void VeltDefine::Init()
{
    if (mIsInit) {
        return;
    }
    mIsInit = true;
    using Engine::Layers;
    Layer_UI = Layers::NameToLayer("UI");
    Layer_Emitter = Layers::NameToLayer("Emitter");
    Layer_HurtDefine = Layers::NameToLayer("HurtDefine");
    Layer_MapBroken = Layers::NameToLayer("MapBroken");
    Layer_ObstructCharacter = Layers::NameToLayer("ObstructCharacter");
    Layer_ObstructCollsion = Layers::NameToLayer("ObstructCollsion");
    Layer_SceneObj = Layers::NameToLayer("SceneObj");
    // The engine's name for this layer is "Floor", unlike the field's.
    Layer_mapFloor = Layers::NameToLayer("Floor");
    Layer_NoReflectionVisable = Layers::NameToLayer("NoReflectionVisable");
    Layer_Player = Layers::NameToLayer("Player");
    Layer_NPC = Layers::NameToLayer("NPC");
    Layer_Item = Layers::NameToLayer("Item");
    Layer_MiniMapWall = Layers::NameToLayer("MiniMapWall");
    Layer_ActorShadow = Layers::NameToLayer("ActorShadow");
    // The masks derive from the numbers resolved above, so they come last; a field still at 0
    // would give layer 0's mask.
    RastFloorMask = Layers::MaskOf(Layer_mapFloor);
    ObstructCharacterMask = Layers::MaskOf(Layer_ObstructCharacter);
    ObstructCollsionMask = Layers::MaskOf(Layer_ObstructCollsion);
}
