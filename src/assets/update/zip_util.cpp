/*
 * Unpacks and builds zip archives with libzip. UnZipFile and UnZipFileByBytes open an archive from
 * disk or memory and hand it to UnpackArchive, which works out the targets and then writes each
 * file through WriteEntry; UnZip returns the contents as one string instead. For building, ZipDir
 * collects files for CreateZipFiles, which like Zip ends in WritePackage. Files are written under
 * a ".temp" name and renamed when complete. The public functions that return a plain string give
 * the empty text for success.
 */
#include "assets/update/zip_util.h"

#include "assets/encrypt_tool.h"
#include "core/debug.h"
#include "engine/base/files.h"
#include "engine/base/safe_join.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

namespace Hearth::ZipUtil {
namespace {

constexpr std::size_t CopyBufferBytes = 64 * 1024;
// UnpackArchive compares with this text to tell a cancelled entry from a failed one, so no other
// error may use it.
constexpr std::string_view CancelledText = "cancelled";

// zip_discard frees the archive without writing its changes, so an early return from WritePackage
// drops the half-built package.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The result of fclose is lost here, so WriteEntry releases the holder and closes the file itself,
// where the result counts.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using Archive = std::unique_ptr<zip_t, ZipCloser>;

// The parentheses make the returned text non-empty whatever the message, as callers take an empty
// one for success: "x" gives "(x)".
std::string Failure(std::string_view message)
{
    Debug::LogError("Unzip failed: {}", message);
    return "(" + std::string(message) + ")";
}

/// Writes one entry as "<target>.temp", then renames it over the target. The empty text on success.
std::string WriteEntry(zip_t* archive, zip_uint64_t index, const std::filesystem::path& target,
                       const std::atomic<bool>* cancel)
{
    // Lies beside the target, so the rename stays within one folder. A write that breaks off
    // leaves an older target as it was.
    const std::filesystem::path temp = target.string() + ".temp";
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        return std::string("cannot open entry: ") + zip_strerror(archive);
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(temp.c_str(), "wb"));
    if (!out) {
        return "cannot create " + temp.string();
    }
    std::vector<char> buffer(CopyBufferBytes);
    std::string error;
    while (error.empty()) {
        // Tested before each block, so at most 64 KiB more are written after a cancel. Relaxed
        // order is enough because the flag guards no other data.
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            error = CancelledText;
            break;
        }
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
        // A negative count is an error and 0 is the end of the entry. Only the error leaves a
        // text, which later keeps the incomplete file from being renamed into place.
        if (read < 0) {
            error = std::string("cannot read entry: ") + zip_file_strerror(entry.get());
        } else if (read == 0) {
            break;
        } else if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), out.get()) !=
                   static_cast<std::size_t>(read)) {
            error = "cannot write " + temp.string();
        }
    }
    // A written file whose close fails may be short on disk: a failure, not a warning, or the package counts as done.
    if (std::fclose(out.release()) != 0 && error.empty()) {
        error = "cannot write " + temp.string();
    }
    std::error_code code;
    // The file is closed by now, so the target's name never points to a file that is still being
    // written.
    if (error.empty()) {
        std::filesystem::rename(temp, target, code);
        if (code) {
            error = "cannot rename " + temp.string() + ": " + code.message();
        }
    }
    // Clears up alike after a cancel and after a failed read, write, close or rename.
    if (!error.empty()) {
        std::filesystem::remove(temp, code);
    }
    return error;
}

std::string UnpackArchive(zip_t* archive, const std::filesystem::path& outPath, const std::atomic<bool>* cancel)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // Every name is checked before the first write, so that a hostile package leaves nothing behind.
    std::vector<std::filesystem::path> targets;
    // Adds one path per entry in the archive's order, so that the second loop can use the same
    // index. An empty path marks an entry with no file to write.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (rawName == nullptr) {
            return Failure(std::string("cannot read an entry name: ") + zip_strerror(archive));
        }
        std::string_view name = rawName;
        // One leading slash is dropped, so "/Data/a.txt" lands as "Data/a.txt" under the target
        // folder.
        if (name.starts_with('/')) {
            name.remove_prefix(1);
        }
        const bool isFolder = name.ends_with('/') || name.ends_with('\\');
        // An empty name or one of slashes alone means the target folder itself, which the callers
        // have already created; it only keeps its place in the list.
        if (name.find_first_not_of("/\\") == std::string_view::npos) {
            targets.emplace_back();
            continue;
        }
        // One refused name ends the whole unpack before any file is written.
        const std::optional<std::filesystem::path> target = Engine::SafeJoin(outPath, name);
        if (!target) {
            return Failure("entry leaves the target folder: " + std::string(name));
        }
        if (isFolder) {
            if (!Engine::Files::CreateFolders(*target)) {
                return Failure("cannot create folder " + target->string());
            }
            targets.emplace_back();
            continue;
        }
        targets.push_back(*target);
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::filesystem::path& target = targets[static_cast<std::size_t>(i)];
        if (target.empty()) {
            continue;
        }
        std::string error;
        // An archive need not list its folders, so the parent is created for each file.
        if (!Engine::Files::CreateFolders(target.parent_path(), &error)) {
            return Failure("cannot create folder " + target.parent_path().string() + ": " + error);
        }
        // The first failure ends the unpack. Files already renamed stay, and another attempt
        // replaces them.
        if (std::string failure = WriteEntry(archive, static_cast<zip_uint64_t>(i), target, cancel); !failure.empty()) {
            // A cancelled unpack is the update being ended, not a fault.
            return failure == CancelledText ? "(" + failure + ")" : Failure(failure);
        }
    }
    return {};
}

// The highest level of deflate, which trades time for size.
constexpr zip_uint32_t kPackageCompressionLevel = 9;

std::string ZipFailure(std::string_view message)
{
    Debug::LogError("Zip failed: {}", message);
    return "(" + std::string(message) + ")";
}

struct PackageEntry {
    std::string name;
    std::string bytes;
};

// The archive only points to the bytes in `entries` until zip_close reads and compresses them, so
// `entries` must live unchanged until then. `zipPath` is touched only by the final rename, so an
// earlier failure leaves an existing package alone.
std::string WritePackage(const std::filesystem::path& zipPath, const std::vector<PackageEntry>& entries)
{
    const std::filesystem::path temp = zipPath.string() + ".temp";
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    int code = 0;
    Archive archive(zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) {
        return ZipFailure("cannot create " + temp.string());
    }
    for (const PackageEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index =
            source != nullptr ? zip_file_add(archive.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        // zip_file_add takes over the source only when it succeeds; after a failure the source
        // must still be freed here.
        if (index < 0) {
            if (source != nullptr) {
                zip_source_free(source);
            }
            return ZipFailure("cannot add " + entry.name + ": " + zip_strerror(archive.get()));
        }
        if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                     kPackageCompressionLevel) != 0) {
            return ZipFailure("cannot compress " + entry.name + ": " + zip_strerror(archive.get()));
        }
    }
    // The package reaches the disk in this call. If it fails, the archive stays open, so its error
    // text is read before reset() discards it.
    if (zip_close(archive.get()) != 0) {
        std::string text = "cannot write " + temp.string() + ": " + zip_strerror(archive.get());
        archive.reset();
        std::filesystem::remove(temp, ignored);
        return ZipFailure(text);
    }
    // A closed archive is freed by zip_close itself; the holder only lets go of it.
    static_cast<void>(archive.release()); // NOLINT(bugprone-unused-return-value)
    std::error_code renamed;
    std::filesystem::rename(temp, zipPath, renamed);
    if (renamed) {
        std::filesystem::remove(temp, ignored);
        return ZipFailure("cannot rename " + temp.string() + ": " + renamed.message());
    }
    return {};
}

bool LeftOutOfPackages(const std::filesystem::path& file)
{
    // Only the last extension counts: "hero.png.meta" is left out, "hero.png" is kept.
    const std::string name = file.filename().string();
    return name == ".DS_Store" || file.extension() == ".meta";
}

/// The archive that `bytes` hold, read in place; without one, `error` says why.
Archive OpenInMemory(std::string_view bytes, std::string& error)
{
    zip_error_t reason;
    zip_error_init(&reason);
    // The 0 tells libzip not to take ownership of the bytes: it reads them where they are, so they
    // must outlive the returned archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &reason);
    Archive archive(source != nullptr ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &reason) : nullptr);
    if (!archive) {
        // A successful open hands the source to the archive; after a failed one it is still ours
        // to free.
        if (source != nullptr) {
            zip_source_free(source);
        }
        error = std::string("not a zip archive: ") + zip_error_strerror(&reason);
    }
    zip_error_fini(&reason);
    return archive;
}

} // namespace

// Joins the contents of all entries in the archive's order, without names or separators: entries
// holding "ab" and "cd" give "abcd". A fault in a later entry discards what was gathered so far.
std::optional<std::string> UnZip(std::string_view bytes)
{
    std::string error;
    const Archive archive = OpenInMemory(bytes, error);
    if (!archive) {
        Failure(error);
        return std::nullopt;
    }
    std::string contents;
    std::vector<char> buffer(CopyBufferBytes);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
        if (!entry) {
            Failure(std::string("cannot open entry: ") + zip_strerror(archive.get()));
            return std::nullopt;
        }
        for (;;) {
            const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
            if (read < 0) {
                Failure(std::string("cannot read entry: ") + zip_file_strerror(entry.get()));
                return std::nullopt;
            }
            if (read == 0) {
                break;
            }
            contents.append(buffer.data(), static_cast<std::size_t>(read));
        }
    }
    return contents;
}

std::optional<std::string> LoadBytes(const std::filesystem::path& path)
{
    return Engine::Files::Read(path);
}

std::string Zip(std::string_view bytes, std::string_view entryName, const std::filesystem::path& zipPath)
{
    return WritePackage(zipPath, {PackageEntry{std::string(entryName), std::string(bytes)}});
}

std::string CreateZipFiles(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files,
                           const std::filesystem::path& zipPath, bool encipher)
{
    // All contents are held in memory until WritePackage returns. An unreadable file thus fails
    // the call before any output is begun, but a large folder needs as much memory as its files.
    std::vector<PackageEntry> entries;
    entries.reserve(files.size());
    for (const std::filesystem::path& file : files) {
        // Compares the paths as text, without following links. For the folder "a/b", the file
        // "a/b/../c/x" becomes "../c/x" and is refused. The result is empty if one path is
        // absolute and the other relative.
        const std::filesystem::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
        if (relative.empty() || *relative.begin() == "..") {
            return ZipFailure(file.string() + " is not in " + folder.string());
        }
        std::string error;
        std::optional<std::string> bytes = Engine::Files::Read(file, &error);
        if (!bytes) {
            return ZipFailure("cannot read " + file.string() + ": " + error);
        }
        // Zip names use forward slashes, which generic_string gives on each platform. Encrypt
        // receives this same name together with the bytes.
        const std::string name = relative.generic_string();
        entries.push_back({name, encipher ? Hearth::EncryptTool::Encrypt(*bytes, name) : std::move(*bytes)});
    }
    return WritePackage(zipPath, entries);
}

std::string ZipDir(const std::filesystem::path& folder, const std::filesystem::path& zipPath, bool encipher)
{
    std::vector<std::filesystem::path> files;
    std::error_code code;
    for (auto walk = std::filesystem::recursive_directory_iterator(folder, code);
         !code && walk != std::filesystem::recursive_directory_iterator(); walk.increment(code)) {
        if (walk->is_directory(code)) {
            // Keeps the walk out of this folder. It has to be said before the next increment,
            // which would otherwise step inside.
            if (walk->path().filename() == ".svn") {
                walk.disable_recursion_pending();
            }
        } else if (walk->is_regular_file(code) && !LeftOutOfPackages(walk->path())) {
            files.push_back(walk->path());
        }
    }
    // An error also ends the loop, so without this test a partly listed folder would be packed as
    // if it were complete.
    if (code) {
        return ZipFailure("cannot list " + folder.string() + ": " + code.message());
    }
    // Sorted, so that one folder always gives one package.
    std::sort(files.begin(), files.end());
    return CreateZipFiles(folder, files, zipPath, encipher);
}

std::string UnZipFile(const std::filesystem::path& zipPath, std::filesystem::path outPath,
                      const std::atomic<bool>* cancel)
{
    if (zipPath.empty()) {
        Debug::LogError("压缩文件不能为空！");
        return "(ZipFilePath is Null)";
    }
    std::error_code code;
    if (!std::filesystem::is_regular_file(zipPath, code)) {
        Debug::LogError("压缩文件不存在！");
        return "(Not find the file:" + zipPath.string() + ")";
    }
    // Without a target, the package's own name gives the folder: "/a/b.zip" unpacks into "/a/b".
    if (outPath.empty()) {
        outPath = zipPath.parent_path() / zipPath.stem();
    }
    if (!Engine::Files::CreateFolders(outPath)) {
        return Failure("cannot create folder " + outPath.string());
    }
    int error = 0;
    Archive archive(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_error_t reason;
        // zip_open reports only a number; the zip_error_t serves to turn it into text and is
        // released once that text is copied.
        zip_error_init_with_code(&reason, error);
        std::string text = "not a zip archive: " + zipPath.string() + ": " + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return Failure(text);
    }
    return UnpackArchive(archive.get(), outPath, cancel);
}

std::string UnZipFileByBytes(std::string_view bytes, const std::filesystem::path& outPath,
                             const std::atomic<bool>* cancel)
{
    // Tested before the folder is created, so empty input leaves the disk untouched. The text is
    // returned without a log line of its own.
    if (bytes.empty()) {
        return "bytes为空";
    }
    if (!Engine::Files::CreateFolders(outPath)) {
        return Failure("cannot create folder " + outPath.string());
    }
    std::string error;
    const Archive archive = OpenInMemory(bytes, error);
    if (!archive) {
        return Failure(error);
    }
    return UnpackArchive(archive.get(), outPath, cancel);
}

} // namespace Hearth::ZipUtil
