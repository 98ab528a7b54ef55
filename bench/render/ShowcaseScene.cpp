/*
 * Fills a scene with a fixed display: a sloping track with gems and obstacles, scenery along both
 * sides, a ball, a camera, particle effects and one of two interface screens. BuildShowcase makes
 * the materials and meshes once, hands them to the helpers that lay the pieces and scenery, then
 * places ball, camera and effects relative to one another. Positions come only from constants and
 * loop indices, so the same screen always gives the same layout. Nothing already in the scene is
 * removed, so a second call would add a second set.
 */
#include "ShowcaseScene.h"

#include <cmath>
#include <string>

#include "content/art/Effects.h"
#include "content/art/GemMesh.h"
#include "content/art/Icons.h"
#include "content/art/Scenery.h"
#include "content/art/Textures.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/CurvedWorld.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UiTree.h"

namespace velmo::bench {
namespace {
using namespace platform;
using content::art::Icon;

constexpr float kPieceLength = 10;
// Piece heights and tilt, the scenery's height and the ball's ground plane all derive from this
// and kPieceLength, so a change here keeps them in line with each other.
constexpr float kDrop = 1.2f;  // per piece
constexpr float kTrackWidth = 6;

// Materials shared by the whole showcase. The palette itself is a local of BuildShowcase; the
// renderers' own shared pointers keep the materials alive after it returns.
struct Palette {
  std::shared_ptr<Material> track, rail, pad, gem, ball, obstacle;
  // Decor picks from these modulo 4 and MakePalette fills them from four hues, so the three sizes
  // must change together.
  std::shared_ptr<Material> buildings[4];
};

std::shared_ptr<Material> Unlit(Color c) {
  auto m = MakeMaterial(c);
  m->unlit = true;
  return m;
}

Palette MakePalette() {
  Palette p;
  p.track = MakeMaterial(Color::Hex(0xffffff), content::art::StockSkinTextures()[0]);
  p.track->mainTextureScale = {1, 2};
  p.rail = MakeMaterial(Color::Hex(0xffffff));
  p.pad = Unlit(Color::Hex(0xffffff));
  p.pad->mainTexture = content::art::Stripes(Color::Hex(0xffd23d), Color::Hex(0xff8a1f), 3);
  p.gem = MakeMaterial(Color::Hex(0x46e8ff));
  p.ball = MakeMaterial(Color::Hex(0xff4d5e));
  p.obstacle = MakeMaterial(Color::Hex(0xff6b3d));
  const uint32_t hues[4] = {0xffc4dd, 0xbfe3ff, 0xfff0b3, 0xd7c9ff};
  for (int i = 0; i < 4; ++i) p.buildings[i] = MakeMaterial(Color::Hex(hues[i]));
  return p;
}

// With a null parent the local position and scale serve as world values, which is how the scenery
// and the ball are placed; track parts pass their piece and so inherit its tilt.
Object& Solid(Scene& scene, const char* name, Object* parent, MeshPtr mesh, std::shared_ptr<Material> m, Vec3 at,
              Vec3 scale = Vec3::One()) {
  Object& o = scene.CreateObject(name, parent);
  o.transform().localPosition(at);
  o.transform().localScale(scale);
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
  return o;
}

void Piece(Scene& scene, const Palette& p, int index, MeshPtr slab, MeshPtr rail, MeshPtr gem, MeshPtr box,
           MeshPtr cylinder) {
  Object& piece = scene.CreateObject("Path" + std::to_string(index));
  piece.tag("Path");
  // The piece's origin lies on the rolling surface, on the plane y = -0.12 z: piece 2 sits at y
  // -2.4, z 20.
  piece.transform().position({0, -kDrop * index, kPieceLength * index});
  // The tilt matches the step between pieces, so their surfaces lie in one plane: atan2(1.2, 10)
  // is 0.119 radians, and 57.2958 degrees per radian makes that about 6.84 degrees.
  piece.transform().eulerAngles({std::atan2(kDrop, kPieceLength) * 57.2958f, 0, 0});
  // Half the slab's 0.5 thickness below the origin, which brings its top face to local y 0; the
  // heights of the other parts are measured from there.
  Solid(scene, "Surface", &piece, slab, p.track, {0, -0.25f, 0});
  Solid(scene, "RailL", &piece, rail, p.rail, {-kTrackWidth / 2 - 0.15f, 0.1f, 0});
  Solid(scene, "RailR", &piece, rail, p.rail, {kTrackWidth / 2 + 0.15f, 0.1f, 0});
  if (index % 3 == 1) Solid(scene, "Boost", &piece, box, p.pad, {0, 0.03f, 0}, {2.2f, 0.06f, 3});
  if (index % 4 == 2) Solid(scene, "Obstacle", &piece, cylinder, p.obstacle, {1.6f, 0.6f, 2}, {1.2f, 1.2f, 1.2f});
  // Piece 0 gets no gems. The others get three, at local z -3, -0.5 and 2, on the left lane for
  // odd pieces and the right for even ones.
  for (int g = 0; g < 3 && index > 0; ++g) {
    float lane = (index % 2 ? -1.6f : 1.2f);
    Object& gemObj = Solid(scene, "Diamond", &piece, gem, p.gem, {lane, 0.8f, -3.0f + g * 2.5f}, {0.7f, 0.7f, 0.7f});
    gemObj.tag("Dinamond");
    // Each gem is turned 30 degrees further than the one before, so a row does not look stamped:
    // piece 2 has 60, 90 and 120.
    gemObj.transform().localEulerAngles({0, 30.0f * (g + index), 0});
  }
}

void Decor(Scene& scene, const Palette& p, MeshPtr box) {
  const content::art::Scenery& scenery = content::art::Scenery::Get();
  for (int i = 0; i < kShowcasePieces; ++i) {
    float z = kPieceLength * i, y = -kDrop * i;
    for (int side : {-1, 1}) {
      // The remainder varies the distance from the track without random numbers: 0, 2, 4, 1, 3,
      // then again, so trees stand 6.5 to 10.5 from the centre line.
      float x = side * (kTrackWidth / 2 + 3.5f + (i * 7 % 5));
      Solid(scene, "Tree", nullptr, scenery.tree, scenery.land, {x, y - 0.5f, z + side * 2.0f}, {1, 1.2f, 1});
      // Heights run from 8 to 26 in steps of 3, repeating every seven pieces. Adding h / 2 to the
      // centre below keeps every base 8 under the track's height, whatever the height; the right
      // side takes the next hue, so facing buildings differ.
      float h = 8 + (i * 5 % 7) * 3.0f;
      Solid(scene, "Building", nullptr, box, p.buildings[(i + (side > 0 ? 1 : 0)) % 4],
            {side * (kTrackWidth / 2 + 14 + (i % 3) * 4.0f), y - 8 + h / 2, z + 4}, {6, h, 6});
    }
  }
  for (int i = 0; i < 5; ++i)
    Solid(scene, "Cloud", nullptr, scenery.cloud, scenery.cloudMaterial, {-18.0f + i * 9, 14.0f + (i % 2) * 4, 50.0f + i * 14},
          {1.6f, 1.2f, 1.3f});
}

// Offsets are from the anchor with y growing downward: elements anchored at the top use positive
// y, those at the bottom negative y.
Object& UiElement(Scene& scene, const char* name, Object& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& o = scene.CreateObject(name, &parent);
  UiRect& r = o.AddComponent<UiRect>();
  r.Anchor(anchor);
  r.position = position;
  r.size = size;
  return o;
}

Label& AddLabel(Object& o, const std::string& text, float size, bool bold, TextAlign align = TextAlign::Center) {
  Label& l = o.AddComponent<Label>();
  l.text = text;
  l.style.size = size;
  l.style.align = align;
  l.bold = bold;
  return l;
}

Object& RoundButton(Scene& scene, const char* name, Object& parent, Vec2 anchor, Vec2 position, float size, Icon icon,
                    Color face) {
  Object& o = UiElement(scene, name, parent, anchor, position, {size, size});
  Image& bg = o.AddComponent<Image>();
  bg.shape = Image::Shape::Circle;
  bg.color = face;
  o.AddComponent<Button>();
  Object& glyph = UiElement(scene, "Icon", o, {0.5f, 0.5f}, {0, 0}, {size * 0.55f, size * 0.55f});
  Image& i = glyph.AddComponent<Image>();
  i.icon = content::art::PainterOf(icon);
  // The icon covers the middle of the button, so it is left out of hit tests and a press there
  // reaches the circle behind it, whose object holds the Button.
  i.raycastTarget = false;
  return o;
}

void CounterPill(Scene& scene, Object& parent, const char* name, Vec2 anchor, Vec2 position, Icon icon, Color iconColor,
                 const std::string& text) {
  Object& pill = UiElement(scene, name, parent, anchor, position, {300, 100});
  Image& bg = pill.AddComponent<Image>();
  bg.shape = Image::Shape::Rounded;
  // Half the pill's height of 100, which makes its ends full half circles; the play button (95 of
  // 190) and the progress bar (13 of 26) follow the same rule.
  bg.cornerRadius = 50;
  bg.color = Color::Hex(0x1d1b4b, 0.45f);
  Object& ic = UiElement(scene, "Icon", pill, {0, 0.5f}, {20, 0}, {80, 80});
  // Pivot and anchor are both the left middle, so the offset of 20 is to the icon's left edge and
  // it spans 20 to 100 of the pill's 300.
  ic.GetComponent<UiRect>()->pivot = {0, 0.5f};
  Image& img = ic.AddComponent<Image>();
  img.icon = content::art::PainterOf(icon);
  img.color = iconColor;
  Object& value = UiElement(scene, "Value", pill, {1, 0.5f}, {-28, 0}, {180, 80});
  AddLabel(value, text, 56, true, TextAlign::Right);
}

void StartScreen(Scene& scene) {
  Object& screen = scene.CreateObject("GameStartMenu");
  screen.AddComponent<UiRect>().Stretch();
  screen.AddComponent<Canvas>();
  CounterPill(scene, screen, "gemCount", {0, 0}, {40, 60}, Icon::Gem, Color::Hex(0x46e8ff), "128");
  CounterPill(scene, screen, "ballCount", {1, 0}, {-40, 60}, Icon::Ball, Color::Hex(0xff4d5e), "15");

  Object& title = UiElement(scene, "title", screen, {0.5f, 0}, {0, 300}, {900, 240});
  Label& t = AddLabel(title, "VELMO", 220, true);
  t.color = Color::Hex(0xffffff);
  Object& sub = UiElement(scene, "subtitle", screen, {0.5f, 0}, {0, 500}, {900, 80});
  AddLabel(sub, "roll down the endless sky road", 50, false).color = Color::Hex(0xffffff, 0.92f);

  Object& play = UiElement(scene, "btnPlay", screen, {0.5f, 1}, {0, -520}, {560, 190});
  Image& face = play.AddComponent<Image>();
  face.shape = Image::Shape::Rounded;
  face.cornerRadius = 95;
  face.color = Color::Hex(0x39d98a);
  play.AddComponent<Button>();
  Object& playIcon = UiElement(scene, "Icon", play, {0, 0.5f}, {70, 0}, {110, 110});
  playIcon.GetComponent<UiRect>()->pivot = {0, 0.5f};
  playIcon.AddComponent<Image>().icon = content::art::PainterOf(Icon::Play);
  Object& playText = UiElement(scene, "Text", play, {0.5f, 0.5f}, {50, 0}, {300, 120});
  AddLabel(playText, "PLAY", 96, true);

  const Icon icons[4] = {Icon::Shop, Icon::Gear, Icon::Video, Icon::Star};
  const char* names[4] = {"btnShop", "btnSetting", "btnVideo", "btnRate"};
  const uint32_t faces[4] = {0xff8fb1, 0x7aa7ff, 0xffb84d, 0xb48cff};
  // Centres fall at -330, -110, 110 and 330, symmetric about the middle, with 50 between buttons
  // 170 wide.
  for (int i = 0; i < 4; ++i)
    RoundButton(scene, names[i], screen, {0.5f, 1}, {-330.0f + i * 220, -270}, 170, icons[i], Color::Hex(faces[i]));
}

void PlayingScreen(Scene& scene) {
  Object& screen = scene.CreateObject("GamingMenu");
  screen.AddComponent<UiRect>().Stretch();
  screen.AddComponent<Canvas>();
  CounterPill(scene, screen, "diamondTxt", {0, 0}, {40, 60}, Icon::Gem, Color::Hex(0x46e8ff), "37");
  Object& distance = UiElement(scene, "distanceTxt", screen, {0.5f, 0}, {0, 190}, {700, 160});
  AddLabel(distance, "412 m", 130, true);
  RoundButton(scene, "btnPause", screen, {1, 0}, {-110, 110}, 140, Icon::Pause, Color::Hex(0x1d1b4b, 0.45f));
  Object& bar = UiElement(scene, "levelProgress", screen, {0.5f, 0}, {0, 300}, {520, 26});
  Image& back = bar.AddComponent<Image>();
  back.shape = Image::Shape::Rounded;
  back.cornerRadius = 13;
  back.color = Color::Hex(0x1d1b4b, 0.35f);
  Object& fill = UiElement(scene, "fill", bar, {0, 0}, {0, 0}, {0, 0});
  // Stretching makes the fill take its size from the bar, replacing the zero size given above;
  // fillAmount then shows 0.64 of it, about 333 of 520.
  fill.GetComponent<UiRect>()->Stretch();
  Image& f = fill.AddComponent<Image>();
  f.shape = Image::Shape::Rounded;
  f.cornerRadius = 13;
  f.color = Color::Hex(0xffd23d);
  f.fillAmount = 0.64f;
}

}  // namespace

void BuildShowcase(Scene& scene, ShowcaseScreen screen) {
  Palette p = MakePalette();
  scene.CreateObject("Environment").AddComponent<Environment>();
  CurvedWorld& bend = scene.CreateObject("CurvedWorld").AddComponent<CurvedWorld>();
  bend.bendX(screen == ShowcaseScreen::Start ? 8 : -10);
  bend.bendY(6);

  MeshPtr slab = shapes::Box({kTrackWidth, 0.5f, kPieceLength});
  MeshPtr rail = shapes::Box({0.3f, 0.5f, kPieceLength});
  MeshPtr gem = content::art::GemMesh();
  MeshPtr box = shapes::Box();
  MeshPtr cylinder = shapes::Cylinder(0.5f, 1, 10);
  for (int i = 0; i < kShowcasePieces; ++i) Piece(scene, p, i, slab, rail, gem, box, cylinder);
  Decor(scene, p, box);

  const float ballZ = 6;
  const float slope = kDrop / kPieceLength;
  // The centre is one radius above the track's height at that z: 0.5 - 0.12 * 6 = -0.22, over a
  // surface at -0.72.
  Vec3 ballAt{0.4f, 0.5f - slope * ballZ, ballZ};
  Object& ball = Solid(scene, "Ball", nullptr, shapes::Sphere(0.5f, 24, 16), p.ball, ballAt);
  ball.tag("Player");
  // The ground under the ball is the sloped track: a plane through the origin.
  Vec3 trackNormal = Vec3{0, 1, slope}.Normalized();
  // Drops the point onto the plane along its normal, not straight down, and always reports a hit
  // because the plane has no edges. The normal is captured by value since the probe outlives this
  // function.
  ball.AddComponent<BlobShadow>().probe = [trackNormal](Vec3 from, BlobShadow::Ground& out) {
    out.point = from - trackNormal * Dot(from, trackNormal);
    out.normal = trackNormal;
    return true;
  };

  Object& cam = scene.CreateObject("Main Camera");
  cam.transform().position(ballAt + Vec3{0, 3.4f, -6.5f});
  cam.transform().LookAt(ballAt + Vec3{0, 0.2f, 6});
  cam.AddComponent<Camera>().fieldOfView = 62;

  Object& burst = scene.CreateObject("GemEffect");
  burst.transform().position(ballAt + Vec3{-1.6f, 0.6f, 5});
  burst.AddComponent<ParticleSystem>(content::art::GemBurst()).Play();
  if (screen == ShowcaseScreen::Playing) {
    // A child of the camera, so the lines stay 14 units along its view axis wherever it goes; the
    // camera must therefore be made first.
    Object& lines = scene.CreateObject("speedLine", &cam);
    lines.transform().localPosition({0, 0, 14});
    auto& ps = lines.AddComponent<ParticleSystem>(content::art::SpeedLines());
    ps.Play();
    PlayingScreen(scene);
  } else {
    StartScreen(scene);
  }
}

}  // namespace velmo::bench
