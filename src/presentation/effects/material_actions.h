#pragma once

#include "engine/base/handle.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Renderer;
} // namespace Engine

/// The renderers of an actor's model, shared by the actor's visual handler and its material actions.
using RendererList = std::shared_ptr<std::vector<Engine::Handle<Engine::Renderer>>>;

/// A short material animation on a model's renderers with a fixed cycle: set up, animate until done, tidy up,
/// stopped. `Run` steps it once a logic frame; an action set up in one frame animates from the next.
class EffectAction {
public:
    enum class State : std::uint8_t { Init = 0, Update = 1, End = 2, Stop = 3 };

    virtual ~EffectAction() = default;

    bool isRunning() const { return state != State::Stop; }

    /// Starts (or restarts) from the set-up.
    void Start() { state = State::Init; }

    void Stop() { state = State::Stop; }

    void NextState() { state = static_cast<State>(static_cast<int>(state) + 1); }

    /// One step; false once stopped.
    bool Run(float deltaTime);

    State state = State::Stop;

protected:
    virtual void Init() = 0;
    /// True while the animation continues.
    virtual bool Update(float deltaTime) = 0;
    virtual void End() = 0;

    /// Calls `write` with the own material of every live renderer that has one.
    template <typename Write>
    static void ForEachMaterial(const std::vector<Engine::Handle<Engine::Renderer>>& renderers, Write&& write);
};

/// A white rim flash of 0.2 s when the actor is hit.
class HitEffectAction final : public EffectAction {
public:
    static constexpr const char* RIM_POWER = "_SecondRimStrenth";
    static constexpr const char* RIM_COLOR = "_SecondRimColor";
    static constexpr float ON_VALUE = 0.5f;
    static constexpr float OFF_VALUE = 0.0f;

    explicit HitEffectAction(RendererList renderers) : mAllRenders(std::move(renderers)) {}

    glm::vec4 mHitEffection_color{1.0f};
    float mHitEffection_time = 0.2f;

protected:
    void Init() override;
    bool Update(float deltaTime) override;
    void End() override;

private:
    RendererList mAllRenders;
    float mEffectTimer = 0.0f;
};

/// Moves "_DisintegrateAmount" from one end to the other at `mSpeed` of the way a second.
class EffectAmountAction final : public EffectAction {
public:
    static constexpr const char* AMOUNT = "_DisintegrateAmount";

    explicit EffectAmountAction(RendererList renderers) : mAllRenders(std::move(renderers)) {}

    void SetOpenActionData()
    {
        mValue_On = 1.0f;
        mValue_Off = 0.0f;
    }

    void SetCloseActionData()
    {
        mValue_On = 0.0f;
        mValue_Off = 1.0f;
    }

    void SetSpeed(float speed) { mSpeed = speed; }

protected:
    void Init() override;
    bool Update(float deltaTime) override;
    void End() override;

private:
    void Write(float value) const;

    RendererList mAllRenders;
    float mSpeed = 0.0f;
    float mTimer = 0.0f;
    float mValue_On = 0.0f;
    float mValue_Off = 0.0f;
};

/// A red glow pulsing on one body part (1 to 4) until stopped; one pulse, black to red and back, takes 0.6 s.
class PartShineAction final : public EffectAction {
public:
    static constexpr const char* PART_EMISSION_INDEX = "_PartEmissionIndex";
    static constexpr const char* PART_EMISSION_COLOR = "_PartEmissionColor";

    explicit PartShineAction(RendererList renderers) : mAllRenders(std::move(renderers)) {}

    void SetPartIndex(int index) { mPartIndex = index; }

    int PartIndex() const { return mPartIndex; }

    /// The action ends at its next update.
    void StopEffect() { mFlag = false; }

    glm::vec4 mColor_Shine{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 mColor_Black{0.0f, 0.0f, 0.0f, 1.0f};
    float mShineFrequency = 0.3f;

protected:
    void Init() override;
    bool Update(float deltaTime) override;
    void End() override;

private:
    RendererList mAllRenders;
    int mPartIndex = 0;
    float mLerpTimer = 0.0f;
    bool mFlag = false;
    bool mIsForward = true;
};

/// Dissolves a model away or back in over `enterTime`, holds it `lastTime`, and may turn back. With the player's
/// distortion setting on (the quality settings' distortion manager), the burning edge bends the screen copy behind it.
class RampTwistAction final : public EffectAction {
public:
    enum class UpdateStep : std::uint8_t { Enter = 0, Wait = 1, Back = 2 };

    /// Keeps the skinned renderers whose material selects the dissolve ("_IsUseDissolve" 1).
    explicit RampTwistAction(const RendererList& renderers);

    void SetData(bool show, bool needBack, int enterTimeMs, int lastTimeMs);

    float dissovleValue = 0.0f;
    float enterTime = 2.0f;
    float lastTime = 4.0f;
    bool isNeedBack = true;
    bool isShow = false;

    std::size_t KeptCount() const { return mRenders.size(); }

protected:
    void Init() override;
    bool Update(float deltaTime) override;
    void End() override;

private:
    void Write(float value) const;
    float FirstValue() const;

    std::vector<Engine::Handle<Engine::Renderer>> mRenders;
    float mTimer = 0.0f;
    float mCurDissovleValue = 0.0f;
    UpdateStep mUpdateStep = UpdateStep::Enter;
};
