/*
 * Sends messages to the engine log on the channel that belongs to the method called, and passes
 * debug lines to the renderer. The formatting methods build their text and hand it to the plain
 * overloads, which do the writing. DrawLine reads no flag and writes no log.
 */
#include "core/debug.h"

#include "engine/render/debug_lines.h"

void Debug::Log(std::string_view message)
{
    if (PrintLog()) {
        Engine::Log::Write(Engine::LogChannel::Info, message);
    }
}

void Debug::LogWarning(std::string_view message)
{
    if (PrintLog()) {
        Engine::Log::Write(Engine::LogChannel::Warning, message);
    }
}

void Debug::LogError(std::string_view message)
{
    Engine::Log::Write(Engine::LogChannel::Error, message);
}

void Debug::LogException(const std::exception& error)
{
    // Writes the what() text alone, so the exception's type does not appear unless that text names
    // it.
    Engine::Log::Write(Engine::LogChannel::Exception, error.what());
}

void Debug::LogWarning(std::string_view message, Context context)
{
    if (PrintLog()) {
        Engine::Log::Write(Engine::LogChannel::Warning, message, context.instanceId);
    }
}

void Debug::LogError(std::string_view message, Context context)
{
    Engine::Log::Write(Engine::LogChannel::Error, message, context.instanceId);
}

void Debug::LogFormat(std::string_view format, std::span<const Engine::FormatArg> args)
{
    // Log tests the flag again; testing it here first avoids composing text that would be dropped.
    if (PrintLog()) {
        Log(std::string_view(Engine::FormatComposite(format, args)));
    }
}

void Debug::LogWarningFormat(std::string_view format, std::span<const Engine::FormatArg> args)
{
    if (PrintLog()) {
        LogWarning(std::string_view(Engine::FormatComposite(format, args)));
    }
}

void Debug::LogErrorFormat(std::string_view format, std::span<const Engine::FormatArg> args)
{
    LogError(std::string_view(Engine::FormatComposite(format, args)));
}

void Debug::DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& colour, float duration,
                     bool depthTest)
{
    Engine::DebugLines::Add(start, end, colour, duration, depthTest);
}
