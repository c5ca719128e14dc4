#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/tween/curve.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
class CanvasGroup;
class Node;
class RectTransform;
class Text;
} // namespace Engine

/// The direction a floating text drifts in; `Largen` stays in place.
enum class kw_Guidance : std::int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    LeftUp = 4,
    RightUp = 5,
    LeftDown = 6,
    RightDown = 7,
    Largen = 8
};

/// The look of a floating text: `Normal` takes the white font and the given colour, `Green` the green font.
enum class HUDTextType : std::int32_t { Normal = 0, Red = 1, Green = 2 };

/// One floating text object: its text element, placement and the state of its appear, fade and float phases.
class kw_Text : public Engine::Component {
public:
    Engine::Handle<Engine::CanvasGroup> LayoutRoot;
    Engine::Handle<Engine::Text> m_Text;
    Engine::Handle<Engine::RectTransform> Rect;
    Engine::Handle<Engine::Node> hitSceneNode;

    glm::vec4 m_Color{1.0f};
    kw_Guidance movement = kw_Guidance::Up;
    float Xcountervail = 0.0f;
    float Ycountervail = 0.0f;
    std::int32_t m_Size = 0;
    float m_Speed = 0.0f;
    std::string m_text;
    /// The text's own transform slot; nothing sets or reads it.
    Engine::Handle<Engine::Node> m_Transform;
    glm::vec3 m_Position{0.0f};
    float m_BeginFadeTime = 0.0f;
    float Yquickness = 0.0f;
    float YquicknessScaleFactor = 0.0f;
    float m_FadeTime = 0.0f;
    float m_delayFloatTimer = 0.0f;
    float m_delayFloatTimeSpan = 0.0f;
    std::int32_t m_Move = 0;
    bool m_IsHero = false;
    glm::vec3 m_AnchoredPosition{0.0f};
};

/// Makes, pools, places and animates the floating combat texts of the number screen. Each text appears (alpha up
/// for `beginFadeTime`), then fades; it rests for `delayFloatTime` and then drifts by its guidance. World texts
/// follow their world position through `Camera`; hero texts sit 70 units above their anchor and are pushed up by
/// newer ones. A faded text is hidden and reused; nothing is destroyed while the component is enabled.
class kw_HUDText : public Engine::Component {
public:
    /// The full form: every other overload ends here.
    void NewText(std::string_view text, const glm::vec3& initPos, const glm::vec4& color, std::int32_t size,
                 float speed, float yAcceleration, float yAccelerationScaleFactor, kw_Guidance movement, bool isHero,
                 const glm::vec3& anchoredPosition, bool showHit, HUDTextType textType);
    /// The form the number screen uses: speed 20, acceleration 1 growing by 2.2 a second.
    void NewText(std::string_view text, const glm::vec3& initPos, const glm::vec4& color, kw_Guidance place,
                 bool isHero, const glm::vec3& anchoredPosition, bool showHit, HUDTextType targetType);
    void NewText(std::string_view text, Engine::Handle<Engine::Node> trans, const glm::vec4& color, kw_Guidance place,
                 bool isHero, const glm::vec3& anchoredPosition, bool showHit, HUDTextType targetType);
    void NewText(std::string_view text, Engine::Handle<Engine::Node> trans, const glm::vec4& color, bool isHero,
                 const glm::vec3& anchoredPosition, bool showHit, HUDTextType targetType);
    /// White texts without acceleration.
    void NewText(std::string_view text, Engine::Handle<Engine::Node> trans, kw_Guidance place, bool isHero,
                 const glm::vec3& anchoredPosition, bool showHit, HUDTextType textType);
    void NewText(std::string_view text, Engine::Handle<Engine::Node> trans, bool isHero,
                 const glm::vec3& anchoredPosition, bool showHit, HUDTextType targetType);
    void NewText(std::string_view text, const glm::vec3& initPos, kw_Guidance place, bool isHero,
                 const glm::vec3& anchoredPosition, bool showHit, HUDTextType textType);

    Engine::Handle<Engine::Camera> Camera() const { return MCamera; }

    void SetCamera(Engine::Handle<Engine::Camera> camera) { MCamera = camera; }

    /// The screen height of `offect` above the position, in tenths of a pixel, truncated.
    std::int32_t ScreenPosition(const glm::vec3& worldPosition) const;
    /// The appear-phase scale from `scaleCurve`; a curve without keys leaves the size alone.
    void ChangeScale(kw_Text& item) const;
    /// Places the text: world texts at their viewport point with their offsets, hero texts above their anchor.
    void CalcAndApplykwTextPosition(kw_Text& item) const;
    /// Pushes older texts that the new one covers: hero texts 8 units apart above it, world texts 36 apart.
    void CalcTextPosInVertical(kw_Text& newItem) const;

    /// The live and the pooled texts of every instance.
    static const std::vector<Engine::Handle<kw_Text>>& Texts() { return texts; }

    static const std::vector<Engine::Handle<kw_Text>>& UnusedTexts() { return unUseTexts; }

    Engine::Handle<Engine::Node> CanvasParent;
    Engine::Handle<Engine::Node> TextTemplate;
    glm::vec3 offect{0.0f, 3.0f, 0.0f};
    std::int32_t mWhiteFontAssetID = 150001;
    std::int32_t mRedFontAssetID = 150003;
    std::int32_t mGreenFontAssetID = 150002;
    float minRandomPos = 0.0f;
    float maxRandomPos = 0.0f;
    float beginFadeTime = 0.0f;
    float delayFloatTime = 0.0f;
    bool isUseScale = true;
    float FadeSpeed = 0.0f;
    float AppearSpeed = 0.0f;
    float FloatingSpeed = 0.0f;
    float HideDistance = 0.0f;
    float MaxViewAngle = 0.0f;
    bool DestroyTextOnDeath = true;
    Engine::Curve scaleCurve;
    float MaxAlpha = 255.0f;
    Engine::Handle<Engine::Camera> MCamera;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Handle<kw_Text> TakeText();
    void LoadFont(kw_Text& item, std::int32_t fontAssetId) const;
    /// Advances one live text; false when it faded out and went back to the pool.
    bool Advance(kw_Text& item, float dt) const;
    bool IsInView(const glm::vec3& point) const;

    static inline std::vector<Engine::Handle<kw_Text>> texts;
    static inline std::vector<Engine::Handle<kw_Text>> unUseTexts;
};
