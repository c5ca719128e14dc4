#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tweener.h"

#include <glm/vec3.hpp>

namespace Engine {

class TypeRegistry;

/// What an authored tween moves on its node.
enum class TweenTarget : std::uint8_t { Move, LocalMove, Scale, Rotate, ShakePosition, ShakeScale, ShakeRotation };

/// A tween set up in a prefab: it is made when the component is first enabled (played at once with `autoPlay`),
/// pauses while disabled, resumes when enabled again, and is killed with the component.
class TweenAnimation : public Component {
public:
    TweenTarget target = TweenTarget::Move;
    /// The end value; for shakes the strength.
    glm::vec3 to{0.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool from = false;
    bool unscaled = false;
    bool autoPlay = true;
    bool autoKill = true;
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;

    /// Plays the tween, making it first when there is none.
    void Play();
    void Pause();
    void Rewind();
    void Restart();
    void Kill(bool complete = false);

    /// The live tween, or a dead handle.
    TweenHandle Tween() const { return mTween; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TweenHandle Make();

    TweenHandle mTween;
    bool mMade = false;
};

/// Registers the tween component and the ease and loop names.
void RegisterTweenTypes(TypeRegistry& types);

} // namespace Engine
