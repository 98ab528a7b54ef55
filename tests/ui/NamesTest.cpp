// The names table holds exactly the screens and controls the game builds: a
// screen or control added to the menus without its name in the table, or a
// name left in the table after its control went, fails here.

#include <set>
#include <string>

#include "MenuSceneFixture.h"
#include "core/Names.h"
#include "desktop/AdOverlay.h"
#include "ui/ScreenReport.h"

namespace velmo::test {
namespace {

using NamesTest = MenuSceneFixture;

// The nearest object above `o` that reports itself as a screen.
const platform::Object* ScreenOf(const platform::Object& o) {
  for (const platform::Object* up = &o; up; up = up->parent())
    if (up->GetComponent<ui::ScreenReport>() || up->GetComponent<host::AdOverlay>()) return up;
  return nullptr;
}

TEST_F(NamesTest, TheTableHoldsEveryScreenAndControlTheGameBuildsAndNoOther) {
  Launch();
  host::AdOverlay::Create(engine().scene(), [] {});
  std::set<std::string> built, listed;
  for (platform::Component* c : engine().scene().components()) {
    if (!c) continue;
    const platform::Object& o = c->object();
    if (dynamic_cast<ui::ScreenReport*>(c) || dynamic_cast<host::AdOverlay*>(c)) built.insert("screen " + o.name());
    if (dynamic_cast<platform::Control*>(c)) {
      const platform::Object* screen = ScreenOf(o);
      built.insert("control " + (screen ? screen->name() : std::string("(no screen)")) + "/" + o.name());
    }
  }
  for (const auto& [kind, name] : names::All())
    if (kind == "screen" || kind == "control") listed.insert(kind + " " + name);
  for (const std::string& name : built) EXPECT_TRUE(listed.count(name)) << name << " is built but not in the table";
  for (const std::string& name : listed) EXPECT_TRUE(built.count(name)) << name << " is in the table but not built";
}

}  // namespace
}  // namespace velmo::test
