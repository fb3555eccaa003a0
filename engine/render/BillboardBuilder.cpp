/*
 * Turns lines and particles into plain triangle lists that face the camera. AppendLine finds a
 * sideways direction at each point, places a left and a right vertex there and joins neighbouring
 * pairs into quads; AppendParticles spans a rotated square for each particle. Both append to out
 * through PushQuad and leave what it already holds.
 */
#include "engine/render/BillboardBuilder.h"

#include <cmath>

namespace engine {
namespace {

Color Multiply(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// The corners must run around the quad, since it is split along the diagonal from a to c.
void PushQuad(std::vector<Vertex2D>& out, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
              const Vertex2D& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

void BillboardBuilder::AppendLine(const RenderLine& line, const Vector3& cameraPosition,
                                  std::vector<Vertex2D>& out) {
    std::vector<Vector3> pts = line.points;
    // Repeating the first point closes the ring; a loop of two points stays a single segment.
    if (line.loop && pts.size() > 2)
        pts.push_back(pts.front());
    const size_t n = pts.size();
    if (n < 2)
        return;
    const Color base = line.material ? line.material->m_color : Color(1, 1, 1, 1);
    auto widthAt = [&](size_t i) {
        if (line.widths.empty())
            return 0.1f;
        // The modulo gives the closing point of a loop the first point's width: with 4 points,
        // index 4 reads entry 0. A list shorter than the points repeats its last entry. colorAt
        // follows the same rule.
        return line.widths[std::min(i % line.points.size(), line.widths.size() - 1)];
    };
    auto colorAt = [&](size_t i) {
        if (line.colors.empty())
            return base;
        return Multiply(base,
                        line.colors[std::min(i % line.points.size(), line.colors.size() - 1)]);
    };
    float total = 0.0f;
    for (size_t i = 1; i < n; ++i)
        total += Vec::Distance(pts[i - 1], pts[i]);
    // All points coincide, and dividing by total below would fail.
    if (total <= 0.0f)
        return;

    Vector3 lastSide(0, 1, 0);
    std::vector<Vertex2D> left(n), right(n);
    float along = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            along += Vec::Distance(pts[i - 1], pts[i]);
        Vector3 prev = pts[i > 0 ? i - 1 : i];
        Vector3 next = pts[i + 1 < n ? i + 1 : i];
        // Both ends of a closed loop are the same point, so they take the same neighbours, the
        // last distinct point and the second one; their edges then meet without a gap.
        if (line.loop && n > 2 && (i == 0 || i + 1 == n)) {
            prev = pts[n - 2];
            next = pts[1];
        }
        Vector3 tangent = Vec::Normalized(next - prev);
        Vector3 toCamera = Vec::Normalized(cameraPosition - pts[i]);
        Vector3 side = Vec::Normalized(Vec::Cross(tangent, toCamera));
        if (Vec::SqrMagnitude(side) == 0.0f)
            side = lastSide;  // seen end-on: keep the last turn
        lastSide = side;
        const float half = 0.5f * widthAt(i);
        const Color c = colorAt(i);
        // Measured by length, not by index: points at distances 0, 1 and 4 get 0, 0.25 and 1.
        const float u = along / total;
        left[i] = Vertex2D{pts[i] + side * half, Vector2(u, 0), c};
        right[i] = Vertex2D{pts[i] - side * half, Vector2(u, 1), c};
    }
    for (size_t i = 0; i + 1 < n; ++i)
        PushQuad(out, left[i], left[i + 1], right[i + 1], right[i]);
}

void BillboardBuilder::AppendParticles(const RenderParticleBatch& batch, const Vector3& cameraRight,
                                       const Vector3& cameraUp, std::vector<Vertex2D>& out) {
    out.reserve(out.size() + batch.particles.size() * 6);
    for (const RenderParticle& p : batch.particles) {
        const float half = 0.5f * p.size;
        const float r = p.rotation * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        // Turns the camera's axes by the particle's angle: at 90 degrees ax points along the
        // camera's up and ay against its right. Each is half an edge long, so size is the full
        // edge.
        const Vector3 ax = (cameraRight * cs + cameraUp * sn) * half;
        const Vector3 ay = (cameraUp * cs - cameraRight * sn) * half;
        // The lower corners get v = 1 because texture coordinates start at the top.
        Vertex2D a{p.position - ax - ay, Vector2(0, 1), p.color};
        Vertex2D b{p.position - ax + ay, Vector2(0, 0), p.color};
        Vertex2D c{p.position + ax + ay, Vector2(1, 0), p.color};
        Vertex2D d{p.position + ax - ay, Vector2(1, 1), p.color};
        PushQuad(out, a, b, c, d);
    }
}

}  // namespace engine
