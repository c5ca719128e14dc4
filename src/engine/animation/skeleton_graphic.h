#pragma once

#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

/// An image of a skeletal 2D piece (the canvas image implements it): told the piece's tint and how grey to draw.
class SkeletonPart {
public:
    virtual ~SkeletonPart() = default;

    /// `grey` 0 draws the colours, 1 fully grey.
    virtual void SetSkeletonLook(const glm::vec4& tint, float grey) = 0;
};

/// Skeletal 2D art: a prefab of images under bone nodes, moved by the clip player on the same node (added when the
/// prefab has none). Plays named animations once or looped, reports completion, freezes, and tints or greys every
/// part below.
class SkeletonGraphic : public Component {
public:
    bool HasAnimation(std::string_view name) const;

    /// Plays `name` from its start, looped or once; false (the current one goes on) for an unknown name.
    bool SetAnimation(std::string_view name, bool loop);

    /// The animation playing, or empty.
    std::string CurrentAnimation() const;

    /// Moves the animation by `seconds` unless frozen; 0 shows the pose of the current time at once.
    void Advance(float seconds);

    /// Called with the name when an animation played once ends, and after each loop of a looped one.
    void SetCompletionHandler(std::function<void(const std::string&)> handler);

    bool Frozen() const { return mFrozen; }

    /// A frozen graphic holds its pose: the frame no longer moves it.
    void SetFrozen(bool frozen);

    const glm::vec4& Tint() const { return mTint; }

    void SetTint(const glm::vec4& tint);

    float Grey() const { return mGrey; }

    /// 0 to 1; a tween may move it.
    void SetGrey(float grey);

    /// Tells every part below of the tint and grey again (after parts were added).
    void ApplyLook();

    ClipPlayer* Player() const;

protected:
    void Awake() override;

private:
    glm::vec4 mTint{1.0f};
    float mGrey = 0.0f;
    bool mFrozen = false;
};

/// Keeps its node on a named bone of a skeleton graphic, after the frame's animation.
class BoneFollower : public Component {
public:
    Handle<Node> skeleton;
    std::string boneName;
    bool followRotation = false;

    /// Moves the node to the bone now; false when the bone cannot be found.
    bool Follow();

protected:
    void LateUpdate() override { Follow(); }

private:
    Handle<Node> mBone;
    std::string mBoundName;
};

} // namespace Engine
