/*
 * Prepares clips for the playable graph and records what a track is bound to. A binding has two
 * sides: the live node handle, and the type and ids that describe how to find the node again.
 * SetBindObject reads the marker on the node, copies the description that fits its type, and takes
 * the handle last. The ids can also be set without a handle, so one side may be filled while the
 * other is empty.
 */
#include "timeline/nf_track_asset_base.h"

#include "core/debug.h"
#include "engine/scene/node.h"
#include "timeline/common_resource_bind.h"
#include "timeline/nf_clip_playable_asset_base.h"

Engine::Playable* NFTrackAssetBase::CreateClipPlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner,
                                                       Engine::TimelineClip& clip)
{
    // Assets of other kinds skip this preparation and go straight to the base class. For the
    // game's kinds the owner links and Init come before the base call, so they are in place when
    // the playable is created.
    if (auto* framework = dynamic_cast<NFClipPlayableAssetInterface*>(clip.asset.get())) {
        if (clip.blendInCurveMode != Engine::BlendCurveMode::Manual) {
            clip.mixInCurve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        }
        if (clip.blendOutCurveMode != Engine::BlendCurveMode::Manual) {
            clip.mixOutCurve = Engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        }
        framework->SetOwnerTrack(this);
        framework->SetOwnerTimelineClip(&clip);
        framework->Init();
    }
    return Engine::TrackAsset::CreateClipPlayable(graph, owner, clip);
}

void NFTrackAssetBase::SetBindObject(Engine::Handle<Engine::Node> target, bool isInitSet)
{
    // Also taken when both handles are empty, so ids set without an object survive this call.
    if (target == mBindObject) {
        return;
    }
    if (!target) {
        m_bindAssetID = -1;
        m_bindInstanceID = -1;
        mBindObject = {};
        return;
    }
    const Engine::Handle<CommonResourceBind> marker = target->GetComponent<CommonResourceBind>();
    if (!marker) {
        Debug::LogError("对象没有 CommonResourceBind 组件，请检查！");
        return;
    }
    switch (marker->BindType()) {
    case CommonResourceBind::kStandAlone:
        InitForStandAlongBind(marker.Get());
        break;
    case CommonResourceBind::kMapEditor:
        InitForMapEditorBind(marker.Get());
        break;
    case CommonResourceBind::kSceneObject:
        InitforSceneObject(marker.Get());
        break;
    case CommonResourceBind::kScreen:
        m_bindObjectType = TimelineBindTypeEnum::UIObject;
        m_bindAssetID = marker->BindAssetID();
        m_bindInstanceID = marker->BindInstanceID();
        break;
    default:
        Debug::LogError("尝试初始化轨道信息绑定，但是类型出错了！类型是：{}", marker->BindType());
        // Returns before the handle is assigned, so the earlier object, type and ids stay as they
        // were.
        return;
    }
    mBindObject = target;
}

void NFTrackAssetBase::OnTrackBindTargetChange(Engine::Handle<Engine::Node> target)
{
    for (Engine::TimelineClip& clip : clips) {
        if (auto* framework = dynamic_cast<NFClipPlayableAssetInterface*>(clip.asset.get())) {
            framework->OnTrackBindTargetChange(target);
        } else {
            Debug::LogWarning("无法获得 NFClipPlayableAssetInterface， 请检查！");
        }
    }
}

void NFTrackAssetBase::ResetResourceInfo()
{
    m_bindAssetID = -1;
    m_bindInstanceID = -1;
}

void NFTrackAssetBase::InitForStandAlongBind(const CommonResourceBind* marker)
{
    if (marker == nullptr) {
        Debug::LogError("尝试初始化绑定信息，但是组件为空！");
        return;
    }
    m_bindObjectType = TimelineBindTypeEnum::CustomeLoad;
    m_bindAssetID = marker->BindAssetID();
    m_bindInstanceID = marker->BindInstanceID();
}

void NFTrackAssetBase::InitForMapEditorBind(const CommonResourceBind* marker)
{
    if (marker == nullptr) {
        Debug::LogError("尝试初始化绑定信息，但是组件为空！");
        return;
    }
    // A map editor object is described by its editor id and id type, stored beside the asset id.
    m_bindObjectType = TimelineBindTypeEnum::MapEditorObject;
    m_bindAssetID = marker->BindAssetID();
    m_mapEditorID = marker->MapEditorID();
    m_mapEditorIDType = marker->MapEditorIDType();
}

void NFTrackAssetBase::InitforSceneObject(const CommonResourceBind* marker)
{
    if (marker == nullptr) {
        return;
    }
    m_bindObjectType = TimelineBindTypeEnum::SceneObject;
    // Clears an asset id left by an earlier binding; a scene object is described by its instance
    // id.
    m_bindAssetID = -1;
    m_bindInstanceID = marker->BindInstanceID();
}

void NFTrackAssetBase::InitForUIHandler(std::int32_t assetId, std::int32_t instanceId)
{
    m_bindObjectType = TimelineBindTypeEnum::UIObject;
    m_bindAssetID = assetId;
    m_bindInstanceID = instanceId;
}

void NFTrackAssetBase::CleanBindInfo()
{
    SetBindObject(Engine::Handle<Engine::Node>(), false);
    // Written here as well because SetBindObject returns early when no object is held, for example
    // after InitForUIHandler has set ids alone.
    m_bindAssetID = -1;
    m_bindInstanceID = -1;
}

void NFTrackAssetBase::ToggleCameraBind()
{
    // Turning the flag on changes just the type, while turning it off also releases the bound
    // object.
    m_isCameraBind = !m_isCameraBind;
    if (m_isCameraBind) {
        m_bindObjectType = TimelineBindTypeEnum::MainCamera;
    } else {
        m_bindObjectType = TimelineBindTypeEnum::None;
        SetBindObject(Engine::Handle<Engine::Node>(), false);
    }
}
