#pragma once
// Where the game's data files live and how an asset path (relative to the assets folder) becomes
// a file path.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"

namespace engine {

/// The assets folder.
class Assets {
public:
    /// The assets folder: $STILT_ASSETS, else assets/ beside the executable's build tree, else the
    /// source tree's assets/.
    static const std::string& Root();
    /// Overrides the folder (tests, tools).
    static void SetRoot(std::string root);
    /// Returns the folder to the one a fresh program starts with.
    static void ResetRoot();
    /// Empties every asset cache (AssetCache.h): the next load of each asset reads its file.
    static void ClearCaches();
    /// The file path of an asset path; rejects absolute paths and ".." so data cannot reach
    /// outside the assets folder (nullopt then).
    static std::optional<std::string> Resolve(const std::string& assetPath);
    /// Reads a whole file (a file path, not an asset path); a failure saying "FILE: reason"
    /// when it is missing, a folder or anything but a regular file, larger than
    /// MAX_FILE_BYTES, or cannot be read.
    static Result<std::string> ReadFile(const std::string& file);
    /// The largest data file the game reads: far beyond any asset it ships.
    static constexpr size_t MAX_FILE_BYTES = size_t(256) << 20;
    /// Reads a whole asset as text; a failure saying why when it is missing or unreadable.
    static Result<std::string> ReadText(const std::string& assetPath);
    /// Reads and parses a JSON asset; a failure saying "PATH: not valid JSON: …" (or why it could
    /// not be read) when it cannot.
    static Result<nlohmann::json> ReadJson(const std::string& assetPath);
    /// Parses text read from file (named in messages); refuses nesting beyond MAX_JSON_DEPTH.
    static Result<nlohmann::json> ParseJson(std::string_view text, const std::string& file);
    /// Deepest nesting of arrays and objects in JSON text (strings skipped; no validation).
    static int JsonDepth(std::string_view text);
    /// Deepest nesting of arrays and objects a data file may hold.
    static constexpr int MAX_JSON_DEPTH = 256;
};

}  // namespace engine
