#include "core/global/singleton.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<Singletons::Destroyer>& Live()
{
    static std::vector<Singletons::Destroyer> live;
    return live;
}

} // namespace

void Singletons::Enlist(Destroyer destroy)
{
    auto& live = Live();
    std::erase(live, destroy);
    live.push_back(destroy);
}

void Singletons::DestroyAll()
{
    auto& live = Live();
    // A destructor may reach another singleton and make it again; that one is enlisted anew and goes as well.
    while (!live.empty()) {
        const Destroyer destroy = live.back();
        live.pop_back();
        destroy();
    }
}

std::size_t Singletons::Count()
{
    return Live().size();
}
