#include "engine/scene/DataAsset.h"

#include <optional>

#include "engine/core/Assets.h"
#include "engine/scene/FieldCodec.h"

namespace engine {
namespace {
/// A data file has no objects to refer to: only its name is kept, for messages.
class DataFileContext final : public LoadContext {
public:
    explicit DataFileContext(std::string file) : m_file(std::move(file)) {}
    const std::string& File() const override { return m_file; }

private:
    std::string m_file;
};
}  // namespace

bool ReadDataAsset(const std::string& path, const FieldCodec& codec, void* out,
                   std::string& error) {
    Result<Json> json = Assets::ReadJson(path);
    if (!json) {
        error = json.Error();
        return false;
    }
    if (!json->is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    DataFileContext context(path);
    try {
        codec.Load(*json, out, context);
    } catch (const FieldError& e) {
        error = path + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace engine
