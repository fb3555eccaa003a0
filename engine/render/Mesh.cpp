/*
 * Generates the built-in shapes, maintains mesh geometry, and resolves asset paths to shared
 * meshes. The builders append vertices with outward normals and let AddOutward settle the winding;
 * CreatePrimitive wraps them and finishes with MarkChanged, while Primitive and ShadowProxy cache
 * one const result per shape. Read tries a primitive name first, then the run-time paths that
 * AssetPath hands out, then mesh files. Code that edits vertices or triangles directly must call
 * MarkChanged afterwards, because adding them updates neither the version nor the bounds.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cassert>
#include <cctype>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/render/MeshLoader.h"

namespace engine {
namespace {

// Atomic so that meshes can be created on several threads and still get distinct ids; AssetPath
// relies on that for unique run-time paths.
std::atomic<uint64_t> s_nextMeshId{1};

// AssetPath builds paths with this prefix and Read recognises them by it, so both must use the
// same constant.
const char* const RUNTIME_MESH_PREFIX = "runtime:mesh/";

// Mesh files load once and stay; meshes made in code are found by their run-time path while
// someone holds them.
struct MeshAssets {
    // Guards both maps; it is not held while a mesh file is loaded.
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const Mesh>> files;
    std::unordered_map<std::string, std::weak_ptr<const Mesh>> runtime;
};
MeshAssets& Assets_() {
    static MeshAssets s;
    return s;
}

// Primitives are built with explicit outward normals; each triangle is ordered so that its
// face normal agrees with them, which keeps every generator short and the winding right.
void AddOutward(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = m.Vertices();
    Vector3 face = Vec::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The test is against a small value instead of zero because the sine of a float pi is not
    // exactly 0: the vertices of a sphere's last ring lie a tiny distance apart.
    if (Vec::SqrMagnitude(face) < 1e-14f)
        return;  // the pole's degenerate slivers
    // The sum serves as an average direction; only the sign of its dot product with the face
    // matters, so it needs no normalising.
    Vector3 n = v[a].normal + v[b].normal + v[c].normal;
    if (Vec::Dot(face, n) >= 0.0f) {
        m.AddTriangle(a, b, c);
    } else {
        m.AddTriangle(a, c, b);
    }
}

// The corners must follow the outline, as the quad is split along a–c. Either direction round will
// do, because each half is oriented on its own.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddOutward(m, a, b, c);
    AddOutward(m, a, c, d);
}

uint32_t Vert(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    MeshVertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    return m.AddVertex(v);
}

// Each face has four vertices of its own, 24 in all, so that normals stay flat and edges hard;
// shared corners could hold only one normal.
void BuildCube(Mesh& m) {
    const std::array<Vector3, 6> normals = {Vector3(1, 0, 0), Vector3(-1, 0, 0),
                                            Vector3(0, 1, 0), Vector3(0, -1, 0),
                                            Vector3(0, 0, 1), Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        // u must not be parallel to n, or the cross product would be zero. The Y faces therefore
        // use X and the others use Y. For n = (1, 0, 0), u is (0, 1, 0) and w is (0, 0, 1).
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 w = Vec::Cross(n, u);
        uint32_t i0 = Vert(m, (n - u - w) * 0.5f, n, {0, 1});
        uint32_t i1 = Vert(m, (n + u - w) * 0.5f, n, {0, 0});
        uint32_t i2 = Vert(m, (n + u + w) * 0.5f, n, {1, 0});
        uint32_t i3 = Vert(m, (n - u + w) * 0.5f, n, {1, 1});
        AddQuad(m, i0, i1, i2, i3);
    }
}

// Latitude rings joined by quads; each ring is (polar angle, lift along Y), so a sphere is one
// run of rings and a capsule repeats its equator with the two halves lifted apart.
struct Ring {
    float theta;
    float lift;
};

// Sweeps the rings around Y. A normal depends only on the ring's angle and the slice, while lift
// moves the position alone, which keeps a capsule's band normals horizontal. At least two
// differing rings are needed, otherwise totalLength is 0 and the division for v fails.
void BuildRings(Mesh& m, int slices, const std::vector<Ring>& rings, float radius) {
    const uint32_t base = static_cast<uint32_t>(m.Vertices().size());
    // v follows the distance along the profile instead of the ring number, so a texture is not
    // stretched over a capsule's band. With radius 0.5 the arcs add about 1.571 and the band 1, so
    // the band covers v from about 0.31 to 0.69.
    float totalLength = 0.0f;
    for (size_t i = 1; i < rings.size(); ++i) {
        totalLength += std::fabs(rings[i].theta - rings[i - 1].theta) * radius +
                       std::fabs(rings[i].lift - rings[i - 1].lift);
    }
    float along = 0.0f;
    for (size_t i = 0; i < rings.size(); ++i) {
        if (i > 0) {
            along += std::fabs(rings[i].theta - rings[i - 1].theta) * radius +
                     std::fabs(rings[i].lift - rings[i - 1].lift);
        }
        // The last column repeats the first position with u = 1 instead of 0. Sharing one vertex
        // would squeeze the whole texture backwards into the final slice.
        for (int j = 0; j <= slices; ++j) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(slices);
            float theta = rings[i].theta;
            Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                      std::sin(theta) * std::sin(phi));
            Vector3 p = n * radius + Vector3(0, rings[i].lift, 0);
            Vert(m, p, n,
                 {static_cast<float>(j) / static_cast<float>(slices), along / totalLength});
        }
    }
    const uint32_t row = static_cast<uint32_t>(slices + 1);
    for (uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
            // With 24 slices a row holds 25 vertices, so ring 2, slice 3 starts at base + 53 and
            // its quad is 53, 54, 79, 78 (plus base).
            uint32_t a = base + i * row + j;
            AddQuad(m, a, a + 1, a + row + 1, a + row);
        }
    }
}

// The default gives 17 rings of 25 vertices and 720 triangles: 768 from the quads, less the 24
// slivers dropped at each pole.
void BuildSphere(Mesh& m, int stacks = 16, int slices = 24) {
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i)
        rings.push_back({Mathf::PI * i / stacks, 0.0f});
    BuildRings(m, slices, rings, 0.5f);
}

// stacks must be even. Both loops meet at stacks / 2, which is the equator only when the integer
// division is exact.
void BuildCapsule(Mesh& m, int stacks = 16, int slices = 24) {
    // Two hemispheres 1 apart joined by a straight band: height 2, radius 0.5, along Y.
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks / 2; ++i)
        rings.push_back({Mathf::PI * i / stacks, 0.5f});
    for (int i = stacks / 2; i <= stacks; ++i)
        rings.push_back({Mathf::PI * i / stacks, -0.5f});
    BuildRings(m, slices, rings, 0.5f);
}

// Builds cylinders and cones slice by slice, with side and caps in separate vertices so the rims
// stay sharp. A topRadius of 0 gives a cone with no top cap. y1 must differ from y0, since the
// slope divides by the height.
void BuildCylinderLike(Mesh& m, float bottomRadius, float topRadius, float y0, float y1,
                       int slices) {
    const float h = y1 - y0;
    // Tilts the side normals so they stand square to the surface. The unit cone has slope 0.5: the
    // side runs (-0.5 outward, 1 up), the normal is (1 outward, 0.5 up), and their dot product is
    // 0. A cylinder has slope 0.
    const float slope = (bottomRadius - topRadius) / h;
    for (int j = 0; j < slices; ++j) {
        float a0 = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(slices);
        float a1 = 2.0f * Mathf::PI * static_cast<float>(j + 1) / static_cast<float>(slices);
        float am = 0.5f * (a0 + a1);
        auto dir = [](float a) { return Vector3(std::cos(a), 0, std::sin(a)); };
        auto normal = [&](float a) { return Vec::Normalized(dir(a) + Vector3(0, slope, 0)); };
        float u0 = static_cast<float>(j) / static_cast<float>(slices);
        float u1 = static_cast<float>(j + 1) / static_cast<float>(slices);
        uint32_t b0 = Vert(m, dir(a0) * bottomRadius + Vector3(0, y0, 0), normal(a0), {u0, 1});
        uint32_t b1 = Vert(m, dir(a1) * bottomRadius + Vector3(0, y0, 0), normal(a1), {u1, 1});
        if (topRadius > 0.0f) {
            uint32_t t0 = Vert(m, dir(a0) * topRadius + Vector3(0, y1, 0), normal(a0), {u0, 0});
            uint32_t t1 = Vert(m, dir(a1) * topRadius + Vector3(0, y1, 0), normal(a1), {u1, 0});
            AddQuad(m, b0, b1, t1, t0);
            uint32_t c = Vert(m, {0, y1, 0}, {0, 1, 0}, {0.5f, 0.5f});
            uint32_t e0 = Vert(m, dir(a0) * topRadius + Vector3(0, y1, 0), {0, 1, 0},
                               {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
            uint32_t e1 = Vert(m, dir(a1) * topRadius + Vector3(0, y1, 0), {0, 1, 0},
                               {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
            AddOutward(m, c, e0, e1);
        } else {
            // Every slice gets its own apex, with the normal of the slice's middle angle and the
            // middle u, because a single shared tip could not face all the way round.
            uint32_t apex = Vert(m, {0, y1, 0}, normal(am), {0.5f * (u0 + u1), 0});
            AddOutward(m, b0, b1, apex);
        }
        // The bottom cap is added for both shapes. Its texture coordinates map the rim onto a
        // circle of radius 0.5 around the texture's centre.
        uint32_t c = Vert(m, {0, y0, 0}, {0, -1, 0}, {0.5f, 0.5f});
        uint32_t e0 = Vert(m, dir(a0) * bottomRadius + Vector3(0, y0, 0), {0, -1, 0},
                           {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
        uint32_t e1 = Vert(m, dir(a1) * bottomRadius + Vector3(0, y0, 0), {0, -1, 0},
                           {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
        AddOutward(m, c, e0, e1);
    }
}

void BuildPlane(Mesh& m) {
    // 10 × 10 units on XZ facing +Y, in 10 × 10 cells so vertex-lit effects stay smooth.
    const int cells = 10;
    // One more vertex than cells per side: 11 × 11 = 121 vertices for 200 triangles.
    const uint32_t row = cells + 1;
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) {
            float x = -5.0f + static_cast<float>(j);
            float z = -5.0f + static_cast<float>(i);
            Vert(m, {x, 0, z}, {0, 1, 0},
                 {static_cast<float>(j) / cells, 1.0f - static_cast<float>(i) / cells});
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
            uint32_t a = i * row + j;
            AddQuad(m, a, a + 1, a + row + 1, a + row);
        }
    }
}

void BuildQuad(Mesh& m) {
    // 1 × 1 on XY facing −Z: a camera at the origin looking along +Z sees its front.
    const Vector3 n(0, 0, -1);
    uint32_t a = Vert(m, {-0.5f, -0.5f, 0}, n, {0, 1});
    uint32_t b = Vert(m, {-0.5f, 0.5f, 0}, n, {0, 0});
    uint32_t c = Vert(m, {0.5f, 0.5f, 0}, n, {1, 0});
    uint32_t d = Vert(m, {0.5f, -0.5f, 0}, n, {1, 1});
    AddQuad(m, a, b, c, d);
}

}  // namespace

Mesh::Mesh() : m_id(s_nextMeshId.fetch_add(1)) {}

uint32_t Mesh::AddVertex(const MeshVertex& v) {
    m_vertices.push_back(v);
    return static_cast<uint32_t>(m_vertices.size() - 1);
}

// The indices must refer to vertices already added. The assert checks this only in builds that
// keep asserts; no other check is made.
void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    assert(a < m_vertices.size() && b < m_vertices.size() && c < m_vertices.size() &&
           "triangle index outside the vertex list");
    m_indices.insert(m_indices.end(), {a, b, c});
}

// Raises the version even when the mesh is empty, so code comparing versions also sees a mesh that
// has been cleared.
void Mesh::MarkChanged() {
    ++m_version;
    if (m_vertices.empty()) {
        m_bounds = Bounds{};
        return;
    }
    // Starts from the first vertex and not from zero; otherwise the box of a mesh far from the
    // origin would stretch back to include it.
    Bounds b{m_vertices[0].position, m_vertices[0].position};
    for (const MeshVertex& v : m_vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    m_bounds = b;
}

// Gives each triangle three vertices of its own, so no normal is shared. A cube's 24 vertices
// become 36, one per index. Vertices that no triangle uses are dropped, and old vertex indices
// held elsewhere no longer apply.
void Mesh::MakeFlatShaded() {
    std::vector<MeshVertex> verts;
    std::vector<uint32_t> idx;
    verts.reserve(m_indices.size());
    idx.reserve(m_indices.size());
    for (size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        // Copies, not references: the normals are overwritten here, and the same source vertex may
        // be needed again by a later triangle.
        MeshVertex a = m_vertices[m_indices[t]];
        MeshVertex b = m_vertices[m_indices[t + 1]];
        MeshVertex c = m_vertices[m_indices[t + 2]];
        Vector3 n = Vec::Normalized(Vec::Cross(b.position - a.position, c.position - a.position));
        a.normal = b.normal = c.normal = n;
        for (const MeshVertex& v : {a, b, c}) {
            idx.push_back(static_cast<uint32_t>(verts.size()));
            verts.push_back(v);
        }
    }
    m_vertices = std::move(verts);
    m_indices = std::move(idx);
    MarkChanged();
}

// Smooths only across vertices that triangles share by index. Vertices duplicated at the same
// position, as along a texture seam, gather their own triangles separately, so an edge can stay
// visible there.
void Mesh::RecalculateNormals() {
    for (MeshVertex& v : m_vertices)
        v.normal = Vec::Zero;
    for (size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        MeshVertex& a = m_vertices[m_indices[t]];
        MeshVertex& b = m_vertices[m_indices[t + 1]];
        MeshVertex& c = m_vertices[m_indices[t + 2]];
        // Left unnormalised on purpose: the length is twice the triangle's area, so larger
        // triangles pull the shared normal more strongly.
        Vector3 n = Vec::Cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (MeshVertex& v : m_vertices) {
        v.normal = Vec::Normalized(v.normal);
        // Covers vertices whose sum comes to nothing, such as those that no triangle uses, so
        // lighting still gets a unit normal.
        if (Vec::SqrMagnitude(v.normal) == 0.0f)
            v.normal = Vec::Up;
    }
    MarkChanged();
}

// Returns a new mesh on each call, which the caller may edit. Primitive is the shared, const
// counterpart.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    auto m = std::make_shared<Mesh>();
    m->SetName(PrimitiveName(type));
    switch (type) {
        case PrimitiveType::Cube:
            BuildCube(*m);
            break;
        case PrimitiveType::Sphere:
            BuildSphere(*m);
            break;
        case PrimitiveType::Capsule:
            BuildCapsule(*m);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinderLike(*m, 0.5f, 0.5f, -1.0f, 1.0f, 24);
            break;
        case PrimitiveType::Plane:
            BuildPlane(*m);
            break;
        case PrimitiveType::Cone:
            BuildCylinderLike(*m, 0.5f, 0.0f, -0.5f, 0.5f, 24);
            break;
        case PrimitiveType::Quad:
            BuildQuad(*m);
            break;
        case PrimitiveType::Ball:
            BuildSphere(*m, 8, 12);
            break;
    }
    // The builders only append, so the bounds are first computed here.
    m->MarkChanged();
    return m;
}

Result<std::shared_ptr<const Mesh>> Mesh::LoadAsset(const std::string& path) {
    std::string error;
    if (std::shared_ptr<const Mesh> mesh = Read(path, error))
        return mesh;
    return Failure{error.empty() ? "cannot be read" : error};
}

// Returns null with error filled in. Primitive names win over files and ignore case, so "cube"
// gives the built-in shape without touching the registry or the disk.
std::shared_ptr<const Mesh> Mesh::Read(const std::string& path, std::string& error) {
    PrimitiveType type{};
    if (PrimitiveFromName(path, type))
        return Primitive(type);
    MeshAssets& a = Assets_();
    {
        std::lock_guard<std::mutex> lock(a.mutex);
        if (path.rfind(RUNTIME_MESH_PREFIX, 0) == 0) {
            auto it = a.runtime.find(path);
            if (it != a.runtime.end()) {
                // The map holds only a weak reference, so an entry may outlive its mesh; that case
                // falls through to the error.
                if (auto mesh = it->second.lock())
                    return mesh;
            }
            error = "the run-time mesh no longer exists";
            return nullptr;
        }
        auto it = a.files.find(path);
        if (it != a.files.end())
            return it->second;
    }
    auto file = Assets::Resolve(path);
    if (!file) {
        error = "not a primitive name and not a path inside the assets folder";
        return nullptr;
    }
    // Loading happens without the lock so other lookups are not held up. If two threads load the
    // same path, emplace keeps the first mesh and returns it to both, and the second copy is
    // dropped.
    std::shared_ptr<Mesh> mesh = MeshLoader::Load(*file);
    if (!mesh) {
        error = "the mesh file could not be read (see the log)";
        return nullptr;
    }
    // Set before the mesh is published, so AssetPath returns the file's path and does not register
    // a run-time one.
    mesh->m_assetPath = path;
    std::lock_guard<std::mutex> lock(a.mutex);
    return a.files.emplace(path, std::move(mesh)).first->second;
}

// Primitives and loaded files already carry a path. Any other mesh is registered on the first
// call, so that Read can find it: id 7 becomes "runtime:mesh/7". The registration does not keep
// the mesh alive.
std::string Mesh::AssetPath() const {
    if (!m_assetPath.empty())
        return m_assetPath;
    std::weak_ptr<const Mesh> self = weak_from_this();
    if (self.expired())
        return "";  // not held by a shared_ptr: nothing could find it again
    MeshAssets& a = Assets_();
    std::lock_guard<std::mutex> lock(a.mutex);
    m_assetPath = RUNTIME_MESH_PREFIX + std::to_string(m_id);
    a.runtime[m_assetPath] = self;
    return m_assetPath;
}

std::shared_ptr<const Mesh> Mesh::ShadowProxy(const Mesh& mesh) {
    // A shadow on the ground shows only an outline, softened: the round primitives cast it
    // with a quarter of their triangles.
    static std::mutex mutex;
    static std::array<std::shared_ptr<const Mesh>, PRIMITIVE_TYPE_COUNT> cache;
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder, PrimitiveType::Cone}) {
        if (&mesh != Primitive(type).get())
            continue;
        // Taken after the call to Primitive has returned, so its lock and this one are never held
        // together.
        std::lock_guard<std::mutex> lock(mutex);
        auto& slot = cache[static_cast<size_t>(type)];
        if (!slot) {
            auto m = std::make_shared<Mesh>();
            m->SetName(std::string(PrimitiveName(type)) + " (shadow)");
            if (type == PrimitiveType::Sphere)
                BuildSphere(*m, 8, 12);
            else if (type == PrimitiveType::Capsule)
                BuildCapsule(*m, 8, 12);
            else if (type == PrimitiveType::Cylinder)
                BuildCylinderLike(*m, 0.5f, 0.5f, -1.0f, 1.0f, 12);
            else
                BuildCylinderLike(*m, 0.5f, 0.0f, -0.5f, 0.5f, 12);
            m->MarkChanged();
            slot = m;
        }
        return slot;
    }
    return nullptr;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::mutex mutex;
    static std::array<std::shared_ptr<const Mesh>, PRIMITIVE_TYPE_COUNT> cache;
    // Held while the mesh is built, so each shape is made once. CreatePrimitive must not call back
    // into this method, as the mutex is not recursive.
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) {
        auto m = CreatePrimitive(type);
        // The name doubles as the asset path, which Read turns back into this same shared mesh.
        m->m_assetPath = PrimitiveName(type);
        slot = m;
    }
    return slot;
}

const char* Mesh::PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Cone:
            return "Cone";
        case PrimitiveType::Quad:
            return "Quad";
        case PrimitiveType::Ball:
            return "Ball";
    }
    return "Cube";
}

// Compares without regard to case and leaves out untouched when nothing matches. It walks the
// values from 0 to PRIMITIVE_TYPE_COUNT, so a new type needs its own case in PrimitiveName; the
// fallback there would make it answer to "Cube".
bool Mesh::PrimitiveFromName(std::string_view name, PrimitiveType& out) {
    for (int i = 0; i < PRIMITIVE_TYPE_COUNT; ++i) {
        auto type = static_cast<PrimitiveType>(i);
        std::string_view candidate = PrimitiveName(type);
        // Equal lengths are required before the loop below, which indexes both strings with the
        // same k.
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k) {
            // The cast matters where char is signed: passing tolower a negative value, as from a
            // non-ASCII byte, is undefined.
            same = std::tolower(static_cast<unsigned char>(name[k])) ==
                   std::tolower(static_cast<unsigned char>(candidate[k]));
        }
        if (same) {
            out = type;
            return true;
        }
    }
    return false;
}

}  // namespace engine
