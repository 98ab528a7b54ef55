/*
 * Builds a DrawList from a small scene and checks how renderers fall into batches, which are left
 * out, and what matrix an instance gets. The fixture shares two meshes and two materials among the
 * renderers that Add creates, so a test decides the batching by what it passes in. Changes to the
 * scene count from the next Build, so tests set the scene up first and read the list afterwards.
 */
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/scene/Object.h"

namespace velmo::platform {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  MeshRenderer& Add(const char* name, MeshPtr mesh, std::shared_ptr<Material> material, Vec3 at = {}) {
    Object& o = engine_.scene().CreateObject(name);
    o.transform().position(at);
    return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  }
  Engine engine_;
  MeshPtr box_ = shapes::Box();
  MeshPtr ball_ = shapes::Sphere();
  std::shared_ptr<Material> red_ = MakeMaterial(Color::Hex(0xff0000));
  std::shared_ptr<Material> blue_ = MakeMaterial(Color::Hex(0x0000ff));
  DrawList list_;
};

TEST_F(DrawListTest, OneBatchPerMaterialAndMesh) {
  for (int i = 0; i < 5; ++i) Add("redBox", box_, red_, {float(i), 0, 0});
  Add("redBall", ball_, red_);
  Add("blueBox1", box_, blue_);
  Add("blueBox2", box_, blue_);
  list_.Build(engine_.scene());
  // Three pairs of material and mesh are in use: five red boxes, one red ball and two blue boxes,
  // 5 + 1 + 2 = 8 instances.
  EXPECT_EQ(list_.drawCalls(), 3u);
  EXPECT_EQ(list_.instances().size(), 8u);
  size_t total = 0;
  // The order of the batches is left open; what counts is that each range ends inside the instance
  // array and that the counts add up to it.
  for (const auto& b : list_.batches()) {
    total += b.instanceCount;
    EXPECT_EQ(b.firstInstance + b.instanceCount <= list_.instances().size(), true);
  }
  EXPECT_EQ(total, 8u);
}

TEST_F(DrawListTest, HiddenDisabledAndIncompleteRenderersAreLeftOut) {
  Add("shown", box_, red_);
  // Here the whole object is switched off, on the next line just the renderer; either must be
  // enough to drop it.
  Add("hidden", box_, red_).object().SetActive(false);
  Add("disabled", box_, red_).enabled(false);
  Add("noMesh", nullptr, red_);
  Add("noMaterial", box_, nullptr);
  list_.Build(engine_.scene());
  ASSERT_EQ(list_.drawCalls(), 1u);
  EXPECT_EQ(list_.batches()[0].instanceCount, 1u);
}

TEST_F(DrawListTest, InstanceMatricesFollowTheWorldTransform) {
  Object& parent = engine_.scene().CreateObject("parent");
  parent.transform().position({10, 0, 0});
  parent.transform().localScale({2, 2, 2});
  Object& child = engine_.scene().CreateObject("child", &parent);
  child.transform().localPosition({1, 0, 0});
  child.AddComponent<MeshRenderer>(box_, red_);
  list_.Build(engine_.scene());
  ASSERT_EQ(list_.instances().size(), 1u);
  Vec3 corner = TransformPoint(list_.instances()[0], {0.5f, 0, 0});
  EXPECT_NEAR(corner.x, 13, 1e-5);  // 10 + 2 * (1 + 0.5)
}

TEST_F(DrawListTest, SwappingAMeshMovesTheRendererToAnotherBatch) {
  MeshRenderer& r = Add("a", box_, red_);
  Add("b", box_, red_);
  list_.Build(engine_.scene());
  EXPECT_EQ(list_.drawCalls(), 1u);
  // Renderer b keeps the box, so the single batch has to split in two at the next Build.
  r.mesh(ball_);
  list_.Build(engine_.scene());
  EXPECT_EQ(list_.drawCalls(), 2u);
}

TEST_F(DrawListTest, OwnMaterialLeavesTheSharedOneAlone) {
  MeshRenderer& a = Add("a", box_, red_);
  MeshRenderer& b = Add("b", box_, red_);
  // The first call to material() gives the renderer its own copy, so this write must not reach
  // red_ or b.
  a.material().mainTextureOffset = {0.25f, 0};
  EXPECT_EQ(red_->mainTextureOffset.x, 0);
  EXPECT_EQ(b.sharedMaterial(), red_);
  EXPECT_EQ(&a.material(), a.sharedMaterial().get()) << "a second call must not copy again";
  // Copied after a got its own material, so c must not write through to that one. Only a's texture
  // offset was changed, which is why its colour can still be compared with red_'s.
  Object& copy = engine_.scene().Instantiate(a.object(), Vec3{}, Quat{});
  auto* c = copy.GetComponent<MeshRenderer>();
  c->material().color = Color::Hex(0x00ff00);
  EXPECT_EQ(a.material().color, red_->color) << "a copy's own material must not be the original's";
}

}  // namespace
}  // namespace velmo::platform
