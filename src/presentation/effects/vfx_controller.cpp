/*
 * Runs effects made of an opening, a looping and a closing clip. The controller component passes
 * its calls and its per-frame update to a state object, whose base class walks through the
 * sections while the derived class plays the clips and decides when each section is over. The
 * state object exists only if the node has a fitting clip player; without it the controller's
 * calls do nothing. When the last section is over, the finish callback travels back to the
 * controller, which calls its own `OnFinish` or recycles the node.
 */
#include "presentation/effects/vfx_controller.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/animation/clip_player.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"

namespace {

constexpr int kSectionCount = 3;

} // namespace

Engine::Handle<Engine::ClipPlayer> FindThreeSectionPlayer(const Engine::Node& node)
{
    auto player = node.GetComponentInChildren<Engine::ClipPlayer>();
    if (!player || player->StateCount() != kSectionCount) {
        return {};
    }
    return player;
}

// --- VFXState ---

void VFXState::Init(Engine::Handle<Engine::Node> node)
{
    mSpeed = 1.0f;
    mSceneNode = node;
    mVfxState = eVFXState::Opening;
    // Has to come before `playOnAwake`, which asks the clip player that this call looks up.
    OnVFXInit();
    if (playOnAwake()) {
        Play();
    }
}

void VFXState::Play()
{
    mVfxState = eVFXState::Opening;
    mIsPlaying = true;
    OnVFXStart();
}

void VFXState::EnterClosing()
{
    mVfxState = eVFXState::Closing;
    if (OnClosing) {
        OnClosing();
    }
}

void VFXState::End()
{
    if (mVfxState == eVFXState::Opening || mVfxState == eVFXState::Looping) {
        mVfxState = eVFXState::Closing;
    }
    if (OnClosing) {
        OnClosing();
    }
}

// The section hooks answer true while their section goes on and false once it is over. A new
// section's hook first runs on the next update, so `OnEffectFinish` comes one update after the
// closing is found to be over.
void VFXState::Update()
{
    if (!mIsPlaying) {
        return;
    }
    switch (mVfxState) {
    case eVFXState::Opening:
        if (!OnVFXOpening()) {
            mVfxState = eVFXState::Looping;
        }
        break;
    case eVFXState::Looping:
        if (!OnVFXLooping()) {
            EnterClosing();
        }
        break;
    case eVFXState::Closing:
        if (!OnVFXClosing()) {
            mVfxState = eVFXState::End;
        }
        break;
    case eVFXState::End:
        OnVFXEnd();
        Finish();
        mIsPlaying = false;
        break;
    }
}

void VFXState::Finish()
{
    if (OnEffectFinish) {
        OnEffectFinish();
    }
}

// --- VFXLoopingAniCtrl ---

void VFXLoopingAniCtrl::OnVFXInit()
{
    // Clears what an earlier `Init` found, so a failed lookup leaves no clips of a previous node
    // behind.
    mAniComponent = {};
    mHasClips = false;
    mClip = {};
    if (!mSceneNode) {
        return;
    }
    mAniComponent = mSceneNode->GetComponentInChildren<Engine::ClipPlayer>();
    if (!mAniComponent || mAniComponent->StateCount() != kSectionCount) {
        return;
    }
    for (int i = 0; i < kSectionCount; ++i) {
        mClip[static_cast<std::size_t>(i)] = mAniComponent->StateAt(i).clip;
    }
    // Says that the player has three states, not that each has a clip; single entries may be null,
    // hence the further null checks.
    mHasClips = true;
}

void VFXLoopingAniCtrl::PlayAimation(eAnimation index, bool loop)
{
    const auto at = static_cast<std::size_t>(index);
    // The size test also turns away `eAnimation::Max`, whose value 3 is one past the last clip.
    if (!mAniComponent || !mHasClips || at >= mClip.size() || mClip[at] == nullptr) {
        return;
    }
    // The states keep the template's order, so the section's state is found by its clip.
    for (int i = 0; i < mAniComponent->StateCount(); ++i) {
        Engine::ClipPlayerState& state = mAniComponent->StateAt(i);
        if (state.clip != mClip[at]) {
            continue;
        }
        const std::string name = state.name;
        mAniComponent->Play(name, loop ? Engine::ClipWrap::Loop : Engine::ClipWrap::Once);
        if (Engine::ClipPlayerState* played = mAniComponent->State(name)) {
            // `SetSpeed` only stores the factor; it reaches the clip here, so a change made during
            // a section shows in playback from the next section started.
            played->speed = mSpeed;
        }
        return;
    }
}

// `index` must be Start, Loop or End, as the array access is not checked; a null clip counts as 0
// seconds.
float VFXLoopingAniCtrl::ClipLength(eAnimation index) const
{
    const auto& clip = mClip[static_cast<std::size_t>(index)];
    return clip != nullptr ? clip->length : 0.0f;
}

float VFXLoopingAniCtrl::mixLifetime() const
{
    if (!mHasClips || mClip[0] == nullptr || mClip[2] == nullptr) {
        return 0.0f;
    }
    return ClipLength(eAnimation::Start) + ClipLength(eAnimation::End);
}

float VFXLoopingAniCtrl::lenght() const
{
    if (!mHasClips || mClip[0] == nullptr || mClip[1] == nullptr || mClip[2] == nullptr) {
        return 0.0f;
    }
    return ClipLength(eAnimation::Start) + ClipLength(eAnimation::Loop) + ClipLength(eAnimation::End);
}

void VFXLoopingAniCtrl::OnVFXStart()
{
    PlayAimation(eAnimation::Start, false);
    mLoopingTimer = 0.0f;
}

bool VFXLoopingAniCtrl::OnVFXOpening()
{
    // With no player this falls through at once and the machine moves on to the loop.
    if (mAniComponent && mAniComponent->IsPlaying()) {
        return true;
    }
    PlayAimation(eAnimation::Loop, true);
    mLoopingTimer = 0.0f;
    return false;
}

bool VFXLoopingAniCtrl::OnVFXLooping()
{
    // Without a life time the loop goes on until `End` is called.
    if (mLifeTime <= 0.0f) {
        return true;
    }
    mLoopingTimer += Engine::Clock::Main().DeltaTime() * mSpeed;
    // With a life time of 5 s, an opening of 1 s and a closing of 0.5 s, the loop lasts 3.5 s of
    // effect time; at speed 2 that is 1.75 s of game time. If the life time is shorter than both
    // clips together, the limit is negative and the closing starts at the first looping step.
    if (mLoopingTimer < mLifeTime - mixLifetime()) {
        return true;
    }
    // The closing clip is started before `Update` tells `OnClosing`, so that callback finds it
    // already playing. `End` keeps the same order.
    PlayAimation(eAnimation::End, false);
    return false;
}

bool VFXLoopingAniCtrl::OnVFXClosing()
{
    return mAniComponent && mAniComponent->IsPlaying();
}

bool VFXLoopingAniCtrl::playOnAwake() const
{
    return mAniComponent && mAniComponent->playAutomatically;
}

void VFXLoopingAniCtrl::SetLifeTime(float seconds)
{
    mLifeTime = seconds > 0.0f ? seconds : 0.0f;
}

void VFXLoopingAniCtrl::End()
{
    // A repeated call neither restarts the closing clip nor tells `OnClosing` twice.
    if (mVfxState == eVFXState::Closing || mVfxState == eVFXState::End) {
        return;
    }
    PlayAimation(eAnimation::End, false);
    EnterClosing();
}

// --- VFXController ---

Engine::Handle<VFXController> VFXController::AddVFXController(Engine::Handle<Engine::Node> node, float lifeTime)
{
    if (!node) {
        Debug::LogError("iSceneNode is null");
        return {};
    }
    // Checked before a component is added, so an unsuitable node stays unchanged.
    if (!FindThreeSectionPlayer(*node)) {
        return {};
    }
    Engine::Handle<VFXController> controller = node->GetComponent<VFXController>();
    if (!controller) {
        controller = node->AddComponent<VFXController>();
    }
    // A controller added to an inactive instance is not yet created by the engine.
    controller->MakeState();
    // Needs the state made above, or the value is dropped. It comes before `Init`, which may start
    // playing at once and leaves the life time alone.
    controller->SetLifeTime(lifeTime);
    controller->Init();
    return controller;
}

void VFXController::Awake()
{
    MakeState();
}

void VFXController::MakeState()
{
    // May run twice, from `AddVFXController` and from `Awake`; an existing state is kept with its
    // settings and callbacks.
    if (mVFXState == nullptr && FindThreeSectionPlayer(GetNode())) {
        mVFXState = std::make_unique<VFXLoopingAniCtrl>();
    }
}

void VFXController::Update()
{
    if (mVFXState != nullptr) {
        mVFXState->Update();
    }
}

void VFXController::Init()
{
    if (mVFXState == nullptr) {
        return;
    }
    mVFXState->Init(Owner());
    const Engine::Handle<VFXController> self = SelfAs<VFXController>();
    // Captures a handle and tests it, so the callback does nothing once the controller is gone.
    // Setting it after `Init` is early enough, since the machine reaches its finish only in a
    // later update.
    mVFXState->OnEffectFinish = [self] {
        if (self) {
            self->Finish();
        }
    };
}

void VFXController::Play()
{
    if (mVFXState != nullptr) {
        mVFXState->Play();
    }
}

void VFXController::End()
{
    if (mVFXState != nullptr) {
        mVFXState->End();
    }
}

void VFXController::SetLifeTime(float seconds)
{
    if (mVFXState != nullptr) {
        mVFXState->SetLifeTime(seconds);
    }
}

// Replaces the callback set before. Without a state the callback is dropped, so the state must
// exist first.
void VFXController::OnClosing(std::function<void()> callback)
{
    if (mVFXState != nullptr) {
        mVFXState->OnClosing = std::move(callback);
    }
}

float VFXController::lenght() const
{
    return mVFXState != nullptr ? mVFXState->lenght() : 0.0f;
}

// With `OnFinish` set the node is not recycled here; what happens to it is then up to that
// callback.
void VFXController::Finish()
{
    if (OnFinish) {
        OnFinish();
        return;
    }
    Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(Owner());
}
