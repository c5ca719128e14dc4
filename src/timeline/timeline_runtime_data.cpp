/*
 * Keeps the models, scene objects, screens and sounds that one cut-scene creates or finds, so that
 * later requests can reuse most of them. Models and scene objects are looked up by instance id, or
 * by asset id when the instance id is -1; screens have their own map and list. Behaviours register
 * clip and mixer records, which CustomUpdate advances. Their callbacks may call back into this
 * class, so while mUpdating is set, clip records are only marked as removed and CleanData
 * postpones clearing the records until the pass ends.
 */
#include "timeline/timeline_runtime_data.h"

#include "assets/asset.h"
#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "timeline/common_resource_bind.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"

#include <algorithm>

namespace {

using Hearth::AssetManager::AssetManager;

// A screen counts as gone when any one of the three tests holds. The null test must come first
// because the other two dereference the pointer.
bool IsScreenGone(const std::shared_ptr<UIHandler>& screen)
{
    return screen == nullptr || screen->IsClose() || !screen->GetUIObject();
}

void CloseIfOpen(const std::shared_ptr<UIHandler>& screen)
{
    if (!IsScreenGone(screen)) {
        screen->Close();
    }
}

} // namespace

TimelineRuntimeData::TimelineRuntimeData() = default;

// Makes the asset root at once, so a failure is logged at load time rather than at the first model
// request. The default constructor leaves it to the first TimelineAssetRoot call.
TimelineRuntimeData::TimelineRuntimeData(std::string name) : mTimelineName(std::move(name))
{
    if (!TimelineAssetRoot()) {
        Debug::LogError("无法获得Timeline Asset Root,请检查！");
    }
}

// Closes no screens and destroys no nodes explicitly; that work is in CleanData, which has to run
// first.
TimelineRuntimeData::~TimelineRuntimeData() = default;

Engine::Handle<Engine::Node> TimelineRuntimeData::TimelineAssetRoot()
{
    // The handle is tested on each call, so the first request after CleanData has reset it makes a
    // new root.
    if (!mTimelineAssetRoot) {
        mTimelineAssetRoot = Engine::Node::Create(BindAssetRootName);
    }
    return mTimelineAssetRoot;
}

Engine::Handle<Engine::Node> TimelineRuntimeData::GetAssetByAssetID(std::int32_t assetId) const
{
    if (assetId < 1) {
        return {};
    }
    // Models made for a specific instance id are searched too. After GetAsset(7, 100), a call to
    // GetAsset(7, -1) finds the model stored under key 100 and makes no second one.
    for (const auto& [key, data] : mBindAssetsMap) {
        if (data.AssetID() == assetId) {
            return data.Target();
        }
    }
    return {};
}

Engine::Handle<Engine::Node> TimelineRuntimeData::GetAsset(std::int32_t assetId, std::int32_t instanceId)
{
    // Asset id 0 without an instance id passes this test, finds no shared model and is turned away
    // by the check for ids below 1 further down.
    if (instanceId == -1 && assetId < 0) {
        Debug::LogError("尝试加载资源，但是没有InstanceID 没有资源ID，请检查！");
        return {};
    }
    if (instanceId == -1) {
        // Without an instance id the asset id is the key, so two assets never share one model.
        if (const auto shared = GetAssetByAssetID(assetId)) {
            return shared;
        }
    } else {
        // An instantiated model wins over a scene object with the same instance id. A hit in
        // either map ignores the asset id, which matters only when something has to be loaded.
        if (const auto found = mBindAssetsMap.find(instanceId); found != mBindAssetsMap.end()) {
            return found->second.Target();
        }
        if (const auto found = mSceneAssetsMap.find(instanceId); found != mSceneAssetsMap.end()) {
            return found->second;
        }
    }
    if (assetId < 1) {
        Debug::LogError("无法获取绑定对象！");
        return {};
    }
    const Engine::Handle<Engine::Node> instance = AssetManager::Instance().LoadAssetAndInstantiate(assetId, true);
    if (!instance) {
        Debug::LogError("TimeLine 无法加载绑定的资源，ID是：{}", assetId);
        return {};
    }
    // Shared models get generated keys counting down from -2: the first is stored under -2, the
    // next under -3. Key -1 is not used because it means "no instance". Later calls find these
    // models by asset id, not by key.
    const std::int32_t key = instanceId == -1 ? mNextSharedModelKey-- : instanceId;
    mBindAssetsMap.insert_or_assign(key, AssetData(instance, assetId));
    const Engine::Handle<Engine::Node> root = TimelineAssetRoot();
    if (!root) {
        Debug::LogError("无法获得场景中的TIMELINE Root SceneNode，请检查！");
        return {};
    }
    instance->SetParent(root, true);
    Engine::Handle<CommonResourceBind> marker = instance->GetComponent<CommonResourceBind>();
    if (!marker) {
        marker = instance->AddComponent<CommonResourceBind>();
    }
    // The marker receives the instance id as requested, so a shared model carries -1 and not its
    // generated map key.
    marker->InitForStandAlongBind(assetId, instanceId);
    return instance;
}

void TimelineRuntimeData::AddSceneAsset(std::int32_t instanceId, Engine::Handle<Engine::Node> node)
{
    if (!node) {
        Debug::LogError("错误，传入的绑定对象为空！");
        return;
    }
    mSceneAssetsMap.insert_or_assign(instanceId, node);
}

std::shared_ptr<UIHandler> TimelineRuntimeData::GetUIAsset(std::int32_t assetId, std::int32_t instanceId,
                                                           bool isForceCreate, bool isManullySetDepth)
{
    if (instanceId == -1 && assetId < 1) {
        return nullptr;
    }
    // A screen closed elsewhere may still be in the map. Its entry is erased here so that a forced
    // creation below can store the new screen under the same id.
    if (instanceId != -1) {
        if (const auto found = mUIObjectMap.find(instanceId); found != mUIObjectMap.end()) {
            if (!IsScreenGone(found->second)) {
                return found->second;
            }
            mUIObjectMap.erase(instanceId);
        }
    }
    // Without forced creation nothing is made: the asset id is compared with the type of each
    // extra screen, and null is returned when none matches.
    if (!isForceCreate) {
        for (const auto& screen : mUIObjectList) {
            if (screen != nullptr && screen->SelfUIType() == assetId) {
                return screen;
            }
        }
        return nullptr;
    }
    if (assetId < 1) {
        Debug::LogError("传入的资源ID无效，请检查！");
        return nullptr;
    }
    std::shared_ptr<UIHandler> created;
    UIManager::Instance().CreateAndShowUI(static_cast<eUIType>(assetId),
                                          [&created](const UIHandler::Ptr& screen) { created = screen; });
    if (created == nullptr) {
        return nullptr;
    }
    created->SetCanAutoSortOrder(!isManullySetDepth);
    if (const Engine::Handle<Engine::Node> object = created->GetUIObject()) {
        Engine::Handle<CommonResourceBind> marker = object->GetComponent<CommonResourceBind>();
        if (!marker) {
            marker = object->AddComponent<CommonResourceBind>();
        }
        marker->InitForUIHandler(assetId, instanceId);
    }
    // The lookup above returned or erased any earlier entry, so an id present at this point was
    // added while the screen was being created. That entry is kept and the new screen joins the
    // extra list, where CleanData still closes it.
    if (instanceId == -1 || mUIObjectMap.contains(instanceId)) {
        mUIObjectList.push_back(created);
    } else {
        mUIObjectMap.insert_or_assign(instanceId, created);
    }
    return created;
}

void TimelineRuntimeData::CloseUI(std::int32_t instanceId)
{
    if (instanceId == -1) {
        return;
    }
    const auto found = mUIObjectMap.find(instanceId);
    if (found == mUIObjectMap.end()) {
        return;
    }
    // The local copy keeps the screen alive after its entry is erased. Erasing before closing
    // means that a nested CloseUI for the same id finds nothing and returns.
    const std::shared_ptr<UIHandler> screen = found->second;
    mUIObjectMap.erase(instanceId);
    CloseIfOpen(screen);
}

void TimelineRuntimeData::HideAllUI()
{
    for (const auto& [id, screen] : mUIObjectMap) {
        if (!IsScreenGone(screen)) {
            screen->Hide();
        }
    }
}

void TimelineRuntimeData::ShowUI()
{
    for (const auto& [id, screen] : mUIObjectMap) {
        if (!IsScreenGone(screen)) {
            screen->Show();
        }
    }
}

Engine::Handle<Engine::AudioSource> TimelineRuntimeData::CreateAudioResource(std::int32_t assetId, bool isSingleCreate)
{
    if (assetId == 0) {
        return {};
    }
    const auto asset = AssetManager::Instance().LoadAsset<Hearth::AssetManager::AudioClipAsset>(assetId);
    std::shared_ptr<Engine::AudioClip> clip;
    if (asset != nullptr) {
        clip = Engine::AudioClip::FromMemory(asset->Bytes(), asset->Name());
    }
    if (clip == nullptr) {
        Debug::LogError("无法加载AudioClip，assetID={}", assetId);
        return {};
    }
    // A single sound keeps this empty parent. No handle to it is stored here, so CleanData does
    // not destroy it and the caller is responsible for it.
    Engine::Handle<Engine::Node> parent;
    if (!isSingleCreate) {
        if (!mAudioRoot) {
            mAudioRoot = Engine::Node::Create(AudioRootName, TimelineAssetRoot());
        }
        parent = mAudioRoot;
    }
    const Engine::Handle<Engine::Node> node = Engine::Node::Create(asset->Name(), parent);
    const Engine::Handle<Engine::AudioSource> source = node->AddComponent<Engine::AudioSource>();
    source->SetClip(std::move(clip));
    node->AddComponent<CommonResourceBind>()->SetBindAssetID(assetId);
    return source;
}

void TimelineRuntimeData::HideSceneObjects()
{
    // Only the latest hide is remembered. Recover before hiding again, since a second call in a
    // row would record the roots as inactive.
    mSceneVisibleMap.clear();
    for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
        mSceneVisibleMap.emplace_back(root, root->ActiveSelf());
        root->SetActive(false);
    }
}

void TimelineRuntimeData::RecoverSceneObjects()
{
    // Roots destroyed since the hide give a null pointer and are skipped. A root that was inactive
    // before the hide stays inactive.
    for (const auto& [root, active] : mSceneVisibleMap) {
        if (Engine::Node* node = root.Get()) {
            node->SetActive(active);
        }
    }
}

void TimelineRuntimeData::HideSceneNodeAndRecord()
{
    if (Engine::Node* root = mTimelineAssetRoot.Get()) {
        root->SetActive(false);
    }
}

void TimelineRuntimeData::RecoverSceneNodeVisibility()
{
    if (Engine::Node* root = mTimelineAssetRoot.Get()) {
        root->SetActive(true);
    }
}

void TimelineRuntimeData::RegisterForClipUpdate(NFClipBehaviourInterface* behaviour, NFClipUpdateCallback update,
                                                NFClipEndCallback end)
{
    for (const auto& record : mClipUpdateDataList) {
        // A record marked as removed does not count as a duplicate, so a behaviour can unregister
        // and register again within the same pass.
        if (!record->removed && record->data.IsSame(behaviour)) {
            Debug::LogError("重复注册了，请自行检查！");
            return;
        }
    }
    auto record = std::make_unique<ClipRecord>(ClipRecord{NFTimelineUpdateDataForClip(behaviour)});
    // The record is kept only if Init accepts the callbacks; otherwise it is discarded here.
    if (record->data.Init(std::move(update), std::move(end))) {
        mClipUpdateDataList.push_back(std::move(record));
    }
}

void TimelineRuntimeData::RegisterForMixerUpdate(const Engine::TrackAsset* track, NFClipBehaviourInterface* behaviour,
                                                 NFMixerUpdateCallback update)
{
    if (track == nullptr) {
        Debug::LogError("错误，输入的 TrackAsset 为空，请检查！");
        return;
    }
    if (behaviour == nullptr) {
        Debug::LogError("错误，传入的 NFClipBehaviourInterface 为空，请检查代码！");
        return;
    }
    // One record serves the whole track. The first registration supplies the update callback;
    // later ones only add their behaviour, and the callback they pass is not used.
    auto& record = mMixerUpdateDataMap[track];
    if (record == nullptr) {
        record = std::make_unique<NFTimelineUpdateDataForMixer>(std::move(update));
    }
    record->AddNewClip(behaviour);
}

void TimelineRuntimeData::UnRegisterClipUpdate(NFClipBehaviourInterface* behaviour)
{
    for (auto it = mClipUpdateDataList.begin(); it != mClipUpdateDataList.end(); ++it) {
        if ((*it)->removed || !(*it)->data.IsSame(behaviour)) {
            continue;
        }
        if (mUpdating) {
            // The pass in progress walks the list; the record goes after it.
            (*it)->removed = true;
        } else {
            mClipUpdateDataList.erase(it);
        }
        // Stopping at the first match is enough, because registration refuses a second live record
        // for the same behaviour.
        return;
    }
}

void TimelineRuntimeData::UnRegisterMixerUpdate(const Engine::TrackAsset* track, NFClipBehaviourInterface* behaviour)
{
    // Only the behaviour leaves the record. The record itself stays in the map until CustomUpdate
    // finds it invalid.
    if (const auto found = mMixerUpdateDataMap.find(track); found != mMixerUpdateDataMap.end()) {
        found->second->RemoveClip(behaviour);
    }
}

bool TimelineRuntimeData::IsBehaviourInUpdate(const NFClipBehaviourInterface* behaviour) const
{
    return std::any_of(mMixerUpdateDataMap.begin(), mMixerUpdateDataMap.end(),
                       [&](const auto& entry) { return entry.second->IsClipExist(behaviour); });
}

void TimelineRuntimeData::ForgetBehaviour(const NFClipBehaviourInterface* behaviour)
{
    for (auto& [track, record] : mMixerUpdateDataMap) {
        record->RemoveClip(behaviour);
    }
    for (auto it = mClipUpdateDataList.begin(); it != mClipUpdateDataList.end();) {
        if ((*it)->data.IsSame(behaviour)) {
            if (mUpdating) {
                (*it)->removed = true;
                ++it;
            } else {
                it = mClipUpdateDataList.erase(it);
            }
        } else {
            ++it;
        }
    }
}

void TimelineRuntimeData::CustomUpdate(float dt)
{
    mUpdating = true;
    if (!mMixerUpdateDataMap.empty()) {
        mRemoveKeyList.clear();
        for (auto& [track, record] : mMixerUpdateDataMap) {
            record->Update(dt);
            // CleanData was called from the callback, so the walk stops before anything else is
            // done with the records.
            if (mClearRecordsPending) {
                break;
            }
            if (!record->IsValid()) {
                mRemoveKeyList.push_back(track);
            }
        }
        if (!mClearRecordsPending) {
            for (const Engine::TrackAsset* track : mRemoveKeyList) {
                mMixerUpdateDataMap.erase(track);
            }
        }
    }
    // By index: a callback may register new records, which wait for the next slice.
    const std::size_t count = mClipUpdateDataList.size();
    for (std::size_t i = 0; i < count && !mClearRecordsPending; ++i) {
        // Records are held by pointer, so this reference stays valid when a callback registers
        // another clip and the vector reallocates. Indices stay valid too, as removal during a
        // pass only sets a flag.
        ClipRecord& record = *mClipUpdateDataList[i];
        if (!record.removed) {
            record.data.Update(dt);
        }
    }
    mUpdating = false;
    if (mClearRecordsPending) {
        mClearRecordsPending = false;
        mMixerUpdateDataMap.clear();
        mClipUpdateDataList.clear();
        return;
    }
    // Drops the records marked during the pass together with those that have become invalid.
    std::erase_if(mClipUpdateDataList,
                  [](const std::unique_ptr<ClipRecord>& record) { return record->removed || !record->data.IsValid(); });
}

void TimelineRuntimeData::CleanData()
{
    for (const auto& [id, screen] : mUIObjectMap) {
        CloseIfOpen(screen);
    }
    mUIObjectMap.clear();
    mSceneAssetsMap.clear();
    mSceneVisibleMap.clear();
    for (const auto& screen : mUIObjectList) {
        CloseIfOpen(screen);
    }
    mUIObjectList.clear();
    if (mUpdating) {
        // A record's callback discards the cut-scene: the records being walked go when the pass ends.
        mClearRecordsPending = true;
        for (const auto& record : mClipUpdateDataList) {
            record->removed = true;
        }
    } else {
        mMixerUpdateDataMap.clear();
        mClipUpdateDataList.clear();
    }
    for (const auto& [key, data] : mBindAssetsMap) {
        if (data.Target()) {
            Engine::DestroyNow(data.Target());
        }
    }
    mBindAssetsMap.clear();
    // Comes after the models, which were parented to this root.
    if (mTimelineAssetRoot) {
        Engine::DestroyNow(mTimelineAssetRoot);
    }
    mTimelineAssetRoot = {};
    // The audio root was created under the asset root, so only its handle is reset.
    mAudioRoot = {};
}
