/*
 * Reads bundle files through libzip and keeps a process-wide set of the paths now open. Open
 * checks that set, opens the zip and lists its file entries; Read then copies out one entry at a
 * time. Close, which the destructor also runs, frees the zip handle and gives the path back.
 */
#include "assets/bundle_archive.h"

#include <zip.h>

#include <set>

namespace Hearth::AssetManager {

namespace {

std::set<std::string>& OpenFiles()
{
    static std::set<std::string> open;
    return open;
}

} // namespace

struct BundleArchive::Archive {
    zip_t* zip = nullptr;

    // Discarding closes the zip without writing anything back, which suits an archive opened
    // read-only.
    ~Archive()
    {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }
};

std::shared_ptr<BundleArchive> BundleArchive::Open(const std::filesystem::path& path, std::string* error)
{
    std::error_code ignored;
    // One file reached by two spellings must give one key: "a/../b.zip" and "b.zip" resolve alike.
    // If resolving fails the result is empty, and the path as given serves as key.
    const std::filesystem::path absolute = std::filesystem::weakly_canonical(path, ignored);
    std::string key = (absolute.empty() ? path : absolute).generic_string();
    if (OpenFiles().contains(key)) {
        if (error != nullptr) {
            *error = "open already";
        }
        return nullptr;
    }
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (zip == nullptr) {
        if (error != nullptr) {
            zip_error_t zipError;
            zip_error_init_with_code(&zipError, code);
            *error = zip_error_strerror(&zipError);
            zip_error_fini(&zipError);
        }
        return nullptr;
    }
    std::shared_ptr<BundleArchive> archive(new BundleArchive());
    archive->mArchive = std::make_unique<Archive>();
    archive->mArchive->zip = zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // Names ending in '/' are folder entries and hold no bytes, so they are left out.
        if (name != nullptr && *name != '\0' && name[std::char_traits<char>::length(name) - 1] != '/') {
            archive->mNames.emplace_back(name);
        }
    }
    archive->mKey = std::move(key);
    OpenFiles().insert(archive->mKey);
    return archive;
}

BundleArchive::~BundleArchive()
{
    Close();
}

std::optional<std::string> BundleArchive::Read(std::string_view entryName) const
{
    if (!mArchive) {
        return std::nullopt;
    }
    const std::string name(entryName);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(mArchive->zip, name.c_str(), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(mArchive->zip, name.c_str(), 0);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    std::size_t filled = 0;
    // One read may return fewer bytes than asked, so it repeats until the buffer is full, the data
    // ends or an error comes.
    while (filled < bytes.size()) {
        const zip_int64_t got = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    // A short read or a checksum failure shows at close.
    const bool whole = zip_fclose(file) == 0 && filled == bytes.size();
    if (!whole) {
        return std::nullopt;
    }
    return bytes;
}

void BundleArchive::Close()
{
    // A second call must stop here: the same path may since have been opened by another archive,
    // and erasing the key again would drop that one's entry.
    if (!mArchive) {
        return;
    }
    mArchive.reset();
    OpenFiles().erase(mKey);
}

} // namespace Hearth::AssetManager
