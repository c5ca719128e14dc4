#pragma once

#include "engine/base/handle.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Node;
class Playable;
class PlayableGraph;
class TimelineClip;

enum class PlayState : std::uint8_t { Paused, Playing };

/// What a behaviour learns about the frame being evaluated.
struct FrameInfo {
    /// Director time moved since the previous evaluation (negative when scrubbing back).
    double deltaTime = 0.0;
    /// The weight the playable's parent gives it this frame.
    float weight = 1.0f;
};

/// The run-time logic of a playable. The graph calls the hooks synchronously: `OnGraphStart` once after the graph is
/// built, `OnBehaviourPlay` when the playable becomes active, `PrepareFrame` and `ProcessFrame` once per evaluation
/// while it is active, `OnBehaviourPause` when it stops (also when the graph is torn down), then `OnGraphStop` and
/// `OnPlayableDestroy` at teardown.
class PlayableBehaviour {
public:
    PlayableBehaviour() = default;
    PlayableBehaviour(const PlayableBehaviour&) = default;
    PlayableBehaviour& operator=(const PlayableBehaviour&) = default;
    virtual ~PlayableBehaviour() = default;

    virtual void OnGraphStart(Playable& playable) {}

    virtual void OnGraphStop(Playable& playable) {}

    virtual void OnBehaviourPlay(Playable& playable, const FrameInfo& info) {}

    virtual void OnBehaviourPause(Playable& playable, const FrameInfo& info) {}

    virtual void PrepareFrame(Playable& playable, const FrameInfo& info) {}

    /// `playerData` is the object bound to the track that the playable belongs to (empty when unbound).
    virtual void ProcessFrame(Playable& playable, const FrameInfo& info, Handle<Node> playerData) {}

    virtual void OnPlayableDestroy(Playable& playable) {}
};

/// One node of a playback graph: a behaviour (or none, for a plain mixer), a local time and duration, a play state
/// and weighted inputs. The graph owns it; pointers stay valid until the graph is destroyed. A null pointer is the
/// null playable.
class Playable {
public:
    Playable(PlayableGraph& graph, std::unique_ptr<PlayableBehaviour> behaviour, int inputCount);
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    PlayableGraph& Graph() const { return *mGraph; }

    PlayableBehaviour* Behaviour() const { return mBehaviour.get(); }

    /// The behaviour as `T`, or null when it is none or another kind.
    template <typename T>
    T* GetBehaviour() const
    {
        return dynamic_cast<T*>(mBehaviour.get());
    }

    /// Local time in seconds. Setting it also sets the time of the inputs while `PropagateSetTime` is on.
    double Time() const { return mTime; }

    void SetTime(double time);

    double Duration() const { return mDuration; }

    void SetDuration(double duration) { mDuration = duration; }

    bool PropagateSetTime() const { return mPropagateSetTime; }

    void SetPropagateSetTime(bool propagate) { mPropagateSetTime = propagate; }

    PlayState GetPlayState() const { return mPlayState; }

    /// The timeline clip this playable plays, or null for mixers and sub-playables.
    const TimelineClip* Clip() const { return mClip; }

    void SetClip(const TimelineClip* clip) { mClip = clip; }

    int InputCount() const { return static_cast<int>(mInputs.size()); }

    /// Grows or shrinks the input list; new inputs are empty with weight 0.
    void SetInputCount(int count);
    /// The playable connected to input `index`, or null.
    Playable* Input(int index) const;
    float InputWeight(int index) const;
    void SetInputWeight(int index, float weight);
    /// Connects `source` to input `index` (growing the list) with a weight. False for an index below 0.
    bool Connect(int index, Playable* source, float weight);

private:
    friend class PlayableGraph;

    struct InputSlot {
        Playable* source = nullptr;
        float weight = 0.0f;
    };

    PlayableGraph* mGraph;
    std::unique_ptr<PlayableBehaviour> mBehaviour;
    std::vector<InputSlot> mInputs;
    const TimelineClip* mClip = nullptr;
    double mTime = 0.0;
    double mDuration = 0.0;
    bool mPropagateSetTime = true;
    PlayState mPlayState = PlayState::Paused;
};

/// Owns the playables of one built timeline and resolves the named references its clips use. Evaluation order and
/// the play-state changes are the director's; the graph offers the recursive steps.
class PlayableGraph {
public:
    PlayableGraph() = default;
    ~PlayableGraph();
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    /// A playable carrying `behaviour` (none for a plain mixer) with `inputCount` empty inputs.
    Playable* Create(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount = 0);

    template <typename T, typename... Args>
    Playable* Create(int inputCount, Args&&... args)
    {
        return Create(std::make_unique<T>(std::forward<Args>(args)...), inputCount);
    }

    /// Named object references (a control clip's source object), set through the director.
    void SetReference(const std::string& name, Handle<Node> object) { mReferences[name] = object; }

    Handle<Node> Reference(const std::string& name) const;

    /// Starts or stops a playable and its inputs, calling play or pause hooks where the state changes.
    static void SetPlayState(Playable& playable, PlayState state, const FrameInfo& info);
    /// The same for the playable alone (a track mixer, whose clips start and stop on their own).
    static void SetOwnPlayState(Playable& playable, PlayState state, const FrameInfo& info);
    /// `PrepareFrame` on the playable, then on its playing inputs, depth first.
    static void Prepare(Playable& playable, const FrameInfo& info);
    /// `ProcessFrame` on the playing inputs first, then on the playable itself, so that a mixer sees its inputs'
    /// work of this frame.
    static void Process(Playable& playable, const FrameInfo& info, Handle<Node> playerData);

    /// Calls `OnGraphStart` on every playable, in creation order.
    void Start();
    /// Calls `OnGraphStop` and then `OnPlayableDestroy` on every playable, and frees them. Playables still playing
    /// must have been paused first.
    void Destroy();

private:
    std::vector<std::unique_ptr<Playable>> mPlayables;
    std::unordered_map<std::string, Handle<Node>> mReferences;
    bool mStarted = false;
};

} // namespace Engine
