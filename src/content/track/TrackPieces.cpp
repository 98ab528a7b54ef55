#include "content/track/TrackPieces.h"

#include "content/art/Scenery.h"
#include "content/track/PieceCatalogue.h"
#include "content/track/TrackLook.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "track/BuildingEndPoint.h"
#include "track/HandleSpawnAndSpeed.h"
#include "track/NextLevelPath.h"
#include "track/SetRandomLocalPosition.h"

namespace velmo::content::track {
namespace {

using platform::Vec3;

constexpr float kStartBehind = 8;   // track behind the ball's start
constexpr float kStartAhead = 24;   // run-in before the first spawned piece
constexpr float kBuildingSpan = 320;
constexpr float kSignWidth = 6;
constexpr float kSignRise = 0.02f;  // over the road, clear of its surface

// Keeps the catalogue with the templates, so a later scene load finds it.
class TrackCatalogue : public platform::ComponentOf<TrackCatalogue> {
 public:
  TrackPieces pieces;
};

platform::Object& StartPiece(platform::Scene& scene) {
  platform::Object& body = scene.CreateTemplate("Body");
  body.transform().localRotation(platform::Quat::Euler(HandleSpawnAndSpeed::kPieceTiltDegrees, 0, 0));
  PieceBuilder p(scene, "TrackStart", kStartAhead, &body);
  p.Floor(-kStartBehind, kStartAhead);
  p.GemLine(0, 0, 6, 20, 5);
  return p.Finish();
}

platform::Object& Marker(platform::Scene& scene) {
  const TrackLook& look = TrackLook::Get();
  PieceBuilder p(scene, "LevelMarker", kPieceLength);
  p.Floor(0, kPieceLength);
  p.LevelGate(6);
  // The level's name lies on the road before the gate: it is read as the ball
  // rolls up to it and passes under the ball, never up under the top bar.
  platform::Object& sign = scene.CreateTemplate("LevelSign", &p.root());
  sign.transform().localPosition(TrackPoint(0, 3, kSignRise));
  auto& board = sign.AddComponent<platform::MeshRenderer>(
      platform::shapes::Combine({{platform::shapes::Box({kSignWidth, 0.02f, kSignWidth * 3 / 8}), {},
                                  platform::Quat::Euler(90, 0, 0)}}),
      look.sign);
  auto& level = p.root().AddComponent<NextLevelPath>();
  level.textMesh = &board;
  level.levelTxts = look.levelSigns;
  // A lane of gems on one side or the other.
  platform::Object& lane = scene.CreateTemplate("GemLane", &p.root());
  auto& where = lane.AddComponent<SetRandomLocalPosition>();
  where.localPositions = {{-2.5f, 0, 0}, {0, 0, 0}, {2.5f, 0, 0}};
  for (float along : {2.0f, 4.0f, 8.0f, 10.0f}) p.Gem(0, along, 0.7f, &lane);
  return p.Finish();
}

// Islands with trees floating beside the track, and clouds below it, along the
// strip (x across, y off the track's plane, z down the slope). Placed by rule,
// not by the run's random source, so the scenery changes nothing in a run.
void AddScenery(platform::Scene& scene, platform::Object& strip) {
  const art::Scenery& look = art::Scenery::Get();
  constexpr int kIslands = 16, kClouds = 12;
  // Upright in the world although the strip is tilted; turned about their own up.
  const platform::Quat kUpright = platform::Quat::Euler(-45, 0, 0);
  for (int i = 0; i < kIslands; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    platform::Object& island = scene.CreateTemplate("Island", &strip);
    island.transform().localPosition({side * (12 + static_cast<float>(i * 5 % 4) * 3),
                                      -3 - static_cast<float>(i * 3 % 4) * 2.5f, 6 + i * kBuildingSpan / kIslands});
    island.transform().localRotation(kUpright * platform::Quat::Euler(0, static_cast<float>(i * 67 % 360), 0));
    island.AddComponent<platform::MeshRenderer>(look.island, look.land);
  }
  for (int i = 0; i < kClouds; ++i) {
    const float side = i % 2 ? -1.0f : 1.0f;
    platform::Object& cloud = scene.CreateTemplate("Cloud", &strip);
    cloud.transform().localPosition({side * (8 + static_cast<float>(i * 7 % 5) * 5),
                                     -16 - static_cast<float>(i % 3) * 7, 20 + i * kBuildingSpan / kClouds});
    cloud.transform().localRotation(kUpright * platform::Quat::Euler(0, static_cast<float>(i * 41 % 360), 0));
    cloud.AddComponent<platform::MeshRenderer>(look.cloud, look.cloudMaterial);
  }
}

// Towers on both sides along a 45 degree strip, with the scenery; its trigger
// hands the strip on.
platform::Object& Building(platform::Scene& scene) {
  const TrackLook& look = TrackLook::Get();
  platform::Object& root = scene.CreateTemplate("Buildings");
  for (int i = 0; i < 10; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      const float height = 18 + static_cast<float>((i * 7 + (side > 0 ? 3 : 0)) % 5) * 6;
      platform::Object& tower = scene.CreateTemplate("Tower", &root);
      tower.transform().localPosition({side * (28 + static_cast<float>(i % 3) * 6), -10, 16 + i * kBuildingSpan / 10});
      // Upright in the world although the strip is tilted.
      tower.transform().localRotation(platform::Quat::Euler(-45, 0, 0));
      tower.AddComponent<platform::MeshRenderer>(platform::shapes::Box({10, height, 10}), look.building);
    }
  }
  AddScenery(scene, root);
  // Tall enough across the slope to meet the ball both on the first copy, which
  // sits on the track's line, and on moved copies, which sit 30 units below it.
  platform::Object& end = scene.CreateTemplate("BuildingEnd", &root);
  end.transform().localPosition({0, 10.6f, 200});
  auto& box = end.AddComponent<platform::BoxCollider>();
  box.size({80, 40, 6});
  box.isTrigger(true);
  end.AddComponent<BuildingEndPoint>().parentBulding = &root;
  return root;
}

TrackPieces Make(platform::Scene& scene) {
  TrackPieces pieces;
  pieces.easy = EasyPieces(scene);
  pieces.medium = MediumPieces(scene);
  pieces.hard = HardPieces(scene);
  pieces.start = &StartPiece(scene);
  pieces.marker = &Marker(scene);
  pieces.building = &Building(scene);
  pieces.firstPieceAt = platform::Quat::Euler(HandleSpawnAndSpeed::kPieceTiltDegrees, 0, 0) *
                        TrackPoint(0, kStartAhead, 0);
  return pieces;
}

}  // namespace

TrackPieces PieceTemplates(platform::Scene& scene) {
  if (platform::Object* kept = scene.FindTemplate("TrackCatalogue"))
    if (auto* catalogue = kept->GetComponent<TrackCatalogue>()) return catalogue->pieces;
  platform::Object& holder = scene.CreateTemplate("TrackCatalogue");
  return holder.AddComponent<TrackCatalogue>().pieces = Make(scene);
}

}  // namespace velmo::content::track
