// What the desktop backend draws from the scene: world triangles through the camera and the
// canvases' draw list. Headless: the painters are plain code, SDL only consumes their output.
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/QualitySettings.h"
#include "engine/RectTransform.h"
#include "engine/backend/sdl/Looks.h"
#include "engine/backend/sdl/ScreenFit.h"
#include "engine/backend/sdl/TextFit.h"
#include "engine/backend/sdl/UiPainter.h"
#include "engine/backend/sdl/WorldPainter.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMakers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using engine::sdl::DrawTriangle;
using engine::sdl::ScreenFit;
using engine::sdl::UiDraw;
using engine::sdl::WorldPainter;
using gatebeat::test::Harness;

namespace {

// The camera view below is 1080 x 1920 and the picture 540 x 960, the same 9:16 shape at half the
// size, so the bounds checked in these tests are 540 and 960.
const ScreenFit kFit = ScreenFit::Fit(540, 960, 1080, 1920);

// Leaves the position and rotation at their defaults. The tests rely on that: a shape at z = 10 is
// straight ahead and one at z = -10 is behind the eye.
Camera::View ViewAtOrigin() {
    Camera::View v;
    v.fieldOfView = 60;
    v.width = 1080;
    v.height = 1920;
    return v;
}

// The object goes into the scene and callers keep a plain pointer that they never delete, so call
// this while a Harness is alive. Painting is separate: a shape reaches a painter through
// AddRenderer or AddScene.
Renderer* Shape(ShapeKind kind, Vector3 position, Vector3 size, Color color = Color::white) {
    auto* r = GameObject::Create("Shape")->AddComponent<Renderer>();
    r->shape = kind;
    r->size = size;
    r->material.color = color;
    r->transform()->localPosition = position;
    return r;
}

// A shape made by a registered maker (ShapeMakers.h) of `size`.
Renderer* Made(const char* name, Vector3 position, Vector3 size, Color color = Color::white) {
    // The Cube kind is just a filler. Once customShape is set the maker decides the mesh, and an
    // unknown name draws nothing instead of falling back to the cube.
    Renderer* r = Shape(ShapeKind::Cube, position, size, color);
    r->customShape = name;
    return r;
}

// Registered makers, one for each generic mesh a maker can build.
struct TestShapes {
    // The registry is shared by the whole program and keyed by name, so the destructor has to take
    // out each name added here. The ring reads its three measures from the size: {2, 2, 0.5} gives
    // Ring(2, 0.5, 0.5), and a z of 0 gives a ring without depth.
    TestShapes() {
        ShapeMakers::Register("test box", [](const Renderer& r, MeshBuilder& b) { b.Box(r.size); });
        ShapeMakers::Register("test ring", [](const Renderer& r, MeshBuilder& b) { b.Ring(r.size.x, r.size.y * 0.25f, r.size.z); });
        ShapeMakers::Register("test stone", [](const Renderer& r, MeshBuilder& b) { b.Diamond(r.size.x); });
        ShapeMakers::Register("test striped", [](const Renderer& r, MeshBuilder& b) { b.StripedSphere(r.size.x); });
        ShapeMakers::Register("test sphere", [](const Renderer& r, MeshBuilder& b) { b.Sphere(r.size.x); });
    }
    ~TestShapes() {
        // Registering an empty maker removes the name. Keep this list in step with the
        // constructor, or a maker outlives the test that wanted it.
        for (const char* name : {"test box", "test ring", "test stone", "test striped", "test sphere"})
            ShapeMakers::Register(name, nullptr);
    }
};

// A new painter for each call, so the result holds the triangles of this one renderer even when
// the scene has others. Its texture list goes away with it; tests that look up texture names or
// need several renderers in one sort make their own painter.
std::vector<DrawTriangle> Paint(const Renderer* r) {
    WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
    p.AddRenderer(*r);
    return p.TakeSorted();
}

// googletest builds a new fixture for each test, so each one starts with its own scene and freshly
// registered makers. Members are destroyed in reverse order: the makers are removed first, then
// the harness goes.
class WorldPainterTest : public ::testing::Test {
protected:
    // Fog is a static setting that would carry over into the next test. Resetting it here also
    // covers a test that a failed ASSERT ends early.
    void TearDown() override { RenderSettings::fog = false; }
    Harness h;
    TestShapes shapes;
};

TEST_F(WorldPainterTest, ShapesInFrontLandInThePictureAndShapesBehindDoNot) {
    struct Case {
        ShapeKind kind;
        // An empty name leaves customShape empty, and then the kind is what gets drawn.
        const char* made;  // a registered shape instead of the kind
    };
    const Case cases[] = {{ShapeKind::Cube, ""},           {ShapeKind::Sphere, ""},         {ShapeKind::Plane, ""},
                          {ShapeKind::Cube, "test box"},   {ShapeKind::Cube, "test ring"},  {ShapeKind::Cube, "test stone"},
                          {ShapeKind::Cube, "test striped"}, {ShapeKind::Cube, "test sphere"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + " " + c.made);
        // Makes a new renderer at each call. The earlier ones stay in the scene but do not disturb
        // the counts, since Paint adds just the renderer it is given.
        auto at = [&](Vector3 position) {
            Renderer* r = Shape(c.kind, position, {2, 2, 2});
            r->customShape = c.made;
            return r;
        };
        const auto tris = Paint(at({0, 0, 10}));
        ASSERT_FALSE(tris.empty());
        // A shape two units wide and ten units away lies wholly inside the view, so no vertex may
        // fall outside the picture. A much larger or nearer shape would break these bounds without
        // any fault in the painter.
        for (const DrawTriangle& t : tris)
            for (const auto& v : t.v) {
                ASSERT_GE(v.x, 0.0f);
                ASSERT_LE(v.x, 540.0f);
                ASSERT_GE(v.y, 0.0f);
                ASSERT_LE(v.y, 960.0f);
            }
        EXPECT_TRUE(Paint(at({0, 0, -10})).empty());
        // 2000 is past the far plane, which Paint sets at 1000.
        EXPECT_TRUE(Paint(at({0, 0, 2000})).empty());
    }
}

TEST_F(WorldPainterTest, ARegisteredShapeIsWhatItsMakerBuildsFromTheRenderer) {
    // A maker may build several meshes; it reads what it needs from the renderer.
    const Renderer* seen = nullptr;
    // The maker holds a reference to the local variable, so it has to be removed before this test
    // returns.
    ShapeMakers::Register("test pair", [&seen](const Renderer& r, MeshBuilder& b) {
        seen = &r;
        b.Ring(r.size.x, r.size.y * 0.25f, r.size.z);
        b.Diamond(r.size.x * 0.5f);
    });
    // The size is chosen so that the pair's two meshes equal the two painted alone: the ring gets
    // 2, 0.5 and 0.5 in both cases, and the stone gets 2 x 0.5 = 1, the size of the single stone.
    // The triangle counts can then simply be added.
    Renderer* pair = Made("test pair", {0, 0, 10}, {2, 2, 0.5f});
    const std::size_t ring = Paint(Made("test ring", {0, 0, 10}, {2, 2, 0.5f})).size();
    const std::size_t stone = Paint(Made("test stone", {0, 0, 10}, {1, 1, 1})).size();
    EXPECT_EQ(Paint(pair).size(), ring + stone);
    // Compares addresses: the maker must be handed the renderer itself and not a copy.
    EXPECT_EQ(seen, pair);

    // A ring seen face on along its axis shows its front and its inner wall, 48 quads each, and
    // none of the faces turned away (the back, the outer wall).
    EXPECT_EQ(ring, 2u * 48u * 2u);
    // Without depth it is one face, seen from either side.
    EXPECT_EQ(Paint(Made("test ring", {0, 0, 10}, {2, 2, 0})).size(), 48u * 2u);
    // A stone seen from the side shows the facets turned toward the camera, flat-shaded.
    const auto facets = Paint(Made("test stone", {0, 0, 10}, {1, 1, 1}));
    EXPECT_GE(facets.size(), 4u);
    EXPECT_LE(facets.size(), 8u);
    // Flat shading gives a facet one colour. Shading by vertex could give its corners different
    // ones.
    for (const DrawTriangle& t : facets) EXPECT_EQ(t.v[0].color, t.v[2].color);

    // A name no one registered draws nothing; registering an empty maker removes one.
    EXPECT_TRUE(Paint(Made("test nothing", {0, 0, 10}, {1, 1, 1})).empty());
    ShapeMakers::Register("test pair", nullptr);
    // Find shows that the entry is gone, and painting the same renderer again shows that nothing
    // of the old maker was kept with it.
    EXPECT_EQ(ShapeMakers::Find("test pair"), nullptr);
    EXPECT_TRUE(Paint(pair).empty());
}

TEST_F(WorldPainterTest, AThrowingMakerIsLoggedAndTheRestIsDrawn) {
    // The box is built before the throw on purpose, to pin down that meshes finished by then are
    // still drawn.
    ShapeMakers::Register("test throws", [](const Renderer& r, MeshBuilder& b) {
        b.Box(r.size);
        throw std::runtime_error("no such mesh");
    });
    std::vector<std::string> logged;
    // Keeps the messages of type Exception alone, so other logging cannot change the count checked
    // below.
    Debug::SetCallback([&](const std::string& message, const std::string&, LogType type) {
        if (type == LogType::Exception) logged.push_back(message);
    });
    Renderer* throws = Made("test throws", {0, 0, 10}, {1, 1, 1});
    Renderer* cube = Shape(ShapeKind::Cube, {0, 0, 20}, {1, 1, 1});
    WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
    p.AddRenderer(*throws);
    p.AddRenderer(*cube);
    // Both boxes are straight ahead and show their front face, two triangles each: 2 + 2 = 4.
    EXPECT_EQ(p.TakeSorted().size(), 4u);  // the box built before the throw, then the cube
    // The callback refers to the local list, so it is cleared before the test can return, and that
    // includes the early return of the ASSERT below.
    Debug::ClearCallback();
    ShapeMakers::Register("test throws", nullptr);
    // Has to be an ASSERT, because the next lines read logged[0].
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("test throws"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("no such mesh"), std::string::npos) << logged[0];
}

TEST_F(WorldPainterTest, ClosedShapesDropTheFacesTurnedAway) {
    // A cube straight ahead shows only its front face; a sphere about half its cells.
    const auto cube = Paint(Shape(ShapeKind::Cube, {0, 0, 10}, {1, 1, 1}));
    EXPECT_EQ(cube.size(), 2u);
    const auto ball = Paint(Shape(ShapeKind::Sphere, {0, 0, 10}, {1, 1, 1}));
    // Half of 576 is 288. The range leaves room on both sides for the cells along the rim, where a
    // small change of the view decides whether a face counts as turned away.
    EXPECT_GT(ball.size(), 200u);
    EXPECT_LT(ball.size(), 330u);  // of 576
}

TEST_F(WorldPainterTest, ATubeAroundTheCameraIsCutAtTheNearPlaneAndDrawnFirst) {
    Renderer* tube = Shape(ShapeKind::Tube, {0, 0, -50}, {5, 0, 500}, Color{0.2f, 0.4f, 1.0f, 1.0f});
    Renderer* gem = Made("test stone", {0, -1, 400}, {1, 1, 1});  // far beyond most of the tube
    WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
    // The gem is added first, and near pieces of the tube are closer to the eye than the gem is.
    // Neither the order of adding nor the depth would put the tube first, so it must come from the
    // layer, which is 0 for the tube.
    p.AddRenderer(*gem);
    p.AddRenderer(*tube);
    const auto tris = p.TakeSorted();
    ASSERT_GT(tris.size(), 100u);
    bool seenOther = false;
    for (const DrawTriangle& t : tris) {
        // Once a triangle of another layer has come, no triangle of layer 0 may follow.
        if (t.layer != 0) seenOther = true;
        else ASSERT_FALSE(seenOther) << "a tube piece drawn after the gem";
        for (const auto& v : t.v) {
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            // Cut at the near plane, nothing projects from behind the eye to absurd places.
            ASSERT_LT(std::abs(v.x), 1e5f);
            ASSERT_LT(std::abs(v.y), 1e5f);
        }
    }
    // Without this the order check would pass even if the gem had not been drawn at all.
    EXPECT_TRUE(seenOther);
    // The rings get longer away from the camera, so a long tube stays cheap.
    EXPECT_LT(tris.size(), 12000u);
}

TEST_F(WorldPainterTest, FarThingsComeBeforeNearOnes) {
    // Added near ball first, so that a painter which kept the order of adding would fail. The far
    // ball is moved aside just a little and the two still overlap on the screen.
    Renderer* nearBall = Shape(ShapeKind::Sphere, {0, 0, 5}, {1, 1, 1}, Color::red);
    Renderer* farBall = Shape(ShapeKind::Sphere, {0.2f, 0, 20}, {1, 1, 1}, Color::green);
    WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
    p.AddRenderer(*nearBall);
    p.AddRenderer(*farBall);
    const auto tris = p.TakeSorted();
    ASSERT_FALSE(tris.empty());
    bool seenRed = false;
    for (const DrawTriangle& t : tris) {
        // Shading may change the brightness, so the balls are told apart by their stronger channel
        // and not by an exact colour.
        const bool red = t.v[0].color.r > t.v[0].color.g;
        if (red) seenRed = true;
        else ASSERT_FALSE(seenRed) << "the far ball drawn over the near one";
    }
    EXPECT_TRUE(seenRed);
}

TEST_F(WorldPainterTest, FogTakesFarVerticesToItsColour) {
    Renderer* far = Shape(ShapeKind::Cube, {0, 0, 50}, {2, 2, 2}, Color::white);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color{0.5f, 0.1f, 0.7f, 1.0f};
    RenderSettings::fogStartDistance = 0;
    // The cube's nearest face is at 49, well past the end of the fog at 10, so its vertices must
    // have the fog colour in full, with nothing of their white or their shading left.
    RenderSettings::fogEndDistance = 10;
    for (const DrawTriangle& t : Paint(far))
        for (const auto& v : t.v) {
            EXPECT_NEAR(v.color.r, 0.5f, 1e-3);
            EXPECT_NEAR(v.color.b, 0.7f, 1e-3);
            EXPECT_NEAR(v.color.a, 1.0f, 1e-3);  // fog does not make things see-through
        }
    RenderSettings::fog = false;
    // The same cube without fog. The fog's green is 0.1, so a green above 0.4 shows that the
    // cube's own colour is back.
    for (const DrawTriangle& t : Paint(far)) EXPECT_GT(t.v[0].color.g, 0.4f);
}

TEST_F(WorldPainterTest, HiddenAndInvisibleThingsDrawNothing) {
    Renderer* r = Shape(ShapeKind::Cube, {0, 0, 10}, {1, 1, 1});
    Renderer* clear = Shape(ShapeKind::Cube, {0, 0, 10}, {1, 1, 1}, Color{1, 1, 1, 0});
    // Three different reasons to draw nothing: an object that is not active, a colour with alpha 0
    // and a sprite with an empty name. AddScene has to find and turn down all of them by itself.
    r->gameObject()->SetActive(false);
    auto* s = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    s->transform()->localPosition = {0, 0, 8};
    s->sprite = "";  // no picture
    WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
    p.AddScene();
    EXPECT_TRUE(p.TakeSorted().empty());
    (void)clear;
}

TEST_F(WorldPainterTest, RepeatedTexturesAreCutAtTheirSeams) {
    // The whole list is 0, 0.5, 1, 1.1667, 1.8333, 2: steps and seams merged in rising order, both
    // ends included. That is why the seams are at places 1, 3 and 4.
    const std::vector<float> cuts = WorldPainter::Cuts(0, 2, 1, true, 1.5f, 0.25f);
    // Steps at 0, 1, 2 and seams where 1.5 s + 0.25 is whole: s = 0.5, 1.1667 and 1.8333.
    ASSERT_EQ(cuts.size(), 6u);
    EXPECT_NEAR(cuts[1], 0.5f, 1e-5);
    EXPECT_NEAR(cuts[3], 1.16667f, 1e-4);
    EXPECT_NEAR(cuts[4], 1.83333f, 1e-4);
    // Without repeats just the steps are left: 0, 0.25, 0.5, 0.75 and 1. A range without length,
    // as on the next line, gives no cuts at all, not even its ends.
    EXPECT_EQ(WorldPainter::Cuts(0, 1, 0.25f, false, 0, 0).size(), 5u);
    EXPECT_TRUE(WorldPainter::Cuts(1, 1, 0.25f, false, 0, 0).empty());

    Renderer* plane = Shape(ShapeKind::Plane, {0, -2, 10}, {6, 1, 6});
    plane->material.texture = "line";
    plane->material.mainTextureScale = {3.0f, 2.0f};
    // Neither offset is whole and one is negative, so the seams do not fall on the plane's edges
    // and the wrapping has to work below zero too.
    plane->material.mainTextureOffset = {0.37f, -0.2f};
    WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
    p.AddRenderer(*plane);
    const auto tris = p.TakeSorted();
    ASSERT_FALSE(tris.empty());
    // A triangle carries an index into the painter's texture list, not a name. A repeated texture
    // is listed with "tile:" in front, while a sprite is listed under its plain name.
    EXPECT_EQ(p.textures().at(static_cast<std::size_t>(tris[0].texture)), "tile:line");
    // Each piece must stay within one repeat of the picture. A triangle across a seam would need
    // coordinates outside 0 to 1.
    for (const DrawTriangle& t : tris)
        for (const auto& v : t.v) {
            ASSERT_GE(v.u, 0.0f);
            ASSERT_LE(v.u, 1.0f);
            ASSERT_GE(v.v, 0.0f);
            ASSERT_LE(v.v, 1.0f);
        }
}

TEST_F(WorldPainterTest, SpritesTrailsAndParticlesBecomeFlatPieces) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->sprite = "gate_fever";
    sprite->transform()->localPosition = {0, 0, 10};
    sprite->flipX = true;
    {
        WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
        p.AddSprite(*sprite);
        const auto tris = p.TakeSorted();
        ASSERT_EQ(tris.size(), 2u);
        EXPECT_EQ(p.textures().at(0), "gate_fever");
        // Flipped: the corner on the left of the screen shows the picture's right edge (u = 1).
        const auto& tl = tris[0].v[0];
        // 270 is the middle of the 540 wide picture, so this makes sure that the corner really is
        // on the left before its u is checked.
        EXPECT_LT(tl.x, 270.0f);
        EXPECT_EQ(tl.u, 1.0f);
        EXPECT_EQ(tl.v, 0.0f);  // and its top row
    }
    auto* trailObject = GameObject::Create("Trail");
    trailObject->transform()->localPosition = {0, 0, 10};
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    // The object moves one unit at a time, far more than this distance, so each Advance records a
    // point. The long time keeps the points from expiring, which leaves exactly five, at z = 10 to
    // 14.
    trail->minVertexDistance = 0.01f;
    trail->time = 100.0f;
    for (int i = 0; i < 5; ++i) {
        trailObject->transform()->localPosition = {0, 0, 10.0f + i};
        trail->Advance(i * 0.02);
    }
    // Moved without another Advance, so the head of the trail is the object's present place at 15
    // and not a recorded point.
    trailObject->transform()->localPosition = {0, 0, 15};
    {
        WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
        p.AddTrail(*trail);
        EXPECT_EQ(p.TakeSorted().size(), 2u * 5u);  // head plus five points: five segments
    }
    auto* fx = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    fx->transform()->localPosition = {0, 0, 10};
    fx->burstCount = 7;
    fx->Play();
    {
        WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
        p.AddParticles(*fx);
        // Each of the seven particles of the burst is a flat piece of two triangles.
        EXPECT_EQ(p.TakeSorted().size(), 2u * 7u);
        EXPECT_EQ(p.textures().at(0), "particle");
    }
    // The low quality levels leave the particles out and thin the trail; it keeps its length.
    {
        WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
        p.SetDetail(WorldPainter::Detail::ForLevel(0));
        p.AddParticles(*fx);
        EXPECT_TRUE(p.TakeSorted().empty());
        p.AddTrail(*trail);
        const auto tris = p.TakeSorted();
        // From the head at 15 the thinned trail goes to the newest point at 14, then the third
        // after it at 11, then the oldest at 10. Four places make three segments of two triangles
        // each.
        EXPECT_EQ(tris.size(), 2u * 3u);  // the head, the newest point, every third and the oldest
        float farthest = 0.0f;
        for (const auto& t : tris) farthest = std::max(farthest, t.depth);
        EXPECT_GT(farthest, 10.0f);
    }
}

TEST_F(WorldPainterTest, GlowsShowOnlyFromTheMiddleQualityLevelUp) {
    Renderer* glow = Shape(ShapeKind::Sphere, {0, 0, 10}, {1, 1, 1}, Color{1, 1, 1, 0.5f});
    sdl::Looks looks;
    std::string error;
    ASSERT_TRUE(looks.Load(R"({"materials": {"Halo": {"unlit": true}}})", error)) << error;
    // The name is what ties the renderer to its look; the painter needs the looks passed in to
    // find it.
    glow->material.name = "Halo";
    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
        WorldPainter p(ViewAtOrigin(), 0.3f, 1000.0f, kFit, &looks);
        p.SetDetail(WorldPainter::Detail::ForLevel(level));
        p.AddRenderer(*glow);
        // Levels 0, 1 and 2 must draw nothing, and level 3 and up must draw the sphere. Change the
        // 3 together with the level at which the painter starts to show glows.
        EXPECT_EQ(p.TakeSorted().empty(), level < 3) << "level " << level;
    }
}

// ---- the canvases ----------------------------------------------------------------------------

GameObject* Node(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    // Without a parent the object becomes a root. The tests read rectangles back and expect `size`
    // as their width, which holds because the anchors are left at their defaults and sizeDelta is
    // then the size itself.
    GameObject* go = GameObject::CreateUI(name, parent ? parent->transform() : nullptr);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

Image* ImageOn(GameObject* go, const char* sprite) {
    auto* i = go->AddComponent<Image>();
    i->sprite = sprite;
    return i;
}

// Boils a draw list down to names in drawing order, so that one comparison checks what is drawn,
// what is left out and the order. A text has no picture to name and stands as "text".
std::vector<std::string> Sprites(const std::vector<UiDraw>& draws) {
    std::vector<std::string> out;
    for (const UiDraw& d : draws) out.push_back(d.kind == UiDraw::Kind::Text ? "text" : d.sprite);
    return out;
}

TEST(UiPainterTest, DrawsCanvasesBottomFirstAndEachTreeDepthFirst) {
    Harness h([] {
        // Made first but expected last: the sorting order decides between canvases, not the order
        // in which they were made.
        GameObject* top = GameObject::CreateUI("Top");
        top->AddComponent<Canvas>()->sortingOrder = 5;
        ImageOn(Node("T", top, {0, 0}, {10, 10}), "top");
        GameObject* base = GameObject::CreateUI("Base");
        base->AddComponent<Canvas>();
        GameObject* a = Node("A", base, {0, 0}, {100, 100});
        ImageOn(a, "a");
        ImageOn(Node("A1", a, {0, 0}, {10, 10}), "a1");
        GameObject* hidden = Node("Hidden", a, {0, 0}, {10, 10});
        ImageOn(hidden, "hidden");
        hidden->SetActive(false);
        GameObject* nested = Node("Nested", base, {0, 0}, {10, 10});
        // Switching off the nested canvas must hide what lies under it, although the picture below
        // it is active itself.
        nested->AddComponent<Canvas>()->SetEnabled(false);
        ImageOn(Node("UnderOff", nested, {0, 0}, {10, 10}), "under-disabled-canvas");
        auto* label = Node("Label", base, {0, 0}, {100, 50})->AddComponent<Text>();
        label->text = "hi";
        ImageOn(Node("B", base, {0, 0}, {10, 10}), "b");
    });
    EXPECT_EQ(Sprites(sdl::CollectUi()), (std::vector<std::string>{"a", "a1", "text", "b", "top"}));
}

TEST(UiPainterTest, CarriesTintsGroupAlphaMasksAndFills) {
    Harness h([] {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* faded = Node("Faded", canvas, {0, 0}, {100, 100});
        // The group's alpha multiplies the picture's own: 0.5 x 0.8 = 0.4. The red stays at 1, so
        // the group fades without darkening.
        faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
        ImageOn(faded, "faded")->color = Color{1, 0, 0, 0.8f};
        GameObject* off = Node("Off", canvas, {0, 0}, {100, 100});
        ImageOn(off, "disabled-button");
        off->AddComponent<Button>()->interactable = false;
        GameObject* masked = Node("Mask", canvas, {0, 0}, {100, 100});
        ImageOn(masked, "mask");
        masked->AddComponent<Mask>()->showMaskGraphic = false;
        // Three times as wide as the mask around it, so the clip width of 100 found below can come
        // only from the mask and not from the bar.
        Image* bar = ImageOn(Node("Bar", masked, {0, 0}, {300, 20}), "bar");
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
        bar->fillAmount = 0.25f;
        Image* empty = ImageOn(Node("Empty", canvas, {0, 0}, {300, 20}), "empty");
        empty->type = Image::Type::Filled;
        // An empty bar stays in the list, marked as filled and with no vertices, whereas the
        // picture with alpha 0 below is left out of the list altogether.
        empty->fillAmount = 0.0f;
        ImageOn(Node("Invisible", canvas, {0, 0}, {300, 20}), "invisible")->color = Color{1, 1, 1, 0};
    });
    const auto draws = sdl::CollectUi();
    ASSERT_EQ(Sprites(draws), (std::vector<std::string>{"faded", "disabled-button", "bar", "empty"}));
    EXPECT_NEAR(draws[0].color.a, 0.4f, 1e-5);
    EXPECT_NEAR(draws[0].color.r, 1.0f, 1e-5);
    EXPECT_LT(draws[1].color.a, 1.0f);  // the disabled look
    EXPECT_LT(draws[1].color.r, 1.0f);
    // The ASSERT guards the next line, which reads through the optional.
    ASSERT_TRUE(draws[2].clip.has_value());  // the hidden mask still clips its children
    EXPECT_NEAR(draws[2].clip->width, 100, 1e-3);
    EXPECT_TRUE(draws[2].filled);
    // A horizontal fill is a single rectangle: two triangles, six vertices.
    EXPECT_EQ(draws[2].fill.size(), 6u);
    EXPECT_TRUE(draws[3].filled);
    EXPECT_TRUE(draws[3].fill.empty());  // an empty bar draws nothing
}

TEST(UiPainterTest, TurnsPicturesWithTheirOwnAndTheirParentsRotations) {
    Harness h([] {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* disc = Node("Disc", canvas, {0, 0}, {200, 200});
        ImageOn(disc, "disc");
        ImageOn(Node("Mark", disc, {0, 80}, {20, 20}), "mark");  // near the disc's top edge
        disc->transform()->SetLocalEulerAngles({0, 0, 90});
        GameObject* coin = Node("Coin", canvas, {0, 0}, {100, 100});
        ImageOn(coin, "coin");
        coin->transform()->SetLocalEulerAngles({0, 60, 0});
        ImageOn(Node("Upright", canvas, {0, 0}, {10, 10}), "upright");
    });
    const auto draws = sdl::CollectUi();
    ASSERT_EQ(Sprites(draws), (std::vector<std::string>{"disc", "mark", "coin", "upright"}));
    // A quarter turn counter-clockwise takes the mark from above the centre to its left, and the
    // rectangle used for layout stays where it was.
    const Vector2 centre = draws[0].rect.center();
    // The rect keeps the unturned layout and the turn is applied on top, so a place on the screen
    // is always turn.Apply of a point of the rect. The mark is not rotated itself; its turn comes
    // from the disc.
    const Vector2 mark = draws[1].turn.Apply(draws[1].rect.center());
    EXPECT_NEAR(mark.x - centre.x, -80, 1e-3);
    EXPECT_NEAR(mark.y - centre.y, 0, 1e-3);
    EXPECT_NEAR(draws[1].rect.center().y - centre.y, 80, 1e-3);
    // A quarter turn takes (x, y) from the centre to (-y, x), so the corner at (100, 100) lands at
    // (-100, 100).
    const Vector2 corner = draws[0].turn.Apply({draws[0].rect.xMax(), draws[0].rect.yMax()});
    EXPECT_NEAR(corner.x - centre.x, -100, 1e-3);
    EXPECT_NEAR(corner.y - centre.y, 100, 1e-3);
    // Turned about y, a coin shows half its width at 60 degrees and keeps its centre.
    const Vector2 left = draws[2].turn.Apply({draws[2].rect.xMin(), draws[2].rect.center().y});
    const Vector2 right = draws[2].turn.Apply({draws[2].rect.xMax(), draws[2].rect.center().y});
    // The cosine of 60 degrees is 0.5, so a width of 100 shrinks to 50.
    EXPECT_NEAR(right.x - left.x, 50, 1e-3);
    EXPECT_NEAR((right.x + left.x) * 0.5f, draws[2].rect.center().x, 1e-3);
    // Comes after two turned siblings, so it also shows that a turn does not leak from one branch
    // of the tree into the next.
    EXPECT_TRUE(draws[3].turn.IsIdentity());
}

TEST(TextFitTest, FindsTextsWiderOrTallerThanTheirBoxesAndLinesThatWereDropped) {
    Harness h([] {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        auto label = [&](const char* name, const char* words, Vector2 size, bool wrap) {
            auto* t = Node(name, canvas, {0, 0}, size)->AddComponent<Text>();
            t->text = words;
            t->fontSize = 40;
            t->horizontalOverflow = wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
            return t;
        };
        label("Fits", "OK", {200, 60}, false);
        label("Wide", "far too long for this", {200, 60}, false);
        label("Dropped", "three short lines here", {200, 60}, true);
        // The same words, box and size as "Wide", so it is the shrinking alone that keeps this one
        // off the list.
        label("Shrinks", "far too long for this", {200, 60}, false)->ShrinkToFit(10);
    });
    std::string error;
    const auto overflows = sdl::FindTextOverflows(1080, error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::string> paths;
    for (const auto& o : overflows) paths.push_back(o.path);
    // Paths are the object names from the root down, joined by slashes, and they come in tree
    // order.
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Wide", "Canvas/Dropped"}));
}

}  // namespace

TEST(UiPainterTest, ParticlesOfAUiEffectDrawOnItsCanvasAroundTheEmitterAndNotInTheWorld) {
    // Declared outside the harness because the scene is built inside the lambda, while the test
    // needs the effect afterwards to play it.
    ParticleSystem* fx = nullptr;
    Harness h([&] {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* burst = Node("Burst", canvas, {100, 200}, {10, 10});
        ImageOn(burst, "own");
        fx = burst->AddComponent<ParticleSystem>();
        fx->burstCount = 5;
        fx->startSpeed = 2.0f;  // 200 canvas units a second
        fx->startSize = 0.2f;   // 20 canvas units
        ImageOn(Node("Above", canvas, {0, 0}, {10, 10}), "above");
    });
    fx->Play();
    // A step is 0.02 seconds, so 25 of them make the half second that the distance below is worked
    // out from.
    h.step(25);  // half a second
    const auto draws = sdl::CollectUi();
    // The emitter's own picture, five particles and the later sibling: 1 + 5 + 1.
    ASSERT_EQ(draws.size(), 7u);
    EXPECT_EQ(draws[0].sprite, "own");
    EXPECT_EQ(draws.back().sprite, "above");  // drawn with its object, under later siblings
    const Vector2 emitter = draws[0].rect.center();
    for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_EQ(draws[i].sprite, "particle");
        EXPECT_NEAR(draws[i].rect.width, 20.0f, 1e-3f);
        const float travelled = (draws[i].rect.center() - emitter).magnitude();
        // Just an upper bound, with one unit to spare for rounding; how far a particle really gets
        // is left open.
        EXPECT_LE(travelled, 100.0f + 1.0f);  // at most 2 units/s × 0.5 s × 100
    }
    // The same effect must not be drawn a second time by the camera's painter when it goes through
    // the scene.
    WorldPainter world(ViewAtOrigin(), 0.3f, 1000.0f, kFit);
    world.AddScene();
    EXPECT_TRUE(world.TakeSorted().empty());
}
