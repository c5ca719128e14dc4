/*
 * Turns the authored fields of a component into a tween on the owner node and ties that tween to
 * the component's lifetime. OnEnable or Play builds it through Make, and the other controls pass
 * through the stored handle, on which calls do nothing once the tween is dead. The fields are read
 * only in Make, so changing them leaves a tween that already exists as it was. RegisterTweenTypes
 * exposes the enums, the fields and the playback methods by name.
 */
#include "engine/tween/tween_animation.h"

#include "engine/base/type_registry.h"

#include <array>
#include <string_view>

namespace Engine {

namespace {

// The position in this table is the numeric value of the Ease, since RegisterTweenTypes casts the
// index. A new enumerator needs its name at the same place, and the array size must follow.
constexpr std::array<std::string_view, 36> EaseNames{
    "Unset",      "Linear",       "InSine",     "OutSine",    "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",    "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    "Flash",      "InFlash",      "OutFlash",   "InOutFlash",
};

} // namespace

// Creates a new tween from the current fields without touching the old handle, so callers first
// make sure that no live tween would be orphaned.
TweenHandle TweenAnimation::Make()
{
    Tweener& tweener = Tweener::Main();
    const Handle<Node> node = Owner();
    TweenHandle tween;
    switch (target) {
    case TweenTarget::Move:
        tween = tweener.Move(node, to, duration);
        break;
    case TweenTarget::LocalMove:
        tween = tweener.LocalMove(node, to, duration);
        break;
    case TweenTarget::Scale:
        tween = tweener.Scale(node, to, duration);
        break;
    case TweenTarget::Rotate:
        tween = tweener.Rotate(node, to, duration);
        break;
    case TweenTarget::ShakePosition:
        tween = tweener.ShakePosition(node, duration, to, vibrato, randomness, fadeOut);
        break;
    case TweenTarget::ShakeScale:
        tween = tweener.ShakeScale(node, duration, to, vibrato, randomness, fadeOut);
        break;
    case TweenTarget::ShakeRotation:
        tween = tweener.ShakeRotation(node, duration, to, vibrato, randomness, fadeOut);
        break;
    }
    // Depends on the shakes being declared last in TweenTarget. They keep the linear ease that
    // Tweener::Shake sets, so their swings run at an even pace, and they start from the node's
    // current value, so neither `relative` nor `from` is passed on.
    if (target < TweenTarget::ShakePosition) {
        tween.SetEase(ease).SetRelative(relative);
        if (from) {
            tween.From();
        }
    }
    tween.SetDelay(delay).SetLoops(loops, loopType).SetUnscaled(unscaled).SetAutoKill(autoKill);
    return tween;
}

void TweenAnimation::Play()
{
    // A tween that finished with `autoKill` leaves a dead handle, so playing again builds a new
    // one from the fields as they are now.
    if (!mTween.IsActive()) {
        mTween = Make();
        // Marked here too, so that a Play before the first OnEnable does not lead to a second
        // tween there.
        mMade = true;
    }
    mTween.Play();
}

void TweenAnimation::Pause()
{
    mTween.Pause();
}

void TweenAnimation::Rewind()
{
    mTween.Rewind();
}

void TweenAnimation::Restart()
{
    // A dead tween cannot be rewound; Play makes a new one, which begins at the start anyway.
    if (!mTween.IsActive()) {
        Play();
        return;
    }
    mTween.Restart();
}

void TweenAnimation::Kill(bool complete)
{
    mTween.Kill(complete);
}

void TweenAnimation::OnEnable()
{
    // `mMade` rather than the handle decides, because a tween that completed and was killed must
    // not run again each time the component is enabled.
    if (!mMade) {
        mMade = true;
        mTween = Make();
        if (!autoPlay) {
            // The tween reads its start value and writes to the node only once it is sought, so
            // pausing it now leaves the node unchanged.
            mTween.Pause();
        }
        return;
    }
    mTween.Play();
}

void TweenAnimation::OnDisable()
{
    mTween.Pause();
}

void TweenAnimation::OnDestroy()
{
    // The tweener outlives the component, so the tween has to be ended explicitly.
    mTween.Kill();
}

void RegisterTweenTypes(TypeRegistry& types)
{
    // Values are registered by walking `EaseNames`, so names and ids come from one table.
    auto eases = types.AddEnum<Ease>("Ease");
    for (std::size_t id = 0; id < EaseNames.size(); ++id) {
        eases.Value(std::string(EaseNames[id]), static_cast<Ease>(id));
    }
    types.AddEnum<LoopType>("LoopType")
        .Value("Restart", LoopType::Restart)
        .Value("Yoyo", LoopType::Yoyo)
        .Value("Incremental", LoopType::Incremental);
    types.AddEnum<TweenTarget>("TweenTarget")
        .Value("Move", TweenTarget::Move)
        .Value("LocalMove", TweenTarget::LocalMove)
        .Value("Scale", TweenTarget::Scale)
        .Value("Rotate", TweenTarget::Rotate)
        .Value("ShakePosition", TweenTarget::ShakePosition)
        .Value("ShakeScale", TweenTarget::ShakeScale)
        .Value("ShakeRotation", TweenTarget::ShakeRotation);
    types.Add<TweenAnimation, Component>("TweenAnimation")
        .Field("target", &TweenAnimation::target)
        .Field("to", &TweenAnimation::to)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("relative", &TweenAnimation::relative)
        .Field("from", &TweenAnimation::from)
        .Field("unscaled", &TweenAnimation::unscaled)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("autoKill", &TweenAnimation::autoKill)
        .Field("vibrato", &TweenAnimation::vibrato)
        .Field("randomness", &TweenAnimation::randomness)
        .Field("fadeOut", &TweenAnimation::fadeOut)
        .Method("Play", &TweenAnimation::Play)
        .Method("Pause", &TweenAnimation::Pause)
        .Method("Restart", &TweenAnimation::Restart)
        .Method("Rewind", &TweenAnimation::Rewind);
}

} // namespace Engine
