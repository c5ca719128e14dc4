/*
 * Owns the process's OpenAL device and context and records each source and buffer made on them.
 * Every way of opening an output starts with `Close`, which deletes the recorded objects, falls
 * back to silence and raises the generation. Holders keep the generation beside an id, and a
 * mismatch tells them that the id died with an earlier output. Without a context, new objects come
 * back as 0 and rendering gives zeros.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/openal_objects.h"
#include "engine/base/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_set>

namespace Engine {

namespace {

struct Output {
    AudioDevice::Kind kind = AudioDevice::Kind::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int sampleRate = 0;
    // Starts at 1, so the 0 that a new `AudioClip` holds matches no output.
    std::uint64_t generation = 1;
    // `Close` leaves this set, so repeated failures to open warn once per process.
    bool toldSilent = false;
    std::unordered_set<ALuint> sources;
    std::unordered_set<ALuint> buffers;
    // Set for a loopback output only; `Render` checks the kind before calling it.
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

Output& TheOutput()
{
    static Output output;
    return output;
}

// Takes over `device`: on failure it is closed here, and callers must not close it again. `output`
// is filled in only once the context is current, so a failure leaves it silent.
bool MakeCurrent(Output& output, ALCdevice* device, const ALCint* attributes, AudioDevice::Kind kind)
{
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return false;
    }
    output.kind = kind;
    output.device = device;
    output.context = context;
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    output.sampleRate = rate;
    // Distance and direction are worked out per source, in the listener's space; OpenAL only pans.
    alDistanceModel(AL_NONE);
    return true;
}

} // namespace

bool AudioDevice::Open()
{
    Close();
    Output& output = TheOutput();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr || !MakeCurrent(output, device, nullptr, Kind::Speakers)) {
        if (!output.toldSilent) {
            Log::Warning("No sound device could be opened: the game runs silent");
            output.toldSilent = true;
        }
        return false;
    }
    return true;
}

void AudioDevice::OpenSilent()
{
    // The closed state is the silent output, so there is nothing more to open.
    Close();
}

bool AudioDevice::OpenLoopback(int sampleRate)
{
    Close();
    Output& output = TheOutput();
    // Looked up at run time, because an OpenAL library may lack the loopback extension. Both
    // functions must exist before a device is opened.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || render == nullptr) {
        Log::Error("The sound library has no loopback output");
        return false;
    }
    ALCdevice* device = open(nullptr);
    if (device == nullptr) {
        Log::Error("The loopback sound output could not be opened");
        return false;
    }
    // Pairs of key and value, ended by 0. Stereo floats match the two floats per frame that
    // `Render` allocates, so a change of format here needs a change there.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!MakeCurrent(output, device, attributes, Kind::Loopback)) {
        Log::Error("The loopback sound output refused {} Hz stereo floats", sampleRate);
        return false;
    }
    output.render = render;
    return true;
}

void AudioDevice::Close()
{
    Output& output = TheOutput();
    // The order matters: AL calls need the current context, so objects go before it. Sources go
    // before buffers, since OpenAL refuses to delete a buffer that a source still holds. The
    // device is closed last, after its context.
    if (output.context != nullptr) {
        for (ALuint source : output.sources) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (ALuint buffer : output.buffers) {
            alDeleteBuffers(1, &buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(output.context);
        alcCloseDevice(output.device);
    }
    output.sources.clear();
    output.buffers.clear();
    output.context = nullptr;
    output.device = nullptr;
    output.render = nullptr;
    output.kind = Kind::Silent;
    output.sampleRate = 0;
    // Raised even when nothing was open. Reopening at generation 3 gives 4, and from then on ids
    // stamped 3 are ignored.
    ++output.generation;
}

AudioDevice::Kind AudioDevice::Current()
{
    return TheOutput().kind;
}

std::vector<float> AudioDevice::Render(int frames)
{
    Output& output = TheOutput();
    // A negative count gives an empty vector; 480 frames give 960 floats.
    std::vector<float> samples(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (output.kind == Kind::Loopback && frames > 0) {
        output.render(output.device, samples.data(), frames);
    }
    return samples;
}

std::uint64_t AudioDevice::Generation()
{
    return TheOutput().generation;
}

namespace OpenAlObjects {

std::uint32_t NewSource()
{
    Output& output = TheOutput();
    if (output.context == nullptr) {
        return 0;
    }
    // Clears an error left by an earlier call, which would otherwise pass for a failure to make
    // the source.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    // Recorded so that `Close` can delete it and `DeleteSource` can recognise it.
    output.sources.insert(source);
    return source;
}

std::uint32_t NewBuffer()
{
    Output& output = TheOutput();
    if (output.context == nullptr) {
        return 0;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    output.buffers.insert(buffer);
    return buffer;
}

void DeleteSource(std::uint32_t id, std::uint64_t generation)
{
    Output& output = TheOutput();
    // Zero, ids of an earlier output and repeated deletes all end here. Without the generation
    // test, an old id could delete a new source that was given the same number.
    if (id == 0 || generation != output.generation || output.sources.erase(id) == 0) {
        return;
    }
    alSourceStop(id);
    alDeleteSources(1, &id);
}

void DeleteBuffer(std::uint32_t id, std::uint64_t generation)
{
    Output& output = TheOutput();
    // The same guard as for sources. A source has to let go of the buffer beforehand, as
    // `AudioSource::SetClip` does before it drops its clip.
    if (id == 0 || generation != output.generation || output.buffers.erase(id) == 0) {
        return;
    }
    alDeleteBuffers(1, &id);
}

} // namespace OpenAlObjects

} // namespace Engine
