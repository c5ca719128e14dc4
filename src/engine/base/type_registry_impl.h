/*
 * Turns C++ members, accessors, functions and enumerators into type-erased entries that work on
 * `Value`. A `ValueCodec` specialisation, picked at compile time from the C++ type, encodes with
 * `ToValue` and decodes with `FromValue`; container codecs call the codec of their element type.
 * `TypeRegistry::Add` inserts a `TypeInfo`, links it to its base and hands back a `TypeBuilder`,
 * whose calls append lambdas wrapping those codecs, so bases have to be added before the types
 * derived from them. Decoding reports failure by returning false with a text, while method calls
 * turn that text into a `BadValueAccess`. Apart from the record codec, which passes `out` on to
 * `RecordFromMap`, a failed `FromValue` leaves `out` as it was.
 */
#pragma once

// Templates behind type_registry.h: value conversions and the builders.

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine {

namespace Detail {

// Returns false in all cases, so a codec can store its message and fail in one `return` statement.
// A null `error` means the caller does not want the text.
inline bool Fail(std::string* error, std::string message)
{
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

// These traits match the exact type: `Handle<T>` gives true, but `const Handle<T>` or a class
// derived from it gives false. They keep types that have a codec of their own out of the record
// codec, which would otherwise accept any class.
template <typename T>
inline constexpr bool kIsHandle = false;
template <typename T>
inline constexpr bool kIsHandle<Handle<T>> = true;

template <typename T>
inline constexpr bool kIsVector = false;
template <typename T, typename A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <typename T>
inline constexpr bool kIsSharedPtr = false;
template <typename T>
inline constexpr bool kIsSharedPtr<std::shared_ptr<T>> = true;

// Told apart from other vectors because its items must go through the remap one by one when a tree
// is copied, where other vectors are simply assigned.
template <typename T>
inline constexpr bool kIsHandleVector = false;
template <typename T, typename A>
inline constexpr bool kIsHandleVector<std::vector<Handle<T>, A>> = true;

template <typename T>
inline constexpr bool kIsGlm = false;
template <glm::length_t N, typename T, glm::qualifier Q>
inline constexpr bool kIsGlm<glm::vec<N, T, Q>> = true;
template <typename T, glm::qualifier Q>
inline constexpr bool kIsGlm<glm::qua<T, Q>> = true;

/// Sets the fields of a registered record from a map; unknown keys are errors that name them.
bool RecordFromMap(const TypeInfo& type, void* object, const ValueMap& map, std::string* error);
Value RecordToMap(const TypeInfo& type, const void* object);
void RecordCopy(const TypeInfo& type, void* to, const void* from, const ObjectRemap& remap);
// Gives a reference, so callers use the result without a null check. `cppName` is the
// implementation's `typeid` name, which need not match the registered one.
const TypeInfo& RequireType(std::type_index type, const char* cppName);

} // namespace Detail

template <>
struct ValueCodec<bool> {
    static Value ToValue(bool value) { return value; }

    static bool FromValue(const Value& value, bool& out, std::string* error)
    {
        if (auto held = value.TryGet<bool>()) {
            out = *held;
            return true;
        }
        return Detail::Fail(error, std::string("expected a bool, found ") + Value::KindName(value.GetKind()));
    }
};

// `bool` counts as integral in C++ and is excluded here because it has its own codec. Character
// types are included, so a `char` field is stored as a number.
template <typename T>
struct ValueCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Value ToValue(T value)
    {
        // Picks the narrowest of two stored widths that holds the type. `int16_t` and `uint16_t`
        // (at most 65535) fit `int32_t`; `uint32_t` reaches 4294967295, which does not, so it is
        // stored as `int64_t`.
        if constexpr (sizeof(T) <= 4 && std::is_signed_v<T>) {
            return static_cast<std::int32_t>(value);
        } else if constexpr (sizeof(T) < 4) {
            return static_cast<std::int32_t>(value);
        } else {
            return static_cast<std::int64_t>(value);
        }
    }

    static bool FromValue(const Value& value, T& out, std::string* error)
    {
        const std::optional<double> number = value.Number();
        // The explicit bool test refuses `true` for a numeric field even if `Number()` would give
        // a number for it.
        if (!number || value.Is<bool>()) {
            return Detail::Fail(error, std::string("expected an integer, found ") + Value::KindName(value.GetKind()));
        }
        // Integers are compared as integers, since a double is exact only up to 2^53 and larger
        // values could be rounded to a neighbour.
        if (auto exact = value.TryGet<std::int64_t>()) {
            // The `> 0` test guards the unsigned cast: -5 would turn into a huge `uint64_t` and be
            // refused even for a signed `T`. For `uint8_t`, -1 fails the first test (below 0) and
            // 300 the second (above 255), while 255 passes both.
            if (*exact < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (*exact > 0 && static_cast<std::uint64_t>(*exact) > std::numeric_limits<T>::max())) {
                return Detail::Fail(error, "integer " + std::to_string(*exact) + " out of range");
            }
            out = static_cast<T>(*exact);
            return true;
        }
        // Whole-valued reals are accepted: 3.0 becomes 3, while 2.5 fails because truncation
        // changes it. NaN fails too, as it is unequal to itself, and an infinity fails the range
        // tests.
        if (std::trunc(*number) != *number || *number < static_cast<double>(std::numeric_limits<T>::min()) ||
            *number > static_cast<double>(std::numeric_limits<T>::max())) {
            return Detail::Fail(error, "not an integer in range: " + value.ToString());
        }
        out = static_cast<T>(*number);
        return true;
    }
};

template <typename T>
struct ValueCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Value ToValue(T value) { return value; }

    static bool FromValue(const Value& value, T& out, std::string* error)
    {
        // As with integers, a bool is not taken as 0 or 1.
        const std::optional<double> number = value.Number();
        if (!number || value.Is<bool>()) {
            return Detail::Fail(error, std::string("expected a number, found ") + Value::KindName(value.GetKind()));
        }
        if (auto exact = value.TryGet<float>()) {
            out = static_cast<T>(*exact);
        } else {
            // Other numeric kinds arrive through `Number()` as a double, so integers are accepted
            // for real fields; a `float` field then rounds to the nearest value it can hold.
            out = static_cast<T>(*number);
        }
        return true;
    }
};

template <>
struct ValueCodec<std::string> {
    static Value ToValue(const std::string& value) { return value; }

    static bool FromValue(const Value& value, std::string& out, std::string* error)
    {
        if (auto held = value.TryGet<std::string>()) {
            out = *std::move(held);
            return true;
        }
        return Detail::Fail(error, std::string("expected a text, found ") + Value::KindName(value.GetKind()));
    }
};

/// Any value, passed through as it is (for script-visible methods that take or give one).
template <>
struct ValueCodec<Value> {
    static Value ToValue(const Value& value) { return value; }

    // Cannot fail, so a method with a `Value` parameter receives the argument undecoded and has to
    // check its kind itself.
    static bool FromValue(const Value& value, Value& out, std::string* /*error*/)
    {
        out = value;
        return true;
    }
};

/// Enumerations hold any 32-bit value read from a file; a text names an enumerator of a registered enumeration.
template <typename E>
struct ValueCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Value ToValue(E value) { return value; }

    static bool FromValue(const Value& value, E& out, std::string* error)
    {
        // Order of attempts: a value already holding this very enum, then a text, then a plain
        // number.
        if (auto held = value.TryGet<E>()) {
            out = *held;
            return true;
        }
        if (auto text = value.TryGet<std::string>()) {
            const EnumInfo* info = TypeRegistry::Instance().FindEnum(typeid(E));
            if (info != nullptr) {
                if (auto number = info->ValueOf(*text)) {
                    out = static_cast<E>(*number);
                    return true;
                }
            }
            // A text ends here when the enumeration is not registered or has no such name. Digits
            // in a text are not parsed, so "3" is looked up as a name.
            return Detail::Fail(error, "no enumerator named \"" + *text + "\"");
        }
        // The number is checked against the underlying type, not the registered names. For an enum
        // over `uint8_t`, 200 is accepted even without an enumerator, while 300 is refused as out
        // of range.
        std::underlying_type_t<E> number{};
        if (!ValueCodec<std::underlying_type_t<E>>::FromValue(value, number, error)) {
            return false;
        }
        out = static_cast<E>(number);
        return true;
    }
};

/// glm vectors and quaternions read from a list of numbers or a map of x, y, z, w (r, g, b, a for colours).
template <glm::length_t N, typename T, glm::qualifier Q>
struct ValueCodec<glm::vec<N, T, Q>> {
    using Vector = glm::vec<N, T, Q>;

    static Value ToValue(const Vector& v)
    {
        ValueList list;
        for (glm::length_t i = 0; i < N; ++i) {
            list.emplace_back(v[i]);
        }
        return list;
    }

    static bool FromValue(const Value& value, Vector& out, std::string* error)
    {
        static constexpr const char* xyzw[] = {"x", "y", "z", "w"};
        static constexpr const char* rgba[] = {"r", "g", "b", "a"};
        // Starts at zero and is assigned to `out` only after all parts have decoded, so a bad
        // third number does not leave two new components in the target.
        Vector result{};
        if (const ValueList* list = value.List()) {
            if (static_cast<glm::length_t>(list->size()) != N) {
                return Detail::Fail(error, "expected " + std::to_string(N) + " numbers");
            }
            for (glm::length_t i = 0; i < N; ++i) {
                if (!ValueCodec<T>::FromValue((*list)[i], result[i], error)) {
                    return false;
                }
            }
        } else if (const ValueMap* map = value.Map()) {
            // Parts missing from the map become 0 rather than keeping the old component: {x: 1, z:
            // 3} read into a `vec3` holding (7, 7, 7) gives (1, 0, 3). The choice between x and r
            // is made per component, with x, y, z, w winning when both are present. Other keys are
            // ignored.
            for (glm::length_t i = 0; i < N; ++i) {
                const Value* part = map->Find(xyzw[i]);
                part = part != nullptr ? part : map->Find(rgba[i]);
                if (part != nullptr && !ValueCodec<T>::FromValue(*part, result[i], error)) {
                    return false;
                }
            }
        } else {
            return Detail::Fail(error, "expected a list of " + std::to_string(N) + " numbers");
        }
        out = result;
        return true;
    }
};

template <typename T, glm::qualifier Q>
struct ValueCodec<glm::qua<T, Q>> {
    // Stored as x, y, z, w, the order in which `FromValue` reads a list. Changing one without the
    // other would scramble saved rotations.
    static Value ToValue(const glm::qua<T, Q>& q) { return ValueList{q.x, q.y, q.z, q.w}; }

    static bool FromValue(const Value& value, glm::qua<T, Q>& out, std::string* error)
    {
        glm::vec<4, T, Q> v{};
        if (!ValueCodec<glm::vec<4, T, Q>>::FromValue(value, v, error)) {
            return false;
        }
        // `wxyz` takes the scalar part first, unlike the stored order. The list [0, 0, 0, 1] gives
        // v.w = 1 and so the identity rotation. Missing map keys count as 0 here as well, so
        // identity needs an explicit w.
        out = glm::qua<T, Q>::wxyz(v.w, v.x, v.y, v.z);
        return true;
    }
};

template <typename T>
struct ValueCodec<Handle<T>> {
    static Value ToValue(const Handle<T>& handle) { return handle; }

    static bool FromValue(const Value& value, Handle<T>& out, std::string* error)
    {
        // None is a valid reference value and clears the handle, so a stored empty reference
        // overwrites an earlier one.
        if (value.IsNone()) {
            out.Reset();
            return true;
        }
        if (auto held = value.TryGet<Handle<T>>()) {
            out = *held;
            return true;
        }
        return Detail::Fail(error, std::string("expected a reference, found ") + Value::KindName(value.GetKind()));
    }

    static Handle<T> Remap(const Handle<T>& from, const ObjectRemap& remap)
    {
        // An empty handle has nothing to map, and calling an empty `std::function` would throw, so
        // both cases return the source handle.
        if (!from || !remap) {
            return from;
        }
        // The remap function deals in `Handle<Object>`, so the handle is widened for the call and
        // the answer narrowed back to `T` with `As`.
        return remap(Handle<Object>(from)).template As<T>();
    }
};

template <typename T, typename A>
struct ValueCodec<std::vector<T, A>> {
    static Value ToValue(const std::vector<T, A>& items)
    {
        ValueList list;
        list.reserve(items.size());
        for (const T& item : items) {
            list.push_back(ValueCodec<T>::ToValue(item));
        }
        return list;
    }

    static bool FromValue(const Value& value, std::vector<T, A>& out, std::string* error)
    {
        const ValueList* list = value.List();
        if (list == nullptr) {
            return Detail::Fail(error, std::string("expected a list, found ") + Value::KindName(value.GetKind()));
        }
        // Items are default-constructed first and decoded in place, so `T` needs a default
        // constructor. The finished vector replaces the old contents as a whole; nothing is merged
        // or appended.
        std::vector<T, A> result(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!ValueCodec<T>::FromValue((*list)[i], result[i], error)) {
                // The position is put in front of the item's own message, so nested lists build a
                // path such as "item 2: item 0: expected an integer, found ...".
                if (error != nullptr) {
                    *error = "item " + std::to_string(i) + ": " + *error;
                }
                return false;
            }
        }
        out = std::move(result);
        return true;
    }
};

/// A registered record held by value: a map of its fields.
template <typename T>
struct ValueCodec<T,
                  std::enable_if_t<std::is_class_v<T> && !Detail::kIsHandle<T> && !Detail::kIsVector<T> &&
                                   !Detail::kIsSharedPtr<T> && !Detail::kIsGlm<T> && !std::is_same_v<T, std::string>>> {
    static Value ToValue(const T& record) { return Detail::RecordToMap(Type(), &record); }

    static bool FromValue(const Value& value, T& out, std::string* error)
    {
        const ValueMap* map = value.Map();
        if (map == nullptr) {
            return Detail::Fail(error, "expected a map of fields for " + Type().Name());
        }
        // Decodes straight into `out` without a temporary, so what a failed read leaves in the
        // record is decided by `RecordFromMap`.
        return Detail::RecordFromMap(Type(), &out, *map, error);
    }

    // Looks the type up on each call instead of caching it, so a codec can be instantiated before
    // its record type is registered, as long as it is not used until then.
    static const TypeInfo& Type() { return Detail::RequireType(typeid(T), typeid(T).name()); }
};

/// A registered object held by shared pointer: a map of its fields with "$type" naming the concrete class, or a
/// shared object value.
template <typename T>
struct ValueCodec<std::shared_ptr<T>> {
    // Wraps the shared object itself rather than writing out its fields, so the value refers to
    // the same instance. Maps are accepted on reading only.
    static Value ToValue(const std::shared_ptr<T>& object)
    {
        if (object == nullptr) {
            return Value();
        }
        return Value::FromObject(object);
    }

    static bool FromValue(const Value& value, std::shared_ptr<T>& out, std::string* error)
    {
        if (value.IsNone()) {
            out.reset();
            return true;
        }
        // An object already held is shared, not cloned: the field and the value then own the same
        // instance.
        if (auto held = value.TryGet<std::shared_ptr<T>>()) {
            out = *held;
            return true;
        }
        // For shared objects a text is an asset name, never a type name; a type is named by
        // "$type" inside a map.
        if (const auto name = value.TryGet<std::string>()) {
            // A file names an asset where it cannot hold the object.
            const auto* resolve = TypeRegistry::Instance().FindAssetResolver(typeid(std::remove_const_t<T>));
            if (resolve == nullptr) {
                return Detail::Fail(error, "\"" + *name + "\" names no asset here");
            }
            std::string reason;
            const Value found = (*resolve)(*name, &reason);
            // The resolver's answer has to hold a `shared_ptr` of this `T`. A null pointer inside
            // it counts as not found, and the resolver's reason is appended when it gave one.
            auto asset = found.TryGet<std::shared_ptr<T>>();
            if (!asset || *asset == nullptr) {
                return Detail::Fail(error, "no asset \"" + *name + "\"" + (reason.empty() ? "" : ": " + reason));
            }
            out = *asset;
            return true;
        }
        const ValueMap* map = value.Map();
        if (map == nullptr) {
            return Detail::Fail(error, std::string("expected an object, found ") + Value::KindName(value.GetKind()));
        }
        const TypeInfo& base = Detail::RequireType(typeid(T), typeid(T).name());
        const TypeInfo* type = &base;
        // "$type" is optional; without it the declared type `T` itself is created. A "$type" that
        // is not a text leaves `type` null and takes the same error path as an unknown name.
        if (const Value* name = map->Find("$type")) {
            const auto text = name->TryGet<std::string>();
            type = text ? TypeRegistry::Instance().Find(*text) : nullptr;
            // The `IsA` test has to come before creation: `UpcastTo` gives null for an unrelated
            // type, which would leave `out` owning an object but pointing at nothing.
            if (type == nullptr || !type->IsA(base)) {
                return Detail::Fail(error, "unknown type " + name->ToString() + " for " + base.Name());
            }
        }
        std::shared_ptr<void> created = type->CreateShared();
        if (created == nullptr) {
            return Detail::Fail(error, "type " + type->Name() + " cannot be created");
        }
        // On failure `created` is the sole owner here, so the half-filled object is released on
        // return and `out` keeps its previous object.
        if (!Detail::RecordFromMap(*type, created.get(), *map, error)) {
            return false;
        }
        // The aliasing constructor shares ownership with `created` but points at the `T` part, so
        // the concrete object is destroyed by its original deleter. `UpcastTo` supplies the
        // pointer because the base part may lie at an offset inside the concrete object.
        out = std::shared_ptr<T>(created, static_cast<T*>(type->UpcastTo(created.get(), base)));
        return true;
    }
};

/// Builds the description of `T`: `types.Add<Spinner, Engine::Component>("Spinner").Field("speed", &Spinner::speed)`.
template <typename T>
class TypeBuilder {
public:
    // Keeps a reference, not a copy. The registry holds its `TypeInfo` objects through
    // `unique_ptr`, so this reference and the owner pointers given to fields and methods stay
    // valid while more types are added.
    explicit TypeBuilder(TypeInfo& info) : mInfo(info) {}

    /// A stored field: read and written by prefabs, tree and clip files, copied by clones.
    template <typename M>
    TypeBuilder& Field(std::string name, M T::* member)
    {
        using Codec = ValueCodec<M>;
        // The `void*` is cast to `T*` with no check or adjustment, so callers holding a derived
        // pointer must convert it to the owner type first.
        auto get = [member](const void* object) { return Codec::ToValue(static_cast<const T*>(object)->*member); };
        auto set = [member](void* object, const Value& value, std::string* error) {
            return Codec::FromValue(value, static_cast<T*>(object)->*member, error);
        };
        auto copy = [member](void* to, const void* from, const ObjectRemap& remap) {
            CopyMember(static_cast<T*>(to)->*member, static_cast<const T*>(from)->*member, remap);
        };
        mInfo.mFields.emplace_back(&mInfo, std::move(name), typeid(M), get, set, copy, IsReference<M>());
        return *this;
    }

    /// A stored field behind a getter and a setter.
    template <typename G, typename S>
    TypeBuilder& Property(std::string name, G getter, S setter)
    {
        using M = std::decay_t<std::invoke_result_t<G, const T&>>;
        using Codec = ValueCodec<M>;
        auto get = [getter](const void* object) {
            return Codec::ToValue(std::invoke(getter, *static_cast<const T*>(object)));
        };
        auto set = [setter](void* object, const Value& value, std::string* error) {
            // Decodes into a temporary, which needs a default-constructible `M`, and calls the
            // setter once with a complete value. After a failed decode the setter is not called at
            // all.
            M decoded{};
            if (!Codec::FromValue(value, decoded, error)) {
                return false;
            }
            std::invoke(setter, *static_cast<T*>(object), decoded);
            return true;
        };
        // Copies through the accessors instead of the raw member, so whatever the setter does
        // besides storing also happens on the target. Handles are remapped before the setter sees
        // them.
        auto copy = [getter, setter](void* to, const void* from, const ObjectRemap& remap) {
            M copied{};
            CopyMember(copied, std::invoke(getter, *static_cast<const T*>(from)), remap);
            std::invoke(setter, *static_cast<T*>(to), copied);
        };
        mInfo.mFields.emplace_back(&mInfo, std::move(name), typeid(M), get, set, copy, IsReference<M>());
        return *this;
    }

    /// A script-visible member function.
    template <typename R, typename... A>
    TypeBuilder& Method(std::string name, R (T::*method)(A...))
    {
        // Arguments are passed as lvalues of the decayed type, so a parameter declared `const
        // std::string&` or `int&` binds to the decoded copy. What a method writes through such a
        // reference is lost after the call.
        return AddMethod<R, A...>(std::move(name), false, [method](void* self, std::decay_t<A>&... args) -> R {
            return (static_cast<T*>(self)->*method)(args...);
        });
    }

    template <typename R, typename... A>
    TypeBuilder& Method(std::string name, R (T::*method)(A...) const)
    {
        return AddMethod<R, A...>(std::move(name), false, [method](void* self, std::decay_t<A>&... args) -> R {
            return (static_cast<const T*>(self)->*method)(args...);
        });
    }

    /// A script-visible static function of the class.
    template <typename R, typename... A>
    TypeBuilder& StaticMethod(std::string name, R (*function)(A...))
    {
        // The object pointer is unnamed and unused, so a static method can be invoked with a null
        // `self`.
        return AddMethod<R, A...>(std::move(name), true,
                                  [function](void*, std::decay_t<A>&... args) -> R { return function(args...); });
    }

    /// Scripts get the manager itself from the static `name` (`Instance`), and call its statics on what it gives.
    TypeBuilder& SingletonAccessor(std::string name)
    {
        mInfo.mSingletonAccessor = std::move(name);
        return *this;
    }

    TypeInfo& Info() { return mInfo; }

private:
    // True for a handle or a vector of handles. A shared pointer is not a reference in this sense,
    // since it owns its object and needs no remapping.
    template <typename M>
    static constexpr bool IsReference()
    {
        if constexpr (Detail::kIsHandle<M>) {
            return true;
        } else if constexpr (Detail::kIsHandleVector<M>) {
            return true;
        } else {
            return false;
        }
    }

    template <typename M>
    static void CopyMember(M& to, const M& from, const ObjectRemap& remap)
    {
        if constexpr (Detail::kIsHandle<M>) {
            to = ValueCodec<M>::Remap(from, remap);
        } else if constexpr (Detail::kIsHandleVector<M>) {
            // `to` is emptied before `from` is read, so the two must be different vectors; copying
            // an object's field onto itself would lose the items. Order and length are kept, empty
            // handles included.
            to.clear();
            for (const auto& handle : from) {
                to.push_back(ValueCodec<typename M::value_type>::Remap(handle, remap));
            }
        } else {
            // Plain assignment: a `shared_ptr` field of the copy shares its object with the
            // source.
            to = from;
        }
    }

    template <typename R, typename... A, typename Call>
    TypeBuilder& AddMethod(std::string name, bool isStatic, Call call)
    {
        // Copied before `name` is moved into the entry below, so the lambda has its own text for
        // error messages.
        const std::string methodName = name;
        auto invoke = [call, methodName](void* self, std::span<const Value> args) -> Value {
            // Must run before `CallWith`, which indexes `args` without a bounds check. C++ default
            // arguments do not apply, so callers have to pass the full count.
            if (args.size() != sizeof...(A)) {
                throw BadValueAccess(methodName + " takes " + std::to_string(sizeof...(A)) + " arguments, given " +
                                     std::to_string(args.size()));
            }
            return CallWith<R, A...>(call, self, args, std::index_sequence_for<A...>{}, methodName);
        };
        // Entries are appended without a check for an equal name, so overloads with different
        // argument counts can sit side by side and be told apart by count.
        mInfo.mMethods.emplace_back(&mInfo, std::move(name), static_cast<int>(sizeof...(A)), isStatic, invoke);
        return *this;
    }

    template <typename R, typename... A, typename Call, std::size_t... I>
    static Value CallWith(const Call& call, void* self, std::span<const Value> args, std::index_sequence<I...>,
                          const std::string& name)
    {
        std::tuple<std::decay_t<A>...> decoded;
        std::string error;
        // The fold over `&&` runs left to right and stops at the first failure, so `error`
        // describes the first bad argument. For a method `Move(float, int)` given 1.5 and 2.5, the
        // first decodes and the second fails, giving a message that starts "Move: not an integer
        // in range". With no arguments the fold is true.
        const bool ok = (ValueCodec<std::decay_t<A>>::FromValue(args[I], std::get<I>(decoded), &error) && ...);
        if (!ok) {
            throw BadValueAccess(name + ": " + error);
        }
        // A void function has no result to encode, so the caller gets an empty `Value`.
        if constexpr (std::is_void_v<R>) {
            call(self, std::get<I>(decoded)...);
            return Value();
        } else {
            // `decay_t` drops references and const, so a function returning `const std::string&`
            // uses the same codec as one returning `std::string`.
            return ValueCodec<std::decay_t<R>>::ToValue(call(self, std::get<I>(decoded)...));
        }
    }

    TypeInfo& mInfo;
};

template <typename E>
class EnumBuilder {
public:
    explicit EnumBuilder(EnumInfo& info) : mInfo(info) {}

    EnumBuilder& Value(std::string name, E value)
    {
        // Widened to 64 bits so that enumerations of different underlying types share one table;
        // the enum codec casts the number back to `E`.
        mInfo.Add(std::move(name), static_cast<std::int64_t>(value));
        return *this;
    }

private:
    EnumInfo& mInfo;
};

template <typename T, typename Base>
TypeBuilder<T> TypeRegistry::Add(std::string name)
{
    TypeInfo& info = Insert(std::move(name), typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
        // The base is looked up during this call, so it must already be registered; otherwise the
        // throw below ends the registration.
        info.mBase = Find(std::type_index(typeid(Base)));
        if (info.mBase == nullptr) {
            throw std::logic_error("register the base of " + info.Name() + " first");
        }
        // The cast goes through `T*` because the compiler then knows the layout: if `Base` is a
        // second base at offset 16, the result is 16 bytes further on. Casting `void*` directly to
        // `Base*` would skip that shift. The lambda captures nothing, so it fits a plain function
        // pointer.
        info.mToBase = [](void* pointer) -> void* { return static_cast<Base*>(static_cast<T*>(pointer)); };
    }
    // Tests the C++ inheritance, not the `Base` argument. A type gets at most one of the two
    // creators: scene objects are handed out through `unique_ptr`, other types through
    // `shared_ptr`. Abstract types and those without a default constructor get neither, so
    // `CanCreate` is false for them.
    if constexpr (std::is_base_of_v<Object, T>) {
        info.mIsObject = true;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.mCreateObject = [] { return std::unique_ptr<Object>(new T()); };
        }
    } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        // The cast to `void` keeps the control block made for `T`, so the right destructor still
        // runs when the last owner lets go.
        info.mCreateShared = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    return TypeBuilder<T>(info);
}

template <typename E>
EnumBuilder<E> TypeRegistry::AddEnum(std::string name)
{
    return EnumBuilder<E>(InsertEnum(std::move(name), typeid(E)));
}

} // namespace Engine
