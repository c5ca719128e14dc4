#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// Integers, floats and texts by key, kept in memory and written to one file on an explicit `Save`.
///
/// Each key holds one value of one type. Setting a key replaces its value and its type. A read with the wrong type
/// gives the caller's default, as a missing key does: `Int` of a key set by `SetFloat` is the default, not a
/// conversion. `Has` is true for a key of any type.
///
/// The file is JSON, written atomically, so a crash during `Save` leaves the previous file. A file that cannot be
/// read as preferences is set aside under the same name with ".damaged" added, with one error in the log naming both,
/// and the store starts empty; the damaged file is never overwritten. Main thread only.
class PreferenceStore {
public:
    /// Reads `file` when it exists. A missing file is an empty store.
    explicit PreferenceStore(std::filesystem::path file);

    /// The process's store, opened on first use as "preferences.json" in the writable folder, so it serves before
    /// anything else has been set up.
    static PreferenceStore& Shared();

    /// Drops the process's store without saving it; the next `Shared` reads the file again (for tests and teardown).
    static void ResetShared();

    int Int(std::string_view key, int fallback = 0) const;
    float Float(std::string_view key, float fallback = 0.0f) const;
    std::string Text(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetText(std::string_view key, std::string_view value);

    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();

    /// Writes the store when it changed since the last save. False, after an error in the log, when the file could
    /// not be written; the values stay in memory and the next `Save` tries again. A file that could not be read or
    /// set aside is never written over: every `Save` then fails, and says so once.
    bool Save();

    const std::filesystem::path& File() const { return mFile; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void SetAside(const std::string& reason);
    template <typename T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::filesystem::path mFile;
    std::map<std::string, Value, std::less<>> mValues;
    bool mDirty = false;
    // A damaged file that could not be moved away must not be overwritten either.
    bool mSaveBlocked = false;
    bool mBlockReported = false;
};

} // namespace Engine
