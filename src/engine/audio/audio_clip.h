#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Decoded sound (WAV or Ogg), shared by every source that plays it. Samples are 16-bit, mono or stereo.
class AudioClip {
public:
    /// Decodes a whole file. A missing, truncated or malformed file gives null and an error naming it.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
    /// Decodes bytes already in memory; `name` is what errors call it.
    static std::shared_ptr<AudioClip> FromMemory(std::string_view bytes, std::string name,
                                                 std::string* error = nullptr);
    /// A clip from interleaved samples in -1..1 (generated sounds and tests).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                  int frequency);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return mName; }

    int Channels() const { return mChannels; }

    int Frequency() const { return mFrequency; }

    std::int64_t Frames() const { return static_cast<std::int64_t>(mSamples.size()) / mChannels; }

    /// Seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(mFrequency); }

    /// The OpenAL buffer on the current output (made on first use), or 0 when silent.
    std::uint32_t Buffer() const;

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);

    std::string mName;
    std::vector<std::int16_t> mSamples;
    int mChannels;
    int mFrequency;
    mutable std::uint32_t mBuffer = 0;
    mutable std::uint64_t mBufferGeneration = 0;
};

} // namespace Engine
