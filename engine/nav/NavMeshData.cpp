#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

// Sections: bake pipeline helpers, NavMeshData bake, queries, debug lines.

namespace engine {

namespace {

// Search limits of one query. A level's course is long but the polygons are large, so a few
// thousand polygons cover any path across it.
constexpr int MAX_SEARCH_NODES = 8192;
constexpr int MAX_PATH_POLYS = 2048;
constexpr int MAX_CORNERS = 512;
constexpr int MAX_VERTS_PER_POLY = 6;
// Beyond this many voxel columns a single-tile bake takes too long and too much memory.
constexpr int64_t MAX_GRID_CELLS = 64ll * 1024 * 1024;

// Recast keeps area 0 for "nothing"; our area i is Recast area i + 1 and polygon flag 1 << i.
unsigned char RecastArea(uint8_t area) {
    return static_cast<unsigned char>(area + 1);
}

// Forwards Recast's build errors to the engine log; progress messages and timers are dropped.
class BakeContext : public rcContext {
public:
    explicit BakeContext(std::string_view context) : rcContext(true), m_context(context) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            Log::Error("navigation bake: " + std::string(msg, static_cast<size_t>(len)), m_context);
        }
    }

private:
    std::string m_context;
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailMeshDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = MAX_VERTS_PER_POLY;
    cfg.detailSampleDist =
        s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    // Recast needs at least a few voxels of clearance to build anything sensible.
    if (cfg.walkableHeight < 3)
        cfg.walkableHeight = 3;
    return cfg;
}

// Per-triangle Recast areas: the designer's area where the triangle faces up or down within the
// slope limit (either winding), nothing otherwise. Blockers still rasterise and take clearance.
std::vector<unsigned char> TriangleAreas(const NavMeshGeometry& g, float maxSlopeDegrees) {
    const float minUp = std::cos(maxSlopeDegrees * Mathf::Deg2Rad);
    std::vector<unsigned char> areas(static_cast<size_t>(g.TriangleCount()), RC_NULL_AREA);
    for (int t = 0; t < g.TriangleCount(); ++t) {
        if (g.areas[t] == NavMeshGeometry::NOT_WALKABLE)
            continue;
        const Vector3& a = g.vertices[g.indices[t * 3]];
        const Vector3& b = g.vertices[g.indices[t * 3 + 1]];
        const Vector3& c = g.vertices[g.indices[t * 3 + 2]];
        Vector3 n = Vec::Cross(b - a, c - a);
        float len = Vec::Magnitude(n);
        if (len <= 0.0f)
            continue;
        if (std::fabs(n.y) / len >= minUp)
            areas[t] = RecastArea(g.areas[t]);
    }
    return areas;
}

// The Recast pipeline up to the polygon and detail meshes.
struct RecastMeshes {
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> poly;
    std::unique_ptr<rcPolyMeshDetail, DetailMeshDeleter> detail;
};

bool BuildRecastMeshes(const NavMeshGeometry& g, const rcConfig& cfgIn, BakeContext& ctx,
                       std::string_view context, RecastMeshes& out) {
    rcConfig cfg = cfgIn;
    const float* verts = &g.vertices[0].x;
    const int nverts = static_cast<int>(g.vertices.size());
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    int64_t cells = static_cast<int64_t>(cfg.width) * cfg.height;
    if (cells > MAX_GRID_CELLS) {
        Log::Error("navigation bake grid of " + std::to_string(cfg.width) + " x " +
                       std::to_string(cfg.height) + " cells is too large; raise cellSize",
                   context);
        return false;
    }

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return false;
    }
    std::vector<unsigned char> areas = TriangleAreas(g, cfg.walkableSlopeAngle);
    if (!rcRasterizeTriangles(&ctx, verts, nverts, g.indices.data(), areas.data(),
                              g.TriangleCount(), *solid, cfg.walkableClimb)) {
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return false;
    }
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return false;
    if (!rcBuildDistanceField(&ctx, *chf))
        return false;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return false;

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        return false;
    }
    out.poly.reset(rcAllocPolyMesh());
    if (!out.poly || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *out.poly))
        return false;
    out.detail.reset(rcAllocPolyMeshDetail());
    if (!out.detail || !rcBuildPolyMeshDetail(&ctx, *out.poly, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *out.detail)) {
        return false;
    }
    return true;
}

}  // namespace

struct NavMeshData::Detail {
    // Detour clamps a search box that misses the mesh's bounds onto them and then reports the
    // closest polygon anyway, so points far below or beside the mesh would still "find" it.
    // Only a nearest point inside the search box counts.
    static bool FindNearest(const dtNavMeshQuery& query, const Vector3& point,
                            const Vector3& extents, const dtQueryFilter& filter, dtPolyRef& ref,
                            float* nearest) {
        ref = 0;
        if (dtStatusFailed(query.findNearestPoly(&point.x, &extents.x, &filter, &ref, nearest)) ||
            ref == 0) {
            return false;
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (std::fabs(nearest[axis] - point[axis]) > extents[axis])
                return false;
        }
        return true;
    }

    struct MeshDeleter {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    int polyCount = 0;

    // Detour's filter reads flags per polygon: we put area i's flag 1 << i on its polygons.
    static dtQueryFilter Filter(int areaMask) {
        dtQueryFilter filter;
        filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
        filter.setExcludeFlags(0);
        return filter;
    }
};

NavMeshData::NavMeshData() : m_detail(std::make_unique<Detail>()) {}
NavMeshData::~NavMeshData() = default;

// ---- Bake -------------------------------------------------------------------------------------

std::unique_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry& geometry,
                                               const NavMeshBuildSettings& settings,
                                               std::string_view context) {
    if (!NavMeshGeometry::Check(geometry, settings, context))
        return nullptr;

    rcConfig cfg = MakeConfig(settings);
    BakeContext ctx(context);
    RecastMeshes meshes;
    if (!BuildRecastMeshes(geometry, cfg, ctx, context, meshes)) {
        Log::Error("navigation mesh bake failed", context);
        return nullptr;
    }
    rcPolyMesh& pm = *meshes.poly;
    rcPolyMeshDetail& dm = *meshes.detail;
    if (pm.npolys == 0) {
        Log::Warning("nothing in the geometry is walkable for the agent; no navigation mesh",
                     context);
        return nullptr;
    }
    for (int i = 0; i < pm.npolys; ++i) {
        pm.flags[i] = static_cast<unsigned short>(1u << (pm.areas[i] - 1));
    }

    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = dm.meshes;
    params.detailVerts = dm.verts;
    params.detailVertsCount = dm.nverts;
    params.detailTris = dm.tris;
    params.detailTriCount = dm.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        Log::Error("navigation mesh data could not be built (too many vertices or polygons?)",
                   context);
        return nullptr;
    }
    std::unique_ptr<NavMeshData> result(new NavMeshData());
    Detail& d = *result->m_detail;
    d.mesh.reset(dtAllocNavMesh());
    if (!d.mesh || dtStatusFailed(d.mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        // A failed init never takes ownership of the tile data.
        dtFree(navData);
        Log::Error("navigation mesh could not be initialised", context);
        return nullptr;
    }
    d.query.reset(dtAllocNavMeshQuery());
    if (!d.query || dtStatusFailed(d.query->init(d.mesh.get(), MAX_SEARCH_NODES))) {
        Log::Error("navigation query could not be initialised", context);
        return nullptr;
    }
    d.polyCount = pm.npolys;
    result->m_settings = settings;
    result->m_boundsMin = Vector3(pm.bmin[0], pm.bmin[1], pm.bmin[2]);
    result->m_boundsMax = Vector3(pm.bmax[0], pm.bmax[1], pm.bmax[2]);
    // An end counts as on the mesh when it lies within about two agent radii sideways (the mesh
    // border keeps one radius from walls) and one agent height up or down.
    float side = 2.0f * settings.agentRadius + 2.0f * settings.cellSize;
    float up = std::max(settings.agentHeight, 2.0f * settings.agentMaxClimb);
    result->m_queryExtents = Vector3(side, up, side);
    return result;
}

// ---- Queries ----------------------------------------------------------------------------------

void NavMeshData::SetQueryExtents(const Vector3& halfExtents) {
    assert(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0 &&
           "navigation query extents must be positive");
    m_queryExtents = halfExtents;
}

int NavMeshData::PolygonCount() const {
    return m_detail->polyCount;
}

bool NavMeshData::SamplePosition(const Vector3& point, int areaMask, Vector3& onMesh) const {
    dtQueryFilter filter = Detail::Filter(areaMask);
    dtPolyRef ref = 0;
    float nearest[3];
    if (!Detail::FindNearest(*m_detail->query, point, m_queryExtents, filter, ref, nearest)) {
        return false;
    }
    onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

bool NavMeshData::CalculatePath(const Vector3& start, const Vector3& end, int areaMask,
                                NavMeshPath& path) const {
    path.ClearCorners();
    dtNavMeshQuery& query = *m_detail->query;
    dtQueryFilter filter = Detail::Filter(areaMask);

    dtPolyRef startRef = 0, endRef = 0;
    float startPos[3], endPos[3];
    if (!Detail::FindNearest(query, start, m_queryExtents, filter, startRef, startPos) ||
        !Detail::FindNearest(query, end, m_queryExtents, filter, endRef, endPos)) {
        return false;
    }

    dtPolyRef polys[MAX_PATH_POLYS];
    int polyCount = 0;
    dtStatus status = query.findPath(startRef, endRef, startPos, endPos, &filter, polys, &polyCount,
                                     MAX_PATH_POLYS);
    if (dtStatusFailed(status) || polyCount == 0)
        return false;

    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    if (partial) {
        // The end is unreachable: walk to the point of the last polygon closest to it.
        float clamped[3];
        if (dtStatusSucceed(
                query.closestPointOnPoly(polys[polyCount - 1], endPos, clamped, nullptr))) {
            dtVcopy(endPos, clamped);
        }
    }

    float corners[MAX_CORNERS * 3];
    int cornerCount = 0;
    status = query.findStraightPath(startPos, endPos, polys, polyCount, corners, nullptr, nullptr,
                                    &cornerCount, MAX_CORNERS);
    if (dtStatusFailed(status) || cornerCount == 0)
        return false;

    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// ---- Debug lines ------------------------------------------------------------------------------

void NavMeshData::AppendDebugLines(std::vector<NavDebugLine>& out, const Color& innerColor,
                                   const Color& borderColor) const {
    const dtNavMesh& mesh = *m_detail->mesh;
    // Polygon vertices sit on the voxel grid, within a cell height of the surface: lift the
    // lines by that much so they are not hidden inside the ground.
    const float lift = m_settings.cellHeight;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile == nullptr || tile->header == nullptr)
            continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND)
                continue;
            for (int e = 0; e < poly.vertCount; ++e) {
                const float* a = &tile->verts[poly.verts[e] * 3];
                const float* b = &tile->verts[poly.verts[(e + 1) % poly.vertCount] * 3];
                bool border = poly.neis[e] == 0;
                // Inner edges are shared by two polygons: draw each once.
                if (!border && (poly.neis[e] & DT_EXT_LINK) == 0 && poly.neis[e] - 1 < p) {
                    continue;
                }
                out.push_back({Vector3(a[0], a[1] + lift, a[2]), Vector3(b[0], b[1] + lift, b[2]),
                               border ? borderColor : innerColor});
            }
        }
    }
}

}  // namespace engine
