/*
 * Resolves the content and writable folders from what `Configure` stored, or from the environment
 * and the program's location when nothing was stored. A mutex guards the stored paths, while the
 * defaults are worked out afresh at each call that needs them.
 */
#include "engine/platform/folders.h"

#include "engine/base/files.h"
#include "engine/base/log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace Engine {
namespace {

struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> writable;
};

FolderState& State()
{
    static FolderState state;
    return state;
}

std::filesystem::path ProgramFolder()
{
    std::error_code code;
    // The link names the running executable, so the result does not depend on the directory the
    // program was started from. The working directory serves only when the link cannot be read.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", code);
    return code ? std::filesystem::current_path() : program.parent_path();
}

std::filesystem::path HomeFolder()
{
    // A relative or empty HOME is passed over in favour of the user database, and the temporary
    // directory is the last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}

} // namespace

void Folders::Configure(std::optional<std::filesystem::path> content, std::optional<std::filesystem::path> writable)
{
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    state.content = std::move(content);
    state.writable = std::move(writable);
}

std::filesystem::path Folders::Content()
{
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    // The default is computed with the lock held. std::mutex is not recursive, so `DefaultContent`
    // and `DefaultWritable` must not call back into `Content`, `Writable` or `Configure`.
    return state.content ? *state.content : DefaultContent();
}

std::filesystem::path Folders::Writable()
{
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    return state.writable ? *state.writable : DefaultWritable();
}

bool Folders::EnsureWritable()
{
    std::string error;
    // `Writable` has released the lock by the time it returns, so the disk work does not hold up
    // other callers.
    if (Files::CreateFolders(Writable(), &error)) {
        return true;
    }
    Log::Error("No writable folder: {}", error);
    return false;
}

std::filesystem::path Folders::DefaultContent()
{
    return ProgramFolder() / "sample";
}

std::filesystem::path Folders::DefaultWritable()
{
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME=/srv/data gives /srv/data/skyvault; a relative "data" is ignored and the home
    // folder is used.
    const std::filesystem::path base = (dataHome != nullptr && dataHome[0] == '/') ? std::filesystem::path(dataHome)
                                                                                   : HomeFolder() / ".local" / "share";
    return base / "skyvault";
}

} // namespace Engine
