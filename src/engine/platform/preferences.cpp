/*
 * Keeps typed values in one sorted map and moves them between memory and a JSON file that has one
 * object per type. The constructor loads the file; the setters go through one function that marks
 * the store dirty only on a real change, and saving writes nothing while it is clean. A file that
 * can be read but does not parse or has the wrong shape is renamed out of the way. When it cannot
 * be read or renamed, a flag blocks all saving for the life of the store, so the file's content
 * survives.
 */
#include "engine/platform/preferences.h"

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/folders.h"

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Engine {
namespace {

constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kTextSection = "text";
constexpr const char* kDamagedSuffix = ".damaged";

// JSON has no spelling for these, so they are stored as texts in the float section.
constexpr const char* kNotANumber = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// Holds the one shared store. Being local to a function, the slot is built on first use, so a call
// during static initialization finds it ready. A reference got from `Shared` dangles once
// `ResetShared` empties the slot.
std::unique_ptr<PreferenceStore>& SharedSlot()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

Value FloatToJson(float value)
{
    if (std::isnan(value)) {
        return kNotANumber;
    }
    if (std::isinf(value)) {
        return value > 0 ? kInfinity : kMinusInfinity;
    }
    // Each float is exactly representable as a double, so widening loses nothing.
    return static_cast<double>(value);
}

// Reverses `FloatToJson`. The three texts must match exactly: "nan" in lower case throws, and the
// exception makes `Load` set the whole file aside, not just drop this key.
float FloatFromJson(const std::string& key, const Value& value)
{
    if (const std::optional<double> number = value.Number()) {
        return static_cast<float>(*number);
    }
    if (const auto text = value.TryGet<std::string>()) {
        if (*text == kNotANumber) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (*text == kInfinity) {
            return std::numeric_limits<float>::infinity();
        }
        if (*text == kMinusInfinity) {
            return -std::numeric_limits<float>::infinity();
        }
    }
    throw std::runtime_error("the float \"" + key + "\" is not a number");
}

int IntFromJson(const std::string& key, const Value& value)
{
    // The reader gives an int32 for every integer that fits one.
    if (const auto number = value.TryGet<std::int32_t>()) {
        return *number;
    }
    // An integer such as 3000000000, above the limit of 2147483647, ends here rather than being
    // cut down to a wrong value.
    throw std::runtime_error("the integer \"" + key + "\" is not a 32-bit integer");
}

// A missing section gives null, which `Load` takes as having no values of that type. A section
// that is present but not an object throws, so it counts as damage. The pointer refers into the
// document and lives only as long as it.
const ValueMap* Section(const ValueMap& document, const char* name)
{
    const Value* section = document.Find(name);
    if (section == nullptr) {
        return nullptr;
    }
    if (section->Map() == nullptr) {
        throw std::runtime_error(std::string("the section \"") + name + "\" is not an object");
    }
    return section->Map();
}

// Picks a name not taken yet, because a rename would replace an older damaged file. For
// "preferences.json" it tries "preferences.json.damaged", then "preferences.json.damaged.2", then
// ".3" and so on. If the existence check itself fails it reports false, which ends the loop with
// the current candidate.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file)
{
    std::filesystem::path candidate = file.string() + kDamagedSuffix;
    std::error_code code;
    for (int copy = 2; std::filesystem::exists(candidate, code); ++copy) {
        candidate = file.string() + kDamagedSuffix + "." + std::to_string(copy);
    }
    return candidate;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : mFile(std::move(file))
{
    Load();
}

PreferenceStore& PreferenceStore::Shared()
{
    auto& store = SharedSlot();
    if (!store) {
        store = std::make_unique<PreferenceStore>(Folders::Writable() / "preferences.json");
    }
    return *store;
}

void PreferenceStore::ResetShared()
{
    SharedSlot().reset();
}

// Fills the store from the file, or leaves it empty. All problems with the content are thrown and
// caught at the end, so they share one path to `SetAside`; a failed read takes another path, since
// the file may be intact. Loading never sets the dirty flag, so a save straight after it does not
// rewrite the file.
void PreferenceStore::Load()
{
    std::error_code code;
    if (!std::filesystem::exists(mFile, code)) {
        return;
    }
    std::string error;
    const std::optional<std::string> text = Files::Read(mFile, &error);
    if (!text) {
        // An unreadable file may be fine again later (permissions, a full disk): keep it and do not write over it.
        mSaveBlocked = true;
        Log::Error("Cannot read the preference file: {}; preferences will not be saved", error);
        return;
    }
    try {
        std::string reason;
        // The qualified name is needed: inside the class, plain `Value` means the variant of int,
        // float and string, not the JSON value.
        const std::optional<Engine::Value> parsed = ParseJson(*text, &reason);
        if (!parsed) {
            throw std::runtime_error(reason);
        }
        const ValueMap* document = parsed->Map();
        if (document == nullptr) {
            throw std::runtime_error("it is not a JSON object");
        }
        // Collected apart and moved into the member only at the end, so a bad entry in the last
        // section does not leave half of the preferences loaded.
        std::map<std::string, Value, std::less<>> values;
        if (const ValueMap* ints = Section(*document, kIntSection)) {
            for (const auto& [key, value] : *ints) {
                values.emplace(key, IntFromJson(key, value));
            }
        }
        if (const ValueMap* floats = Section(*document, kFloatSection)) {
            for (const auto& [key, value] : *floats) {
                // `emplace` refuses a key that is already there. With "volume" as 1 under "int"
                // and 0.5 under "float", the second insert fails and the file counts as damaged,
                // since a key may have only one type.
                if (!values.emplace(key, FloatFromJson(key, value)).second) {
                    throw std::runtime_error("the key \"" + key + "\" has two types");
                }
            }
        }
        if (const ValueMap* texts = Section(*document, kTextSection)) {
            for (const auto& [key, value] : *texts) {
                const auto held = value.TryGet<std::string>();
                if (!held) {
                    throw std::runtime_error("the text \"" + key + "\" is not a string");
                }
                if (!values.emplace(key, *held).second) {
                    throw std::runtime_error("the key \"" + key + "\" has two types");
                }
            }
        }
        mValues = std::move(values);
    } catch (const std::exception& failure) {
        SetAside(failure.what());
    }
}

// Moves the damaged file away so that a later save can use its name. If the rename fails, saving
// is blocked instead, because writing would destroy the only copy. The values stay empty either
// way.
void PreferenceStore::SetAside(const std::string& reason)
{
    const std::filesystem::path aside = FreeDamagedName(mFile);
    std::error_code code;
    std::filesystem::rename(mFile, aside, code);
    if (code) {
        mSaveBlocked = true;
        Log::Error("The preference file {} is damaged ({}) and cannot be moved to {} ({}); starting with no "
                   "preferences, which will not be saved",
                   mFile.string(), reason, aside.string(), code.message());
        return;
    }
    Log::Error("The preference file {} is damaged ({}); it was set aside as {} and the preferences start empty",
               mFile.string(), reason, aside.string());
}

// Gives null both for a missing key and for one that holds another type, which is how the typed
// getters come to use their fallback. The pointer refers into the map, so it must not be kept
// across a change to that key.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const
{
    const auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : std::get_if<T>(&it->second);
}

// Inserts or replaces a value, whatever type the key held before. The type index is compared
// first, as `std::get<float>` would throw on a key that holds something else: putting the int 1
// over the float 1.0 is a change.
void PreferenceStore::Put(std::string_view key, Value value)
{
    const auto it = mValues.find(key);
    if (it == mValues.end()) {
        mValues.emplace(std::string(key), std::move(value));
        mDirty = true;
        return;
    }
    // Compared by bits so that storing NaN again is not a change, and 0.0 and -0.0 are.
    const bool same =
        it->second.index() == value.index() &&
        (std::holds_alternative<float>(value) ? std::bit_cast<std::uint32_t>(std::get<float>(it->second)) ==
                                                    std::bit_cast<std::uint32_t>(std::get<float>(value))
                                              : it->second == value);
    if (!same) {
        it->second = std::move(value);
        mDirty = true;
    }
}

int PreferenceStore::Int(std::string_view key, int fallback) const
{
    const int* value = Find<int>(key);
    return value != nullptr ? *value : fallback;
}

float PreferenceStore::Float(std::string_view key, float fallback) const
{
    const float* value = Find<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string PreferenceStore::Text(std::string_view key, std::string_view fallback) const
{
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, int value)
{
    Put(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    Put(key, value);
}

void PreferenceStore::SetText(std::string_view key, std::string_view value)
{
    Put(key, std::string(value));
}

bool PreferenceStore::Has(std::string_view key) const
{
    return mValues.find(key) != mValues.end();
}

void PreferenceStore::Delete(std::string_view key)
{
    const auto it = mValues.find(key);
    if (it != mValues.end()) {
        mValues.erase(it);
        mDirty = true;
    }
}

// Leaves the file alone; the next `Save` rewrites it with three empty sections.
void PreferenceStore::DeleteAll()
{
    if (!mValues.empty()) {
        mValues.clear();
        mDirty = true;
    }
}

// The block is tested before the dirty flag, so a blocked store reports failure even when nothing
// has changed.
bool PreferenceStore::Save()
{
    if (mSaveBlocked) {
        // The game saves after most changes; once is enough to say why none of them reach the disk.
        if (!mBlockReported) {
            mBlockReported = true;
            Log::Error("Preferences are not saved: {} could not be read or set aside", mFile.string());
        }
        return false;
    }
    if (!mDirty) {
        return true;
    }
    ValueMap ints;
    ValueMap floats;
    ValueMap texts;
    for (const auto& [key, value] : mValues) {
        if (const int* number = std::get_if<int>(&value)) {
            ints.Set(key, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            floats.Set(key, FloatToJson(*real));
        } else {
            // Neither int nor float, so the variant holds a string and this `get` cannot throw.
            texts.Set(key, std::get<std::string>(value));
        }
    }
    // Sections in the order the file has always had.
    ValueMap document;
    document.Set(kFloatSection, std::move(floats));
    document.Set(kIntSection, std::move(ints));
    document.Set(kTextSection, std::move(texts));
    // Invalid UTF-8 in a text is replaced rather than failing the whole save.
    const std::string bytes = ToJson(document, JsonLayout{.indent = 2, .replaceInvalidUtf8 = true}) + "\n";
    std::string error;
    // A bare file name has no parent folder and skips the creation. When creating the folder
    // fails, the write is not tried and `error` keeps the folder's reason.
    const bool folderReady = mFile.parent_path().empty() || Files::CreateFolders(mFile.parent_path(), &error);
    if (!folderReady || !Files::WriteAtomic(mFile, bytes, &error)) {
        Log::Error("Cannot save the preferences: {}", error);
        return false;
    }
    // Cleared only after the write succeeded, so a failed save is tried again with the same
    // values.
    mDirty = false;
    return true;
}

} // namespace Engine
