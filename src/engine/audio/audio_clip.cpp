/*
 * Decodes sound bytes into 16-bit samples kept in memory and uploads them to OpenAL when a buffer
 * is first asked for. `Load` reads the file and hands its bytes to `FromMemory`, which checks the
 * container's own sizes, lets libsndfile decode through callbacks over the byte view, and refuses
 * channels, rates or frame counts out of bounds. Failures to load end in one helper that logs,
 * fills the optional error and yields null. The samples stay in the clip after the upload, because
 * the OpenAL buffer belongs to one generation of the output and is rebuilt from them on the next.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/openal_objects.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// About 45 minutes of 48 kHz stereo: a header that claims more is not a sound file of ours.
constexpr std::int64_t kMaxSamples = std::int64_t{1} << 28;
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192000;

// The state behind the `user` pointer that libsndfile passes back to each callback. It only views
// the bytes, so their owner must outlive the decoding.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t position = 0;
};

sf_count_t FileLength(void* user)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    // SEEK_SET needs no branch: its offset already is the target.
    sf_count_t target = offset;
    if (whence == SEEK_CUR) {
        target = file->position + offset;
    } else if (whence == SEEK_END) {
        target = size + offset;
    }
    // Keeps the position within 0..size, which `ReadBytes` relies on when it forms a pointer from
    // it. In 100 bytes, 10 before the end gives 90, and 20 past the end gives 100.
    file->position = std::clamp<sf_count_t>(target, 0, size);
    return file->position;
}

sf_count_t ReadBytes(void* destination, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    // A short count tells the decoder that the bytes are used up: with 10 left, a request for 64
    // copies 10 and the next one copies 0.
    const sf_count_t available = std::clamp<sf_count_t>(size - file->position, 0, std::max<sf_count_t>(count, 0));
    std::memcpy(destination, file->bytes.data() + file->position, static_cast<std::size_t>(available));
    file->position += available;
    return available;
}

// Fills the write slot of the callback table; the sound is opened for reading only.
sf_count_t WriteBytes(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t Tell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The step through unsigned char keeps bytes from 0x80 up from being sign-extended over
        // the higher bits. The bytes 10 02 00 00 (hex) give 0x10 + 0x200 = 528.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// The decoder quietly plays what there is of a cut-off WAV; the chunk sizes tell that the file is short.
bool WaveIsWhole(std::string_view bytes, std::string* reason)
{
    // Bytes that are not RIFF WAVE pass, so that the decoder judges them.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return true;
    }
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = LittleEndian32(bytes, at + 4);
        // Cannot wrap below zero, as the loop condition guarantees the 8 bytes of the chunk
        // header.
        const std::uint64_t remaining = bytes.size() - at - 8;
        if (size > remaining) {
            *reason = fmt::format("the \"{}\" chunk is cut off ({} of {} bytes)", id, remaining, size);
            return false;
        }
        if (id == "data") {
            return true;
        }
        // Chunks are padded to an even length that their size field leaves out: a 5-byte chunk at
        // 12 puts the next header at 12 + 8 + 5 + 1 = 26.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    *reason = "it has no sample data";
    return false;
}

// A cut-off Ogg stream decodes as a shorter sound: its pages tell that the end is missing.
bool OggIsWhole(std::string_view bytes, std::string* reason)
{
    constexpr std::size_t kPageHeader = 27;
    constexpr unsigned char kEndOfStream = 0x04;
    if (bytes.substr(0, 4) != "OggS") {
        return true;
    }
    std::size_t at = 0;
    unsigned char lastFlags = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < kPageHeader || bytes.substr(at, 4) != "OggS") {
            *reason = fmt::format("it breaks off inside the page at byte {}", at);
            return false;
        }
        lastFlags = static_cast<unsigned char>(bytes[at + 5]);
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        // The segment table must be there in full before the loop below reads it.
        if (bytes.size() - at - kPageHeader < segments) {
            *reason = fmt::format("it breaks off inside the page at byte {}", at);
            return false;
        }
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            // The table's bytes add up to the length of the page body: segments of 255, 255 and 40
            // make 550, and the page 27 + 3 + 550 = 580 bytes.
            body += static_cast<unsigned char>(bytes[at + kPageHeader + i]);
        }
        const std::size_t page = kPageHeader + segments + body;
        if (bytes.size() - at < page) {
            *reason = fmt::format("it breaks off inside the page at byte {}", at);
            return false;
        }
        at += page;
    }
    // A file cut exactly between two pages gets through the loop; only the missing end-of-stream
    // flag on its last page gives it away.
    if ((lastFlags & kEndOfStream) == 0) {
        *reason = "it ends before the last page of its stream";
        return false;
    }
    return true;
}

std::shared_ptr<AudioClip> Fail(const std::string& name, const std::string& reason, std::string* error)
{
    std::string message = fmt::format("Cannot read the sound {}: {}", name, reason);
    // Logged before the message is moved into `error`.
    Log::Error("{}", message);
    if (error != nullptr) {
        *error = std::move(message);
    }
    return nullptr;
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : mName(std::move(name)), mSamples(std::move(samples)), mChannels(channels), mFrequency(frequency)
{}

AudioClip::~AudioClip()
{
    // Passing the generation along makes this do nothing once the output has changed:
    // `AudioDevice::Close` has deleted the buffer by then, and its id may name another one.
    OpenAlObjects::DeleteBuffer(mBuffer, mBufferGeneration);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error)
{
    std::string readError;
    const auto bytes = Files::Read(path, &readError);
    if (!bytes) {
        return Fail(path, readError, error);
    }
    return FromMemory(*bytes, path, error);
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string_view bytes, std::string name, std::string* error)
{
    std::string reason;
    // Each check lets the other's format pass, so both can run on any input.
    if (!WaveIsWhole(bytes, &reason) || !OggIsWhole(bytes, &reason)) {
        return Fail(name, reason, error);
    }
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{FileLength, Seek, ReadBytes, WriteBytes, Tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (sound == nullptr) {
        // There is no handle to ask after a failed open; a null one fetches the library's last
        // open error.
        return Fail(name, sf_strerror(nullptr), error);
    }

    // Closes the decoder on every return below. Being declared after `file`, it is destroyed
    // first, while the data behind the callbacks still exists.
    struct Closer {
        SNDFILE* sound;

        ~Closer() { sf_close(sound); }
    } closer{sound};

    if (info.channels < 1 || info.channels > 2) {
        return Fail(name, fmt::format("it has {} channels; only mono and stereo play", info.channels), error);
    }
    if (info.samplerate < kMinFrequency || info.samplerate > kMaxFrequency) {
        return Fail(name, fmt::format("its rate of {} Hz is out of range", info.samplerate), error);
    }
    // Must come before the allocation, which is sized from the header. Dividing the limit instead
    // of multiplying the claimed frames avoids an overflow; stereo may have 2^27 frames.
    if (info.frames < 0 || info.frames > kMaxSamples / info.channels) {
        return Fail(name, fmt::format("it claims {} frames", info.frames), error);
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
    // Counts frames, not samples: one stereo frame fills two values.
    const sf_count_t read = sf_readf_short(sound, samples.data(), info.frames);
    if (sf_error(sound) != SF_ERR_NO_ERROR) {
        return Fail(name, sf_strerror(sound), error);
    }
    // A decoder that stops early without an error still fails the load; otherwise the clip would
    // end in zeros that the file does not contain.
    if (read != info.frames) {
        return Fail(name, fmt::format("it is cut off ({} of {} frames)", read, info.frames), error);
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), info.channels, info.samplerate));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                  int frequency)
{
    channels = std::clamp(channels, 1, 2);
    // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
    const std::size_t whole = samples.size() - samples.size() % static_cast<std::size_t>(channels);
    std::vector<std::int16_t> pcm;
    pcm.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i) {
        // Clamping first keeps the cast within 16 bits. 1.0 becomes 32767, -1.0 becomes -32767 and
        // 0.5 rounds to 16384.
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f)));
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(pcm), channels, std::clamp(frequency, kMinFrequency, kMaxFrequency)));
}

std::uint32_t AudioClip::Buffer() const
{
    const std::uint64_t generation = AudioDevice::Generation();
    // A 0 never counts as cached, so after a failed creation the next call tries again.
    if (mBuffer != 0 && mBufferGeneration == generation) {
        return mBuffer;
    }
    // An id of an older generation is overwritten, not deleted, because it went with its output.
    mBuffer = OpenAlObjects::NewBuffer();
    mBufferGeneration = generation;
    if (mBuffer != 0) {
        const ALenum format = mChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(mBuffer, format, mSamples.data(), static_cast<ALsizei>(mSamples.size() * sizeof(std::int16_t)),
                     mFrequency);
    }
    return mBuffer;
}

} // namespace Engine
