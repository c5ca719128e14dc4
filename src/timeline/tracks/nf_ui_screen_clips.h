#pragma once

#include "engine/base/handle.h"
#include "engine/timeline/playable.h"
#include "engine/timeline/timeline_asset.h"
#include "map/ui_simple_loading.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_timeline_update_data.h"
#include "ui/ui_handler.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class CanvasGroup;
class Outline;
class Text;
} // namespace Engine

class NFUISimpleFade;
class NFUISimpleStageContext;
class NFUITransform;

/// Whether a screen fade covers the picture or uncovers it.
enum class FadeInOrOutEnum : std::int32_t { FadeIn = 0, FadeOut = 1 };

/// Covers or uncovers the picture with a mask screen of its own for the clip's length: frame by frame by the clip's
/// time, by the player's own clock, or by the plain mask's tween as long as the clip.
class NFUISimpleFadeBehaviour : public NFClipBehaviourBase {
public:
    static constexpr int kMaskScreen = static_cast<int>(eUIType::SimpleBlackMask);
    static constexpr float kScreenFadeDuration = 0.5f;

    NFUISimpleFadeBehaviour() = default;

    /// A copy starts without a screen or a played-time record of its own.
    NFUISimpleFadeBehaviour(const NFUISimpleFadeBehaviour& other) : NFClipBehaviourBase(other) {}

    NFUISimpleFadeBehaviour& operator=(const NFUISimpleFadeBehaviour&) = delete;

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    /// Sends the mask the value for the record's played time.
    void OnCustomProcessFrame(NFTimelineUpdateDataForClip& record);
    /// The own clock ran past the clip: the mask goes.
    void OnUpdatEnd();

    const std::shared_ptr<UISimpleLoading>& TargetUI() const { return mTargetUI; }

private:
    void CloseScreen();

    const NFUISimpleFade* OwnerClip = nullptr;
    std::shared_ptr<UISimpleLoading> mTargetUI;
    std::unique_ptr<NFTimelineUpdateDataForClip> mUpdateData;
};

/// A fade of the transition mask in one of its styles; the mask value runs from 1.1 (clear) to 0.1 (covered).
class NFUISimpleFade : public NFClipPlayableAssetBase<NFUISimpleFadeBehaviour> {
public:
    static constexpr float BeginValue = 0.1f;
    static constexpr float EndValue = 1.1f;

    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    // Stored.
    FadeInOrOutEnum mFadeType = FadeInOrOutEnum::FadeIn;
    bool mIsIgnorTimeline = false;
    ESimpleFadeStyleType mFadeStyleType = ESimpleFadeStyleType::SmoothScreenFade;
    bool isRevertFace = false;
};

/// The stage caption screen: one text that cut-scenes place, colour, scale and fade.
class UISimpleStageContext : public UIHandler {
public:
    static constexpr int kScreenType = static_cast<int>(eUIType::UI_SimpleStageContext);

    void OnInit() override;

    void SetText(const std::string& text);
    void SetColor(const glm::vec4& colour);
    void SetFontSize(int size);
    /// The text runs on sideways.
    void SetHorizentolOverflow();
    /// The text wraps at `width`.
    void SetHorizentolWrap(float width);
    Engine::Handle<Engine::Outline> GetOutline() const;
    void SetPosition(float x, float y);
    void SetScale(const glm::vec3& scale);
    /// The whole screen's alpha.
    void SetAlpha(float alpha);

    Engine::Handle<Engine::Text> TextComponent() const { return mText; }

private:
    Engine::Handle<Engine::Text> mText;
    Engine::Handle<Engine::CanvasGroup> mCanvasGroup;
};

/// Opens a caption screen of its own at the clip's start and moves, fades, scales and resizes its text over the
/// clip; the screen closes with the clip.
class NFUISimpleStageContextBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    const std::shared_ptr<UISimpleStageContext>& TargetUI() const { return mTargetUI; }

private:
    std::shared_ptr<UISimpleStageContext> mTargetUI;
    const NFUISimpleStageContext* OwnerClip = nullptr;
};

/// A caption text and its start and end placement, alpha, scale and font size.
class NFUISimpleStageContext : public NFClipPlayableAssetBase<NFUISimpleStageContextBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    // Stored.
    glm::vec4 mContentColor{1.0f};
    bool mIsHorizontalNotOverflow = false;
    bool mUseFontSize = false;
    std::int32_t mStartSize = 42;
    std::int32_t mEndSize = 42;
    float mContentWidth = 40.0f;
    glm::vec4 mOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool mUseOutline = true;
    glm::vec2 mOutlineOffset{1.0f, 1.0f};
    std::string mContext;
    glm::vec2 StartPosition{0.0f};
    glm::vec2 EndPosition{0.0f};
    float StartAlpha = 1.0f;
    float EndAlpha = 1.0f;
    glm::vec3 StartScale{1.0f};
    glm::vec3 EndScale{1.0f};
};

/// A screen transform clip kept for stored cut-scenes; it does nothing when played.
class NFUITransformBehaviour : public Engine::PlayableBehaviour {
public:
    const NFUITransform* OwnerClip = nullptr;
};

/// Start and end positions of a screen object, stored with cut-scenes; nothing plays them.
class NFUITransform : public Engine::PlayableAsset {
public:
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner) override;

    // Stored.
    glm::vec3 mStartPosition{0.0f};
    glm::vec3 mEndPosition{0.0f};

private:
    NFUITransformBehaviour mTemplate;
};
