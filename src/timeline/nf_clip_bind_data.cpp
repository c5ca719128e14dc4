/*
 * Resolves a stored pair of ids and a node name to a live node, which Init hands to SetBindTarget.
 */
#include "timeline/nf_clip_bind_data.h"

#include "core/debug.h"
#include "timeline/timeline_manager.h"

void NFCommonClipBindTargetData::SetBindTarget(Engine::Handle<Engine::Node> target)
{
    mBindTarget = target;
    mBindTransName = target ? target->Name() : std::string();
}

void NFCommonClipBindTargetData::Init()
{
    // Either id is enough to go on: asset 0 with instance 7 is still looked up.
    if (mBindAssetID < 1 && mBindInstanceID == -1) {
        return;
    }
    const Engine::Handle<Engine::Node> object = TimeLineManager::Ins().GetAsset(mBindAssetID, mBindInstanceID);
    if (!object) {
        return;
    }
    Engine::Handle<Engine::Node> found;
    object->Walk(true, [&](const Engine::Node& node) {
        // True continues the walk and false ends it, so the first of several equal names wins.
        if (node.Name() != mBindTransName) {
            return true;
        }
        found = node.Self();
        return false;
    });
    if (!found) {
        Debug::LogError("无法获得绑定对象，绑定对象名字是：{}", mBindTransName);
        return;
    }
    SetBindTarget(found);
}
