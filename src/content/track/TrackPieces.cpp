#include "content/track/TrackPieces.h"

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
  platform::Object& sign = scene.CreateTemplate("LevelSign", &p.root());
  sign.transform().localPosition(TrackPoint(0, 6, 4.2f));
  auto& board = sign.AddComponent<platform::MeshRenderer>(platform::shapes::Box(TrackSize(3, 0.2f, 1.6f)), look.sign);
  auto& level = p.root().AddComponent<NextLevelPath>();
  level.textMesh = &board;
  level.levelTxts = look.levelNumbers;
  // A lane of gems on one side or the other.
  platform::Object& lane = scene.CreateTemplate("GemLane", &p.root());
  auto& where = lane.AddComponent<SetRandomLocalPosition>();
  where.localPositions = {{-2.5f, 0, 0}, {0, 0, 0}, {2.5f, 0, 0}};
  for (float along : {2.0f, 4.0f, 8.0f, 10.0f}) p.Gem(0, along, 0.7f, &lane);
  return p.Finish();
}

// Towers on both sides along a 45 degree strip; its trigger hands the strip on.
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
