/*
 * Turns raw bytes into text by forwarding to Engine::Utf8::FromBytes.
 */
#include "core/utility/hearth_util.h"

#include "engine/base/utf8.h"

std::string Hearth::StringUtil::GetStringWithoutBOM(std::span<const std::uint8_t> bytes)
{
    return Engine::Utf8::FromBytes(bytes);
}
