#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

/// A bus of a mixer, addressed by its path ("Master/BGM"). Its gain is the product of its own and its ancestors'.
class AudioMixerGroup {
public:
    const std::string& Name() const { return mName; }

    const std::string& Path() const { return mPath; }

    /// The linear gain of everything routed here, from the decibel settings of this group and its ancestors.
    float Gain() const;

private:
    friend class AudioMixer;

    AudioMixer* mMixer = nullptr;
    const AudioMixerGroup* mParent = nullptr;
    std::string mName;
    std::string mPath;
    float mVolumeDb = 0.0f;
};

/// Groups in a tree under "Master" and named decibel parameters that set the volume of groups (made with
/// `std::make_shared`: groups share its ownership). Gains are worked out
/// here (10^(dB/20); -80 dB and below is silence) and applied to each source.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float kSilentDb = -80.0f;

    /// A built-in mixer by resource name ("AudioMixer/GameMixer"), or null with an error.
    static std::shared_ptr<AudioMixer> LoadBuiltin(std::string_view name);

    explicit AudioMixer(std::string name);

    const std::string& Name() const { return mName; }

    /// Adds the group at `path` ("Master/Sound Effect"); its parent path must exist, except for the first group.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string_view path);
    /// Makes `parameter` set the volume in decibels of the groups at `groupPaths`.
    void Expose(std::string parameter, std::vector<std::string> groupPaths, float initialDb = 0.0f);

    /// Groups whose path is `path` or lies below it, in the order they were added.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view path);

    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    static float DecibelsToGain(float decibels);

private:
    friend class AudioMixerGroup;

    struct Parameter {
        std::string name;
        std::vector<const AudioMixerGroup*> groups;
        float decibels = 0.0f;
    };

    /// The decibels that parameters add to one group.
    float ParameterDb(const AudioMixerGroup& group) const;

    std::string mName;
    std::vector<std::unique_ptr<AudioMixerGroup>> mGroups;
    std::vector<Parameter> mParameters;
};

} // namespace Engine
