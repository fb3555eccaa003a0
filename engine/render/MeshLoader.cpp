/*
 * Turns the text of a mesh file into a Mesh, choosing one of two parsers by the file's extension.
 * Both parsers work in one pass of building and one of finishing: they check the input as they go,
 * append vertices and triangles, refuse a result without triangles, and last either flat-shade the
 * mesh or mark it changed. The helpers only return false on bad input; the caller that knows the
 * line or field logs the message and gives up with null, so a partly built mesh never reaches the
 * caller. No state is kept between loads.
 */
#include "engine/render/MeshLoader.h"

#include "engine/core/Assets.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Only s is folded to lower case, so suffix must be passed in lower case: "Tree.OBJ" matches
// ".obj", but nothing matches ".OBJ". The folding covers A to Z alone and does not depend on the
// locale.
bool EndsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char a = s[s.size() - suffix.size() + i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[i])
            return false;
    }
    return true;
}

// Reads exactly count numbers and leaves the rest of the line unread, so extra values after them
// are ignored. On false, out may be partly filled and must not be used.
bool ParseFloats(std::istringstream& in, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(in >> out[i]))
            return false;
    }
    return true;
}

// One "v/vt/vn" corner of a face; indices are 1-based, negative counts from the end, 0 absent.
bool ParseCorner(const std::string& token, int counts[3], int out[3]) {
    // -1 marks a part that is absent, which the caller tests for before it looks up a uv or
    // normal. With 8 positions and 3 normals, "5//2" gives 4, -1, 1, and "-1" gives 7, -1, -1.
    out[0] = out[1] = out[2] = -1;
    size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        size_t slash = token.find('/', start);
        std::string_view piece(token.data() + start,
                               (slash == std::string::npos ? token.size() : slash) - start);
        if (!piece.empty()) {
            int value = 0;
            auto res = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // The whole piece must be one number, so "3x" is refused, as is a value too large for
            // int. A written 0 is refused too; only an empty piece counts as absent.
            if (res.ec != std::errc() || res.ptr != piece.data() + piece.size() || value == 0) {
                return false;
            }
            int index = value > 0 ? value - 1 : counts[part] + value;
            // The range check covers both signs, so a caller may index its arrays with any result
            // that is not -1.
            if (index < 0 || index >= counts[part])
                return false;
            out[part] = index;
        } else if (part == 0) {
            // The position is the one part a corner cannot leave out: "/2/3" fails here.
            return false;
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

void Fail(const std::string& source, const std::string& message) {
    Log::Error("mesh not loaded: " + message, source);
}

}  // namespace

std::shared_ptr<Mesh> MeshLoader::Load(const std::string& path) {
    Result<std::string> read = Assets::ReadFile(path);
    if (!read) {
        Fail(path, read.Error());
        return nullptr;
    }
    std::string text = std::move(*read);
    if (EndsWith(path, ".obj"))
        return ParseObj(text, path);
    if (EndsWith(path, ".json"))
        return ParseJson(text, path);
    Fail(path, "unknown mesh file type (use .obj or .json)");
    return nullptr;
}

std::shared_ptr<Mesh> MeshLoader::ParseObj(std::string_view text, const std::string& source) {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Vector3> normals;
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(source);
    // Maps each position, uv and normal triple to the vertex made for it. Corners that agree in
    // all three share a vertex; a position used with two different normals becomes two vertices,
    // which keeps hard edges hard.
    std::map<std::tuple<int, int, int>, uint32_t> corners;
    bool anyMissingNormal = false;

    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream in(line);
        std::string key;
        // Blank lines stop at the failed read, so key[0] is looked at only when key holds at least
        // one character.
        if (!(in >> key) || key[0] == '#')
            continue;
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        if (key == "v") {
            float p[3];
            if (!ParseFloats(in, p, 3)) {
                Fail(source, where + "a vertex needs three numbers");
                return nullptr;
            }
            positions.emplace_back(-p[0], p[1], p[2]);  // mirrored into the left-handed world
        } else if (key == "vt") {
            float t[2];
            if (!ParseFloats(in, t, 2)) {
                Fail(source, where + "a texture coordinate needs two numbers");
                return nullptr;
            }
            uvs.emplace_back(t[0], 1.0f - t[1]);  // OBJ's v grows upwards, ours downwards
        } else if (key == "vn") {
            float n[3];
            if (!ParseFloats(in, n, 3)) {
                Fail(source, where + "a normal needs three numbers");
                return nullptr;
            }
            // X is negated as for the positions, otherwise the lighting would not match the
            // mirrored surface.
            normals.push_back(Vec::Normalized(Vector3(-n[0], n[1], n[2])));
        } else if (key == "f") {
            std::vector<uint32_t> face;
            std::string token;
            // Counts are taken at this face line, so a face can refer only to data above it, and
            // negative indices count back from what has been read so far.
            int counts[3] = {static_cast<int>(positions.size()), static_cast<int>(uvs.size()),
                             static_cast<int>(normals.size())};
            while (in >> token) {
                int idx[3];
                if (!ParseCorner(token, counts, idx)) {
                    Fail(source, where + "face corner \"" + token + "\" refers to nothing");
                    return nullptr;
                }
                auto key3 = std::make_tuple(idx[0], idx[1], idx[2]);
                auto found = corners.find(key3);
                if (found == corners.end()) {
                    MeshVertex v;
                    v.position = positions[static_cast<size_t>(idx[0])];
                    if (idx[1] >= 0)
                        v.uv = uvs[static_cast<size_t>(idx[1])];
                    if (idx[2] >= 0) {
                        v.normal = normals[static_cast<size_t>(idx[2])];
                    } else {
                        // The vertex keeps MeshVertex's default normal for now; the flag has the
                        // normals rebuilt once the file is read.
                        anyMissingNormal = true;
                    }
                    found = corners.emplace(key3, mesh->AddVertex(v)).first;
                }
                face.push_back(found->second);
            }
            if (face.size() < 3) {
                Fail(source, where + "a face needs at least three corners");
                return nullptr;
            }
            // Mirroring X flips every face's orientation, so the corners are taken in reverse.
            for (size_t i = 1; i + 1 < face.size(); ++i) {
                mesh->AddTriangle(face[0], face[i + 1], face[i]);
            }
        }
        // o, g, s, usemtl, mtllib and the rest carry nothing the renderer uses.
    }
    if (mesh->Indices().empty()) {
        Fail(source, "the file has no faces");
        return nullptr;
    }
    // One corner without a normal is enough to flat-shade the whole mesh, which also replaces the
    // normals the file did give.
    if (anyMissingNormal) {
        mesh->MakeFlatShaded();
    } else {
        mesh->MarkChanged();
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshLoader::ParseJson(std::string_view text, const std::string& source) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into a logged failure.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(source, "not a JSON object");
        return nullptr;
    }
    // Copies one array field into out, checking that its length is a multiple of stride. A missing
    // optional field succeeds and leaves out empty, so an absent field and an empty array look the
    // same afterwards.
    auto numbers = [&](const char* field, size_t stride, bool required,
                       std::vector<float>& out) -> bool {
        auto it = doc.find(field);
        if (it == doc.end()) {
            if (required)
                Fail(source, std::string("field \"") + field + "\" is missing");
            return !required;
        }
        if (!it->is_array() || it->size() % stride != 0) {
            Fail(source, std::string("field \"") + field + "\" must be an array of " +
                             std::to_string(stride) + "-number groups");
            return false;
        }
        for (const auto& v : *it) {
            if (!v.is_number()) {
                Fail(source, std::string("field \"") + field + "\" holds a non-number");
                return false;
            }
            out.push_back(v.get<float>());
        }
        return true;
    };
    std::vector<float> pos, nrm, uv, col, idxF;
    if (!numbers("positions", 3, true, pos) || !numbers("normals", 3, false, nrm) ||
        !numbers("uvs", 2, false, uv) || !numbers("colors", 4, false, col) ||
        !numbers("indices", 3, true, idxF)) {
        return nullptr;
    }
    const size_t count = pos.size() / 3;
    // The building loop indexes these arrays by vertex number, so each one present must cover
    // every position; empty ones are skipped there.
    if ((!nrm.empty() && nrm.size() / 3 != count) || (!uv.empty() && uv.size() / 2 != count) ||
        (!col.empty() && col.size() / 4 != count)) {
        Fail(source, "\"normals\", \"uvs\" and \"colors\" must have one entry per position");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(source);
    for (size_t i = 0; i < count; ++i) {
        MeshVertex v;
        v.position = {pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
        if (!nrm.empty())
            v.normal = Vec::Normalized({nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]});
        if (!uv.empty())
            v.uv = {uv[i * 2], uv[i * 2 + 1]};
        if (!col.empty())
            v.color = Color(col[i * 4], col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]);
        mesh->AddVertex(v);
    }
    for (size_t i = 0; i < idxF.size(); i += 3) {
        uint32_t t[3];
        for (int k = 0; k < 3; ++k) {
            float f = idxF[i + static_cast<size_t>(k)];
            // The range is tested before the cast, because converting a float that uint32_t cannot
            // hold is undefined. With 4 vertices, 3 passes, 4 is out of range, and 1.5 fails
            // because it casts back to 1.
            if (f < 0 || f >= static_cast<float>(count) ||
                f != static_cast<float>(static_cast<uint32_t>(f))) {
                Fail(source, "field \"indices\" entry " +
                                 std::to_string(i + static_cast<size_t>(k)) +
                                 " is not a vertex index");
                return nullptr;
            }
            t[k] = static_cast<uint32_t>(f);
        }
        mesh->AddTriangle(t[0], t[1], t[2]);
    }
    if (mesh->Indices().empty()) {
        Fail(source, "field \"indices\" is empty");
        return nullptr;
    }
    // Without a "flat" field the presence of normals decides. An explicit true replaces normals
    // the file gave; an explicit false on a file without normals leaves every vertex at the
    // default (0, 1, 0).
    bool flat = nrm.empty();
    if (auto f = doc.find("flat"); f != doc.end()) {
        if (!f->is_boolean()) {
            Fail(source, "field \"flat\" must be true or false");
            return nullptr;
        }
        flat = f->get<bool>();
    }
    if (flat) {
        mesh->MakeFlatShaded();
    } else {
        mesh->MarkChanged();
    }
    return mesh;
}

}  // namespace engine
