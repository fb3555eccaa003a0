#pragma once
// Where the game's data files live and how an asset path (relative to the assets folder) becomes
// a file path.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// The assets folder.
class Assets {
public:
    /// The assets folder: $STILT_ASSETS, else assets/ beside the executable's build tree, else the
    /// source tree's assets/.
    static const std::string& Root();
    /// Overrides the folder (tests, tools).
    static void SetRoot(std::string root);
    /// The file path of an asset path; rejects absolute paths and ".." so data cannot reach
    /// outside the assets folder (nullopt then).
    static std::optional<std::string> Resolve(const std::string& assetPath);
    /// Reads a whole asset as text; nullopt (and error set) when missing or unreadable.
    static std::optional<std::string> ReadText(const std::string& assetPath, std::string& error);
    /// Reads and parses a JSON asset; nullopt with error "PATH: not valid JSON: …" (or the read
    /// error) when it cannot.
    static std::optional<nlohmann::json> ReadJson(const std::string& assetPath, std::string& error);
};

}  // namespace engine
