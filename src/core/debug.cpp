#include "core/debug.h"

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
    Engine::Log::Write(Engine::LogChannel::Exception, error.what());
}
