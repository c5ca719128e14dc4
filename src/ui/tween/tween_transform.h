#pragma once

#include "engine/scene/rect_transform.h"
#include "ui/tween/tweener.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

/// Decides on first use whether a node is placed in 3D (its local position) or as a UI element (its anchored
/// position); the answer can be set afterwards.
class PositionTarget {
public:
    bool Is3D(const Engine::Node& node);

    void SetIs3D(bool is3D) { mIs3D = is3D ? 1 : 0; }

    /// The local position (3D) or the anchored position with z 0.
    glm::vec3 Read(const Engine::Node& node);
    /// Writes x, y, z (3D) or x, y as the anchored position.
    void Write(Engine::Node& node, const glm::vec3& position);

private:
    Engine::RectTransform* Rect(const Engine::Node& node);

    int mIs3D = -1;
    Engine::Handle<Engine::RectTransform> mRect;
};

/// Keeps the masked axes of `current` and takes the others from `tweened`.
glm::vec3 MaskAxes(EIgnoreXYZ ignore, const glm::vec3& current, const glm::vec3& tweened);

class TweenValueSourceLayoutElement;

/// Moves a UI element's anchored position (or a 3D local position); masked axes stay. Value sources refresh from and
/// to from layout sizes at every play and reset.
class TweenUIPosition : public Tween<glm::vec3> {
public:
    EIgnoreXYZ ignore = EIgnoreXYZ::None;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_from_x;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_to_x;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_from_y;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_to_y;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_from_z;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_to_z;

    bool is3D() { return mTarget.Is3D(GetNode()); }

    void SetIs3D(bool on) { mTarget.SetIs3D(on); }

    glm::vec3 Value() const override;
    void SetValue(const glm::vec3& value) override;

    static Engine::Handle<TweenUIPosition> Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                                 const glm::vec3& to, EIgnoreXYZ ignore, float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;

    void OnBeforePlay() override { RefreshFromValueSources(); }

    void OnBeforeResetToBegin() override { RefreshFromValueSources(); }

private:
    void RefreshFromValueSources();

    mutable PositionTarget mTarget;
};

/// Turns the local rotation by Euler angles in degrees; masked axes keep the current angles.
class TweenUIRotation : public Tween<glm::vec3> {
public:
    EIgnoreXYZ ignore = EIgnoreXYZ::None;

    glm::quat QuaternionValue() const { return GetNode().LocalRotation(); }

    void SetQuaternionValue(const glm::quat& rotation) { GetNode().SetLocalRotation(rotation); }

    void SetValue(const glm::vec3& value) override;

    static Engine::Handle<TweenUIRotation> Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                                 const glm::vec3& to, EIgnoreXYZ ignore, float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;
};

/// Scales the node; masked axes stay. Overshooting eases overshoot.
class TweenUIScale : public Tween<glm::vec3> {
public:
    EIgnoreXYZ ignore = EIgnoreXYZ::None;

    glm::vec3 Value() const override { return GetNode().LocalScale(); }

    void SetValue(const glm::vec3& value) override;

    static Engine::Handle<TweenUIScale> Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                              const glm::vec3& to, EIgnoreXYZ ignore, float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;
};

/// Moves the local position (3D) or the anchored position.
class TweenPosition : public Tween<glm::vec3> {
public:
    bool is3D() { return mTarget.Is3D(GetNode()); }

    void SetIs3D(bool on) { mTarget.SetIs3D(on); }

    glm::vec3 Value() const override;
    void SetValue(const glm::vec3& value) override;

    static Engine::Handle<TweenPosition> Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                               const glm::vec3& to, float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    mutable PositionTarget mTarget;
};

/// Turns the local rotation by Euler angles, interpolated with the factor clamped.
class TweenRotation : public Tween<glm::vec3> {
public:
    void SetValue(const glm::vec3& value) override;

    static Engine::Handle<TweenRotation> Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                               const glm::vec3& to, float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;
};

/// Scales the node.
class TweenScale : public Tween<glm::vec3> {
public:
    glm::vec3 Value() const override { return GetNode().LocalScale(); }

    void SetValue(const glm::vec3& value) override;

    static Engine::Handle<TweenScale> Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                            const glm::vec3& to, float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;
};
