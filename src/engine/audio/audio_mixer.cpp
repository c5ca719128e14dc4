/*
 * Works out the linear gain of sound groups from decibel settings. `Gain` walks from a group up to
 * its root, sums the decibels of each level and of the parameters aimed at it, and converts the
 * sum once. Nothing is cached, so a `SetFloat` shows in the next `Gain`. Parents must be added
 * before their children, and groups before the parameters that name them, because both steps look
 * paths up among the groups already there.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/base/log.h"

#include <cmath>

namespace Engine {

namespace {

constexpr std::string_view kGameMixer = "AudioMixer/GameMixer";

} // namespace

float AudioMixerGroup::Gain() const
{
    float decibels = 0.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->mParent) {
        // Adding decibels multiplies gains: -6 dB under a parent at -6 dB gives -12 dB, a gain of
        // about 0.25. The silence limit applies to the sum, so two levels of -50 dB are silent
        // together though neither is alone.
        decibels += group->mVolumeDb + mMixer->ParameterDb(*group);
    }
    return AudioMixer::DecibelsToGain(decibels);
}

std::shared_ptr<AudioMixer> AudioMixer::LoadBuiltin(std::string_view name)
{
    if (name != kGameMixer) {
        Log::Error("No built-in mixer {}", name);
        return nullptr;
    }
    // Has to be owned by a shared pointer before the first `AddGroup`, which calls
    // `shared_from_this`.
    auto mixer = std::make_shared<AudioMixer>(std::string(name));
    mixer->AddGroup("Master");
    const char* const effects[] = {"Master/Sound Effect", "Master/EnvironmentSound", "Master/FootStepsSound",
                                   "Master/DramaToneSound", "Master/ActorVoices"};
    for (const char* path : effects) {
        mixer->AddGroup(path);
    }
    mixer->AddGroup("Master/BGM");
    mixer->Expose("BGMVolume", {"Master/BGM"});
    // Every kind of effect follows the effect volume; only the music has its own.
    mixer->Expose("SEVolume", std::vector<std::string>(std::begin(effects), std::end(effects)));
    return mixer;
}

AudioMixer::AudioMixer(std::string name) : mName(std::move(name)) {}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string_view path)
{
    const auto slash = path.rfind('/');
    const AudioMixerGroup* parent = nullptr;
    if (slash != std::string_view::npos) {
        const auto parents = FindMatchingGroups(path.substr(0, slash));
        // The lookup also returns groups below the parent path. As parents are added first, the
        // exact match comes first in the result.
        if (parents.empty() || parents.front()->Path() != path.substr(0, slash)) {
            Log::Error("Mixer {}: group {} has no parent group", mName, path);
            return nullptr;
        }
        // Stays valid as the list grows: the mixer holds each group by unique pointer and removes
        // none.
        parent = parents.front().get();
    }
    auto group = std::make_unique<AudioMixerGroup>();
    group->mMixer = this;
    group->mParent = parent;
    group->mPath = std::string(path);
    group->mName = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    AudioMixerGroup* raw = group.get();
    mGroups.push_back(std::move(group));
    // A group keeps its mixer alive for as long as a source is routed to it.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), raw);
}

void AudioMixer::Expose(std::string parameter, std::vector<std::string> groupPaths, float initialDb)
{
    Parameter exposed{std::move(parameter), {}, initialDb};
    for (const std::string& path : groupPaths) {
        for (const auto& group : mGroups) {
            // Only exact paths are taken. Groups below need no entry, since `Gain` meets the
            // parameter on its way up; a path without a group adds nothing.
            if (group->Path() == path) {
                exposed.groups.push_back(group.get());
            }
        }
    }
    mParameters.push_back(std::move(exposed));
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view path)
{
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : mGroups) {
        const std::string_view own = group->Path();
        // The slash keeps names with a common start apart: `Master/BGM` finds `Master/BGM/Intro`
        // but not `Master/BGM2`. The size test must come first, so that the index lies inside the
        // string.
        const bool below = own.size() > path.size() && own.substr(0, path.size()) == path && own[path.size()] == '/';
        if (own == path || below) {
            found.emplace_back(shared_from_this(), group.get());
        }
    }
    return found;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    for (Parameter& exposed : mParameters) {
        if (exposed.name == parameter) {
            // Stored as given; very low values become silence in `DecibelsToGain`.
            exposed.decibels = decibels;
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const
{
    for (const Parameter& exposed : mParameters) {
        if (exposed.name == parameter) {
            decibels = exposed.decibels;
            return true;
        }
    }
    // `decibels` keeps the caller's value when the name is unknown.
    return false;
}

float AudioMixer::DecibelsToGain(float decibels)
{
    // 0 dB gives 1 and -20 dB gives 0.1. At -80 dB the formula would still give 0.0001, which is
    // cut to exactly 0.
    return decibels <= kSilentDb ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::ParameterDb(const AudioMixerGroup& group) const
{
    float decibels = 0.0f;
    for (const Parameter& exposed : mParameters) {
        for (const AudioMixerGroup* target : exposed.groups) {
            if (target == &group) {
                // Parameters that share a group add up: -3 dB and -6 dB make -9 dB.
                decibels += exposed.decibels;
            }
        }
    }
    return decibels;
}

} // namespace Engine
