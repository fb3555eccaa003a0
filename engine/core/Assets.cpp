/*
 * Turns asset paths into file paths under one root string, reads those files through POSIX
 * descriptors and parses JSON from them. ReadJson runs ReadText, which calls Resolve and ReadFile,
 * and then ParseJson; each stage hands its failure up as a message. The root and the list of
 * cache-clearing functions are function-local statics made on first use, so a cache can register
 * whatever the order of static initialisation. Changing the root empties no cache.
 */
#include "engine/core/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/AssetCache.h"

namespace engine {
namespace {
// Declared ahead because the initialiser in RootRef needs it.
std::string FirstRoot();
std::string& RootRef() {
    static std::string root = FirstRoot();
    return root;
}

// AssetCache registers while it builds its table, so each cache type appears here once however
// often it is cleared.
std::vector<void (*)()>& CacheClears() {
    static std::vector<void (*)()> clears;
    return clears;
}
}  // namespace

void AssetCaches::Register(void (*clear)()) {
    CacheClears().push_back(clear);
}
void AssetCaches::ClearAll() {
    for (void (*clear)() : CacheClears())
        clear();
}
void Assets::ClearCaches() {
    AssetCaches::ClearAll();
}

namespace {
std::string FirstRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("STILT_ASSETS"); env && *env)
        return std::string(env);
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder: /a/build/bin/game tries /a/build/bin, /a/build,
        // then /a. The filesystem root ends the climb and is not tried itself.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            // Asking for assets/data, not just assets, passes over an unrelated folder that
            // happens to be called assets.
            if (std::filesystem::is_directory(dir / "assets" / "data", ec))
                return (dir / "assets").string();
        }
    }
    return std::string(STILT_SOURCE_DIR) + "/assets";
}
}  // namespace

const std::string& Assets::Root() {
    return RootRef();
}
void Assets::ResetRoot() {
    RootRef() = FirstRoot();
}
void Assets::SetRoot(std::string root) {
    RootRef() = std::move(root);
}

std::optional<std::string> Assets::Resolve(const std::string& assetPath) {
    std::filesystem::path p(assetPath);
    if (assetPath.empty() || p.is_absolute())
        return std::nullopt;
    // Compares whole path components, so "a..b/c" passes while "a/../b" is refused even though it
    // would stay inside.
    for (const auto& part : p)
        if (part == "..")
            return std::nullopt;
    return (std::filesystem::path(Root()) / p).string();
}

Result<std::string> Assets::ReadText(const std::string& assetPath) {
    auto file = Resolve(assetPath);
    if (!file) {
        return Failure{"asset path \"" + assetPath + "\" must be relative to the assets folder"};
    }
    return ReadFile(*file);
}

Result<std::string> Assets::ReadFile(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Failure{"cannot open " + file + " (" + std::strerror(errno) + ")"};
    }
    // Closes the descriptor on every return below, failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the checks below describe the very
    // file that is read.
    if (::fstat(fd, &st) != 0) {
        return Failure{"cannot read " + file + " (" + std::strerror(errno) + ")"};
    }
    // Opening a folder read-only succeeds, so it has to be caught here.
    if (S_ISDIR(st.st_mode)) {
        return Failure{"cannot read " + file + " (it is a folder)"};
    }
    if (!S_ISREG(st.st_mode)) {
        return Failure{"cannot read " + file + " (it is not a regular file)"};
    }
    // Tested before the buffer is sized, so an oversized file costs no allocation; exactly
    // MAX_FILE_BYTES still passes.
    if (uint64_t(st.st_size) > MAX_FILE_BYTES) {
        return Failure{"cannot read " + file + " (" + std::to_string(st.st_size) +
                       " bytes, more than the " + std::to_string(MAX_FILE_BYTES) +
                       " a data file may hold)"};
    }
    std::string bytes;
    bytes.resize(size_t(st.st_size));
    size_t got = 0;
    // One read may return fewer bytes than asked, so the loop goes on from got. Bytes appended
    // after fstat are left out.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            return Failure{"cannot read " + file + " (" + std::strerror(errno) + ")"};
        }
        if (n == 0)
            break;  // the file shrank while it was read: what is there is what it holds
        got += size_t(n);
    }
    // Cuts off the zero-filled tail that a shrunken file leaves.
    bytes.resize(got);
    return bytes;
}

// For {"a":[1,"]"]} the result is 2, as the bracket inside the string does not count.
int Assets::JsonDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

Result<nlohmann::json> Assets::ReadJson(const std::string& assetPath) {
    auto text = ReadText(assetPath);
    if (!text)
        return Failure{text.Error()};
    return ParseJson(*text, assetPath);
}

Result<nlohmann::json> Assets::ParseJson(std::string_view text, const std::string& file) {
    // Everything that walks a document afterwards (copies, messages, the scene reader) may
    // recurse once per level, so a hostile nesting is refused before it is parsed.
    if (JsonDepth(text) > MAX_JSON_DEPTH) {
        return Failure{file + ": nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels"};
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers too large for any type (out_of_range) alike. The parser
        // quotes what it read last, which for a long value is the whole value.
        std::string why = e.what();
        if (why.size() > 240)
            why = why.substr(0, 240) + "...";
        return Failure{file + ": not valid JSON: " + why};
    }
}

}  // namespace engine
