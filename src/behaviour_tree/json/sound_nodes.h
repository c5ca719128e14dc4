#pragma once

#include "behaviour_tree/json/base_node.h"

#include <cstdint>
#include <functional>

namespace QuillBehaviorTree {

/// One request of a sound node to the sound manager.
struct TreeSoundRequest {
    std::int32_t id = 0;
    bool loop = false;
    /// Music only: start again even when the same music plays.
    bool force = false;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    float volume = 1.0f;
};

/// Where sound nodes send their requests: the application installs the sound manager's calls. Empty entries drop
/// the request.
struct TreeSoundSink {
    std::function<void(const TreeSoundRequest&)> playBgm;
    std::function<void(const TreeSoundRequest&)> playSe;
    std::function<void(const TreeSoundRequest&)> playLoopSe;
    std::function<void(float fadeTime)> stopBgm;
    std::function<void(float fadeTime)> stopAllSe;
};

/// Replaces the sink for every sound node.
void SetTreeSoundSink(TreeSoundSink sink);

// The sound type and play style fields hold the numbers of `ESoundType` and `ESoundPlayStyle` as files store them,
// so that a number neither names is read, kept and refused when the node runs.

/// Plays music (fade-in 1 s, fade-out 3 s, forced) or a sound effect, once or looping, and gives `endRes`.
class QBTAPlaySound : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t id = 0;
    std::int32_t soundType = 0;
    std::int32_t playType = 0;

private:
    // Editable in the editor but never stored, so loaded nodes always use these.
    float volume = 1.0f;
    float fadeTime = 1.0f;
};

/// Stops the music or every sound effect with a fade of one second, and gives `endRes`.
class QBTAStopSound : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t soundType = 0;

private:
    float fadeTime = 1.0f;
};

} // namespace QuillBehaviorTree
