#pragma once
// A game scene with a spawner over small hand-made piece templates: each
// piece is a root with a "Path" part and an "End" 10 units down its local -y.

#include <string>
#include <vector>

#include "TrackFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "track/HandleSpawnAndSpeed.h"
#include "track/NextLevelPath.h"

namespace velmo::test {

class SpawnerFixture : public TrackFixture {
 protected:
  static constexpr float kPieceLength = 10;

  platform::Object& Piece(const std::string& name) {
    platform::Object& root = scene().CreateTemplate(name);
    scene().CreateTemplate("Surface", &root).tag("Path");
    scene().CreateTemplate("End", &root).transform().localPosition({0, -kPieceLength, 0});
    return root;
  }
  // A piece whose child `holder` carries the slot: "CashBox", or "Boost CashBox/CashBox".
  platform::Object& SlotPiece(const std::string& name, bool boosted, int slots = 1) {
    platform::Object& root = Piece(name);
    for (int i = 0; i < slots; ++i) {
      platform::Object& holder = scene().CreateTemplate("Slot" + std::to_string(i), &root);
      platform::Object* parent = &holder;
      if (boosted) parent = &scene().CreateTemplate("Boost CashBox", &holder);
      scene().CreateTemplate("CashBox", parent).SetActive(i % 2 == 1);
    }
    return root;
  }
  platform::Object& Marker() {
    platform::Object& root = Piece("Marker");
    auto& sign = scene().CreateTemplate("Sign", &root).AddComponent<platform::MeshRenderer>(
        platform::shapes::Box(), platform::MakeMaterial({1, 1, 1}));
    auto& level = root.AddComponent<NextLevelPath>();
    level.textMesh = &sign;
    for (int i = 0; i < 9; ++i) levelTextures.push_back(std::make_shared<platform::Texture>(1, 1));
    level.levelTxts = std::vector<std::shared_ptr<const platform::Texture>>(levelTextures.begin(), levelTextures.end());
    return root;
  }

  // Spawner and manager; the spawner's groups are left to the case.
  HandleSpawnAndSpeed& Spawner() {
    gm = &AddGameManager();
    platform::Object& begin = scene().CreateObject("Begin");
    begin.transform().position({0, -5, 5});
    auto& s = scene().CreateObject("Track").AddComponent<HandleSpawnAndSpeed>();
    s.beginPointSpawn = &begin;
    s.nextLevelPath = &Marker();
    return s;
  }
  void Play(int boxIndex = -1) {
    gm->StartGame();
    gm->cashBox = std::make_shared<CashBoxInfo>(100, boxIndex);
  }
  std::vector<platform::Object*> Spawned(HandleSpawnAndSpeed& s) { return s.object().children(); }

  GameManager* gm = nullptr;
  std::vector<std::shared_ptr<platform::Texture>> levelTextures;
};

}  // namespace velmo::test
