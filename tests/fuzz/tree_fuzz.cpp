// Feeds arbitrary bytes to both tree readers, then writes, copies and ticks what loads. Any crash, sanitizer
// report or broken invariant is a fault.
#include "behaviour_tree/json/behaviour_tree.h"
#include "behaviour_tree/json/bt_json_convert.h"
#include "behaviour_tree/register_types.h"
#include "behaviour_tree/xml/create_node_tool.h"
#include "engine/base/type_registry.h"
#include "fuzz/support/fuzz_entry.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using Testing::Fuzz::Require;

namespace {

void FuzzJson(std::string_view text)
{
    auto tree = QuillBehaviorTree::BTJsonConvert::Deserialize(text, "fuzz.json");
    if (tree == nullptr) {
        return;
    }
    const std::string written = QuillBehaviorTree::BTJsonConvert::Serialize(*tree);
    auto copy = QuillBehaviorTree::BTJsonConvert::CloneBTObject(*tree);
    Require(copy != nullptr);
    // What the writer writes, the reader reads back to the same text.
    Require(QuillBehaviorTree::BTJsonConvert::Serialize(*copy) == written);
    copy->InitData();
    for (int i = 0; i < 3; ++i) {
        copy->RunNode(0.05f, {});
    }
}

void FuzzXml(std::string_view text)
{
    auto tree = LoadXmlTree(text, "fuzz.xml");
    if (tree == nullptr) {
        return;
    }
    auto clone = tree->GetClone();
    Require(clone != nullptr);
    for (int i = 0; i < 3; ++i) {
        tree->RunNode(0.05f, 50, nullptr);
        clone->RunNode(0.05f, 50, nullptr);
    }
    tree->InitData();
    tree->Quit();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        RegisterBehaviourTreeTypes(Engine::TypeRegistry::Instance());
        return true;
    }();
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzJson(text);
    FuzzXml(text);
    return 0;
}
