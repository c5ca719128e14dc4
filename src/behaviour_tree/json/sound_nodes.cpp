/*
 * Turns sound leaves into calls on one shared sink, which SetTreeSoundSink replaces as a whole.
 * The stored soundType picks the entry; a number that is neither music nor effect is logged and
 * gives reverseEndRes with nothing sent. Since empty entries are skipped silently, endRes means
 * the type was known, not that a sound played.
 */
#include "behaviour_tree/json/sound_nodes.h"

#include "core/debug.h"
#include "presentation/audio/sound_param_data.h"

namespace QuillBehaviorTree {

namespace {

constexpr auto kSoundEffect = static_cast<std::int32_t>(ESoundType::SoundEffect);
constexpr auto kMusic = static_cast<std::int32_t>(ESoundType::BGM);
constexpr auto kLoop = static_cast<std::int32_t>(ESoundPlayStyle::Loop);

TreeSoundSink& Sink()
{
    static TreeSoundSink sink;
    return sink;
}

template <typename Call, typename Argument>
void Send(const Call& call, const Argument& argument)
{
    // Calling an empty std::function would throw, so nodes can run before a sink is installed.
    if (call) {
        call(argument);
    }
}

} // namespace

void SetTreeSoundSink(TreeSoundSink sink)
{
    Sink() = std::move(sink);
}

ActionResult QBTAPlaySound::Excute(float, TreeContext)
{
    TreeSoundRequest request;
    request.id = id;
    request.volume = volume;
    if (soundType == kMusic) {
        request.loop = playType == kLoop;
        request.force = true;
        request.fadeInTime = 1.0f;
        request.fadeOutTime = 3.0f;
        Send(Sink().playBgm, request);
    } else if (soundType == kSoundEffect) {
        // Any playType other than Loop plays once; fadeInTime stays 0 and force stays false for
        // effects.
        request.loop = playType == kLoop;
        request.fadeOutTime = fadeTime;
        Send(request.loop ? Sink().playLoopSe : Sink().playSe, request);
    } else {
        Debug::LogError("QBTAPlaySound has no sound type {}", soundType);
        return reverseEndRes;
    }
    return endRes;
}

ActionResult QBTAStopSound::Excute(float, TreeContext)
{
    if (soundType == kMusic) {
        Send(Sink().stopBgm, fadeTime);
    } else if (soundType == kSoundEffect) {
        Send(Sink().stopAllSe, fadeTime);
    } else {
        Debug::LogError("QBTAStopSound has no sound type {}", soundType);
        return reverseEndRes;
    }
    return endRes;
}

} // namespace QuillBehaviorTree
