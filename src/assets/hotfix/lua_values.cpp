/*
 * Converts values between the game and Lua and gives scripts access to game objects, registered
 * types and protobuf messages. Pushing copies plain data, lists and maps into Lua values, and
 * wraps objects and callbacks in userdata whose metatables lead back here. Reading goes the other
 * way and unwraps those userdata, script objects and functions. Method calls from scripts look up
 * the target, read the arguments, call through the type registry or protobuf reflection and push
 * the result, with C++ exceptions turned into script errors. The metatables must be registered
 * before the first value is wrapped.
 */
#include "assets/hotfix/script_adaptor.h"
#include "assets/hotfix/script_keyed_table.h"
#include "assets/hotfix/script_object.h"
#include "assets/hotfix/script_streams.h"
#include "engine/base/type_registry.h"
#include "protocol/message_bytes.h"
#include "protocol/message_text.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Registry names of the metatables. luaL_testudata compares against them to tell which C++ type a
// userdata holds, so a static_cast is made after that check.
constexpr const char* kObjectMeta = "skyvault.object";
constexpr const char* kFunctionMeta = "skyvault.function";
constexpr const char* kTypeMeta = "skyvault.type";
// Marks a callback identity as made by MakeScriptFunction. Push compares it before it treats the
// identity's bytes as a Lua function address.
constexpr std::uint64_t kScriptFunctionTag = 0x53435249505446ull;

using Protobuf = google::protobuf::Message;

/// A game object seen by a script: held strongly, or weakly for a proxy that owns its script object.
struct BoundObject {
    Engine::Value strong;
    std::weak_ptr<void> weak;
    Engine::Value (*rewrap)(std::shared_ptr<void>) = nullptr;

    // Gives the object as a game value. A weak entry whose object has gone gives an empty value,
    // so a caller must be ready for nothing.
    Engine::Value Resolve() const
    {
        if (rewrap == nullptr) {
            return strong;
        }
        auto locked = weak.lock();
        return locked != nullptr ? rewrap(std::move(locked)) : Engine::Value();
    }
};

/// A game callback seen by a script.
struct BoundFunction {
    Engine::ValueFunction function;
};

/// A registered type or enumeration seen by a script: static methods, or enumerators by name.
struct BoundType {
    const Engine::TypeInfo* type = nullptr;
    const Engine::EnumInfo* enumeration = nullptr;
};

// A Lua function as the game holds it. It owns one registry reference, which keeps the function
// from being collected, and a share of the interpreter. The reference is released in the
// destructor's body, before mState can let the interpreter close.
class ScriptFunction final : public Engine::ValueFunction::Callable {
public:
    ScriptFunction(std::shared_ptr<LuaState> state, int ref) : mState(std::move(state)), mRef(ref) {}

    ~ScriptFunction() override { mState->Unref(mRef); }

    bool Alive() const override { return true; }

    Engine::Value Invoke(const Engine::ValueList& args) const override { return mState->CallRef(mRef, args); }

private:
    std::shared_ptr<LuaState> mState;
    int mRef;
};

// Game code throws ordinary exceptions; inside the interpreter they become script errors at the call's own frame.
template <typename Body>
int Guarded(lua_State* lua, Body&& body)
{
    std::string error;
    try {
        return body();
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    // Raised after the catch block, so the exception object is already gone when Lua leaves this
    // frame. The "%s" keeps a percent sign in the message from being read as a format.
    return luaL_error(lua, "%s", error.c_str());
}

// What a script value points at, ready for a field or method access. `keep` holds the source
// value, so an object's pointer stays valid after the Lua value is popped. Null pointers mean
// there is no usable target.
struct Target {
    Engine::Value keep;
    void* pointer = nullptr;
    const Engine::TypeInfo* type = nullptr;
    Protobuf* message = nullptr;
};

Target TargetOf(const Engine::Value& value)
{
    Target target{value};
    if (const Engine::ObjectValue* object = value.AsObject()) {
        target.pointer = object->pointer.get();
        target.type = Engine::TypeRegistry::Instance().Find(object->type);
        // Messages are recognised by the type Protobuf itself, not by their generated class. That
        // is why messages are handed to scripts below as shared_ptr<Protobuf>.
        if (object->type == typeid(Protobuf)) {
            target.message = static_cast<Protobuf*>(target.pointer);
        }
    } else if (auto handle = value.TryGet<Engine::Handle<Engine::Object>>()) {
        if (Engine::Object* live = handle->Get()) {
            // dynamic_cast to void* gives the start of the complete object, which matches the
            // dynamic type that typeid looks up. A pointer to a base part could be offset from it.
            target.pointer = dynamic_cast<void*>(live);
            target.type = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(*live)));
        }
    }
    return target;
}

Target CheckTarget(lua_State* lua, int index)
{
    // A table stands for its native proxy, found under __native. A plain table has none, reads as
    // an empty value and gives an empty target.
    if (lua_istable(lua, index)) {
        lua_getfield(lua, index, "__native");
        Target target = TargetOf(LuaValues::Read(lua, -1));
        lua_pop(lua, 1);
        return target;
    }
    auto* bound = static_cast<BoundObject*>(luaL_testudata(lua, index, kObjectMeta));
    return bound != nullptr ? TargetOf(bound->Resolve()) : Target{};
}

std::vector<Engine::Value> ReadArguments(lua_State* lua, int first)
{
    std::vector<Engine::Value> args;
    // Gaps are kept: f(1, nil, 3) gives three values with an empty one in the middle, so the count
    // matches what the script passed. Read must leave the stack height unchanged, as the loop
    // compares with the top each time.
    for (int i = first; i <= lua_gettop(lua); ++i) {
        args.push_back(LuaValues::Read(lua, i));
    }
    return args;
}

// --- messages, by reflection ---

/// The positions of a list field's elements in the order a script reads them. A map's entries come by ascending key,
/// the order they are written in, never in the runtime's own order.
std::vector<int> ElementOrder(const Protobuf& message, const google::protobuf::FieldDescriptor& field)
{
    using google::protobuf::FieldDescriptor;
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    std::vector<int> order(static_cast<std::size_t>(reflection.FieldSize(message, &field)));
    std::iota(order.begin(), order.end(), 0);
    if (!field.is_map()) {
        return order;
    }
    const FieldDescriptor& key = *field.message_type()->map_key();
    const auto before = [&](int a, int b) {
        const Protobuf& left = reflection.GetRepeatedMessage(message, &field, a);
        const Protobuf& right = reflection.GetRepeatedMessage(message, &field, b);
        const google::protobuf::Reflection& entry = *left.GetReflection();
        switch (key.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return entry.GetInt32(left, &key) < entry.GetInt32(right, &key);
        case FieldDescriptor::CPPTYPE_INT64:
            return entry.GetInt64(left, &key) < entry.GetInt64(right, &key);
        case FieldDescriptor::CPPTYPE_UINT32:
            return entry.GetUInt32(left, &key) < entry.GetUInt32(right, &key);
        case FieldDescriptor::CPPTYPE_UINT64:
            return entry.GetUInt64(left, &key) < entry.GetUInt64(right, &key);
        case FieldDescriptor::CPPTYPE_BOOL:
            return entry.GetBool(left, &key) < entry.GetBool(right, &key);
        default:
            return entry.GetString(left, &key) < entry.GetString(right, &key);
        }
    };
    // Sorts positions, not entries, so the message is not changed. Entries stored with keys 7, 2,
    // 5 give the order {1, 2, 0}.
    std::sort(order.begin(), order.end(), before);
    return order;
}

// Pushes exactly one value. `index` counts for repeated fields and is the stored position from 0;
// a singular field ignores it.
void PushMessageField(lua_State* lua, const Target& target, const google::protobuf::FieldDescriptor& field, int index)
{
    using google::protobuf::FieldDescriptor;
    const google::protobuf::Reflection& reflection = *target.message->GetReflection();
    const Protobuf& message = *target.message;
    const bool repeated = field.is_repeated();
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        lua_pushinteger(lua, repeated ? reflection.GetRepeatedInt32(message, &field, index)
                                      : reflection.GetInt32(message, &field));
        return;
    case FieldDescriptor::CPPTYPE_INT64:
        lua_pushinteger(lua, repeated ? reflection.GetRepeatedInt64(message, &field, index)
                                      : reflection.GetInt64(message, &field));
        return;
    case FieldDescriptor::CPPTYPE_UINT32:
        lua_pushinteger(lua, repeated ? reflection.GetRepeatedUInt32(message, &field, index)
                                      : reflection.GetUInt32(message, &field));
        return;
    case FieldDescriptor::CPPTYPE_UINT64:
        // Lua integers are signed 64-bit, so a value above 2^63 - 1 shows as negative: 2^64 - 1
        // reads as -1. Writing -1 back casts to the same bits, so the value survives the round
        // trip.
        lua_pushinteger(lua, static_cast<lua_Integer>(repeated ? reflection.GetRepeatedUInt64(message, &field, index)
                                                               : reflection.GetUInt64(message, &field)));
        return;
    case FieldDescriptor::CPPTYPE_DOUBLE:
        lua_pushnumber(lua, repeated ? reflection.GetRepeatedDouble(message, &field, index)
                                     : reflection.GetDouble(message, &field));
        return;
    case FieldDescriptor::CPPTYPE_FLOAT:
        lua_pushnumber(lua, repeated ? reflection.GetRepeatedFloat(message, &field, index)
                                     : reflection.GetFloat(message, &field));
        return;
    case FieldDescriptor::CPPTYPE_BOOL:
        lua_pushboolean(lua, repeated ? reflection.GetRepeatedBool(message, &field, index)
                                      : reflection.GetBool(message, &field));
        return;
    case FieldDescriptor::CPPTYPE_ENUM:
        lua_pushinteger(lua, repeated ? reflection.GetRepeatedEnumValue(message, &field, index)
                                      : reflection.GetEnumValue(message, &field));
        return;
    case FieldDescriptor::CPPTYPE_STRING: {
        const std::string text =
            repeated ? reflection.GetRepeatedString(message, &field, index) : reflection.GetString(message, &field);
        lua_pushlstring(lua, text.data(), text.size());
        return;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
        // An absent part reads as none: reading it must not make it present, which would change what is written.
        if (!repeated && !reflection.HasField(message, &field)) {
            lua_pushnil(lua);
            return;
        }
        // The part shares ownership of its whole message, so it stays valid while the script holds it.
        Protobuf* part = repeated ? reflection.MutableRepeatedMessage(target.message, &field, index)
                                  : reflection.MutableMessage(target.message, &field);
        // Not null here: TargetOf sets `message` for object values alone. The shared_ptr built
        // below points at the part but counts references on the whole.
        const auto* whole = target.keep.AsObject();
        LuaValues::Push(lua, Engine::Value::FromObject(std::shared_ptr<Protobuf>(whole->pointer, part)));
        return;
    }
    }
}

// Writes the Lua value at stack index `value` into the field, appending with `add` and replacing
// otherwise. The luaL_check calls raise a script error for a wrong type; for integers they accept
// 3.0 and "3" but refuse 3.5.
void SetMessageField(lua_State* lua, const Target& target, const google::protobuf::FieldDescriptor& field, int value,
                     bool add)
{
    using google::protobuf::FieldDescriptor;
    const google::protobuf::Reflection& reflection = *target.message->GetReflection();
    Protobuf* message = target.message;
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
        const auto number = static_cast<std::int32_t>(luaL_checkinteger(lua, value));
        add ? reflection.AddInt32(message, &field, number) : reflection.SetInt32(message, &field, number);
        return;
    }
    case FieldDescriptor::CPPTYPE_INT64: {
        const auto number = static_cast<std::int64_t>(luaL_checkinteger(lua, value));
        add ? reflection.AddInt64(message, &field, number) : reflection.SetInt64(message, &field, number);
        return;
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
        const auto number = static_cast<std::uint32_t>(luaL_checkinteger(lua, value));
        add ? reflection.AddUInt32(message, &field, number) : reflection.SetUInt32(message, &field, number);
        return;
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
        const auto number = static_cast<std::uint64_t>(luaL_checkinteger(lua, value));
        add ? reflection.AddUInt64(message, &field, number) : reflection.SetUInt64(message, &field, number);
        return;
    }
    case FieldDescriptor::CPPTYPE_DOUBLE: {
        const double number = luaL_checknumber(lua, value);
        add ? reflection.AddDouble(message, &field, number) : reflection.SetDouble(message, &field, number);
        return;
    }
    case FieldDescriptor::CPPTYPE_FLOAT: {
        const auto number = static_cast<float>(luaL_checknumber(lua, value));
        add ? reflection.AddFloat(message, &field, number) : reflection.SetFloat(message, &field, number);
        return;
    }
    case FieldDescriptor::CPPTYPE_BOOL: {
        // Follows Lua's idea of truth: nil and false are false, while 0 and an empty string count
        // as true.
        const bool flag = lua_toboolean(lua, value) != 0;
        add ? reflection.AddBool(message, &field, flag) : reflection.SetBool(message, &field, flag);
        return;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
        const auto number = static_cast<int>(luaL_checkinteger(lua, value));
        add ? reflection.AddEnumValue(message, &field, number) : reflection.SetEnumValue(message, &field, number);
        return;
    }
    case FieldDescriptor::CPPTYPE_STRING: {
        std::size_t size = 0;
        // The length is taken along with the text, so bytes fields may contain zero bytes.
        const char* text = luaL_checklstring(lua, value, &size);
        add ? reflection.AddString(message, &field, std::string(text, size))
            : reflection.SetString(message, &field, std::string(text, size));
        return;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
        // Assigning nil removes the part, which matches reading an absent part as nil. Adding nil
        // to a list is refused by the type check below.
        if (!add && lua_isnil(lua, value)) {
            reflection.ClearField(message, &field);
            return;
        }
        Target part = CheckTarget(lua, value);
        if (part.message == nullptr || part.message->GetDescriptor() != field.message_type()) {
            luaL_error(lua, "%s takes a %s", field.full_name().c_str(), field.message_type()->full_name().c_str());
        }
        Protobuf* slot = add ? reflection.AddMessage(message, &field) : reflection.MutableMessage(message, &field);
        // The content is copied, so later changes to the message that was assigned do not show up
        // in this one.
        slot->CopyFrom(*part.message);
        return;
    }
    }
}

/// The property name the module's generated classes give a field: its camel-case name with a capital first letter
/// ("poolId" is `PoolId`).
std::string PropertyName(const google::protobuf::FieldDescriptor& field)
{
    std::string name = field.camelcase_name();
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    return name;
}

/// The field a member name stands for: the schema's own name ("poolId") or the field's property name ("PoolId").
const google::protobuf::FieldDescriptor* FieldOfMember(const google::protobuf::Descriptor& type, std::string_view key)
{
    // The schema's own name goes first, so it wins if another field has the same text as its
    // property name.
    if (const auto* field = type.FindFieldByName(std::string(key))) {
        return field;
    }
    // Property names start with a capital letter, so other keys skip the scan. "PoolId" reaches
    // the loop, while an unknown "poolid" ends here.
    if (key.empty() || key[0] < 'A' || key[0] > 'Z') {
        return nullptr;
    }
    for (int i = 0; i < type.field_count(); ++i) {
        if (PropertyName(*type.field(i)) == key) {
            return type.field(i);
        }
    }
    return nullptr;
}

// luaL_error does not return, so the reference at the end is formed from a field that was found.
const google::protobuf::FieldDescriptor& CheckMessageField(lua_State* lua, const Target& target, int nameIndex)
{
    const char* name = luaL_checkstring(lua, nameIndex);
    const auto* field = FieldOfMember(*target.message->GetDescriptor(), name);
    if (field == nullptr) {
        luaL_error(lua, "%s has no field %s", target.message->GetTypeName().c_str(), name);
    }
    return *field;
}

// Shared body of the message methods. MessageIndex binds the method's name as upvalue 1 and the
// message comes as the first argument, as in `message:Add("ids", 5)`. The branches compare that
// name, and one that none of them handles falls through to the type name at the end.
int MessageMethodBody(lua_State* lua)
{
    const std::string_view name = lua_tostring(lua, lua_upvalueindex(1));
    Target target = CheckTarget(lua, 1);
    if (target.message == nullptr) {
        return luaL_error(lua, "%s needs a message", name.data());
    }
    if (name == "Add") {
        const auto& field = CheckMessageField(lua, target, 2);
        if (!field.is_repeated()) {
            return luaL_error(lua, "%s is not a list", field.name().c_str());
        }
        SetMessageField(lua, target, field, 3, true);
        return 0;
    }
    if (name == "Size") {
        const auto& field = CheckMessageField(lua, target, 2);
        // A singular field counts as one element, whether or not it is set.
        lua_pushinteger(lua,
                        field.is_repeated() ? target.message->GetReflection()->FieldSize(*target.message, &field) : 1);
        return 1;
    }
    if (name == "At") {
        const auto& field = CheckMessageField(lua, target, 2);
        const lua_Integer index = luaL_checkinteger(lua, 3);
        const int size = target.message->GetReflection()->FieldSize(*target.message, &field);
        if (!field.is_repeated() || index < 1 || index > size) {
            return luaL_error(lua, "%s has no element %d", field.name().c_str(), static_cast<int>(index));
        }
        // Scripts count from 1 and reflection from 0. For a map the position is in key order: with
        // keys 7, 2, 5 stored in that order, At(1) takes position 1, the entry with key 2.
        const int position = static_cast<int>(index - 1);
        PushMessageField(lua, target, field,
                         field.is_map() ? ElementOrder(*target.message, field)[static_cast<std::size_t>(position)]
                                        : position);
        return 1;
    }
    if (name == "Clone") {
        // New on a message gives an empty one of the same concrete class, so the copy does not
        // need to know the class at compile time.
        std::shared_ptr<Protobuf> copy(target.message->New());
        copy->CopyFrom(*target.message);
        LuaValues::Push(lua, Engine::Value::FromObject(std::move(copy)));
        return 1;
    }
    if (name == "Equals" || name == "MergeFrom") {
        // An absent other message is unequal, and merging it changes nothing.
        const Target other = CheckTarget(lua, 2);
        // Generated classes have one descriptor object each, so comparing the pointers compares
        // the classes.
        const bool sameClass =
            other.message != nullptr && other.message->GetDescriptor() == target.message->GetDescriptor();
        if (name == "Equals") {
            lua_pushboolean(
                lua, sameClass && google::protobuf::util::MessageDifferencer::Equals(*target.message, *other.message));
            return 1;
        }
        if (other.message != nullptr && !sameClass) {
            return luaL_error(lua, "MergeFrom needs a %s", target.message->GetTypeName().c_str());
        }
        if (sameClass) {
            target.message->MergeFrom(*other.message);
        }
        return 0;
    }
    if (name == "GetHashCode") {
        // Equal messages write equal bytes, so they hash alike.
        const std::size_t hash = std::hash<std::string>{}(Protocol::Encode(*target.message));
        // Cut to the low 32 bits and read as signed, so the result fits an int32: low bits
        // 0xFFFFFFFF give -1.
        lua_pushinteger(lua, static_cast<std::int32_t>(static_cast<std::uint32_t>(hash)));
        return 1;
    }
    if (name == "CalculateSize") {
        lua_pushinteger(lua, static_cast<lua_Integer>(target.message->ByteSizeLong()));
        return 1;
    }
    if (name == "ToString") {
        const std::string text = Protocol::LogText(*target.message);
        lua_pushlstring(lua, text.data(), text.size());
        return 1;
    }
    if (name == "Serialize") {
        const std::string bytes = Protocol::Encode(*target.message);
        lua_pushlstring(lua, bytes.data(), bytes.size());
        return 1;
    }
    if (name == "Parse") {
        std::size_t size = 0;
        const char* bytes = luaL_checklstring(lua, 2, &size);
        // Parsing replaces the message's former content. Malformed input gives false to the
        // script, not an error.
        lua_pushboolean(lua, target.message->ParseFromArray(bytes, static_cast<int>(size)));
        return 1;
    }
    // Reached for TypeName, the one name in MessageIndex's list without a branch of its own. A
    // name added to that list needs a branch above, or it will answer with the type name.
    lua_pushstring(lua, target.message->GetTypeName().c_str());
    return 1;
}

int MessageMethod(lua_State* lua)
{
    return Guarded(lua, [lua] { return MessageMethodBody(lua); });
}

// Resolves `message.key` in a fixed order: fields, then field numbers, then the descriptor, then
// methods. A singular field therefore hides a method of the same name. Returning 0 gives the
// script nil.
int MessageIndex(lua_State* lua, const Target& target, const char* key)
{
    const google::protobuf::Descriptor& type = *target.message->GetDescriptor();
    if (const auto* field = FieldOfMember(type, key)) {
        if (!field->is_repeated()) {
            PushMessageField(lua, target, *field, 0);
            return 1;
        }
        // A list's property gives its elements as a table: reading it is what the module does with replies.
        if (key[0] >= 'A' && key[0] <= 'Z') {
            const std::vector<int> order = ElementOrder(*target.message, *field);
            // Built anew on each read, so adding to this table does not change the message; `Add`
            // does that. Elements that are messages are shared with the list, and changing them
            // does change it.
            lua_createtable(lua, static_cast<int>(order.size()), 0);
            for (std::size_t i = 0; i < order.size(); ++i) {
                PushMessageField(lua, target, *field, order[i]);
                lua_rawseti(lua, -2, static_cast<lua_Integer>(i) + 1);
            }
            return 1;
        }
    }
    const std::string_view member(key);
    constexpr std::string_view kFieldNumber = "FieldNumber";
    // "PoolIdFieldNumber" loses its ending and looks up "PoolId". The size test keeps a bare
    // "FieldNumber" from looking up an empty name.
    if (member.size() > kFieldNumber.size() && member.ends_with(kFieldNumber)) {
        if (const auto* field = FieldOfMember(type, member.substr(0, member.size() - kFieldNumber.size()))) {
            lua_pushinteger(lua, field->number());
            return 1;
        }
    }
    if (member == "Descriptor") {
        LuaValues::Push(lua, Engine::Value::FromObject(std::make_shared<ScriptMessageDescriptor>(
                                 ScriptMessageDescriptor{target.message->GetDescriptor()})));
        return 1;
    }
    for (const char* method : {"Add", "Size", "At", "Serialize", "Parse", "TypeName", "Clone", "Equals", "GetHashCode",
                               "MergeFrom", "CalculateSize", "ToString"}) {
        if (std::strcmp(method, key) == 0) {
            lua_pushstring(lua, method);
            lua_pushcclosure(lua, MessageMethod, 1);
            return 1;
        }
    }
    return 0;
}

int NewMessageBody(lua_State* lua)
{
    const char* name = luaL_checkstring(lua, 1);
    // Finds message types compiled into the program, by full name with the package.
    const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    if (descriptor == nullptr) {
        return luaL_error(lua, "no message %s", name);
    }
    // The factory keeps ownership of the prototype; the message that New makes from it belongs to
    // the shared_ptr.
    const Protobuf* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
    LuaValues::Push(lua, Engine::Value::FromObject(std::shared_ptr<Protobuf>(prototype->New())));
    return 1;
}

int NewMessage(lua_State* lua)
{
    return Guarded(lua, [lua] { return NewMessageBody(lua); });
}

// --- registered types ---

int NativeMethod(lua_State* lua)
{
    // Calls a registered method on an object, with the method's name as upvalue 1 and the object
    // as argument 1. The overload is chosen here, by the number of arguments in this call.
    return Guarded(lua, [lua] {
        const char* name = lua_tostring(lua, lua_upvalueindex(1));
        Target target = CheckTarget(lua, 1);
        // Scripts can hold a wrapper longer than its object lives, so the target is resolved again
        // for each call.
        if (target.type == nullptr || target.pointer == nullptr) {
            return luaL_error(lua, "%s called on something that is gone", name);
        }
        const int argCount = lua_gettop(lua) - 1;
        if (const Engine::MethodInfo* method = target.type->FindMethod(name, argCount)) {
            const std::vector<Engine::Value> args = ReadArguments(lua, 2);
            LuaValues::Push(lua, target.type->InvokeMethod(target.pointer, *method, args));
            return 1;
        }
        // A static method of the type that takes the object first is called on the object too, so that a
        // binding can give a class calls it does not declare (`button:AddOnPress(f)`).
        const Engine::MethodInfo* extension = target.type->FindMethod(name, argCount + 1);
        if (extension == nullptr || !extension->IsStatic()) {
            return luaL_error(lua, "%s has no method %s taking %d arguments", target.type->Name().c_str(), name,
                              argCount);
        }
        // Reads from 1 to include the object. For `button:AddOnPress(f)` the stack holds two
        // values, argCount is 1, and the static method found takes the two parameters button and
        // f.
        const std::vector<Engine::Value> args = ReadArguments(lua, 1);
        LuaValues::Push(lua, extension->Invoke(nullptr, args));
        return 1;
    });
}

int ObjectIndex(lua_State* lua)
{
    return Guarded(lua, [lua] {
        Target target = CheckTarget(lua, 1);
        const char* key = luaL_checkstring(lua, 2);
        if (target.message != nullptr) {
            return MessageIndex(lua, target, key);
        }
        // Reading from an object that is gone gives nil, so a script can probe it; calling a
        // method or setting a field on it raises an error.
        if (target.type == nullptr || target.pointer == nullptr) {
            return 0;
        }
        if (const Engine::FieldInfo* field = target.type->FindField(key)) {
            LuaValues::Push(lua, target.type->GetField(target.pointer, *field));
            return 1;
        }
        // Any overload will do here, since the argument count is not known until the call. The
        // bound name lets NativeMethod pick the right one.
        if (target.type->FindMethod(key) != nullptr) {
            lua_pushvalue(lua, 2);
            lua_pushcclosure(lua, NativeMethod, 1);
            return 1;
        }
        return 0;
    });
}

int ObjectNewIndex(lua_State* lua)
{
    return Guarded(lua, [lua] {
        Target target = CheckTarget(lua, 1);
        const char* key = luaL_checkstring(lua, 2);
        if (target.message != nullptr) {
            // For messages the key goes through the same field look-up as reading, so both the
            // schema name and the property name can be assigned.
            SetMessageField(lua, target, CheckMessageField(lua, target, 2), 3, false);
            return 0;
        }
        const Engine::FieldInfo* field = target.type != nullptr ? target.type->FindField(key) : nullptr;
        if (field == nullptr || target.pointer == nullptr) {
            return luaL_error(lua, "no field %s to set", key);
        }
        std::string error;
        // SetField reports a failure through `error`, which becomes a script error naming the type
        // and the field.
        if (!target.type->SetField(target.pointer, *field, LuaValues::Read(lua, 3), &error)) {
            return luaL_error(lua, "%s.%s: %s", target.type->Name().c_str(), key, error.c_str());
        }
        return 0;
    });
}

// Needed because Push makes a new userdata each time an object crosses: two wrappers of one object
// differ for Lua but hold the same address. Two wrappers whose objects are gone also compare
// equal, as both pointers are null.
int ObjectEquals(lua_State* lua)
{
    lua_pushboolean(lua, CheckTarget(lua, 1).pointer == CheckTarget(lua, 2).pointer);
    return 1;
}

int ObjectCollect(lua_State* lua)
{
    // Lua frees the userdata's memory but knows nothing of C++ destructors, so the object placed
    // in it is destroyed by hand here.
    static_cast<BoundObject*>(lua_touserdata(lua, 1))->~BoundObject();
    return 0;
}

int FunctionCall(lua_State* lua)
{
    return Guarded(lua, [lua] {
        // The callback is reached through an upvalue, so scripts hold a true Lua function and not
        // the userdata.
        auto* bound = static_cast<BoundFunction*>(lua_touserdata(lua, lua_upvalueindex(1)));
        const std::vector<Engine::Value> args = ReadArguments(lua, 1);
        LuaValues::Push(lua, bound->function(args));
        return 1;
    });
}

int FunctionCollect(lua_State* lua)
{
    static_cast<BoundFunction*>(lua_touserdata(lua, 1))->~BoundFunction();
    return 0;
}

int StaticMethod(lua_State* lua)
{
    return Guarded(lua, [lua] {
        auto* bound = static_cast<BoundType*>(lua_touserdata(lua, lua_upvalueindex(1)));
        const char* name = lua_tostring(lua, lua_upvalueindex(2));
        // `manager:Call(...)` on what the singleton accessor gave passes the manager first; it is not an argument.
        const int first = lua_rawequal(lua, 1, lua_upvalueindex(1)) != 0 ? 2 : 1;
        // `manager:Call(5)` has two values on the stack and first = 2, giving one argument;
        // `Type.Call(5)` has one value and first = 1, also giving one. With no arguments
        // lua_rawequal gives 0 for the empty slot, so the count is 0.
        const int argCount = lua_gettop(lua) - first + 1;
        const Engine::MethodInfo* method = bound->type->FindMethod(name, argCount);
        if (method == nullptr || !method->IsStatic()) {
            return luaL_error(lua, "%s has no static %s taking %d arguments", bound->type->Name().c_str(), name,
                              argCount);
        }
        const std::vector<Engine::Value> args = ReadArguments(lua, first);
        LuaValues::Push(lua, method->Invoke(nullptr, args));
        return 1;
    });
}

/// The manager as scripts hold it: its registered type, whose statics reach the one instance.
int SingletonAccessor(lua_State* lua)
{
    lua_pushvalue(lua, lua_upvalueindex(1));
    return 1;
}

// Resolves a key on a registered type. An enumeration is tested first and gives the enumerator's
// number, or nil for an unknown name. Other types give their singleton accessor or a static call
// bound to this type.
int TypeIndex(lua_State* lua)
{
    auto* bound = static_cast<BoundType*>(luaL_checkudata(lua, 1, kTypeMeta));
    const char* key = luaL_checkstring(lua, 2);
    if (bound->enumeration != nullptr) {
        if (auto value = bound->enumeration->ValueOf(key)) {
            lua_pushinteger(lua, *value);
            return 1;
        }
        return 0;
    }
    if (!bound->type->SingletonAccessor().empty() && bound->type->SingletonAccessor() == key) {
        lua_pushvalue(lua, 1);
        lua_pushcclosure(lua, SingletonAccessor, 1);
        return 1;
    }
    if (bound->type->FindMethod(key) == nullptr) {
        return 0;
    }
    // StaticMethod relies on this order: the type is upvalue 1 and the name is upvalue 2.
    lua_pushvalue(lua, 1);
    lua_pushvalue(lua, 2);
    lua_pushcclosure(lua, StaticMethod, 2);
    return 1;
}

int FindNative(lua_State* lua)
{
    const char* name = luaL_checkstring(lua, 1);
    const auto& registry = Engine::TypeRegistry::Instance();
    BoundType found{registry.Find(name), registry.FindEnum(std::string_view(name))};
    if (found.type == nullptr && found.enumeration == nullptr) {
        return luaL_error(lua, "no game type %s", name);
    }
    // Holds two plain pointers to registry data, so its metatable needs no __gc.
    new (lua_newuserdatauv(lua, sizeof(BoundType), 0)) BoundType(found);
    luaL_setmetatable(lua, kTypeMeta);
    return 1;
}

/// The iterator of an ordered `pairs`: upvalue 1 holds the keys in order, upvalue 2 the position reached. A key
/// the script has since cleared is passed over.
int OrderedNext(lua_State* lua)
{
    const auto count = static_cast<lua_Integer>(lua_rawlen(lua, lua_upvalueindex(1)));
    lua_Integer position = lua_tointeger(lua, lua_upvalueindex(2));
    // With keys a, b, c and b cleared after the start, the position goes from 1 to 3: at 2 the
    // value is nil, both pushed values are dropped and the loop goes on. Keys the script adds
    // later are not in the list and are not visited.
    while (position < count) {
        ++position;
        lua_rawgeti(lua, lua_upvalueindex(1), position);
        lua_pushvalue(lua, -1);
        lua_rawget(lua, 1);
        if (!lua_isnil(lua, -1)) {
            // The position is saved in the closure, so the iterator does not use the key that the
            // for loop passes back to it.
            lua_pushinteger(lua, position);
            lua_replace(lua, lua_upvalueindex(2));
            return 2;
        }
        lua_pop(lua, 2);
    }
    lua_pushinteger(lua, position);
    lua_replace(lua, lua_upvalueindex(2));
    return 0;
}

/// `__pairs` of a keyed table: a fresh walk over the keys of upvalue 1.
int OrderedPairs(lua_State* lua)
{
    lua_pushvalue(lua, lua_upvalueindex(1));
    // A new closure with its own position for each walk lets nested loops over the same table run
    // independently.
    lua_pushinteger(lua, 0);
    lua_pushcclosure(lua, OrderedNext, 2);
    lua_pushvalue(lua, 1);
    lua_pushnil(lua);
    return 3;
}

// Builds a data table and a list of its keys in entry order, then attaches a __pairs that walks
// the list, since Lua's own `next` keeps no order. The list lives as an upvalue, out of the data
// table itself.
void PushKeyedTable(lua_State* lua, const ScriptKeyedTable& keyed)
{
    luaL_checkstack(lua, 6, "keyed table");
    const int size = static_cast<int>(keyed.entries.size());
    lua_createtable(lua, 0, size);
    lua_createtable(lua, size, 0);
    lua_Integer position = 0;
    for (const auto& [key, item] : keyed.entries) {
        LuaValues::Push(lua, key);
        // A Lua table cannot be indexed by nil, so such an entry is dropped. The position grows
        // for kept keys alone: keys 3, nil, 1 give the list {3, 1} without a hole.
        if (lua_isnil(lua, -1)) {
            lua_pop(lua, 1);
            continue;
        }
        lua_pushvalue(lua, -1);
        // The stack is now data table, key list, key and its copy; the copy goes into the list at
        // -3 and the key stays for the data table.
        lua_rawseti(lua, -3, ++position);
        LuaValues::Push(lua, item);
        lua_rawset(lua, -4);
    }
    lua_createtable(lua, 0, 1);
    // Moves the key list above the new metatable, where lua_pushcclosure takes it as its upvalue.
    lua_insert(lua, -2);
    lua_pushcclosure(lua, OrderedPairs, 1);
    lua_setfield(lua, -2, "__pairs");
    lua_setmetatable(lua, -2);
}

void PushBound(lua_State* lua, BoundObject bound)
{
    // Placement new runs a real constructor in Lua's memory. The metatable follows at once,
    // because its __gc is what destroys the object.
    new (lua_newuserdatauv(lua, sizeof(BoundObject), 0)) BoundObject(std::move(bound));
    luaL_setmetatable(lua, kObjectMeta);
}

// Tells whether a table crosses as a list, by comparing the number of integer keys with the raw
// length. {10, 20, 30} gives 3 and 3; a table with keys 1 and 3 has two keys but a length of 1 or
// 3. An empty table counts as a sequence. `index` must be absolute, as the walk pushes values.
bool IsSequence(lua_State* lua, int index)
{
    const auto length = static_cast<lua_Integer>(lua_rawlen(lua, index));
    lua_Integer count = 0;
    lua_pushnil(lua);
    while (lua_next(lua, index) != 0) {
        // Drops the value and leaves the key, which lua_next needs to find the next entry.
        lua_pop(lua, 1);
        if (!lua_isinteger(lua, -1)) {
            lua_pop(lua, 1);
            return false;
        }
        ++count;
    }
    return count == length;
}

} // namespace

// Wraps a registry reference and takes it over. The identity is made from the interpreter and the
// function's address, not from the reference number, so reading one function twice gives the same
// identity.
Engine::ValueFunction LuaValues::MakeScriptFunction(std::shared_ptr<LuaState> state, int ref, const void* function)
{
    // Built before `state` is moved into the ScriptFunction; afterwards state.get() would be null.
    Engine::DelegateIdentity identity{state.get(), kScriptFunctionTag, {}};
    std::memcpy(identity.function.data(), &function, sizeof(function));
    return Engine::ValueFunction::FromCallable(std::make_shared<ScriptFunction>(std::move(state), ref), identity);
}

void LuaValues::PushWeak(lua_State* lua, const Engine::Value& value, Engine::Value (*rewrap)(std::shared_ptr<void>))
{
    const Engine::ObjectValue* object = value.AsObject();
    if (object == nullptr || rewrap == nullptr) {
        lua_pushnil(lua);
        return;
    }
    // The strong value stays empty and a non-null `rewrap` makes Resolve take the weak path, so
    // this userdata does not keep the object alive.
    PushBound(lua, BoundObject{Engine::Value(), object->pointer, rewrap});
}

// Pushes exactly one value and calls itself for lists and maps. Kinds that Lua has itself are
// copied, so a script changing such a table does not change the game's value.
void LuaValues::Push(lua_State* lua, const Engine::Value& value)
{
    using Kind = Engine::Value::Kind;
    // Each level of nesting asks for its own slots, since a C function is guaranteed just a small
    // number of them.
    luaL_checkstack(lua, 4, "value too deep");
    switch (value.GetKind()) {
    case Kind::None:
        lua_pushnil(lua);
        return;
    case Kind::Bool:
        lua_pushboolean(lua, *value.TryGet<bool>());
        return;
    case Kind::Int:
        lua_pushinteger(lua, *value.TryGet<std::int32_t>());
        return;
    case Kind::Int64:
        lua_pushinteger(lua, *value.TryGet<std::int64_t>());
        return;
    case Kind::Float:
    case Kind::Double:
        lua_pushnumber(lua, *value.Number());
        return;
    case Kind::Text: {
        const std::string text = *value.TryGet<std::string>();
        lua_pushlstring(lua, text.data(), text.size());
        return;
    }
    case Kind::Enum:
        lua_pushinteger(lua, value.AsEnum()->value);
        return;
    case Kind::Object:
        // Compared by interpreter, not by raw state: a coroutine of the same interpreter has a state of its own.
        if (auto script = value.TryGet<std::shared_ptr<ScriptObject>>();
            script && (*script)->State().get() == &LuaState::From(lua)) {
            lua_rawgeti(lua, LUA_REGISTRYINDEX, (*script)->Ref());
            return;
        }
        // A proxy of a script object goes back as the script's own table, so the script sees its
        // fields and methods and not a wrapper around itself.
        if (const ScriptObject* script = ScriptAdaptors::Instance().ScriptObjectOf(*value.AsObject());
            script != nullptr && script->State().get() == &LuaState::From(lua)) {
            lua_rawgeti(lua, LUA_REGISTRYINDEX, script->Ref());
            return;
        }
        // Must come before the general case, which would wrap the keyed table as an opaque object.
        if (auto keyed = value.TryGet<std::shared_ptr<ScriptKeyedTable>>()) {
            PushKeyedTable(lua, **keyed);
            return;
        }
        PushBound(lua, BoundObject{value});
        return;
    case Kind::Node:
        // A node is kept as the value it came in, and whether it still exists is checked in
        // TargetOf at each use.
        PushBound(lua, BoundObject{value});
        return;
    case Kind::List: {
        const Engine::ValueList& list = *value.List();
        lua_createtable(lua, static_cast<int>(list.size()), 0);
        for (std::size_t i = 0; i < list.size(); ++i) {
            Push(lua, list[i]);
            lua_rawseti(lua, -2, static_cast<lua_Integer>(i) + 1);
        }
        return;
    }
    case Kind::Map: {
        const Engine::ValueMap& map = *value.Map();
        lua_createtable(lua, 0, static_cast<int>(map.Size()));
        for (const auto& [key, item] : map) {
            // An empty item is pushed as nil, and setting nil stores nothing, so its key is absent
            // from the script's table.
            Push(lua, item);
            lua_setfield(lua, -2, key.c_str());
        }
        return;
    }
    case Kind::Function: {
        auto function = *value.TryGet<Engine::ValueFunction>();
        // A script function handed back keeps its identity: the script sees the very function it gave.
        if (function.Identity().targetTag == kScriptFunctionTag && function.Identity().target == &LuaState::From(lua)) {
            const void* pointer = nullptr;
            std::memcpy(&pointer, function.Identity().function.data(), sizeof(pointer));
            lua_getfield(lua, LUA_REGISTRYINDEX, "skyvault.functions");
            lua_rawgetp(lua, -1, pointer);
            lua_remove(lua, -2);
            // A nil means the weak table no longer lists the function; it is popped and the
            // callback is wrapped like one from the game.
            if (!lua_isnil(lua, -1)) {
                return;
            }
            lua_pop(lua, 1);
        }
        // Lua functions have no metatable or finalizer of their own, so the callback sits in a
        // userdata that the closure holds as an upvalue. When the closure is collected, the
        // userdata's __gc releases the callback.
        new (lua_newuserdatauv(lua, sizeof(BoundFunction), 0)) BoundFunction{std::move(function)};
        luaL_setmetatable(lua, kFunctionMeta);
        lua_pushcclosure(lua, FunctionCall, 1);
        return;
    }
    }
}

namespace {

/// How deep a script table may nest when it crosses to the game. A table that holds itself would otherwise recurse
/// until the native stack runs out; deeper data than this is a script fault.
constexpr int kMaxNesting = 100;

Engine::Value ReadNested(lua_State* lua, int index, int depth);

} // namespace

Engine::Value LuaValues::Read(lua_State* lua, int index)
{
    return ReadNested(lua, index, 0);
}

namespace {

Engine::Value ReadNested(lua_State* lua, int index, int depth)
{
    // The cases below push values, which would shift a relative index such as -1.
    index = lua_absindex(lua, index);
    switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN:
        return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
        // Integers that fit become int32, larger ones int64: 2147483647 is an int32 and 2147483648
        // an int64. A number held as a float stays a double, so 3.0 does not become an integer.
        if (lua_isinteger(lua, index)) {
            const lua_Integer number = lua_tointeger(lua, index);
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
            return static_cast<std::int64_t>(number);
        }
        return static_cast<double>(lua_tonumber(lua, index));
    case LUA_TSTRING: {
        std::size_t size = 0;
        const char* text = lua_tolstring(lua, index, &size);
        return std::string(text, size);
    }
    case LUA_TTABLE: {
        if (lua_getmetatable(lua, index)) {
            // A metatable whose __class is a table marks a script object. Other tables with a
            // metatable, such as keyed tables, go on as plain data.
            const bool scriptObject = lua_getfield(lua, -1, "__class") == LUA_TTABLE;
            std::string className;
            if (scriptObject && lua_getfield(lua, -1, "__name") == LUA_TSTRING) {
                className = lua_tostring(lua, -1);
            }
            // __name is pushed for script objects alone, so three values are on the stack for them
            // (metatable, __class, __name) and two otherwise.
            lua_pop(lua, scriptObject ? 3 : 2);
            if (scriptObject) {
                // An object of a class that extends a game type is known to the game by its proxy: handing it
                // over (a script screen passing itself to a game call) gives the proxy, not a second handle.
                lua_pushstring(lua, "__native");
                lua_rawget(lua, index);
                if (auto* native = static_cast<BoundObject*>(luaL_testudata(lua, -1, kObjectMeta))) {
                    Engine::Value proxy = native->Resolve();
                    lua_pop(lua, 1);
                    return proxy;
                }
                lua_pop(lua, 1);
                // luaL_ref pops its value, so a copy is pushed. The game receives a handle that
                // refers to this very table, not a copy of its content.
                lua_pushvalue(lua, index);
                LuaState& state = LuaState::From(lua);
                auto object =
                    std::make_shared<ScriptObject>(state.shared_from_this(), luaL_ref(lua, LUA_REGISTRYINDEX));
                object->SetClassName(std::move(className));
                return Engine::Value::FromObject(std::move(object));
            }
        }
        // The outermost table has depth 0, so 100 levels pass and the 101st is refused. Script
        // objects have returned above and are handed over whole, so references between them do not
        // count as nesting.
        if (depth >= kMaxNesting) {
            // Thrown, not raised: every reader runs under a guard that turns it into a script error there.
            throw std::runtime_error("a table handed to the game nests deeper than " + std::to_string(kMaxNesting) +
                                     " levels (or holds itself)");
        }
        luaL_checkstack(lua, 4, "table too deep");
        if (IsSequence(lua, index)) {
            Engine::ValueList list;
            const auto length = static_cast<lua_Integer>(lua_rawlen(lua, index));
            for (lua_Integer i = 1; i <= length; ++i) {
                lua_rawgeti(lua, index, i);
                list.push_back(ReadNested(lua, -1, depth + 1));
                lua_pop(lua, 1);
            }
            return list;
        }
        // A table that is not a sequence becomes a map with text keys: {[5] = "x"} arrives with
        // the key "5".
        Engine::ValueMap map;
        lua_pushnil(lua);
        while (lua_next(lua, index) != 0) {
            lua_pushvalue(lua, -2);
            map.Set(luaL_tolstring(lua, -1, nullptr), ReadNested(lua, -3, depth + 1));
            // Removes the key's text, the key's copy and the value, leaving the original key for
            // lua_next.
            lua_pop(lua, 3);
        }
        return map;
    }
    case LUA_TFUNCTION: {
        // A game callback that comes back from a script is taken out of its wrapper; wrapping it
        // again would add a trip through Lua to each call.
        if (lua_tocfunction(lua, index) == FunctionCall) {
            lua_getupvalue(lua, index, 1);
            auto function = static_cast<BoundFunction*>(lua_touserdata(lua, -1))->function;
            lua_pop(lua, 1);
            return function;
        }
        const void* pointer = lua_topointer(lua, index);
        lua_getfield(lua, LUA_REGISTRYINDEX, "skyvault.functions");
        lua_pushvalue(lua, index);
        // Records the function under its address so that Push can find it again. The entry is
        // weak; the registry reference taken below is what keeps the function alive for the game.
        lua_rawsetp(lua, -2, pointer);
        lua_pop(lua, 1);
        lua_pushvalue(lua, index);
        LuaState& state = LuaState::From(lua);
        return LuaValues::MakeScriptFunction(state.shared_from_this(), luaL_ref(lua, LUA_REGISTRYINDEX), pointer);
    }
    case LUA_TUSERDATA:
        if (auto* bound = static_cast<BoundObject*>(luaL_testudata(lua, index, kObjectMeta))) {
            return bound->Resolve();
        }
        // Other userdata, such as a registered type, have no game value and read as empty.
        return {};
    default:
        return {};
    }
}

} // namespace

void LuaValues::OpenBindings(lua_State* lua)
{
    luaL_newmetatable(lua, kObjectMeta);
    const luaL_Reg objectMethods[] = {{"__index", ObjectIndex},
                                      {"__newindex", ObjectNewIndex},
                                      {"__eq", ObjectEquals},
                                      {"__gc", ObjectCollect},
                                      {nullptr, nullptr}};
    luaL_setfuncs(lua, objectMethods, 0);
    // A false __metatable hides the metatable: getmetatable returns false to scripts and
    // setmetatable raises an error, so they cannot get at __gc or replace the handlers.
    lua_pushboolean(lua, 0);
    lua_setfield(lua, -2, "__metatable");
    lua_pop(lua, 1);

    // Needs no __index or __call, since this userdata is reached through the FunctionCall closure.
    luaL_newmetatable(lua, kFunctionMeta);
    lua_pushcfunction(lua, FunctionCollect);
    lua_setfield(lua, -2, "__gc");
    lua_pushboolean(lua, 0);
    lua_setfield(lua, -2, "__metatable");
    lua_pop(lua, 1);

    luaL_newmetatable(lua, kTypeMeta);
    lua_pushcfunction(lua, TypeIndex);
    lua_setfield(lua, -2, "__index");
    lua_pushboolean(lua, 0);
    lua_setfield(lua, -2, "__metatable");
    lua_pop(lua, 1);

    // Script functions by address, weakly, so that one handed back to the script is the same function again.
    lua_newtable(lua);
    lua_newtable(lua);
    // Weak values: an entry disappears once its function is collected, so the table does not hold
    // on to callbacks that both sides have dropped.
    lua_pushstring(lua, "v");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    lua_setfield(lua, LUA_REGISTRYINDEX, "skyvault.functions");

    // The two entry points for scripts: Native finds a registered type or enumeration by name, and
    // Message makes an empty message by its full name.
    lua_pushcfunction(lua, FindNative);
    lua_setglobal(lua, "Native");
    lua_pushcfunction(lua, NewMessage);
    lua_setglobal(lua, "Message");
}
