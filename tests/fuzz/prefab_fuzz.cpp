// Feeds arbitrary bytes to the prefab reader as a prefab file that nests one other prefab, then instantiates what
// reads and destroys it again. Any crash, sanitizer report or broken invariant is a fault.
#include "app/register_types.h"
#include "engine/base/type_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "fuzz/support/fuzz_entry.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using Testing::Fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Testing::Fuzz::QuietLog();
    static const bool ready = [] {
        Skyvault::RegisterTypes(Engine::TypeRegistry::Instance());
        return true;
    }();
    (void)ready;

    static const auto nested =
        Engine::Prefab::FromJson(R"({"name": "Inner", "children": [{"name": "Tip"}]})", "inner.json", {}, nullptr);
    const Engine::Prefab::Resolver resolver = [](std::string_view name, std::string* error) {
        if (name == "inner") {
            return nested;
        }
        *error = "no prefab " + std::string(name);
        return std::shared_ptr<const Engine::Prefab>();
    };
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto prefab = Engine::Prefab::FromJson(text, "fuzz.json", resolver, &error);
    if (prefab == nullptr) {
        Require(!error.empty());
        return 0;
    }
    const Engine::Handle<Engine::Node> root = prefab->Instantiate();
    Require(static_cast<bool>(root));
    Engine::DestroyNow(root);
    // The frame's end frees what was destroyed.
    Engine::World::Instance().RunFrame();
    return 0;
}
