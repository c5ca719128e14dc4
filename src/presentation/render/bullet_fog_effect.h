#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class BaseBulletFog;

/// The scene-wide fog that skills close in on the camera: a colour wash, a wall moving in from a distance or a
/// sphere around a point. It drives the scene shaders' global fog keywords and values over time, and fades back
/// to the normal (white) state after each fog. A new fog replaces the running one at once.
class BulletFogEffect {
public:
    enum class BulletFogType : std::uint8_t { Normal = 0, OutsideToCam = 1, PointToOutside = 2 };

    struct BulletFogData {
        BulletFogType fogType = BulletFogType::Normal;
        glm::vec4 dstColor{1.0f};
        /// Seconds of the entering phase.
        float enterTime = 0.0f;
        /// Seconds of the holding phase.
        float lastTime = 0.0f;
        float FogStartDis = 0.0f;
        glm::vec3 FogStartPoint{0.0f};
        float FogSmoothWidth = 0.0f;
        bool isExpand = false;
    };

    static constexpr std::string_view _USE_BULLET_FOG_NONE = "_USE_BULLET_FOG_NONE";
    static constexpr std::string_view _USE_BULLET_FOG_NORMAL = "_USE_BULLET_FOG_NORMAL";
    static constexpr std::string_view _USE_BULLET_FOG_CAM = "_USE_BULLET_FOG_CAM";
    static constexpr std::string_view _USE_BULLET_FOG_POINT = "_USE_BULLET_FOG_POINT";

    BulletFogEffect();
    ~BulletFogEffect();

    /// The normal state is white with a 1.5 s return fade; the fog is off.
    void InitBulletFogEffect();
    /// The normal colour and the return fade's length in milliseconds.
    void SetSrcData(const glm::vec4& color, float stepTimeMs);

    /// A colour wash: `stepTimeMs` fading in, then held for `timeMs`.
    void AddBullteFogEffectEvent(const glm::vec4& color, float timeMs, float stepTimeMs);
    void AddBullteFogEffect_FromOutSide(const glm::vec4& color, float timeMs, float stepTimeMs, float startDistance,
                                        float smoothWidth);
    void AddBulletFogEffect_FromPointSide(const glm::vec4& color, float timeMs, float stepTimeMs, float startDistance,
                                          const glm::vec3& point, float smoothWidth, bool expand);
    /// Queued behind the running fog when `queue` is set and one runs; otherwise it replaces it at once.
    void AddFogEffect(std::shared_ptr<BaseBulletFog> fog, bool queue);
    /// Jumps to the return fade, now lasting `seconds`.
    void RevertToSrcData(float seconds);

    void JumpNextBulletFog(std::shared_ptr<BaseBulletFog> next);
    static void SetKeyWord(const BulletFogData& data);
    /// Fog off: white, not reverted, only "_USE_BULLET_FOG_NONE" on.
    static void DisableKeyword();

    void Clear() { DisableKeyword(); }

    void Update(float seconds);

    const std::shared_ptr<BaseBulletFog>& CurrentFog() const { return mCurBulletFog; }

    const std::shared_ptr<BaseBulletFog>& ReturnFade() const { return GotoSrcEffect; }

    const BulletFogData& SourceData() const { return srcData; }

private:
    std::shared_ptr<BaseBulletFog> PopBulletFogEffect();

    BulletFogData srcData;
    std::shared_ptr<BaseBulletFog> GotoSrcEffect;
    std::vector<std::shared_ptr<BaseBulletFog>> bulletFogEffectQueue;
    std::shared_ptr<BaseBulletFog> mCurBulletFog;
};

/// One fog's run: entering (for `enterTime`), holding (for `lastTime`), finished.
class BaseBulletFog {
public:
    enum class StateType : std::uint8_t { None = 0, OnEnter = 1, OnWait = 2, Finsh = 3 };

    virtual ~BaseBulletFog() = default;

    void InitData(const BulletFogEffect::BulletFogData& data);
    void SetFromColor(const glm::vec4& color);

    virtual void Update(float seconds);

    virtual void OnEnter() {}

    virtual void OnEnterUpdate(float seconds) {}

    virtual void OnWaitUpdate(float seconds) {}

    virtual void OnFinsh() {}

    StateType State() const { return mState; }

    /// Changes the entering time the fade divides by, leaving the running timer as it is.
    void SetEnterTime(float seconds) { curData.enterTime = seconds; }

    const BulletFogEffect::BulletFogData& Data() const { return curData; }

    const glm::vec4& CurrentColor() const { return curColor; }

    float Timer() const { return timer; }

protected:
    /// Seconds entered so far.
    float Elapsed() const { return curData.enterTime - timer; }

    StateType mState = StateType::None;
    BulletFogEffect::BulletFogData curData;
    glm::vec4 fromColor{1.0f};
    glm::vec4 curColor{1.0f};
    float timer = 0.0f;
};

/// Fades "_FogColor" from its start colour to the fog's colour while entering.
class ColorFadeBulletFog final : public BaseBulletFog {
public:
    void OnEnter() override;
    void OnEnterUpdate(float seconds) override;
};

/// A fog wall whose start distance runs from `FogStartDis` towards 0 (and past it), one unit of distance a second.
class FromOutsideToCamBulletFog final : public BaseBulletFog {
public:
    void OnEnterUpdate(float seconds) override;
};

/// A fog sphere around `FogStartPoint` whose radius grows from 0 or shrinks from `FogStartDis`.
class FromPointSideBulletFog final : public BaseBulletFog {
public:
    void OnEnterUpdate(float seconds) override;
};
