// Feeds arbitrary bytes to the model reader, as a binary or a text model, and builds a node tree of what reads.
// Any crash, sanitizer report or broken invariant is a fault; a hostile file gives null and a reason.
#include "engine/render/model.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "fuzz/support/fuzz_entry.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using Testing::Fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Testing::Fuzz::QuietLog();

    std::string error;
    const auto model =
        Engine::Model::Load(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.glb", &error);
    if (model == nullptr) {
        Require(!error.empty());
        return 0;
    }
    for (const int root : model->roots) {
        Require(root >= 0 && static_cast<std::size_t>(root) < model->nodes.size());
    }
    std::vector<Engine::Handle<Engine::Node>> instanceNodes;
    const Engine::Handle<Engine::Node> root = model->Instantiate({}, &instanceNodes);
    Require(static_cast<bool>(root) && instanceNodes.size() == model->nodes.size());
    Engine::DestroyNow(root);
    Engine::World::Instance().RunFrame();
    return 0;
}
