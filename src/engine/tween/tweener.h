#pragma once

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/tween/ease.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

class Curve;
class Node;
class Tweener;

/// How a tween with more than one loop carries on after each.
enum class LoopType : std::uint8_t {
    Restart,     ///< from the start again
    Yoyo,        ///< back and forth
    Incremental, ///< on from where the last loop ended
};

/// A reference to a tween or sequence. It reads as dead once the tween is killed, which a completed tween is unless
/// its auto-kill is off; every call on a dead handle does nothing. Setters return the handle for chaining.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    /// Active, started or waiting on its delay, and not paused.
    bool IsPlaying() const;

    /// Seconds played after the delay, every loop counted.
    float Elapsed() const;
    /// The length of one loop.
    float Duration() const;

    TweenHandle& SetEase(Ease ease, EaseShape shape = {});
    /// Eases by a curve over 0..1 instead of an id.
    TweenHandle& SetEase(std::shared_ptr<const Curve> curve);
    /// `loops` of -1 repeats for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    /// Steps by unscaled frame time, so that it runs while the game is slowed or paused.
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    /// Whether completing kills the tween (on by default); one that is kept stays paused at its end.
    TweenHandle& SetAutoKill(bool autoKill);
    /// Plays from the given value to the current one instead, showing the given value at once.
    TweenHandle& From();

    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    /// After each loop.
    TweenHandle& OnStepComplete(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);

    // Sequences: a tween added to a sequence is stepped only by it. Times are seconds from the sequence's start.
    /// Adds `tween` after everything in the sequence.
    TweenHandle& Append(TweenHandle tween);
    /// Adds `tween` at the start of the last appended one.
    TweenHandle& Join(TweenHandle tween);
    TweenHandle& Insert(float at, TweenHandle tween);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& AppendCallback(std::function<void()> callback);
    TweenHandle& InsertCallback(float at, std::function<void()> callback);

    void Pause();
    void Play();
    /// Back to the start values and paused; the delay runs again on the next play.
    void Rewind();
    void Restart();
    /// Moves to `seconds` after the delay; keeps the pause state unless `play`.
    void Goto(float seconds, bool play = false);
    /// Kills, first moving to the end and running the completion when `complete`.
    void Kill(bool complete = false);

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class Tweener;

    template <typename Change>
    TweenHandle& Edit(Change&& change);

    TweenHandle(Tweener* owner, std::uint32_t index, std::uint32_t generation)
        : mOwner(owner), mIndex(index), mGeneration(generation)
    {}

    Tweener* mOwner = nullptr;
    std::uint32_t mIndex = 0;
    std::uint32_t mGeneration = 0;
};

/// Runs tweens: values moved from a start to an end over time by an ease. `Main` is stepped in the frame's animation
/// phase by scaled or unscaled time; a test may make and step its own. A tween whose node is destroyed ends silently.
/// Callbacks may create and kill tweens, themselves included.
class Tweener {
public:
    Tweener();
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    /// The process's tweener; using it adds its step to the current world's frame.
    static Tweener& Main();

    TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
    TweenHandle Vector(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& to,
                       float seconds);
    TweenHandle Colour(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, const glm::vec4& to,
                       float seconds);
    /// Moves only the alpha of a colour.
    TweenHandle Fade(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, float alpha,
                     float seconds);

    TweenHandle Move(Handle<Node> node, const glm::vec3& to, float seconds);
    TweenHandle LocalMove(Handle<Node> node, const glm::vec3& to, float seconds);
    TweenHandle Scale(Handle<Node> node, const glm::vec3& to, float seconds);
    /// Local Euler angles in degrees.
    TweenHandle Rotate(Handle<Node> node, const glm::vec3& degrees, float seconds);

    /// Shakes around the current value and comes back to it: `vibrato` moves a second, each turning from the last
    /// by up to `randomness` degrees; with `fadeOut` the moves shrink to nothing by the end.
    TweenHandle ShakePosition(Handle<Node> node, float seconds, const glm::vec3& strength, int vibrato = 10,
                              float randomness = 90.0f, bool fadeOut = true);
    TweenHandle ShakeScale(Handle<Node> node, float seconds, const glm::vec3& strength, int vibrato = 10,
                           float randomness = 90.0f, bool fadeOut = true);
    TweenHandle ShakeRotation(Handle<Node> node, float seconds, const glm::vec3& strength, int vibrato = 10,
                              float randomness = 90.0f, bool fadeOut = true);

    /// An empty sequence to append to; it starts on the next step.
    TweenHandle Sequence();

    /// Steps every playing tween not in a sequence.
    void Step(float scaledSeconds, float unscaledSeconds);

    /// Kills the tweens of a node (those made by the node calls); returns how many.
    int KillTweensOf(Handle<Node> node, bool complete = false);
    int KillAll(bool complete = false);
    /// Drops every tween without calling any of its callbacks, for when what they would call has gone. Not from
    /// inside a step.
    void Clear();
    /// `Clear` of `Main`, without adding its step to a world: for the end of a run of the game, once the world that
    /// stepped its tweens has gone (the next run would otherwise go on with them, calling into the last one's
    /// objects).
    static void ClearMain();

    int ActiveCount() const { return mActive; }

    /// Seeds the shakes' randomness.
    void Seed(std::uint64_t seed) { mRandom.Reseed(seed); }

private:
    friend class TweenHandle;

    enum class Kind : std::uint8_t { Float, Vector, Colour, Position, LocalPosition, Scale, Rotation, Empty, Sequence };

    struct Item {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        float start = 0.0f;
        std::function<void()> callback;
    };

    /// Hot fields first: a step of a plain tween reads only the first cache lines.
    struct Entry {
        std::uint32_t generation = 1;
        bool alive = false;
        bool started = false;
        bool paused = false;
        bool unscaled = false;
        bool relative = false;
        bool autoKill = true;
        bool from = false;
        bool completed = false;
        bool inSequence = false;
        bool shake = false;
        bool alphaOnly = false;
        Kind kind = Kind::Empty;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::Unset;
        std::uint8_t callbacks = 0; ///< which of the callbacks below are set, one bit each
        int loops = 1;
        int lastLoop = 0;
        float delay = 0.0f;
        float duration = 0.0f;
        float clock = 0.0f;
        Handle<Node> node;
        glm::vec4 start{0.0f};
        glm::vec4 end{0.0f};
        EaseShape shape;
        std::uint64_t bornInStep = 0;
        glm::vec4 target{0.0f};
        float lastSequenceTime = -1.0f;
        float lastItemStart = 0.0f;
        std::shared_ptr<const Curve> curve;
        std::function<glm::vec4()> get;
        std::function<void(const glm::vec4&)> set;
        glm::vec3 shakeStrength{0.0f};
        int vibrato = 10;
        float randomness = 90.0f;
        bool fadeOut = true;
        std::vector<glm::vec3> waypoints;
        std::vector<Item> items;
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onStepComplete;
        std::function<void()> onComplete;
        std::function<void()> onKill;
    };

    Entry* Find(const TweenHandle& handle);
    const Entry* Find(const TweenHandle& handle) const;
    TweenHandle Create(Kind kind, float seconds);
    TweenHandle NodeTween(Kind kind, Handle<Node> node, const glm::vec3& to, float seconds);
    TweenHandle Shake(Kind kind, Handle<Node> node, float seconds, const glm::vec3& strength, int vibrato,
                      float randomness, bool fadeOut);
    glm::vec4 Read(const Entry& entry) const;
    static void Write(Entry& entry, Node* node, const glm::vec4& value);
    static bool OnNode(const Entry& entry);
    void Begin(std::uint32_t index);
    void BuildWaypoints(Entry& entry);
    float FullLength(const Entry& entry) const;
    float Eased(const Entry& entry, float fraction) const;
    void Apply(std::uint32_t index, Node* node, float fraction, int loop, bool forward);
    void Seek(std::uint32_t index, float clock);
    bool StepPlainly(Entry& entry);
    void Advance(std::uint32_t index, float seconds);
    static std::uint8_t CallbackBit(std::function<void()> Entry::* callback);
    void Fire(std::uint32_t index, std::function<void()> Entry::* callback);
    void Complete(std::uint32_t index);
    void KillAt(std::uint32_t index, bool complete);
    void AddItem(const TweenHandle& sequence, Item item, bool appended);

    // Chunks keep entries in place while callbacks create tweens, and close together for the step.
    static constexpr std::size_t ChunkSize = 256;

    Entry& At(std::size_t index) { return mChunks[index / ChunkSize][index % ChunkSize]; }

    const Entry& At(std::size_t index) const { return mChunks[index / ChunkSize][index % ChunkSize]; }

    std::vector<std::unique_ptr<Entry[]>> mChunks;
    std::size_t mCount = 0;
    std::vector<std::uint32_t> mFree;
    std::vector<std::uint32_t> mFreedThisStep;
    Random mRandom{0x5eed};
    int mActive = 0;
    int mStepping = 0;
    std::uint64_t mStepSerial = 1;
};

} // namespace Engine
