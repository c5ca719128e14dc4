/*
 * Synthesises the game's sounds from formulas and returns them as complete WAV files in memory.
 * Each sound is a function of time in seconds, which Render samples and Wav then clamps and wraps
 * in a header. The square and triangle oscillators take their phase in cycles, Envelope shapes
 * loudness, and Note turns semitones into hertz. One noise generator runs through several sounds
 * in turn, so the order in which SampleSounds renders them affects their bytes.
 */
#include "sounds.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace ArtGen {

namespace {

constexpr int Rate = 22050;
constexpr float Pi = glm::pi<float>();

std::string Wav(const std::vector<float>& samples)
{
    std::string out;
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    const auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size counts what follows this field: 36 header bytes plus the samples. Hit has 5512
    // samples, so 11024 data bytes and a size of 11060.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(Rate);
    put32(Rate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (float s : samples) {
        // Clamping comes before the cast, since a loud mix could otherwise leave the 16-bit range.
        // Full scale maps to 32000, just short of the limit of 32767.
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32000.0f)));
    }
    return out;
}

/// A fixed noise source, so that every build writes the same bytes.
class Noise {
public:
    float Next()
    {
        mState = mState * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just under 2, so the
        // result lies in [-1, 1).
        return static_cast<float>(mState >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t mState = 12345u;
};

// Calls `wave` once per sample in rising time order, which lets a wave keep state between calls. A
// fraction of a sample is dropped: 0.25 s gives 5512, not 5512.5.
std::vector<float> Render(float seconds, const std::function<float(float)>& wave)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = wave(static_cast<float>(i) / Rate);
    }
    return samples;
}

// Rises linearly to 1 over `attack` seconds, then falls to about 0.37 of its level in every
// further `decay` seconds. It never quite reaches zero.
float Envelope(float t, float attack, float decay)
{
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

float Note(int semitonesFromA4)
{
    // Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 Hz and -12 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// The phase counts whole cycles, so callers pass time times frequency without the factor 2 pi that
// the sines need.
float Square(float phase)
{
    return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f;
}

float Triangle(float phase)
{
    const float p = std::fmod(phase, 1.0f);
    // Starts at 1, crosses 0 at a quarter cycle and reaches -1 at the half.
    return 4.0f * std::abs(p - 0.5f) - 1.0f;
}

/// A looping tune: a bass line, soft chords and a lead over the chord roots, `bars` bars of four beats.
std::vector<float> Music(const std::vector<int>& roots, const std::vector<int>& melody, float beatsPerMinute,
                         bool minor)
{
    const float beat = 60.0f / beatsPerMinute;
    // One bar per root: four roots at 96 beats per minute last 4 * 4 * 0.625 = 10 seconds.
    const float length = beat * 4.0f * static_cast<float>(roots.size());
    const int third = minor ? 3 : 4;
    return Render(length, [&](float t) {
        // The remainder keeps the index valid if rounding carries the last sample past the final
        // bar.
        const auto bar = static_cast<std::size_t>(t / (beat * 4.0f)) % roots.size();
        const float inBeat = std::fmod(t, beat);
        const int root = roots[bar];
        float s = 0.0f;
        // Bass on every beat.
        s += 0.22f * Triangle(t * Note(root - 24)) * Envelope(inBeat, 0.01f, 0.25f);
        // Chord pad.
        for (int interval : {0, third, 7}) {
            s += 0.06f * std::sin(2.0f * Pi * t * Note(root + interval - 12));
        }
        // Lead: one note per half beat.
        const auto step = static_cast<std::size_t>(t / (beat * 0.5f)) % melody.size();
        const float inStep = std::fmod(t, beat * 0.5f);
        // -100 marks a rest; other values are semitones above the bar's root.
        if (melody[step] != -100) {
            s += 0.09f * Square(t * Note(root + melody[step])) * Envelope(inStep, 0.005f, 0.12f);
        }
        // Soft hat on the off beats.
        return s;
    });
}

} // namespace

std::vector<Sound> SampleSounds()
{
    std::vector<Sound> sounds;
    // Hit, Slash and Spell draw from this one sequence in turn. Changing the length of Hit also
    // changes the noise in the two after it.
    Noise noise;
    sounds.push_back({"Town", Wav(Music({0, -4, -7, -2}, {12, 16, 19, 16, 14, -100, 12, 7}, 96.0f, false))});
    sounds.push_back({"Battle", Wav(Music({-3, -3, -7, -5}, {12, 15, 19, 15, 17, 15, 12, 10}, 132.0f, true))});
    sounds.push_back({"Hit", Wav(Render(0.25f, [&](float t) {
                          return (0.7f * noise.Next() * Envelope(t, 0.002f, 0.04f) +
                                  0.6f * std::sin(2.0f * Pi * t * (120.0f - 200.0f * t)) * Envelope(t, 0.003f, 0.08f));
                      }))});
    // The filter's memory lives outside the lambda because each sample builds on the one before.
    float low = 0.0f;
    sounds.push_back({"Slash", Wav(Render(0.3f, [&](float t) {
                          // A noise sweep through a one-pole low pass whose cut-off rises.
                          const float k = std::min(0.9f, 0.05f + 3.0f * t);
                          low += k * (noise.Next() - low);
                          return 0.8f * low * Envelope(t, 0.03f, 0.07f);
                      }))});
    sounds.push_back({"Spell", Wav(Render(0.9f, [&](float t) {
                          float s = 0.0f;
                          // Notes start 0.12 s apart and ring on over each other, each with an
                          // envelope timed from its own start.
                          for (int i = 0; i < 4; ++i) {
                              const float start = 0.12f * static_cast<float>(i);
                              if (t >= start) {
                                  s += 0.2f * std::sin(2.0f * Pi * (t - start) * Note(3 + 4 * i)) *
                                       Envelope(t - start, 0.01f, 0.3f);
                              }
                          }
                          return s + 0.05f * noise.Next() * Envelope(t, 0.2f, 0.3f);
                      }))});
    sounds.push_back({"Heal", Wav(Render(0.8f, [&](float t) {
                          const int notes[] = {15, 19, 22, 27};
                          // The cap holds the last note: at 0.6 s the quotient is 5, the index
                          // stays 3 and the note's start stays 0.36 s.
                          const int index = std::min(3, static_cast<int>(t / 0.12f));
                          const float start = 0.12f * static_cast<float>(index);
                          return 0.3f * std::sin(2.0f * Pi * t * Note(notes[index])) *
                                 Envelope(t - start, 0.005f, 0.25f);
                      }))});
    sounds.push_back({"Death", Wav(Render(0.7f, [&](float t) {
                          return 0.35f * Square(t * (220.0f - 200.0f * t)) * Envelope(t, 0.01f, 0.25f);
                      }))});
    sounds.push_back({"Click", Wav(Render(0.06f, [&](float t) {
                          return 0.4f * std::sin(2.0f * Pi * t * 1320.0f) * Envelope(t, 0.001f, 0.015f);
                      }))});
    sounds.push_back({"Victory", Wav(Render(1.6f, [&](float t) {
                          const int notes[] = {3, 7, 10, 15};
                          const int index = std::min(3, static_cast<int>(t / 0.15f));
                          const float start = 0.15f * static_cast<float>(index);
                          // The last note decays more slowly than the first three, over a sine an
                          // octave below the first.
                          return 0.25f * Square(t * Note(notes[index])) *
                                     Envelope(t - start, 0.005f, index == 3 ? 0.5f : 0.1f) +
                                 0.1f * std::sin(2.0f * Pi * t * Note(3 - 12)) * Envelope(t, 0.01f, 0.8f);
                      }))});
    sounds.push_back({"Defeat", Wav(Render(1.6f, [&](float t) {
                          const int notes[] = {7, 6, 5, 0};
                          const int index = std::min(3, static_cast<int>(t / 0.3f));
                          const float start = 0.3f * static_cast<float>(index);
                          return 0.22f * Triangle(t * Note(notes[index] - 12)) *
                                 Envelope(t - start, 0.01f, index == 3 ? 0.6f : 0.2f);
                      }))});
    return sounds;
}

} // namespace ArtGen
