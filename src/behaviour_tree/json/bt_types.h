#pragma once

#include <cstdint>
#include <variant>

class BaseActor;
class ScriptEventData;

namespace Engine {
class Node;
}

namespace QuillBehaviorTree {

/// The result of running a node. `None` is 10 in this engine; tree files store these numbers.
enum class ActionResult : std::int32_t {
    Success = 0,
    Failure = 1,
    Running = 2,
    None = 10,
};

/// How comparing leaves test value 1 against value 2.
enum class ComparisonType : std::int32_t {
    GT = 0,
    LT = 1,
    EQ = 2,
    GTOEQ = 3,
    LTOEQ = 4,
    Multiple = 5,
};

/// What the runner of a tree hands to its nodes: an actor (AI trees), a script event (skill and buff trees), the
/// scene node of the component that runs it (test trees) or nothing (map trees).
using TreeContext = std::variant<std::monostate, BaseActor*, ScriptEventData*, Engine::Node*>;

/// The comparison table of comparing leaves; an unknown type is false.
bool CompareValue(ComparisonType type, std::int32_t value1, std::int32_t value2);
bool CompareValue(ComparisonType type, std::int64_t value1, std::int64_t value2);

/// The opposite of a leaf's end result; for anything but Success, Failure and Running `previous` stays.
ActionResult ReverseResult(ActionResult endRes, ActionResult previous);

} // namespace QuillBehaviorTree
