#include "engine/core/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& RootRef() {
    static std::string root = [] {
        if (const char* env = std::getenv("STILT_ASSETS"); env && *env) return std::string(env);
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
                 dir = dir.parent_path()) {
                if (std::filesystem::is_directory(dir / "assets" / "data", ec))
                    return (dir / "assets").string();
            }
        }
        return std::string(STILT_SOURCE_DIR) + "/assets";
    }();
    return root;
}
}  // namespace

const std::string& Assets::Root() { return RootRef(); }
void Assets::SetRoot(std::string root) { RootRef() = std::move(root); }

std::optional<std::string> Assets::Resolve(const std::string& assetPath) {
    std::filesystem::path p(assetPath);
    if (assetPath.empty() || p.is_absolute()) return std::nullopt;
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    return (std::filesystem::path(Root()) / p).string();
}

std::optional<std::string> Assets::ReadText(const std::string& assetPath, std::string& error) {
    auto file = Resolve(assetPath);
    if (!file) {
        error = "asset path \"" + assetPath + "\" must be relative to the assets folder";
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        error = "cannot open " + *file;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Assets::ReadJson(const std::string& assetPath, std::string& error) {
    auto text = ReadText(assetPath, error);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        error = assetPath + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}

}  // namespace engine
