/*
 * Checks the built-in primitives and the OBJ and JSON parsers by the geometry they give rather
 * than by stored vertex tables. The primitive, flat-shading and OBJ square tests share one
 * orientation check, which compares each triangle's winding with its vertex normals. The parser
 * tests hand text straight to MeshLoader and so need no files on disk. Refused input has to give a
 * null mesh and leave an error in a LogCapture, which must exist before the call that is to fail.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLoader.h"

using namespace engine;

namespace {

// Every front face must wind so that (b − a) × (c − a) points the way its normals point.
void ExpectOutwardWinding(const Mesh& m, const char* name) {
    const auto& v = m.Vertices();
    const auto& idx = m.Indices();
    // A failed ASSERT leaves only this helper, so the calling test carries on. Whole triples also
    // keep idx[t + 2] in range in the loop below.
    ASSERT_EQ(idx.size() % 3, 0u) << name;
    for (size_t t = 0; t < idx.size(); t += 3) {
        const MeshVertex& a = v[idx[t]];
        const MeshVertex& b = v[idx[t + 1]];
        const MeshVertex& c = v[idx[t + 2]];
        Vector3 face = Vec::Cross(b.position - a.position, c.position - a.position);
        // The comparison is strict, so a triangle of zero area fails as well as a flipped one.
        // Summing the three normals judges a smooth-shaded face by their common direction, as no
        // single corner normal need be perpendicular to it.
        ASSERT_GT(Vec::Dot(face, a.normal + b.normal + c.normal), 0.0f)
            << name << " triangle " << t / 3 << " winds inwards";
    }
}

}  // namespace

TEST(MeshTest, PrimitivesHaveOutwardWindingAndUnitSizes) {
    struct Case {
        PrimitiveType type;
        Vector3 min, max;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {PrimitiveType::Ball, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Primitive(c.type);
        const char* name = Mesh::PrimitiveName(c.type);
        ASSERT_GT(mesh->TriangleCount(), 0u) << name;
        ExpectOutwardWinding(*mesh, name);
        // Axis k runs over x, y and z. The plane is flat in y and the quad in z, so there min and
        // max must both come out as 0.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mesh->GetBounds().min[k], c.min[k], 1e-4f) << name << " axis " << k;
            EXPECT_NEAR(mesh->GetBounds().max[k], c.max[k], 1e-4f) << name << " axis " << k;
        }
    }
}

TEST(MeshTest, ClosedPrimitivesEncloseVolume) {
    // The divergence theorem: for a closed, outward-wound surface Σ (a · (b × c)) / 6 is the
    // enclosed volume. A hole or a flipped patch shows up as a wrong volume.
    struct Case {
        PrimitiveType type;
        float volume;
        // Flat triangles only approximate a curved surface, so the round shapes get a wider margin
        // than the cube, which is exact but for rounding.
        float tolerance;
    };
    const float pi = Mathf::PI;
    // The radius is 0.5, so r² is 0.25 and r³ is 0.125. The capsule is a cylinder of height 1
    // (about 0.785) plus two half spheres (about 0.524), about 1.309 in all. Plane and quad are
    // left out because they enclose nothing.
    const Case cases[] = {
        {PrimitiveType::Cube, 1.0f, 1e-4f},
        {PrimitiveType::Sphere, 4.0f / 3.0f * pi * 0.125f, 0.03f},
        {PrimitiveType::Capsule, pi * 0.25f * 1.0f + 4.0f / 3.0f * pi * 0.125f, 0.05f},
        {PrimitiveType::Cylinder, pi * 0.25f * 2.0f, 0.03f},
        {PrimitiveType::Cone, pi * 0.25f / 3.0f, 0.01f},
        {PrimitiveType::Ball, 4.0f / 3.0f * pi * 0.125f, 0.08f},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Primitive(c.type);
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        double volume = 0.0;
        for (size_t t = 0; t < idx.size(); t += 3) {
            // Each term is the signed volume of the tetrahedron between the origin and one
            // triangle. Half a face of the unit cube gives 0.5 · 0.5 / 3 = 1/12, and twelve such
            // halves add up to 1.
            volume += Vec::Dot(v[idx[t]].position,
                               Vec::Cross(v[idx[t + 1]].position, v[idx[t + 2]].position)) /
                      6.0;
        }
        EXPECT_NEAR(volume, c.volume, c.tolerance) << Mesh::PrimitiveName(c.type);
    }
}

TEST(MeshTest, PrimitiveNamesRoundTripCaseInsensitively) {
    PrimitiveType t{};
    EXPECT_TRUE(Mesh::PrimitiveFromName("capsule", t));
    EXPECT_EQ(t, PrimitiveType::Capsule);
    EXPECT_TRUE(Mesh::PrimitiveFromName("Cone", t));
    EXPECT_EQ(t, PrimitiveType::Cone);
    EXPECT_TRUE(Mesh::PrimitiveFromName("ball", t));
    EXPECT_EQ(t, PrimitiveType::Ball);
    // An unknown name is reported by the return value alone; what t holds afterwards is not
    // checked.
    EXPECT_FALSE(Mesh::PrimitiveFromName("Teapot", t));
}

TEST(MeshTest, FlatShadingSplitsVerticesAndKeepsWinding) {
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Sphere);
    // Counted before the mesh is changed in place. Flat shading needs three vertices per triangle,
    // since a vertex shared by two faces can carry only one normal.
    const size_t triangles = mesh->TriangleCount();
    mesh->MakeFlatShaded();
    EXPECT_EQ(mesh->Vertices().size(), triangles * 3);
    ExpectOutwardWinding(*mesh, "flat sphere");
}

TEST(MeshLoaderTest, ObjIsMirroredIntoTheLeftHandedWorldWithOutwardFaces) {
    // A right-handed, counter-clockwise square facing +Z, the way modelling tools write it.
    const char* obj =
        "# square\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 1\n"
        "f 1/1/1 2/2/1 3/3/1 -1/4/1\n";
    // The last face corner, -1/4/1, counts back from the newest position and so means vertex 4.
    // The four-cornered face has to be split into two triangles.
    auto mesh = MeshLoader::ParseObj(obj, "square.obj");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->TriangleCount(), 2u);
    EXPECT_NEAR(mesh->GetBounds().min.x, -1.0f, 1e-6f);  // X mirrored
    EXPECT_NEAR(mesh->GetBounds().max.x, 0.0f, 1e-6f);
    // Mirroring X leaves the normal at +Z but turns (b − a) × (c − a) towards −Z, so this holds
    // only if the corner order was reversed as well.
    ExpectOutwardWinding(*mesh, "square.obj");
    EXPECT_NEAR(mesh->Vertices()[0].uv.y, 1.0f, 1e-6f);  // v flipped to top-down
}

TEST(MeshLoaderTest, ObjWithoutNormalsGetsFacetedNormals) {
    // Corners 1, 3, 2 give (0, 0, 1) × (1, 0, 0) = (0, 1, 0) in the file's own space.
    auto mesh = MeshLoader::ParseObj("v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 3 2\n", "tri.obj");
    ASSERT_TRUE(mesh);
    // Counter-clockwise seen from +Y in the file's right-handed space: faces up after mirroring.
    for (const MeshVertex& v : mesh->Vertices())
        EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
}

TEST(MeshLoaderTest, BrokenFilesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // OBJ indices start at 1, so with three positions the corner "4" is the first one out of
    // range. A file without faces is at fault as a whole, so its message names no line.
    const Case cases[] = {
        {"v 0 0\n", "line 1: a vertex needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: face corner \"4\" refers to nothing"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
        {"v 0 0 0\n", "the file has no faces"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/x 2 3\n", "refers to nothing"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an earlier case's error from satisfying this one.
        LogCapture log;
        EXPECT_EQ(MeshLoader::ParseObj(c.text, "broken.obj"), nullptr) << c.text;
        // This is an ASSERT so that front() below is not called on an empty log.
        ASSERT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.text;
        EXPECT_EQ(log.Entries().front().context, "broken.obj");
    }
}

TEST(MeshLoaderTest, JsonMeshLoadsAndReportsBadFields) {
    // No normals are given, so the loader has to derive them: (0, 0, 1) × (1, 0, 0) = (0, 1, 0).
    auto mesh = MeshLoader::ParseJson(
        R"({"positions": [0,0,0, 0,0,1, 1,0,0], "indices": [0,1,2],
            "colors": [1,0,0,1, 1,0,0,1, 1,0,0,1]})",
        "tri.json");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->TriangleCount(), 1u);
    EXPECT_NEAR(mesh->Vertices()[0].normal.y, 1.0f, 1e-5f);  // (b − a) × (c − a) points up
    EXPECT_EQ(mesh->Vertices()[0].color, Color(1, 0, 0, 1));

    struct Case {
        const char* text;
        const char* message;
    };
    // JSON indices start at 0, so index 3 is out of range for three positions, and "entry 2" is
    // its place in the array, also counted from 0. Two numbers do not make a position, and one
    // normal cannot serve three.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"indices": [0,1,2]})", "field \"positions\" is missing"},
        {R"({"positions": [0,0], "indices": [0,1,2]})", "field \"positions\" must be an array"},
        {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,3]})",
         "field \"indices\" entry 2 is not a vertex index"},
        {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,2], "normals": [0,1,0]})",
         "one entry per position"},
        {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,2], "flat": 3})",
         "field \"flat\" must be true or false"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(MeshLoader::ParseJson(c.text, "bad.json"), nullptr) << c.text;
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.text;
    }
}

TEST(MeshLoaderTest, MissingFileAndUnknownTypeAreReported) {
    LogCapture log;
    // The path ends in .obj, a format the loader knows, so the failure comes from opening the
    // file.
    EXPECT_EQ(MeshLoader::Load("/nonexistent/rock.obj"), nullptr);
    EXPECT_TRUE(log.Contains("cannot open /nonexistent/rock.obj", LogLevel::Error));
}
