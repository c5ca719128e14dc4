/*
 * Keeps a growable set of bits in 32-bit words: bit 37 is bit 5 of word 1. Reading past the list
 * gives false.
 */
#include "core/utility/g_utility.h"

namespace {

constexpr std::int32_t WordBits = 32;

std::int32_t MaskOf(std::int32_t bit)
{
    return static_cast<std::int32_t>(std::uint32_t(1) << (bit % WordBits));
}

} // namespace

bool MultiStatus::IsBit(std::int32_t bit) const
{
    if (bit < 0) {
        return false;
    }
    const auto word = static_cast<std::size_t>(bit / WordBits);
    return word < mStatusList.size() && (mStatusList[word] & MaskOf(bit)) != 0;
}

void MultiStatus::SetBit(std::int32_t bit, bool value)
{
    if (bit < 0) {
        Debug::LogError("MultiStatus: no bit {}", bit);
        return;
    }
    const auto word = static_cast<std::size_t>(bit / WordBits);
    // Even clearing a bit beyond the end grows the list, with zero words.
    if (mStatusList.size() <= word) {
        mStatusList.resize(word + 1, 0);
    }
    GUtility::SetBit(mStatusList[word], MaskOf(bit), value);
}

void MultiStatus::SetStatusList(const std::vector<std::int32_t>* list)
{
    // Null keeps the current words; otherwise the list is copied.
    if (list != nullptr) {
        mStatusList = *list;
    }
}
