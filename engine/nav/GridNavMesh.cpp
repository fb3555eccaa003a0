/*
 * Bakes triangle geometry into a grid of walkable cells and answers nearest-point, line-of-sight
 * and path queries on it. Bake turns triangles into solid height spans per column, merges them,
 * makes a cell of each walkable top with enough headroom, links neighbouring cells, then trims
 * cells near edges and small islands. Links and column ranges are indices into the one cell array,
 * so removing cells has to go through Keep, which renumbers them. The queries are const and follow
 * those links; FindPath searches the cells and then uses LineOfSight to straighten the result.
 */
#include "engine/nav/GridNavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <string>
#include <utility>

#include "engine/core/Log.h"

// Sections: geometry checks, voxelising, cells and links, erosion and islands, queries.

namespace engine {
namespace {

// Beyond this many columns the grid takes too much memory for a phone or a browser tab.
constexpr int64_t MAX_COLUMNS = 4ll * 1024 * 1024;
constexpr float INF = std::numeric_limits<float>::infinity();

// Directions: the four sides first (+x, +z, -x, -z), then the diagonals between them.
constexpr int DX[8] = {1, 0, -1, 0, 1, -1, -1, 1};
// The position in these tables is also the index into a cell's links. LineOfSight and
// AppendDebugLines hard-code 0 to 3 as +x, +z, −x, −z, and diagonal 4 + k must match row k of
// DIAG_SIDES.
constexpr int DZ[8] = {0, 1, 0, -1, 1, 1, -1, -1};
// The two sides a diagonal passes between.
constexpr int DIAG_SIDES[4][2] = {{0, 1}, {2, 1}, {2, 3}, {0, 3}};

// ---- Voxelising -------------------------------------------------------------------------------

// A solid interval of one column. Area code 0 is "not walkable", code a + 1 is area a.
struct Span {
    // Column index, x + z * width; Bake splits it back into x and z with the same width.
    int column = 0;
    float ymin = 0, ymax = 0;
    uint8_t code = 0;
};

// Keeps the part of polygon `in` on the side of the axis-aligned line where
// sign * (p[axis] - at) >= 0.
void ClipPolygon(const std::vector<Vector3>& in, int axis, float at, float sign,
                 std::vector<Vector3>& out) {
    // `out` is cleared before `in` is read, so the two must be different vectors.
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3& a = in[i];
        const Vector3& b = in[(i + 1) % n];
        const float da = sign * (a[axis] - at);
        const float db = sign * (b[axis] - at);
        // Points exactly on the line count as inside, so geometry lying on the border between two
        // columns fills both.
        if (da >= 0)
            out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The ends lie on different sides here, so da − db cannot be zero. With da = 1 and db
            // = −3, t is 0.25, a quarter of the way from a to b.
            const float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
}

// The spans a triangle fills: it is cut into rows of columns, then each row into columns, and
// each piece spans the heights it covers (a wall standing in a column fills it top to bottom).
void RasterizeTriangle(const Vector3& a, const Vector3& b, const Vector3& c, uint8_t code,
                       const Vector3& origin, float cs, int width, int depth,
                       std::vector<Span>& spans) {
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minZ = std::min({a.z, b.z, c.z}), maxZ = std::max({a.z, b.z, c.z});
    // A vertex on the far border of the grid gives an index one past the end: at 2.0 with cells of
    // 0.5 in a grid 4 deep, 4 is clamped to 3.
    const int z0 = std::clamp(static_cast<int>(std::floor((minZ - origin.z) / cs)), 0, depth - 1);
    const int z1 = std::clamp(static_cast<int>(std::floor((maxZ - origin.z) / cs)), 0, depth - 1);
    const int x0 = std::clamp(static_cast<int>(std::floor((minX - origin.x) / cs)), 0, width - 1);
    const int x1 = std::clamp(static_cast<int>(std::floor((maxX - origin.x) / cs)), 0, width - 1);
    // The buffers live outside the loops so that each clip reuses their storage instead of
    // allocating for every column.
    std::vector<Vector3> tri{a, b, c}, rowLow, row, cellLow, cell;
    for (int z = z0; z <= z1; ++z) {
        const float zLow = origin.z + z * cs;
        // The two clips leave the strip between zLow and zLow + cs. Cutting a row once and then
        // slicing it by x avoids clipping the whole triangle again for each column.
        ClipPolygon(tri, 2, zLow, 1.0f, rowLow);
        ClipPolygon(rowLow, 2, zLow + cs, -1.0f, row);
        if (row.empty())
            continue;
        for (int x = x0; x <= x1; ++x) {
            const float xLow = origin.x + x * cs;
            ClipPolygon(row, 0, xLow, 1.0f, cellLow);
            ClipPolygon(cellLow, 0, xLow + cs, -1.0f, cell);
            if (cell.empty())
                continue;
            Span s;
            s.column = x + z * width;
            s.ymin = INF;
            s.ymax = -INF;
            for (const Vector3& p : cell) {
                s.ymin = std::min(s.ymin, p.y);
                s.ymax = std::max(s.ymax, p.y);
            }
            s.code = code;
            spans.push_back(s);
        }
    }
}

// Merges the spans of each column where they touch or overlap. Where two tops are within a
// climb of each other the walkable one wins, as a floor with a thin board lying on it stays a
// floor; otherwise the higher top decides.
std::vector<Span> MergeColumns(std::vector<Span> raw, float climb, float touch) {
    // The loop below compares a span only with the last merged one, which is enough only when
    // columns are grouped and their spans rise by lower end.
    std::sort(raw.begin(), raw.end(), [](const Span& l, const Span& r) {
        return l.column != r.column ? l.column < r.column : l.ymin < r.ymin;
    });
    std::vector<Span> merged;
    for (const Span& s : raw) {
        if (!merged.empty() && merged.back().column == s.column &&
            s.ymin <= merged.back().ymax + touch) {
            Span& m = merged.back();
            if (std::fabs(s.ymax - m.ymax) <= climb) {
                // Code 0 is the lowest, so max lets a walkable surface beat a blocker, and the
                // higher area number beat a lower one. With a climb of 0.4, a floor at 0 and a
                // board on it up to 0.1 become a floor at 0.1.
                m.code = std::max(m.code, s.code);
                m.ymax = std::max(m.ymax, s.ymax);
            } else if (s.ymax > m.ymax) {
                // The new top is more than a climb higher, so it buries the old surface: a crate
                // up to 1.0 standing on the floor makes the span not walkable. In the opposite
                // case, a top buried well below the current one, the span is dropped unchanged.
                m.code = s.code;
                m.ymax = s.ymax;
            }
            continue;
        }
        merged.push_back(s);
    }
    // A blocker low enough to step onto from a walkable span just under it is walkable (kerbs,
    // low boards).
    for (size_t i = 1; i < merged.size(); ++i) {
        // Going upwards lets a code just handed to one span pass on to the next, so a stack of low
        // steps with gaps between them becomes walkable as a whole.
        Span& s = merged[i];
        const Span& below = merged[i - 1];
        if (s.column == below.column && s.code == 0 && below.code != 0 &&
            s.ymax - below.ymax <= climb)
            s.code = below.code;
    }
    return merged;
}

}  // namespace

// ---- Bake -------------------------------------------------------------------------------------

std::unique_ptr<GridNavMesh> GridNavMesh::Bake(const NavMeshGeometry& geometry,
                                               const NavMeshBuildSettings& settings,
                                               std::string_view context) {
    if (!NavMeshGeometry::Check(geometry, settings, context))
        return nullptr;

    const float cs = settings.cellSize;
    // Bounds come from indexed vertices only, so a vertex no triangle uses does not enlarge the
    // grid. bmin becomes the grid origin, which keeps column coordinates from going negative.
    Vector3 bmin(INF, INF, INF), bmax(-INF, -INF, -INF);
    for (int i : geometry.indices) {
        bmin = glm::min(bmin, geometry.vertices[static_cast<size_t>(i)]);
        bmax = glm::max(bmax, geometry.vertices[static_cast<size_t>(i)]);
    }
    // Rounding up covers a partial last cell: 2.1 units at 0.5 need 5 columns. The minimum of 1
    // gives geometry with no extent along an axis, such as an upright wall, a column to stand in.
    const int width = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / cs)));
    const int depth = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / cs)));
    // Widening before multiplying keeps the product of two large int sides from overflowing ahead
    // of the comparison.
    if (static_cast<int64_t>(width) * depth > MAX_COLUMNS) {
        Log::Error("navigation bake grid of " + std::to_string(width) + " x " +
                       std::to_string(depth) + " cells is too large; raise cellSize",
                   context);
        return nullptr;
    }

    // Voxelise: walkable triangles (facing up or down within the slope limit) carry their
    // area; blockers and steep triangles take space only.
    const float minUp = std::cos(settings.agentMaxSlope * Mathf::Deg2Rad);
    std::vector<Span> raw;
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        const Vector3& a = geometry.vertices[static_cast<size_t>(geometry.indices[t * 3])];
        const Vector3& b = geometry.vertices[static_cast<size_t>(geometry.indices[t * 3 + 1])];
        const Vector3& c = geometry.vertices[static_cast<size_t>(geometry.indices[t * 3 + 2])];
        // Triangles left at 0 are still rasterised, because walls and blockers must limit headroom
        // and bury floors.
        uint8_t code = 0;
        if (geometry.areas[static_cast<size_t>(t)] != NavMeshGeometry::NOT_WALKABLE) {
            const Vector3 n = Vec::Cross(b - a, c - a);
            const float len = Vec::Magnitude(n);
            // The vertical share of the unit normal is the cosine of the slope, so a 45 degree
            // limit asks for at least 0.707. fabs accepts either winding, and the length test
            // keeps zero-area triangles from dividing by zero.
            if (len > 0 && std::fabs(n.y) / len >= minUp)
                code = static_cast<uint8_t>(geometry.areas[static_cast<size_t>(t)] + 1);
        }
        RasterizeTriangle(a, b, c, code, bmin, cs, width, depth, raw);
    }
    const std::vector<Span> spans =
        MergeColumns(std::move(raw), settings.agentMaxClimb, settings.cellHeight);

    // Cells: the top of every walkable span with the agent's height free above it.
    std::unique_ptr<GridNavMesh> mesh(new GridNavMesh());
    mesh->m_width = width;
    mesh->m_depth = depth;
    mesh->m_cellSize = cs;
    mesh->m_origin = bmin;
    mesh->m_lift = settings.cellHeight;
    // Runs parallel to m_cells: ceiling[i] is the height of the solid above cell i. Keep does not
    // renumber it, so it is valid only until the first Keep, and the side links that need it are
    // made before that.
    std::vector<float> ceiling;
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        if (s.code == 0)
            continue;
        // Spans are sorted by column and height, so the next one in the same column is the nearest
        // solid above. Blockers count as ceilings too.
        const bool above = i + 1 < spans.size() && spans[i + 1].column == s.column;
        const float top = above ? spans[i + 1].ymin : INF;
        // A floor at 0 under a table whose underside is at 0.7 gives no cell to an agent 2 high.
        // With nothing above, the headroom is infinite and passes.
        if (top - s.ymax < settings.agentHeight)
            continue;
        Cell c;
        c.x = s.column % width;
        c.z = s.column / width;
        c.y = s.ymax;
        c.area = static_cast<uint8_t>(s.code - 1);
        mesh->m_cells.push_back(c);
        ceiling.push_back(top);
    }
    // The neighbour search below looks cells up by column, so the ranges must exist first.
    mesh->RebuildColumns();

    // Sides: the neighbour column's cell within a climb, with room for the agent across.
    for (size_t i = 0; i < mesh->m_cells.size(); ++i) {
        Cell& c = mesh->m_cells[i];
        for (int d = 0; d < 4; ++d) {
            const int nx = c.x + DX[d], nz = c.z + DZ[d];
            if (nx < 0 || nz < 0 || nx >= width || nz >= depth)
                continue;
            const int column = nx + nz * width;
            float bestStep = INF;
            for (int n = mesh->m_columnStart[static_cast<size_t>(column)];
                 n < mesh->m_columnStart[static_cast<size_t>(column) + 1]; ++n) {
                const Cell& o = mesh->m_cells[static_cast<size_t>(n)];
                const float step = std::fabs(o.y - c.y);
                // The passage between two cells runs from the higher floor to the lower ceiling.
                // Floors at 0 and 0.3 with ceilings at 2.5 and 2.2 leave 1.9, too little for an
                // agent 2 high even though each cell alone has room.
                const float room =
                    std::min(ceiling[i], ceiling[static_cast<size_t>(n)]) - std::max(c.y, o.y);
                if (step <= settings.agentMaxClimb && room >= settings.agentHeight &&
                    step < bestStep) {
                    // Several floors of the neighbour column can qualify; the one with the
                    // smallest height difference becomes the link.
                    bestStep = step;
                    c.link[d] = n;
                }
            }
        }
    }

    // Erosion: distance from the border (a cell missing a side), in cells; a cell stays when its
    // centre is at least the agent radius from the edge of the walkable surface.
    {
        const size_t n = mesh->m_cells.size();
        std::vector<float> dist(n, INF);
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        for (size_t i = 0; i < n; ++i) {
            const Cell& c = mesh->m_cells[i];
            // These border cells are the sources of a multi-source Dijkstra search, so each cell
            // ends up with the distance to its nearest border. Leaving the grid also counts as a
            // missing side.
            if (c.link[0] < 0 || c.link[1] < 0 || c.link[2] < 0 || c.link[3] < 0) {
                dist[i] = 0;
                open.push({0.0f, static_cast<int>(i)});
            }
        }
        // The spread below uses all eight links, and diagonals can only be derived once the side
        // links of every cell are set.
        mesh->LinkDiagonals();
        while (!open.empty()) {
            auto [d, i] = open.top();
            open.pop();
            // The queue cannot lower an entry in place, so an improved cell is pushed again and
            // its older, longer entry is skipped here.
            if (d > dist[static_cast<size_t>(i)])
                continue;
            for (int k = 0; k < 8; ++k) {
                const int j = mesh->m_cells[static_cast<size_t>(i)].link[k];
                if (j < 0)
                    continue;
                const float nd = d + (k < 4 ? 1.0f : 1.41421356f);
                if (nd < dist[static_cast<size_t>(j)]) {
                    dist[static_cast<size_t>(j)] = nd;
                    open.push({nd, j});
                }
            }
        }
        std::vector<bool> keep(n);
        // A border cell's centre is half a cell from the edge, hence the 0.5. With cells of 0.2
        // and a radius of 0.5, distances 0 and 1 give 0.1 and 0.3 and go; 2 gives 0.5 and stays,
        // the small tolerance guarding that equality against rounding.
        for (size_t i = 0; i < n; ++i)
            keep[i] = (dist[i] + 0.5f) * cs >= settings.agentRadius - 1e-4f;
        mesh->Keep(keep);
    }

    // Islands too small to matter go, as Recast drops its small regions.
    {
        // Taken again because erosion has shrunk and renumbered the cells; the flood fill
        // therefore measures what is left after it.
        const size_t n = mesh->m_cells.size();
        std::vector<int> island(n, -1);
        std::vector<int> sizes;
        std::vector<int> stack;
        for (size_t s = 0; s < n; ++s) {
            if (island[s] >= 0)
                continue;
            const int id = static_cast<int>(sizes.size());
            sizes.push_back(0);
            island[s] = id;
            stack.push_back(static_cast<int>(s));
            // An explicit stack replaces recursion, whose depth could reach the number of cells in
            // an island. Cells are marked when pushed, not when popped, so each is counted once.
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                ++sizes.back();
                // Sides are enough: a diagonal link exists only where two side steps lead to the
                // same cell.
                for (int k = 0; k < 4; ++k) {
                    const int j = mesh->m_cells[static_cast<size_t>(i)].link[k];
                    if (j >= 0 && island[static_cast<size_t>(j)] < 0) {
                        island[static_cast<size_t>(j)] = id;
                        stack.push_back(j);
                    }
                }
            }
        }
        // The setting is the side of a square measured in cells, so 8 asks for at least 64
        // connected cells.
        const float minCells = settings.regionMinSize * settings.regionMinSize;
        std::vector<bool> keep(n);
        for (size_t i = 0; i < n; ++i)
            keep[i] = static_cast<float>(sizes[static_cast<size_t>(island[i])]) >= minCells;
        mesh->Keep(keep);
    }

    // Erosion or the island filter may have removed everything; callers get null here just as for
    // rejected geometry or an oversized grid.
    if (mesh->m_cells.empty()) {
        Log::Warning("nothing in the geometry is walkable for the agent; no navigation mesh",
                     context);
        return nullptr;
    }
    mesh->m_surfaceMin = Vector3(INF, INF, INF);
    mesh->m_surfaceMax = Vector3(-INF, -INF, -INF);
    // Measured from the surviving cells, so these bounds can be tighter than those of the input
    // geometry.
    for (const Cell& c : mesh->m_cells) {
        const Vector3 low(bmin.x + c.x * cs, c.y, bmin.z + c.z * cs);
        mesh->m_surfaceMin = glm::min(mesh->m_surfaceMin, low);
        mesh->m_surfaceMax = glm::max(mesh->m_surfaceMax, low + Vector3(cs, 0, cs));
    }
    return mesh;
}

// Builds the lookup from column to cells: those of column k are m_columnStart[k] up to, but not
// including, m_columnStart[k + 1]. Counts are stored one place ahead and then summed, so 2, 0 and
// 1 cells give 0, 2, 2, 3. This holds only while m_cells is ordered by column, which Bake's sorted
// spans establish and Keep preserves.
void GridNavMesh::RebuildColumns() {
    m_columnStart.assign(static_cast<size_t>(m_width) * m_depth + 1, 0);
    for (const Cell& c : m_cells)
        ++m_columnStart[static_cast<size_t>(c.x + c.z * m_width) + 1];
    for (size_t i = 1; i < m_columnStart.size(); ++i)
        m_columnStart[i] += m_columnStart[i - 1];
}

// Derives links 4 to 7 from links 0 to 3 alone, so cells can be processed in any order. It has to
// run again whenever side links change.
void GridNavMesh::LinkDiagonals() {
    // A diagonal step exists when both ways round the corner lead to the same cell, so paths
    // never cut a corner of a wall or an edge.
    for (Cell& c : m_cells) {
        for (int k = 0; k < 4; ++k) {
            c.link[4 + k] = -1;
            const int a = c.link[DIAG_SIDES[k][0]], b = c.link[DIAG_SIDES[k][1]];
            if (a < 0 || b < 0)
                continue;
            const int viaA = m_cells[static_cast<size_t>(a)].link[DIAG_SIDES[k][1]];
            const int viaB = m_cells[static_cast<size_t>(b)].link[DIAG_SIDES[k][0]];
            // Comparing the cells, not just their columns, matters where floors overlap: one way
            // round may end on a ramp and the other on the floor beneath it.
            if (viaA >= 0 && viaA == viaB)
                c.link[4 + k] = viaA;
        }
    }
}

// Removes the cells whose flag is false, keeping the order of the rest. `keep` needs one flag per
// current cell, and cell indices held from before the call are no longer valid afterwards.
void GridNavMesh::Keep(const std::vector<bool>& keep) {
    std::vector<int> remap(m_cells.size(), -1);
    std::vector<Cell> kept;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (keep[i]) {
            remap[i] = static_cast<int>(kept.size());
            kept.push_back(m_cells[i]);
        }
    }
    // Done in a second pass because a link may point to a later cell whose new index is not known
    // during the first. A link to a removed cell becomes −1, which makes that side a border.
    for (Cell& c : kept)
        for (int& l : c.link)
            l = l >= 0 ? remap[static_cast<size_t>(l)] : -1;
    m_cells = std::move(kept);
    RebuildColumns();
    // Remapping is not enough for diagonals: one whose end cell survived must still vanish if a
    // cell beside the corner was removed.
    LinkDiagonals();
}

// ---- Queries ----------------------------------------------------------------------------------

Vector3 GridNavMesh::CellCenter(int cell) const {
    // The height is the cell's flat top, so on a slope the point can differ from the true surface.
    const Cell& c = m_cells[static_cast<size_t>(cell)];
    return Vector3(m_origin.x + (c.x + 0.5f) * m_cellSize, c.y,
                   m_origin.z + (c.z + 0.5f) * m_cellSize);
}

// Clamps only x and z; the height is always the cell's own. The distance from p to the result
// therefore includes the height difference, which FindNearest and FindPath use to tell floors
// apart.
Vector3 GridNavMesh::ClosestPointInCell(int cell, const Vector3& p) const {
    const Cell& c = m_cells[static_cast<size_t>(cell)];
    const float x0 = m_origin.x + c.x * m_cellSize, z0 = m_origin.z + c.z * m_cellSize;
    return Vector3(std::clamp(p.x, x0, x0 + m_cellSize), c.y, std::clamp(p.z, z0, z0 + m_cellSize));
}

bool GridNavMesh::InMask(int cell, int areaMask) const {
    // Each area owns one bit: area 2 is accepted by a mask containing 4.
    return (areaMask >> m_cells[static_cast<size_t>(cell)].area) & 1;
}

// Extents are half sizes of a search box around the point. Only columns the box touches are
// visited, and a box entirely outside the grid gives an empty range. When nothing fits, cell is
// −1, onMesh is left as it was and the result is false.
bool GridNavMesh::FindNearest(const Vector3& point, const Vector3& extents, int areaMask, int& cell,
                              Vector3& onMesh) const {
    const float cs = m_cellSize;
    const int x0 =
        std::max(0, static_cast<int>(std::floor((point.x - extents.x - m_origin.x) / cs)));
    const int x1 = std::min(m_width - 1,
                            static_cast<int>(std::floor((point.x + extents.x - m_origin.x) / cs)));
    const int z0 =
        std::max(0, static_cast<int>(std::floor((point.z - extents.z - m_origin.z) / cs)));
    const int z1 = std::min(m_depth - 1,
                            static_cast<int>(std::floor((point.z + extents.z - m_origin.z) / cs)));
    float best = INF;
    cell = -1;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const size_t column = static_cast<size_t>(x + z * m_width);
            for (int i = m_columnStart[column]; i < m_columnStart[column + 1]; ++i) {
                if (!InMask(i, areaMask))
                    continue;
                const Vector3 q = ClosestPointInCell(i, point);
                const Vector3 d = q - point;
                // Needed although the columns were preselected, since height has not been limited
                // until here.
                if (std::fabs(d.x) > extents.x || std::fabs(d.y) > extents.y ||
                    std::fabs(d.z) > extents.z)
                    continue;
                const float d2 = Vec::Dot(d, d);
                if (d2 < best) {
                    best = d2;
                    cell = i;
                    onMesh = q;
                }
            }
        }
    }
    return cell >= 0;
}

bool GridNavMesh::LineOfSight(int from, const Vector3& a, int to, const Vector3& b,
                              int areaMask) const {
    // Walks the columns the segment crosses (both ways round where it passes exactly through a
    // corner); every step must follow a link to a cell in the mask, and the walk must end on
    // the target cell itself, not another floor of the same column.
    const float dx = b.x - a.x, dz = b.z - a.z;
    // A zero step marks an axis the segment does not move along; its crossing values below stay
    // infinite, so that axis is not chosen.
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepZ = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
    int cx = m_cells[static_cast<size_t>(from)].x, cz = m_cells[static_cast<size_t>(from)].z;
    const int tx = m_cells[static_cast<size_t>(to)].x, tz = m_cells[static_cast<size_t>(to)].z;
    // World coordinate of the border the walk leaves column c by: the far side when moving up the
    // axis, the near side when moving down.
    auto boundary = [&](int c, int step, float origin) {
        return origin + (c + (step > 0 ? 1 : 0)) * m_cellSize;
    };
    // tMax is the fraction of the segment at which the next border on an axis is crossed, and
    // tDelta the fraction between borders. With cells of 0.5, dx = 2 and a start 0.25 into the
    // cell, x borders are crossed at 0.125, 0.375, 0.625 and so on.
    float tMaxX = stepX != 0 ? (boundary(cx, stepX, m_origin.x) - a.x) / dx : INF;
    float tMaxZ = stepZ != 0 ? (boundary(cz, stepZ, m_origin.z) - a.z) / dz : INF;
    const float tDeltaX = stepX != 0 ? m_cellSize / std::fabs(dx) : INF;
    const float tDeltaZ = stepZ != 0 ? m_cellSize / std::fabs(dz) : INF;
    const int dirX = stepX > 0 ? 0 : 2, dirZ = stepZ > 0 ? 1 : 3;
    int cur = from;
    // Accepts −1 and passes it on, so two steps can be chained without checking the first.
    auto follow = [&](int c, int dir) {
        const int n = c >= 0 ? m_cells[static_cast<size_t>(c)].link[dir] : -1;
        return n >= 0 && InMask(n, areaMask) ? n : -1;
    };
    // The walk needs at most one step per column of distance on each axis; the cap ends it if
    // rounding makes it miss the target column.
    const int maxSteps = std::abs(tx - cx) + std::abs(tz - cz) + 2;
    for (int steps = 0; (cx != tx || cz != tz) && steps <= maxSteps; ++steps) {
        const float t = std::min(tMaxX, tMaxZ);
        // The next border lies beyond the segment's end although the target column is not reached.
        // The margin allows for an end point lying exactly on a border.
        if (t > 1.0f + 1e-4f)
            return false;
        if (std::fabs(tMaxX - tMaxZ) <= 1e-6f) {
            const int viaX = follow(follow(cur, dirX), dirZ);
            const int viaZ = follow(follow(cur, dirZ), dirX);
            // At an exact corner both ways round must be open and meet in one cell, the same rule
            // LinkDiagonals applies.
            if (viaX < 0 || viaX != viaZ)
                return false;
            cur = viaX;
            cx += stepX;
            cz += stepZ;
            tMaxX += tDeltaX;
            tMaxZ += tDeltaZ;
        } else if (tMaxX < tMaxZ) {
            cur = follow(cur, dirX);
            cx += stepX;
            tMaxX += tDeltaX;
        } else {
            cur = follow(cur, dirZ);
            cz += stepZ;
            tMaxZ += tDeltaZ;
        }
        if (cur < 0)
            return false;
    }
    return cur == to;
}

// Finds a route in two stages: A* over linked cells, then a pass that drops the corners not needed
// to keep line of sight. An unreachable target still returns true, with partial set and the route
// ending at the visited cell nearest to it; false means an invalid cell index. corners begins with
// start.
bool GridNavMesh::FindPath(int from, const Vector3& start, int to, const Vector3& end, int areaMask,
                           std::vector<Vector3>& corners, bool& partial) const {
    corners.clear();
    partial = false;
    const int n = CellCount();
    if (from < 0 || to < 0 || from >= n || to >= n)
        return false;

    // A* over the cells; the straight distance on the ground never overestimates.
    std::vector<float> cost(static_cast<size_t>(n), INF);
    std::vector<int> parent(static_cast<size_t>(n), -1);
    auto estimate = [&](int c) {
        const Vector3 p = CellCenter(c);
        return std::hypot(p.x - end.x, p.z - end.z);
    };
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    cost[static_cast<size_t>(from)] = 0;
    open.push({estimate(from), from});
    // Remembers the best fallback while searching, in case the target is never reached. Distance
    // is taken to the nearest point of a cell and includes height.
    int closest = from;
    float closestDistance = Vec::Distance(ClosestPointInCell(from, end), end);
    bool reached = false;
    while (!open.empty()) {
        auto [f, c] = open.top();
        open.pop();
        const float g = cost[static_cast<size_t>(c)];
        // The cell was pushed again with a lower cost after this entry was made. The margin keeps
        // rounding in the sum from discarding a current entry.
        if (f > g + estimate(c) + 1e-3f)
            continue;  // a stale entry
        // Tested when the cell leaves the queue, not when it is first found, because a cheaper way
        // to it may still turn up in between.
        if (c == to) {
            reached = true;
            break;
        }
        const float d = Vec::Distance(ClosestPointInCell(c, end), end);
        if (d < closestDistance) {
            closestDistance = d;
            closest = c;
        }
        const Vector3 pc = CellCenter(c);
        for (int k = 0; k < 8; ++k) {
            const int j = m_cells[static_cast<size_t>(c)].link[k];
            if (j < 0 || !InMask(j, areaMask))
                continue;
            // Measured in three dimensions, so climbing costs more than level ground.
            const float ng = g + Vec::Distance(pc, CellCenter(j));
            if (ng < cost[static_cast<size_t>(j)]) {
                cost[static_cast<size_t>(j)] = ng;
                parent[static_cast<size_t>(j)] = c;
                open.push({ng + estimate(j), j});
            }
        }
    }
    const int last = reached ? to : closest;
    partial = !reached;
    const Vector3 goal = reached ? end : ClosestPointInCell(last, end);

    std::vector<int> cells;
    // The start cell keeps parent −1, as no route back to it can cost less than 0, and that ends
    // the walk.
    for (int c = last; c >= 0; c = parent[static_cast<size_t>(c)])
        cells.push_back(c);
    std::reverse(cells.begin(), cells.end());

    // Corners: from each corner, the farthest turn of the cell path still in plain sight.
    std::vector<size_t> turns;
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        const Cell& p = m_cells[static_cast<size_t>(cells[i - 1])];
        const Cell& c = m_cells[static_cast<size_t>(cells[i])];
        const Cell& q = m_cells[static_cast<size_t>(cells[i + 1])];
        // A turn is a cell where the step in differs from the step out: through (0,0), (1,0),
        // (2,1) the steps are (1,0) and (1,1), so the middle cell is one.
        if (c.x - p.x != q.x - c.x || c.z - p.z != q.z - c.z)
            turns.push_back(i);
    }
    // The last cell is added even without a change of direction, so the straightening always has
    // the goal to aim for.
    turns.push_back(cells.size() - 1);
    auto pointOf = [&](size_t i) { return i + 1 == cells.size() ? goal : CellCenter(cells[i]); };

    corners.push_back(start);
    size_t anchor = 0;
    Vector3 anchorPoint = start;
    size_t t = 0;
    while (anchor + 1 < cells.size()) {
        size_t seen = anchor;
        // Advances over consecutive visible turns and stops at the first hidden one. t only moves
        // forward, so turns already passed are not tested again.
        while (t < turns.size() && LineOfSight(cells[anchor], anchorPoint, cells[turns[t]],
                                               pointOf(turns[t]), areaMask)) {
            seen = turns[t];
            ++t;
        }
        // Guarantees progress when not even the next turn is visible; without it the loop would
        // repeat from the same anchor forever.
        if (seen == anchor)
            seen = anchor + 1;  // the next cell is always a step away
        anchor = seen;
        anchorPoint = pointOf(anchor);
        // The single-cell step above may have landed on a turn without consuming it; a turn at or
        // behind the anchor must not be aimed at again.
        while (t < turns.size() && turns[t] <= anchor)
            ++t;
        corners.push_back(anchorPoint);
    }
    // With start and goal in one cell the loop above does not run, so the goal is added here,
    // unless it coincides with start and would duplicate it.
    if (cells.size() == 1 && Vec::Distance(goal, start) > 0)
        corners.push_back(goal);
    return true;
}

// Appends one segment for each missing side link, so the lines trace the walkable border,
// including height steps too large to climb. Existing entries in `out` are kept. The lift draws
// the lines slightly above the surface instead of in it.
void GridNavMesh::AppendDebugLines(std::vector<NavDebugLine>& out, const Color& borderColor) const {
    for (const Cell& c : m_cells) {
        const float x0 = m_origin.x + c.x * m_cellSize, z0 = m_origin.z + c.z * m_cellSize;
        const float x1 = x0 + m_cellSize, z1 = z0 + m_cellSize, y = c.y + m_lift;
        if (c.link[0] < 0)
            out.push_back({Vector3(x1, y, z0), Vector3(x1, y, z1), borderColor});
        if (c.link[1] < 0)
            out.push_back({Vector3(x0, y, z1), Vector3(x1, y, z1), borderColor});
        if (c.link[2] < 0)
            out.push_back({Vector3(x0, y, z0), Vector3(x0, y, z1), borderColor});
        if (c.link[3] < 0)
            out.push_back({Vector3(x0, y, z0), Vector3(x1, y, z0), borderColor});
    }
}

}  // namespace engine
