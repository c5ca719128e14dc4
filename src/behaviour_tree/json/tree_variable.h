#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseActor;

namespace QuillBehaviorTree {

class BehaviourTree;

/// A named value of a tree: shared ones live in the owning tree under `Name`, others hold their own value.
class TreeVariable {
public:
    virtual ~TreeVariable() = default;

    /// The class name, as tree files store it under "Type".
    virtual const char* Type() const = 0;
    /// A shallow copy: name, flag, value and accessors.
    virtual std::shared_ptr<TreeVariable> Clone() const = 0;

    std::string Name;
    bool IsShare = false;
};

/// A tree variable holding a value of type `T`.
template <typename T>
class TreeVariableOf : public TreeVariable {
public:
    TreeVariableOf() = default;

    explicit TreeVariableOf(T value) : mValue(std::move(value)) {}

    /// The value through `Gettter` when set, else the own value.
    T Value() const { return Gettter ? Gettter() : mValue; }

    /// Stores through `Setter` when set, else into the own value.
    void SetValue(T value)
    {
        if (Setter) {
            Setter(std::move(value));
        } else {
            mValue = std::move(value);
        }
    }

    /// The own value, or for a shared variable the tree's variable of that name (the default without one).
    T GetValue(const BehaviourTree* owner) const;

    /// Stores the own value, or for a shared variable into the tree's variable of that name; a shared variable the
    /// tree does not know becomes that variable itself.
    void SetValue(T value, BehaviourTree* owner);

    T mValue{};
    std::function<T()> Gettter;
    std::function<void(T)> Setter;
};

#define QUILL_TREE_VARIABLE(ClassName, ValueType)                                                                      \
    class ClassName : public TreeVariableOf<ValueType> {                                                               \
    public:                                                                                                            \
        using TreeVariableOf::TreeVariableOf;                                                                          \
        const char* Type() const override                                                                              \
        {                                                                                                              \
            return #ClassName;                                                                                         \
        }                                                                                                              \
        std::shared_ptr<TreeVariable> Clone() const override                                                           \
        {                                                                                                              \
            return std::make_shared<ClassName>(*this);                                                                 \
        }                                                                                                              \
    }

QUILL_TREE_VARIABLE(Int_Variable, std::int32_t);
QUILL_TREE_VARIABLE(Float_Variable, float);
QUILL_TREE_VARIABLE(Bool_Variable, bool);
QUILL_TREE_VARIABLE(String_Variable, std::string);
/// Actors chosen while a tree runs; files store only its name and sharing, never actors.
QUILL_TREE_VARIABLE(ListActor_Variable, std::vector<BaseActor*>);

#undef QUILL_TREE_VARIABLE

/// A new variable of one of the fixed variable classes, or none for any other name.
std::shared_ptr<TreeVariable> CreateTreeVariable(std::string_view type);

} // namespace QuillBehaviorTree
