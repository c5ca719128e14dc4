/*
 * Reads, writes and copies whole files through Engine::Files, turning each failure into a log line
 * and an empty or false result. The writers first make sure the parent folder exists, then hand
 * the complete new content to an atomic write; even appending a line goes that way, by reading the
 * old text first. Copying a folder walks the tree recursively and stops at the first failure.
 */
#include "core/files/file_util.h"

#include "core/debug.h"
#include "engine/base/files.h"

#include <system_error>
#include <vector>

namespace {

// A bare name such as "a.txt" has an empty parent and passes without a folder call; "logs/a.txt"
// creates "logs" first.
bool EnsureParent(const std::filesystem::path& path, std::string* error)
{
    const std::filesystem::path parent = path.parent_path();
    return parent.empty() || Engine::Files::CreateFolders(parent, error);
}

} // namespace

std::optional<std::string> Hearth::FileUtil::ReadAllText(const std::filesystem::path& path)
{
    // With an error code, exists reports a failed check as false instead of throwing, so a path
    // that cannot be checked also gives none without a log line.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = Engine::Files::Read(path, &error);
    if (!text) {
        Debug::LogErrorFormat("ReadAllText Exception {0}", error);
    }
    return text;
}

bool Hearth::FileUtil::WriteAllText(const std::filesystem::path& path, std::string_view text)
{
    std::string error;
    if (!EnsureParent(path, &error) || !Engine::Files::WriteAtomic(path, text, &error)) {
        Debug::LogErrorFormat("WriteAllText Exception {0}", error);
        return false;
    }
    return true;
}

bool Hearth::FileUtil::WriteTxtLine(const std::filesystem::path& filePath, std::string_view line)
{
    std::string error;
    if (!EnsureParent(filePath, &error)) {
        Debug::LogErrorFormat("WriteTxtLine Exception {0}", error);
        return false;
    }
    std::error_code ignored;
    std::string text;
    if (std::filesystem::exists(filePath, ignored)) {
        // An unreadable old file must end the call: going on with empty text would replace all its
        // content by the one new line.
        std::optional<std::string> old = Engine::Files::Read(filePath, &error);
        if (!old) {
            Debug::LogErrorFormat("WriteTxtLine Exception {0}", error);
            return false;
        }
        text = *std::move(old);
    }
    // Appending rewrites the whole file, so that a crash never leaves half a line.
    text.append(line);
    text.push_back('\n');
    if (!Engine::Files::WriteAtomic(filePath, text, &error)) {
        Debug::LogErrorFormat("WriteTxtLine Exception {0}", error);
        return false;
    }
    return true;
}

bool GUtility::CopyDirectory(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::vector<std::filesystem::path> folders;
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& entry : Engine::Files::List(from)) {
        std::error_code ignored;
        (std::filesystem::is_directory(entry, ignored) ? folders : files).push_back(entry);
    }
    std::string error;
    if (!Engine::Files::CreateFolders(to, &error)) {
        Debug::LogError("CopyDirectory {}: {}", to.string(), error);
        return false;
    }
    for (const std::filesystem::path& file : files) {
        const std::optional<std::string> bytes = Engine::Files::Read(file, &error);
        if (!bytes || !Engine::Files::WriteAtomic(to / file.filename(), *bytes, &error)) {
            Debug::LogError("CopyDirectory {}: {}", file.string(), error);
            return false;
        }
    }
    for (const std::filesystem::path& folder : folders) {
        // The deeper call has already logged its failure, so it is only passed up here.
        if (!CopyDirectory(folder, to / folder.filename())) {
            return false;
        }
    }
    return true;
}
