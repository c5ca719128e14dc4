#include "net/encrypt.h"

#include <numeric>
#include <utility>

std::vector<std::uint8_t> Encrypt::create_box(std::string_view key)
{
    std::vector<std::uint8_t> box(B_SIZE);
    std::iota(box.begin(), box.end(), std::uint8_t{0});
    std::int32_t j = 0;
    for (std::size_t i = 0; i < box.size(); ++i) {
        // Without a key the shuffle still runs, so that every key, the empty one too, has a defined box.
        const std::int32_t k = key.empty() ? 0 : static_cast<std::uint8_t>(key[i % key.size()]);
        j = (j + box[i] + k) % B_SIZE;
        std::swap(box[i], box[static_cast<std::size_t>(j)]);
    }
    return box;
}

void Encrypt::encrypt(std::span<const std::uint8_t> box, std::span<std::uint8_t> msg, std::size_t index, std::size_t sz)
{
    if (box.size() != static_cast<std::size_t>(B_SIZE) || index > msg.size() || sz > msg.size() - index) {
        return;
    }
    for (std::size_t i = 0; i < sz; ++i) {
        msg[index + i] ^= box[i % box.size()];
    }
}

void Encrypt::InitDataBox()
{
    for (const std::string* key : {&ai_key, &role_key, &hit_key, &mapDate_key}) {
        DataBoxDict[*key] = create_box(*key);
    }
}
