/*
 * Provides the keygen and sign commands for hot-fix modules. Keygen writes a new key pair as
 * hexadecimal text, and Sign reads a module and a private key and writes the signature beside the
 * module. AddSigningCommands only registers the options and returns a function that runs the
 * chosen command, to be called after parsing.
 */
#include "module_signing.h"

#include "assets/hotfix/module_signature.h"
#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Creates the file for its owner alone and never over an existing one, so that a key is neither exposed nor lost.
bool WritePrivate(const std::string& path, const std::string& text)
{
    // O_EXCL makes the call fail if the path exists, and mode 0600 applies from the moment of
    // creation, so there is no interval with wider permissions.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        std::cerr << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    const bool written = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Closed on its own line so that a failed write cannot skip it. An error from close counts
    // too, as some file systems report a failed write only then.
    const bool closed = ::close(file) == 0;
    if (!written || !closed) {
        std::cerr << path << ": could not be written\n";
        ::unlink(path.c_str());
        // The partial file had to go first, or O_EXCL would refuse the next attempt.
        return false;
    }
    return true;
}

/// Makes the missing folders above a key for its owner alone, so that `keygen ~/keys/hotfix` works on a first run.
bool MakePrivateParents(const std::string& path)
{
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    // Climbs until a folder exists or the path runs out, so a bare file name yields nothing to
    // create.
    for (std::filesystem::path folder = std::filesystem::path(path).parent_path();
         !folder.empty() && !std::filesystem::exists(folder, error); folder = folder.parent_path()) {
        missing.push_back(folder);
    }
    // The list runs from the deepest folder up, so it is walked backwards: for a/b/key with
    // neither folder present, a is made before b. EEXIST is accepted in case another process made
    // the folder meanwhile.
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        if (::mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST) {
            std::cerr << folder->string() << ": " << std::strerror(errno) << "\n";
            return false;
        }
    }
    return true;
}

int Keygen(const std::string& out)
{
    if (!MakePrivateParents(out)) {
        return 1;
    }
    const ModuleSignature::KeyPair keys = ModuleSignature::Generate();
    // The private key goes first: if one already exists under this name, the run stops before the
    // .pub file that matches it is replaced.
    if (!WritePrivate(out + ".key", keys.privateKeyHex + "\n")) {
        return 1;
    }
    std::string error;
    if (!Engine::Files::WriteAtomic(out + ".pub", keys.publicKeyHex + "\n", &error)) {
        std::cerr << out << ".pub: " << error << "\n";
        return 1;
    }
    // Only the public half is printed, on standard output, while errors go to standard error.
    std::cout << keys.publicKeyHex << "\n";
    return 0;
}

int Sign(const std::string& module, const std::string& keyFile)
{
    std::string error;
    const auto bytes = Engine::Files::Read(module, &error);
    if (!bytes) {
        std::cerr << module << ": " << error << "\n";
        return 1;
    }
    const auto key = Engine::Files::Read(keyFile, &error);
    if (!key) {
        std::cerr << keyFile << ": " << error << "\n";
        return 1;
    }
    // The key file's text is passed on as read, including the newline that Keygen puts at its end.
    const auto signature = ModuleSignature::Sign(*bytes, *key);
    if (!signature) {
        std::cerr << keyFile << ": not a private key of 64 hexadecimal digits\n";
        return 1;
    }
    if (!Engine::Files::WriteAtomic(module + ".sig", *signature, &error)) {
        std::cerr << module << ".sig: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

std::function<int()> AddSigningCommands(CLI::App& app)
{
    struct Options {
        std::string keyOutput;
        std::string module;
        std::string key;
    };

    // Shared because the returned function uses the values after this call has ended, and the
    // options write into them during parsing.
    auto options = std::make_shared<Options>();

    CLI::App* keygen = app.add_subcommand("keygen", "A key pair for signing hot-fix modules: OUT.key and OUT.pub");
    keygen->add_option("out", options->keyOutput, "Path of the key files, without suffix")->required();

    CLI::App* sign = app.add_subcommand("sign", "Signs a hot-fix module (its plain bytes) into MODULE.sig");
    sign->add_option("module", options->module, "The module file")->required()->check(CLI::ExistingFile);
    sign->add_option("key", options->key, "The private key file that keygen wrote")
        ->required()
        ->check(CLI::ExistingFile);

    return [options, keygen, sign] {
        if (keygen->parsed()) {
            return Keygen(options->keyOutput);
        }
        if (sign->parsed()) {
            return Sign(options->module, options->key);
        }
        return -1;
    };
}
