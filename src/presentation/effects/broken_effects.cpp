/*
 * Swaps intact objects for effects loaded at their place, shakes and hides parts, throws rigid
 * pieces apart and clears finished effects away. ShowEffect hides the model and starts the loads;
 * each load's callback places an instance and hands it to TryDestroy, which destroys it or
 * attaches a DestroyOnFinish that polls the effect's parts every update. One of those parts is
 * PhysicsBroken, whose pieces count as finished when they sleep. Loads may end after their object
 * is gone, so the callbacks hold handles and test them, and the scene name used for the stale
 * check is one static string shared by the broken effects.
 */
#include "presentation/effects/broken_effects.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "presentation/effects/effect_scaler.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr float kLoadedEffectWait = 8.0f;

Hearth::AssetManager::AssetManager& Assets()
{
    return Hearth::AssetManager::AssetManager::Instance();
}

std::string ActiveSceneName()
{
    return Engine::World::Instance().ActiveScene().Name();
}

// Walks up the parents reading each node's own flag and stops before `top`, whose flag does not
// count.
bool ActiveBelow(const Engine::Node& node, const Engine::Node& top)
{
    for (const Engine::Node* at = &node; at != nullptr && at != &top; at = at->Parent().Get()) {
        if (!at->ActiveSelf()) {
            return false;
        }
    }
    return true;
}

/// Rounded to two decimals, ties to even, as the uniform-scale test wants.
float TwoDecimals(float value)
{
    // For example 0.996 and 1.004 both become 1.0 (99.6 and 100.4 round to 100), while 1.006
    // becomes 1.01.
    return std::nearbyint(value * 100.0f) / 100.0f;
}

} // namespace

// --- BrokenEffect ---

std::string& BrokenEffect::currentName()
{
    static std::string name;
    return name;
}

void BrokenEffect::ShowBroken()
{
    const glm::vec3 scale = GetNode().LossyScale();
    const float x = TwoDecimals(scale.x);
    // Rounding serves the comparison alone: a scale of (1.503, 1.5, 1.498) counts as uniform, and
    // the unrounded x, 1.503, is what gets passed on.
    const bool uniform = x == TwoDecimals(scale.y) && x == TwoDecimals(scale.z);
    ShowEffect(true, uniform ? scale.x : 1.0f);
}

void BrokenEffect::ShowBroken(float scale)
{
    ShowEffect(true, scale);
}

void BrokenEffect::Reset()
{
    mIsBroken = false;
    ShowEffect(false, 1.0f);
}

void BrokenEffect::ShowEffect(bool active, float scale)
{
    // Set before the loads begin, because TryDestroy reads it when they end: an object reset in
    // the meantime has its late effects destroyed at once.
    mIsBroken = active;
    Engine::Node& node = GetNode();
    if (auto renderer = node.GetComponent<Engine::Renderer>()) {
        renderer->SetEnabled(!active);
    }
    for (const auto& child : node.ChildSnapshot()) {
        child->SetActive(!active);
    }
    const glm::vec3 position = node.Position();
    const glm::vec3 euler = node.EulerAngles();
    LoadEffectObjectAsync(effectAssetID, position, euler, active, scale);
    LoadEffectObjectAsync(effectAssetID2, position, euler, active, scale);
}

void BrokenEffect::SetEffectEnable(Engine::Handle<Engine::Node> node, const glm::vec3& position,
                                   const glm::vec3& eulerAngles, bool active, float scale)
{
    if (!node) {
        return;
    }
    node->SetPosition(position);
    node->SetEulerAngles(eulerAngles);
    // The scaler is added the first time a node passes through here and reused after that, so a
    // kept effect does not collect several.
    Engine::Handle<EffectScaler> scaler = node->GetComponent<EffectScaler>();
    if (!scaler) {
        scaler = node->AddComponent<EffectScaler>();
    }
    scaler->SetScale(scale);
    // Activation comes last, so a node that was off is already placed and scaled when its
    // components are enabled.
    node->SetActive(active);
}

// True means the active scene's name differs from the recorded one, that is, the scene has
// changed; the loads pass this function along with their callbacks.
bool BrokenEffect::CheckSceneName()
{
    return ActiveSceneName() != currentName();
}

void BrokenEffect::LoadEffectObjectAsync(std::int32_t assetId, const glm::vec3& position, const glm::vec3& eulerAngles,
                                         bool active, float scale)
{
    // Ids below 1 stand for "no effect", so an unset slot (0) loads nothing.
    if (assetId < 1) {
        return;
    }
    currentName() = ActiveSceneName();
    // The callback captures a handle instead of `this`, since this object may be destroyed while
    // the asset loads.
    const Engine::Handle<BrokenEffect> self = SelfAs<BrokenEffect>();
    Assets().LoadAssetAsync(
        assetId,
        [self, position, eulerAngles, active, scale](Hearth::AssetManager::AssetPtr asset, bool stale) {
            // The cast gives null both for a failed load and for an asset that is not a prefab;
            // either way nothing is instantiated.
            auto prefab = std::dynamic_pointer_cast<Hearth::AssetManager::PrefabAsset>(asset);
            if (stale || prefab == nullptr) {
                return;
            }
            Engine::Handle<Engine::Node> instance = Assets().Instantiate(prefab, true);
            SetEffectEnable(instance, position, eulerAngles, active, scale);
            if (self) {
                self->TryDestroy(instance, kLoadedEffectWait);
            } else {
                // With the owner gone nothing would end this effect, so the fresh instance is
                // removed right away.
                Engine::Destroy(instance);
            }
        },
        &BrokenEffect::CheckSceneName);
}

Engine::Handle<Engine::Node> BrokenEffect::LoadEffectObject(std::int32_t assetId)
{
    if (assetId <= 0) {
        return {};
    }
    auto prefab = Assets().LoadAsset<Hearth::AssetManager::PrefabAsset>(assetId);
    if (prefab == nullptr) {
        Debug::LogWarningFormat("部位特效載入失敗。 AssetID:{0} RoleName:{1}", assetId, GetNode().Name());
        return {};
    }
    Engine::Handle<Engine::Node> instance = Assets().Instantiate(prefab, true);
    // The instance is returned switched off and without a DestroyOnFinish: the caller activates it
    // and sees to its end, for instance through TryDestroy.
    SetEffectEnable(instance, GetNode().Position(), GetNode().EulerAngles(), false, 1.0f);
    return instance;
}

void BrokenEffect::TryDestroy(Engine::Handle<Engine::Node> node, float maxWaitTime)
{
    if (!node) {
        return;
    }
    if (!node->ActiveSelf() || !mIsBroken) {
        Engine::Destroy(node);
        return;
    }
    // Awake of the new component does not read the limit, so setting it after the add is early
    // enough. A limit above zero also turns off the periodic "still alive" warning.
    node->AddComponent<DestroyOnFinish>()->maxAliveTime = maxWaitTime;
}

// --- MapBrokenEffect ---

void MapBrokenEffect::ShowEffect(bool active, float scale)
{
    BrokenEffect::ShowEffect(active, scale);
    // This instance is a one-shot like the first two effects and is separate from the kept
    // `mEffect3`, though both come from the same asset id.
    LoadEffectObjectAsync(effectAssetID3, GetNode().Position(), GetNode().EulerAngles(), active, scale);
}

void MapBrokenEffect::ShowHitBrokenEffect(bool active)
{
    LoadHitEffectAsync(effectAssetID3, GetNode().Position(), GetNode().EulerAngles(), active, 1.0f);
}

void MapBrokenEffect::LoadHitEffectAsync(std::int32_t assetId, const glm::vec3& position, const glm::vec3& eulerAngles,
                                         bool active, float scale)
{
    // Once the first load has delivered, the kept instance is shown again without loading.
    // ShowHitEffect reads the node's pose at that moment, so the effect appears where the object
    // now stands.
    if (mEffect3) {
        ShowHitEffect(active);
        return;
    }
    if (assetId < 0) {
        return;
    }
    currentName() = ActiveSceneName();
    const Engine::Handle<MapBrokenEffect> self = SelfAs<MapBrokenEffect>();
    Assets().LoadAssetAsync(
        assetId,
        [self, active](Hearth::AssetManager::AssetPtr asset, bool stale) {
            auto prefab = std::dynamic_pointer_cast<Hearth::AssetManager::PrefabAsset>(asset);
            // The owner is tested before instantiating, because the instance is stored in it: with
            // no owner, none is created that would then be left behind.
            if (stale || !self || prefab == nullptr) {
                return;
            }
            self->mEffect3 = Assets().Instantiate(prefab, true);
            self->ShowHitEffect(active);
        },
        &BrokenEffect::CheckSceneName);
}

void MapBrokenEffect::ShowHitEffect(bool active)
{
    const glm::vec3 position = GetNode().Position();
    const glm::vec3 euler = GetNode().EulerAngles();
    if (mEffect3 && mEffect3->ActiveSelf()) {
        // Off and on again, so that it plays from its start.
        SetEffectEnable(mEffect3, position, euler, false, 1.0f);
    }
    SetEffectEnable(mEffect3, position, euler, active, 1.0f);
}

void MapBrokenEffect::OnDestroy()
{
    // The hit effect is a node of its own and does not vanish with this component's members. If it
    // is active and the object is broken it may play on for up to 8 seconds, otherwise it goes at
    // once.
    TryDestroy(mEffect3, kLoadedEffectWait);
}

// --- PartBrokenEffect ---

void PartBrokenEffect::OnStart()
{
    // The resting place is taken once, here; every shake ends by putting the part back on it, even
    // if something else has moved the part since.
    mDefaultPosition = GetNode().LocalPosition();
}

void PartBrokenEffect::LateUpdate()
{
    // A broken part stays hidden whenever something shows it again.
    if (!mIsBroken) {
        return;
    }
    // Breaking switches the renderer off once; this repeats it each late frame for as long as the
    // part is broken, until Reset clears the flag.
    if (auto renderer = GetNode().GetComponent<Engine::Renderer>(); renderer && renderer->Enabled()) {
        renderer->SetEnabled(false);
    }
}

glm::vec3 PartBrokenEffect::RandomPosition() const
{
    Engine::Random& random = Engine::Random::Main();
    const float a = random.Range(0.0f, shockPower);
    const float b = random.Range(0.0f, shockPower);
    const float c = random.Range(0.0f, shockPower);
    return {a, b, c};
}

void PartBrokenEffect::Shock()
{
    // Ending a running shake first keeps two routines from moving the part at the same time.
    StopShockEffect();
    mShockWork = StartRoutine(ShockRoutine(), "shock");
}

Engine::Routine PartBrokenEffect::ShockRoutine()
{
    for (int i = 0; i < shockCount; ++i) {
        // Each offset starts from the resting place, not from the last position, so the jumps do
        // not add up. With the defaults the part jumps on five frames by 0 to 0.12 per axis; the
        // shake is counted in frames, so it is shorter at a higher frame rate.
        GetNode().SetLocalPosition(mDefaultPosition + RandomPosition());
        co_await Engine::NextFrame{};
    }
    GetNode().SetLocalPosition(mDefaultPosition);
    // Zero means that no shake is running; StopShockEffect then leaves the finished routine and
    // the part's position alone.
    mShockWork = 0;
}

void PartBrokenEffect::StopShockEffect()
{
    if (mShockWork == 0) {
        return;
    }
    StopRoutine(mShockWork);
    GetNode().SetLocalPosition(mDefaultPosition);
    mShockWork = 0;
}

// --- PhysicsBroken ---

PhysicsBroken::PhysicsBroken() : mode(Engine::ForceMode::Impulse) {}

void PhysicsBroken::CatchDefaultData()
{
    rigidbodyCatch.clear();
    // Called while the template is being enabled, before its children count as active: activity is read from the
    // nodes' own flags up to this one.
    for (const auto& body : GetNode().GetComponentsInChildren<Engine::Rigidbody>(true)) {
        if (!ActiveBelow(body->GetNode(), GetNode())) {
            continue;
        }
        Engine::Node& piece = body->GetNode();
        rigidbodyCatch.push_back({piece.Self(), body, piece.LocalPosition(), piece.LocalRotation()});
        // Kinematic from here until Active, so the pieces hold their assembled pose while they
        // wait for the push.
        body->SetIsKinematic(true);
    }
}

void PhysicsBroken::OnEnable()
{
    // The pieces' bodies join the simulation as their nodes are enabled, after this one: the push waits for the
    // first update.
    mPendingActive = playOnAwake;
}

void PhysicsBroken::Update()
{
    if (mPendingActive) {
        mPendingActive = false;
        Active();
    }
}

void PhysicsBroken::Active()
{
    Engine::Random& random = Engine::Random::Main();
    const glm::vec3 centre = GetNode().Position();
    for (const RigidbodyCatch& piece : rigidbodyCatch) {
        if (!piece.transform || !piece.rigidbody) {
            continue;
        }
        // Must come before the push: forces do not move a kinematic body.
        piece.rigidbody->SetIsKinematic(false);
        const glm::vec3 away = piece.transform->Position() - centre;
        // A piece exactly at the centre has no outward direction; normalizing its zero vector
        // would divide by zero, so it gets no push, just spin.
        const glm::vec3 direction = glm::length(away) > 0.0f ? glm::normalize(away) : glm::vec3(0.0f);
        // With power 15 the draws run from 15 up to 30. For direction (0.6, 0, 0.8) and draws 20,
        // 16 and 20 the push is x = 0.6 * 20 = 12 and z = 0.8 * 16 * 20 * 0.25 = 64.
        const auto r1 = static_cast<float>(random.Range(power, 2 * power));
        const auto r2 = static_cast<float>(random.Range(power, 2 * power));
        const auto r3 = static_cast<float>(random.Range(power, 2 * power));
        // The templates are tuned to this uneven push: x by one draw, y unscaled, z by two draws and a quarter.
        piece.rigidbody->AddForce({direction.x * r1, direction.y, direction.z * r2 * r3 * 0.25f}, mode);
        const float spinX = random.Range(range, 2.0f * range);
        const float spinY = random.Range(range, 2.0f * range);
        const float spinZ = random.Range(range, 2.0f * range);
        piece.rigidbody->SetAngularVelocity({spinX, spinY, spinZ});
    }
}

void PhysicsBroken::Reset()
{
    for (const RigidbodyCatch& piece : rigidbodyCatch) {
        if (!piece.transform) {
            continue;
        }
        if (piece.rigidbody) {
            // Motion is cleared while the body is still dynamic, and it turns kinematic again only
            // after the pose is restored; the next throw then starts from rest at the recorded
            // pose.
            piece.rigidbody->SetVelocity(glm::vec3(0.0f));
            piece.rigidbody->SetAngularVelocity(glm::vec3(0.0f));
        }
        piece.transform->SetLocalPosition(piece.position);
        piece.transform->SetLocalRotation(piece.rotation);
        if (piece.rigidbody) {
            piece.rigidbody->SetIsKinematic(true);
        }
    }
}

bool PhysicsBroken::IsPhysicsSleep() const
{
    for (const RigidbodyCatch& piece : rigidbodyCatch) {
        if (!piece.rigidbody) {
            return true;
        }
        if (!piece.rigidbody->IsSleeping()) {
            return false;
        }
    }
    return true;
}

// --- DestroyOnFinish ---

void DestroyOnFinish::Awake()
{
    // Looks up one component of each kind, once; parts added to the effect later are not watched.
    const Engine::Node& node = GetNode();
    mPhysicsEffect = node.GetComponentInChildren<PhysicsBroken>();
    mParticleSystem = node.GetComponentInChildren<Engine::ParticleSystem>();
    mAnimation = node.GetComponentInChildren<Engine::ClipPlayer>();
    mAnimator = node.GetComponentInChildren<Engine::Animator>();
}

bool DestroyOnFinish::IsParticleSystemFinish() const
{
    // A system that starts playing emits from its first step on; until then it is playing but not yet alive.
    return !mParticleSystem || (!mParticleSystem->IsAlive(true) && !mParticleSystem->IsPlaying());
}

bool DestroyOnFinish::IsAnimationFinish() const
{
    return !mAnimation || !mAnimation->IsPlaying();
}

bool DestroyOnFinish::IsAnimatorFinish() const
{
    // A normalized time of 1 is one full pass of the state on layer 0; during a transition the
    // animator still counts as busy.
    return !mAnimator || (mAnimator->CurrentState(0).normalizedTime >= 1.0f && !mAnimator->IsInTransition(0));
}

bool DestroyOnFinish::IsPhysicsEffectFinish() const
{
    return !mPhysicsEffect || mPhysicsEffect->IsPhysicsSleep();
}

// The order of the tests decides which part a warning names when several are alive. A missing part
// counts as finished, so an effect with none of the four gives an empty string and is destroyed in
// its first update.
std::string DestroyOnFinish::CurrentAliveType() const
{
    if (!IsParticleSystemFinish()) {
        return "ParticleSystem";
    }
    if (!IsAnimationFinish()) {
        return "Animation";
    }
    if (!IsAnimatorFinish()) {
        return "Animator";
    }
    if (!IsPhysicsEffectFinish()) {
        return "PhysicsBroken";
    }
    return {};
}

void DestroyOnFinish::Update()
{
    mAliveTime += Engine::Clock::Main().DeltaTime();
    const std::string alive = CurrentAliveType();
    if (maxAliveTime <= 0.0f && mAliveTime >= mNextAlertTime && !alive.empty()) {
        Debug::LogWarningFormat("{0} wait {1} seconds, but {2} still alive, can not be destroy.", GetNode().Name(),
                                mAliveTime, alive);
        // The threshold moves, not the clock: warnings fall due at 20, 30 and 40 seconds. After
        // one long frame that ends at 45 seconds they come in consecutive updates until the
        // threshold reaches 50.
        mNextAlertTime += ALERT_STEP_TIME;
    }
    if (maxAliveTime > 0.0f && mAliveTime >= maxAliveTime) {
        if (!alive.empty()) {
            Debug::LogWarningFormat(
                "{0}'s {1} is over the max alive time {2} seconds, the game object well be destroy.", GetNode().Name(),
                alive, maxAliveTime);
        }
        Engine::Destroy(Owner());
        // Leaves before the test below, which would ask for the same node's destruction a second
        // time.
        return;
    }
    if (alive.empty()) {
        Engine::Destroy(Owner());
    }
}
