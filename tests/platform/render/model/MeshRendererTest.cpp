// A renderer on a pooled copy (Scene::Reuse) that made its material its own:
// the next use starts from the template's material again, in the same storage.

#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/scene/Scene.h"

namespace velmo::platform {
namespace {

TEST(MeshRendererTest, AReusedCopyStartsFromTheTemplatesMaterialAgainInTheStorageItOwned) {
  Engine engine;
  Scene& scene = engine.scene();
  const std::shared_ptr<Material> red = MakeMaterial(Color::Hex(0xff0000));
  Object& piece = scene.CreateTemplate("Piece");
  piece.AddComponent<MeshRenderer>(shapes::Box(), red);

  Object& first = scene.Reuse(piece, {}, Quat::Identity());
  Material& owned = first.GetComponent<MeshRenderer>()->material();
  owned.color = Color::Hex(0x00ff00);
  scene.Destroy(first);
  engine.RunFrame();

  Object& again = scene.Reuse(piece, {}, Quat::Identity());
  ASSERT_EQ(&again, &first);
  MeshRenderer& renderer = *again.GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer.sharedMaterial(), red) << "shares the template's until it asks for its own";
  Material& mine = renderer.material();
  EXPECT_EQ(&mine, &owned) << "the storage it owned last time";
  EXPECT_EQ(mine.color, Color::Hex(0xff0000)) << "nothing of the last use";
  EXPECT_EQ(red->color, Color::Hex(0xff0000)) << "the template's is untouched";
}

}  // namespace
}  // namespace velmo::platform
