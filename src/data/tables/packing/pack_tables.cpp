/*
 * Finds the CSV sources of one folder, turns each into the bytes of a table file and puts those
 * bytes on disk where they differ from what is there. The stem of a source picks the spec, then
 * its text is read, imported, compared with the old output and written. A source that fails at one
 * of these steps is reported and skipped while the others still run, but a folder that cannot be
 * opened or created ends the whole run.
 */
#include "data/tables/packing/pack_tables.h"

#include "data/tables/packing/csv_import.h"
#include "data/tables/table_index.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Binary mode keeps the bytes as stored, which the comparison in `Unchanged` depends on. An empty
// file counts as read and gives an empty text.
bool ReadText(const std::filesystem::path& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return !file.bad();
}

/// Writes under a temporary name and renames, so that a reader never sees half a file.
bool WriteAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // The suffix goes after the whole name ("hero.bytes" becomes "hero.bytes.tmp"), so both names
    // are in one folder and the rename does not cross file systems.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The inner block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// An unchanged table keeps its file and its time.
bool Unchanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // A missing old file counts as changed, so the caller writes it. The sizes must match before
    // `memcmp` runs, or it could read past the shorter buffer.
    std::string old;
    return ReadText(path, old) && old.size() == bytes.size() &&
           (bytes.empty() || std::memcmp(old.data(), bytes.data(), bytes.size()) == 0);
}

} // namespace

namespace {

// The language tables ("client_translation_" and the language's name) share one form: an id, the table a text
// belongs to, the text as written and its translation.
constexpr ColumnSpec kTranslationColumns[] = {{"ID", ColumnType::Int},
                                              {"Table", ColumnType::String},
                                              {"Source", ColumnType::String},
                                              {"Translation", ColumnType::String}};

// Something must follow the prefix: "client_translation_french" gets the shared spec,
// "client_translation_" alone gets null. The spec is static, so the pointer stays valid after the
// call.
const TableSpec* TranslationSpec(std::string_view name)
{
    static constexpr std::string_view Prefix = "client_translation_";
    static const TableSpec spec{"client_translation", 1, kTranslationColumns};
    return name.starts_with(Prefix) && name.size() > Prefix.size() ? &spec : nullptr;
}

} // namespace

bool PackTables(const std::filesystem::path& sourceFolder, const std::filesystem::path& outputFolder,
                std::ostream& errors, std::vector<std::filesystem::path>* produced)
{
    std::error_code error;
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csv") {
            sources.push_back(entry.path());
        }
    }
    if (error) {
        errors << sourceFolder.string() << ": " << error.message() << '\n';
        return false;
    }
    // Directory order is unspecified; sorting keeps the order of the reports and of `produced` the
    // same between runs.
    std::sort(sources.begin(), sources.end());
    std::filesystem::create_directories(outputFolder, error);
    if (error) {
        errors << outputFolder.string() << ": " << error.message() << '\n';
        return false;
    }
    bool ok = true;
    for (const std::filesystem::path& source : sources) {
        const std::string name = source.stem().string();
        const TableEntry* table = FindTable(name);
        const TableSpec* spec = table != nullptr ? table->spec : TranslationSpec(name);
        if (spec == nullptr) {
            errors << source.string() << ":1:1: no table is named " << name << '\n';
            ok = false;
            continue;
        }
        std::string text;
        if (!ReadText(source, text)) {
            errors << source.string() << ":1:1: cannot be read\n";
            ok = false;
            continue;
        }
        const TableImport imported = ImportCsvTable(*spec, text, source.string());
        for (const TableImportError& refusal : imported.errors) {
            errors << refusal.ToString() << '\n';
        }
        if (!imported.Ok()) {
            ok = false;
            continue;
        }
        const std::filesystem::path output = outputFolder / (name + ".bytes");
        // An unchanged file skips the write and still counts as converted, so it is added to
        // `produced` as well.
        if (!Unchanged(output, imported.bytes) && !WriteAtomically(output, imported.bytes)) {
            errors << output.string() << ": cannot be written\n";
            ok = false;
            continue;
        }
        if (produced != nullptr) {
            produced->push_back(output);
        }
    }
    return ok;
}
