/*
 * Builds and drives the playables that run a track's particle effect: the effect itself, copies of
 * it placed under model nodes, or systems that emit from a skinned model. Each particle system
 * gets its own behaviour under a shared mixer; outside a running application it moves the system
 * to the clip's time, inside one it just keeps the node active. Bound clips store their entries as
 * JSON text, which SetDataSaveString turns into records; Init then finds the nodes of each record
 * and hands them to OnBindHasMatch. For box copies Init has to run before CreatePlayable, which
 * works on the copies made there.
 */
#include "timeline/tracks/nf_particle_control_track.h"

#include "core/debug.h"
#include "core/utility/scene_utility.h"
#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/value.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/timeline/activation_playable.h"
#include "timeline/common_resource_bind.h"
#include "timeline/timeline_manager.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kMostDrawnSeed = 9999;
/// Forward jumps beyond this are simulated again from a restart.
constexpr float kLongestIncrement = 0.2f;
// Smaller forward steps are not simulated. The gap is measured against the system's own time, so
// small steps add up until they pass this limit (about 4.2 ms).
constexpr float kShortestIncrement = 1.0f / 240.0f;
/// The tail of a restart simulated in fixed steps.
constexpr float kFixedTail = 2.0f / 3.0f;

// --- bind text ---

Engine::Value VectorValue(const glm::vec3& v)
{
    Engine::ValueMap map;
    map.Set("x", Engine::Value(static_cast<double>(v.x)));
    map.Set("y", Engine::Value(static_cast<double>(v.y)));
    map.Set("z", Engine::Value(static_cast<double>(v.z)));
    return Engine::Value(std::move(map));
}

// A missing key and a value that is not text both give an empty string, so callers cannot tell
// them apart from a stored empty name.
std::string TextOf(const Engine::ValueMap& map, std::string_view key)
{
    const Engine::Value* found = map.Find(key);
    const auto text = found != nullptr ? found->TryGet<std::string>() : std::nullopt;
    return text.value_or(std::string());
}

// The fallback works per axis as well as for the whole vector: a map holding just x = 2 with
// fallback (1, 1, 1) gives (2, 1, 1).
glm::vec3 VectorOf(const Engine::ValueMap& map, std::string_view key, const glm::vec3& fallback)
{
    const Engine::Value* found = map.Find(key);
    const Engine::ValueMap* vector = found != nullptr ? found->Map() : nullptr;
    if (vector == nullptr) {
        return fallback;
    }
    glm::vec3 result = fallback;
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        if (const Engine::Value* axis = vector->Find(axes[i])) {
            result[i] = static_cast<float>(axis->Number().value_or(fallback[i]));
        }
    }
    return result;
}

// The two keys must stay the same as in ReadEntryBase, or saved names come back empty.
Engine::ValueMap EntryMap(const NFParticleControlBindDataBase& entry)
{
    Engine::ValueMap map;
    map.Set("BindParticleNodeName", Engine::Value(entry.mBindParticleNodeName));
    map.Set("BindModelNodeName", Engine::Value(entry.mBindModelNodeName));
    return map;
}

/// The entries of a stored bind text, each a map; an empty or unreadable text gives none (unreadable is logged).
std::vector<Engine::ValueMap> ReadEntries(std::string_view text)
{
    std::vector<Engine::ValueMap> entries;
    if (text.empty()) {
        return entries;
    }
    std::string error;
    const std::optional<Engine::Value> parsed = Engine::ParseJson(text, &error);
    // Text that parses but holds something other than an array also gives a null list here, and is
    // reported like text that does not parse.
    const Engine::ValueList* list = parsed ? parsed->List() : nullptr;
    if (list == nullptr) {
        Debug::LogError("Bind list of a particle clip is not a JSON array: {}", error);
        return entries;
    }
    for (const Engine::Value& item : *list) {
        // Items that are not maps are dropped, so the entries after them move up by one index.
        if (const Engine::ValueMap* map = item.Map()) {
            entries.push_back(*map);
        }
    }
    return entries;
}

void ReadEntryBase(const Engine::ValueMap& map, NFParticleControlBindDataBase& entry)
{
    entry.mBindParticleNodeName = TextOf(map, "BindParticleNodeName");
    entry.mBindModelNodeName = TextOf(map, "BindModelNodeName");
}

// An empty effect gives an empty list, so callers can loop over the result without testing the
// handle first.
std::vector<Engine::Handle<Engine::ParticleSystem>> SystemsOf(Engine::Handle<Engine::Node> effect)
{
    return effect ? effect->GetComponentsInChildren<Engine::ParticleSystem>(true)
                  : std::vector<Engine::Handle<Engine::ParticleSystem>>();
}

// A clip without an owner track gives the same empty handle as a track with nothing bound; callers
// treat both as "no effect".
Engine::Handle<Engine::Node> TrackEffect(const NFClipPlayableAssetInterface& clip)
{
    const NFTrackAssetBase* track = clip.GetOwnerTrack();
    return track != nullptr ? track->BindObject() : Engine::Handle<Engine::Node>();
}

} // namespace

// --- one particle system ---

// A copy starts without the preview record, which belongs to its own behaviour.
NFParticleControlBehaviour::NFParticleControlBehaviour(const NFParticleControlBehaviour& other)
    : NFClipBehaviourBase(other), mRandomSeed(other.mRandomSeed), mParticleSystem(other.mParticleSystem)
{}

// Returns null for an empty system, which AddSystemPlayables skips. The playable has no inputs: it
// is a leaf that acts on its system directly.
Engine::Playable* NFParticleControlBehaviour::Create(Engine::PlayableGraph& graph,
                                                     Engine::Handle<Engine::ParticleSystem> system, std::uint32_t seed)
{
    if (!system) {
        return nullptr;
    }
    auto behaviour = std::make_unique<NFParticleControlBehaviour>();
    behaviour->Initialize(system, seed);
    return graph.Create(std::move(behaviour), 0);
}

void NFParticleControlBehaviour::Initialize(Engine::Handle<Engine::ParticleSystem> system, std::uint32_t seed)
{
    if (!system) {
        Debug::LogError("传入的特效为空！");
        return;
    }
    mParticleSystem = system;
    // Zero is raised to 1, so a behaviour set up here holds a non-zero seed.
    mRandomSeed = std::max<std::uint32_t>(1, seed);
    // The seed is changed just on a system that is not playing; one that already runs keeps its
    // current seed, while mRandomSeed still records the requested one.
    if (system->RandomSeed() != mRandomSeed && !system->IsPlaying()) {
        system->SetRandomSeed(mRandomSeed);
    }
}

void NFParticleControlBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                              Engine::Handle<Engine::Node>)
{
    // In a running application the clip's time is not pushed into the system. The frame just makes
    // sure that the node is active and leaves before any simulation.
    if (GUtility::isApplicationPlaying()) {
        if (!mParticleSystem) {
            Debug::LogError("目标特效为空！");
        } else if (!mParticleSystem->GetNode().ActiveSelf()) {
            Debug::LogError("设置特效为显示！");
            mParticleSystem->GetNode().SetActive(true);
        }
        return;
    }
    if (mUpdateData == nullptr) {
        mUpdateData = std::make_unique<NFTimelineUpdateDataForClip>(this);
    }
    // Without an owner clip the clip-in counts as 0, which is why AddSystemPlayables calls
    // SetOwnerClip on each behaviour it creates.
    const Engine::TimelineClip* clip = mOwnerClip != nullptr ? mOwnerClip->GetOwnerTimelineClip() : nullptr;
    const float clipIn = clip != nullptr ? static_cast<float>(clip->clipIn) : 0.0f;
    // The playable's time includes the part cut from the clip's start: a time of 1.5 s with a
    // clip-in of 0.5 s means 1.0 s of the effect has played.
    mUpdateData->SetPlayedTime(static_cast<float>(playable.Time()) - clipIn);
    CustomProcess(*mUpdateData);
}

void NFParticleControlBehaviour::CustomProcess(NFTimelineUpdateDataForClip& record)
{
    if (!mParticleSystem) {
        return;
    }
    const auto time = static_cast<float>(record.CurrentPlayedTime());
    Engine::ParticleSystem& system = *mParticleSystem;
    if (!system.loop) {
        // A system that does not loop is rebuilt from its start on each previewed frame: the first
        // call restarts it at zero, the second runs it to the wanted time in fixed steps.
        // Scrubbing backwards therefore needs no special case, but the work grows with the played
        // time.
        system.Simulate(0.0f, true, true, false);
        system.Simulate(time, true, false, true);
        return;
    }
    const float current = system.Time();
    // With a fixed step of 0.02 s this is 0.1, as twice the step is just 0.04; a step of 0.06 s
    // raises it to 0.12.
    const float threshold = std::max(0.1f, 2.0f * Engine::Clock::Main().FixedDeltaTime());
    // A looping system continues from where it stands when it can. With a current time of 1.0 and
    // a threshold of 0.1, times 0.9 and 1.3 restart it, 1.15 advances it by 0.15 in fixed steps,
    // 1.05 advances it by 0.05 without them, and 1.002 leaves it alone. The tests depend on this
    // order, from the largest jump to the smallest.
    if (time < current || time > current + kLongestIncrement) {
        ResetSimulation(time);
    } else if (time > current + threshold) {
        system.Simulate(time - current, true, false, true);
    } else if (time > current + kShortestIncrement) {
        system.Simulate(time - current, true, false, false);
    }
}

// Brings a system to a time from a fresh start without running the whole span in fixed steps. For
// 5 s it covers about 4.33 s in the quick way and the last 0.67 s in fixed steps; for 0.5 s all of
// it is fixed.
void NFParticleControlBehaviour::ResetSimulation(float time)
{
    if (!mParticleSystem) {
        return;
    }
    if (time < kFixedTail) {
        mParticleSystem->Simulate(time, true, true, true);
        return;
    }
    mParticleSystem->Simulate(time - kFixedTail, true, true, false);
    // This call must not restart the system, or the part simulated just before would be lost.
    mParticleSystem->Simulate(kFixedTail, true, false, true);
}

// --- plain clip ---

NFParticleControl::NFParticleControl()
{
    // Zero asks for a drawn seed, so a new clip has a usable one before anybody sets it.
    SetParticleRandomSeed(0);
}

// Zero means "draw one"; other values are taken as they are, with no upper limit applied.
void NFParticleControl::SetParticleRandomSeed(std::uint32_t seed)
{
    mParticleRandomSeed =
        seed != 0 ? seed : static_cast<std::uint32_t>(Engine::Random::Main().Range(1, kMostDrawnSeed + 1));
}

void NFParticleControl::ConnectMixerAndPlayable(Engine::Playable& mixer, Engine::Playable* playable, int index)
{
    mixer.Connect(index, playable, 1.0f);
}

// The mixer has no behaviour of its own and just groups the playables. It is created with one
// input per list element, because ConnectMixerAndPlayable uses the element's position as the input
// index.
Engine::Playable* NFParticleControl::ConnectPlayablesToMixer(Engine::PlayableGraph& graph,
                                                             const std::vector<Engine::Playable*>& playables)
{
    Engine::Playable* mixer = graph.Create(nullptr, static_cast<int>(playables.size()));
    for (std::size_t i = 0; i < playables.size(); ++i) {
        ConnectMixerAndPlayable(*mixer, playables[i], static_cast<int>(i));
    }
    return mixer;
}

// Appends to the list rather than replacing it, so a caller can gather several effects under one
// mixer. All systems added for a clip get the same seed.
void NFParticleControl::AddSystemPlayables(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> effect,
                                           std::vector<Engine::Playable*>& list)
{
    for (const auto& system : SystemsOf(effect)) {
        Engine::Playable* playable = NFParticleControlBehaviour::Create(graph, system, mParticleRandomSeed);
        if (playable != nullptr) {
            playable->GetBehaviour<NFParticleControlBehaviour>()->SetOwnerClip(this);
            list.push_back(playable);
        }
    }
}

// The effect comes from the track's bound object, not from the owner node passed in. Returns null
// when there is no effect or it holds no particle system; otherwise the activation, if one was
// made, takes the first mixer input and the systems follow.
Engine::Playable* NFParticleControl::CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node>)
{
    const Engine::Handle<Engine::Node> effect = TrackEffect(*this);
    if (!effect) {
        Debug::LogError("轨道绑定物体为空，请检查！");
        return nullptr;
    }
    // Checked before the activation is made: an activation left out of the graph would still hide the effect.
    if (SystemsOf(effect).empty()) {
        Debug::LogErrorFormat("特效：{0} 没有粒子系统", effect->Name());
        return nullptr;
    }
    std::vector<Engine::Playable*> list;
    if (Engine::Playable* activation = Engine::ActivationBehaviour::Create(graph, effect)) {
        list.push_back(activation);
    }
    AddSystemPlayables(graph, effect, list);
    return ConnectPlayablesToMixer(graph, list);
}

// --- bound clips ---

void NFParticleControlWithBindBase::SetDataSaveString(std::string text)
{
    // The records are rebuilt at once and the previous ones are dropped. The new ones hold names
    // only, so Init has to run again before they are matched to nodes.
    mDataSaveString = std::move(text);
    OnAfterDeserialize();
}

void NFParticleControlWithBindBase::SetClipBindObject(Engine::Handle<Engine::Node> model)
{
    mClipBindTargetGO = model;
    // An id of -1 stands for "no model". Clearing both keeps Init from reporting a missing model
    // later.
    if (!model) {
        mBindModelAssetID = -1;
        mBindModelInstanceID = -1;
        return;
    }
    const auto marker = model->GetComponent<CommonResourceBind>();
    if (!marker) {
        Debug::LogError("选择绑定的对象没有CommonResourceBind组件，请从剧情资源窗口加载资源！");
        return;
    }
    mBindModelAssetID = marker->BindAssetID();
    mBindModelInstanceID = marker->BindInstanceID();
}

// A negative or too large index gives null instead of reading outside the list.
std::shared_ptr<NFParticleControlBindDataBase> NFParticleControlWithBindBase::GetBindDataByIndex(int index) const
{
    if (index < 0 || index >= BindDataCount()) {
        return nullptr;
    }
    return mBindDataList[static_cast<std::size_t>(index)];
}

void NFParticleControlWithBindBase::OnBindCountChange(int count)
{
    // A negative count is treated as 0. Growing is done with CreateNewBindData first, so the
    // resize below can just cut from the end and adds no null entries: going from 3 to 5 makes two
    // new records, from 5 to 2 drops the last three.
    const auto wanted = static_cast<std::size_t>(std::max(0, count));
    while (mBindDataList.size() < wanted) {
        mBindDataList.push_back(CreateNewBindData());
    }
    mBindDataList.resize(wanted);
}

// Looks up the model by its two ids, then matches each record by node name. A missing model is
// logged only when both ids are set, and does not stop the matching: the records are then passed
// on with an empty model node, so that a derived clip can undo an earlier binding.
void NFParticleControlWithBindBase::Init()
{
    mClipBindTargetGO = TimeLineManager::Ins().GetAsset(mBindModelAssetID, mBindModelInstanceID);
    if (!mClipBindTargetGO && mBindModelAssetID != -1 && mBindModelInstanceID != -1) {
        Debug::LogErrorFormat("无法获得绑定的模型，请检查！ID是：【{0}】,instanceID 是： 【{1}】", mBindModelAssetID,
                              mBindModelInstanceID);
    }
    const Engine::Handle<Engine::Node> effect = TrackEffect(*this);
    if (mBindDataList.empty() || !effect) {
        return;
    }
    // The position is passed on as the record's slot, so null entries are skipped without shifting
    // the ones after them.
    for (std::size_t i = 0; i < mBindDataList.size(); ++i) {
        const auto& entry = mBindDataList[i];
        if (entry == nullptr) {
            continue;
        }
        const Engine::Handle<Engine::Node> particleNode =
            GUtility::FindChild(effect, entry->mBindParticleNodeName, true);
        const Engine::Handle<Engine::Node> modelNode =
            mClipBindTargetGO ? GUtility::FindChild(mClipBindTargetGO, entry->mBindModelNodeName, true)
                              : Engine::Handle<Engine::Node>();
        OnBindHasMatch(static_cast<int>(i), particleNode, modelNode);
    }
}

// --- box copies ---

void NFParticleControlBindDataForBox::OnSetBindTarget(Engine::Handle<Engine::Node> copy)
{
    // Writes the stored box settings into the systems of one copy, found by node name, which lets
    // each copy have its own shape while the track's effect keeps its settings. Components without
    // a name, without a matching node or without a particle system are passed over, and the rest
    // are still applied.
    for (NFParticleControlComponentDataForBox& data : ComponentDataList) {
        if (data.ComponentName.empty()) {
            continue;
        }
        const Engine::Handle<Engine::Node> node = GUtility::FindChild(copy, data.ComponentName, true);
        if (!node) {
            continue;
        }
        data.BindComponentCO = node->GetComponent<Engine::ParticleSystem>();
        if (!data.BindComponentCO) {
            continue;
        }
        Engine::ParticleSystem& system = *data.BindComponentCO;
        system.shape = data.BoxType;
        system.shapePosition = data.mPositionValue;
        system.shapeRotation = data.mRotationValue;
        system.shapeScale = data.mScaleValue;
        // The engine's box emits through its volume, so the shell thickness has nothing to narrow.
    }
}

void NFParticleControlWithBoxBind::Init()
{
    // The base Init comes first because it makes the copies from the effect through
    // OnBindHasMatch. The original is hidden afterwards, as the copies are what the clip shows.
    NFParticleControlWithBindBase::Init();
    if (const Engine::Handle<Engine::Node> effect = TrackEffect(*this)) {
        effect->SetActive(false);
    }
}

void NFParticleControlWithBoxBind::OnBindHasMatch(int index, Engine::Handle<Engine::Node>,
                                                  Engine::Handle<Engine::Node> modelNode)
{
    // Keeps one slot per record, with equal indices in both lists. It runs before the range checks
    // below, which therefore test against the current number of records.
    BindParticleGOList.resize(mBindDataList.size());
    const auto slot = static_cast<std::size_t>(index);
    // No model node means that the record is unbound: its copy is destroyed and the slot emptied,
    // so CreatePlayable skips it.
    if (!modelNode) {
        if (index < 0 || slot >= BindParticleGOList.size()) {
            Debug::LogError("下标出错了，请检查代码！");
            return;
        }
        if (BindParticleGOList[slot]) {
            Engine::DestroyNow(BindParticleGOList[slot]);
        }
        BindParticleGOList[slot] = {};
        return;
    }
    const Engine::Handle<Engine::Node> effect = TrackEffect(*this);
    if (!effect || index < 0 || slot >= BindParticleGOList.size()) {
        return;
    }
    // The old copy goes before the new one is stored. Running Init twice thus leaves one copy per
    // record instead of two.
    if (BindParticleGOList[slot]) {
        Engine::DestroyNow(BindParticleGOList[slot]);
    }
    const Engine::Handle<Engine::Node> copy = Engine::Clone(effect, modelNode, false);
    BindParticleGOList[slot] = copy;
    // The shape settings exist just on box records, so a null record or one of another type gets
    // its copy without them and is logged.
    if (auto* box = dynamic_cast<NFParticleControlBindDataForBox*>(mBindDataList[slot].get())) {
        box->OnSetBindTarget(copy);
    } else {
        Debug::LogError("错误，无法获得目标Clip，请检查！");
    }
}

// Gathers the systems of all copies under one mixer, without the activation playable used by the
// plain clip. Showing and hiding is left to one extra playable, whose play and pause callbacks
// reach ShowEffect and HideEffect.
Engine::Playable* NFParticleControlWithBoxBind::CreatePlayable(Engine::PlayableGraph& graph,
                                                               Engine::Handle<Engine::Node>)
{
    if (!TrackEffect(*this)) {
        return nullptr;
    }
    std::vector<Engine::Playable*> list;
    for (const Engine::Handle<Engine::Node>& copy : BindParticleGOList) {
        if (copy) {
            AddSystemPlayables(graph, copy, list);
        }
    }
    Engine::Playable* shower = graph.Create(std::make_unique<NFParticleControlBindForBoxBehaviour>(), 0);
    if (shower == nullptr) {
        Debug::LogError("错误的内容 Playable 为空！请检查！");
    } else {
        // The behaviour finds the copies through its owner clip; without this call its callbacks
        // would do nothing.
        shower->GetBehaviour<NFParticleControlBindForBoxBehaviour>()->SetOwnerClip(this);
        list.push_back(shower);
    }
    return ConnectPlayablesToMixer(graph, list);
}

void NFParticleControlWithBoxBind::ShowEffect()
{
    for (const auto& copy : BindParticleGOList) {
        if (copy) {
            copy->SetActive(true);
        }
    }
}

void NFParticleControlWithBoxBind::HideEffect()
{
    for (const auto& copy : BindParticleGOList) {
        if (copy) {
            copy->SetActive(false);
        }
    }
}

// Destroys the copies but keeps the list's length, so slots and records still share their indices.
void NFParticleControlWithBoxBind::DestroyEffect()
{
    for (const auto& copy : BindParticleGOList) {
        if (copy) {
            Engine::DestroyNow(copy);
        }
    }
}

// Has to be the box type: the casts in OnBindHasMatch and OnBeforeSerialize do not accept another
// record type.
std::shared_ptr<NFParticleControlBindDataBase> NFParticleControlWithBoxBind::CreateNewBindData() const
{
    return std::make_shared<NFParticleControlBindDataForBox>();
}

// Returns the text and leaves mDataSaveString unchanged. Component handles are not written, since
// they are found again by name when a copy is made; the keys must match those in
// OnAfterDeserialize.
std::string NFParticleControlWithBoxBind::OnBeforeSerialize() const
{
    Engine::ValueList entries;
    for (const auto& entry : mBindDataList) {
        const auto* box = dynamic_cast<const NFParticleControlBindDataForBox*>(entry.get());
        if (box == nullptr) {
            continue;
        }
        Engine::ValueMap map = EntryMap(*box);
        Engine::ValueList components;
        for (const NFParticleControlComponentDataForBox& data : box->ComponentDataList) {
            Engine::ValueMap component;
            component.Set("ComponentName", Engine::Value(data.ComponentName));
            component.Set("PositionValue", VectorValue(data.mPositionValue));
            component.Set("RotationValue", VectorValue(data.mRotationValue));
            component.Set("ScaleValue", VectorValue(data.mScaleValue));
            component.Set("BoxThickness", VectorValue(data.mBoxThickness));
            // The shape is stored as its number, so renumbering the enum's values would change the
            // meaning of texts already saved.
            component.Set("BoxType", Engine::Value(static_cast<std::int32_t>(data.BoxType)));
            components.emplace_back(std::move(component));
        }
        map.Set("ComponentDataList", Engine::Value(std::move(components)));
        entries.emplace_back(std::move(map));
    }
    return Engine::ToJson(Engine::Value(std::move(entries)));
}

void NFParticleControlWithBoxBind::OnAfterDeserialize()
{
    // Clearing first keeps a repeated read from adding the records twice; an empty text therefore
    // leaves the clip without records.
    mBindDataList.clear();
    for (const Engine::ValueMap& map : ReadEntries(mDataSaveString)) {
        auto entry = std::make_shared<NFParticleControlBindDataForBox>();
        ReadEntryBase(map, *entry);
        const Engine::Value* list = map.Find("ComponentDataList");
        const Engine::ValueList* components = list != nullptr ? list->List() : nullptr;
        // A record without a component list is still kept, just with no components, so its node
        // names survive.
        for (std::size_t i = 0; components != nullptr && i < components->size(); ++i) {
            const Engine::ValueMap* component = (*components)[i].Map();
            if (component == nullptr) {
                continue;
            }
            NFParticleControlComponentDataForBox data;
            data.ComponentName = TextOf(*component, "ComponentName");
            data.mPositionValue = VectorOf(*component, "PositionValue", glm::vec3(0.0f));
            data.mRotationValue = VectorOf(*component, "RotationValue", glm::vec3(0.0f));
            // Scale falls back to 1 where the other vectors fall back to 0, because a zero scale
            // would shrink the box to a point.
            data.mScaleValue = VectorOf(*component, "ScaleValue", glm::vec3(1.0f));
            data.mBoxThickness = VectorOf(*component, "BoxThickness", glm::vec3(0.0f));
            if (const Engine::Value* type = component->Find("BoxType")) {
                // Limited before the conversion, since a double outside the range of an 8-bit
                // integer has no defined result. So 300 becomes 255, -1 becomes 0, 5.7 is cut to
                // 5, and a value that is not a number also gives 5. Without the key the member's
                // default stays.
                const double number = std::clamp(type->Number().value_or(5.0), 0.0, 255.0);
                data.BoxType = static_cast<Engine::ParticleShape>(static_cast<std::uint8_t>(number));
            }
            entry->ComponentDataList.push_back(std::move(data));
        }
        mBindDataList.push_back(std::move(entry));
    }
}

void NFParticleControlBindForBoxBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    // The copies belong to the clip, so the behaviour reaches them through its owner; with no
    // owner, or an owner of another clip type, the cast gives null and nothing is shown.
    if (auto* clip = dynamic_cast<NFParticleControlWithBoxBind*>(mOwnerClip)) {
        clip->ShowEffect();
    }
}

void NFParticleControlBindForBoxBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    // Hides the copies without destroying them, so the next play can show the same ones again.
    if (auto* clip = dynamic_cast<NFParticleControlWithBoxBind*>(mOwnerClip)) {
        clip->HideEffect();
    }
}

// --- skinned meshes ---

void NFParticleControlWithSkinnedMesh::OnBindHasMatch(int, Engine::Handle<Engine::Node> particleNode,
                                                      Engine::Handle<Engine::Node> modelNode)
{
    // Works on the effect's own system instead of a copy, so the record's index is not needed. A
    // missing node or system is logged and ends this record only; Init goes on with the next.
    if (!particleNode) {
        Debug::LogError("错误，没有 ParticleSystem 组件！");
        return;
    }
    const auto system = particleNode->GetComponent<Engine::ParticleSystem>();
    if (!system) {
        Debug::LogError("错误，无法获得 ParticleSystem 组件！请检查代码！");
        return;
    }
    // The system emits from the surface of the node it is given; a node without a skinned mesh gives none.
    const bool skinned = modelNode && modelNode->GetComponent<Engine::SkinnedMeshRenderer>();
    // Assigned in both cases, so matching again without a skinned model also clears the surface
    // left by an earlier match.
    system->shapeSurface = skinned ? modelNode : Engine::Handle<Engine::Node>();
}

std::shared_ptr<NFParticleControlBindDataBase> NFParticleControlWithSkinnedMesh::CreateNewBindData() const
{
    return std::make_shared<NFParticleControlBindDataForSkinnedMeshRender>();
}

// These records store nothing beyond the two node names, so the shared base map is enough and no
// cast is needed. Null entries are left out of the text.
std::string NFParticleControlWithSkinnedMesh::OnBeforeSerialize() const
{
    Engine::ValueList entries;
    for (const auto& entry : mBindDataList) {
        if (entry != nullptr) {
            entries.emplace_back(EntryMap(*entry));
        }
    }
    return Engine::ToJson(Engine::Value(std::move(entries)));
}

// Replaces the list from the stored text. The surface itself is not part of it and is set when
// Init matches the names to nodes.
void NFParticleControlWithSkinnedMesh::OnAfterDeserialize()
{
    mBindDataList.clear();
    for (const Engine::ValueMap& map : ReadEntries(mDataSaveString)) {
        auto entry = std::make_shared<NFParticleControlBindDataForSkinnedMeshRender>();
        ReadEntryBase(map, *entry);
        mBindDataList.push_back(std::move(entry));
    }
}
