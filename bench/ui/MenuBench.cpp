// The menus' cost per frame: laying out and turning the shown interface into
// a draw list with each screen open (the renderer's CPU side, fonts
// included), and the heap allocations of a frame with a screen open while
// the numbers it shows change.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/ui/MenuScene.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "engine/AllocationCounter.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/text/FontAtlas.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/UiPainter.h"
#include "platform/widgets/UiSystem.h"
#include "ui/MenuManager.h"
#include "support/TempDir.h"

namespace {

using namespace velmo;

// An engine with the game manager and every screen, past its first frames.
class MenuWorld {
 public:
  MenuWorld() {
    engine.AddService(std::make_unique<platform::PrefsStore>(store.File("prefs.db"), engine.log()));
    engine.AddService(std::make_unique<platform::Input>());
    engine.AddService(std::make_unique<platform::UiSystem>(engine));
    engine.AddService(std::make_unique<platform::Tweens>(engine.clock()));
    engine.RegisterScene(0, [](platform::Scene& s) {
      s.CreateObject("GameManager").AddComponent<GameManager>();
      content::ui::BuildMenus(s);
    });
    engine.LoadScene(0);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  MenuManager& menus() { return *MenuManager::Instance(); }

  test::TempDir store;
  platform::Engine engine;
};

enum Screen { kStart, kGameOver, kShop, kSettings, kCashWithRating };
const char* const kScreenNames[] = {"start", "game over", "shop", "settings", "cash + rate-us + wallet"};

void Open(MenuWorld& world, int screen) {
  MenuManager& m = world.menus();
  switch (screen) {
    case kStart: m.ShowGameStart(); break;
    case kGameOver: m.ShowGameOver(); break;
    case kShop: m.ShowShop(); break;
    case kSettings: m.ShowSetting(); break;
    case kCashWithRating:
      m.ShowCash();
      m.ShowRateUs();
      m.paypal->SetActive(true);
      break;
  }
  world.Frames(3);
}

void BM_PaintScreen(benchmark::State& state) {
  MenuWorld world;
  Open(world, static_cast<int>(state.range(0)));
  platform::FontAtlas regular(platform::FontFiles::Regular()), bold(platform::FontFiles::Bold());
  platform::UiFonts fonts{&regular, &bold};
  platform::UiPainter painter;
  platform::UiDrawList list;
  painter.Paint(world.engine.scene(), fonts, list);
  for (auto _ : state) {
    painter.Paint(world.engine.scene(), fonts, list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.SetLabel(kScreenNames[state.range(0)]);
  state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_PaintScreen)->DenseRange(kStart, kCashWithRating);

// One whole frame of the menus during a run: the in-game screen with the
// distance and the cash share changing every frame, the top bar's balances
// read every frame; `storeGems` also changes the stored gem balance each
// frame, which the top bar then shows (and the settings store commits).
void BM_FrameWithCountersChanging(benchmark::State& state) {
  const bool storeGems = state.range(0) != 0;
  MenuWorld world;
  GameManager& gm = *GameManager::Instance();
  gm.StartGame();
  world.Frames(120);
  int32_t n = 0;
  auto change = [&] {
    ++n;
    gm.ballDistance(n);
    gm.CollectCashCount(n % 100 + 1);
    if (storeGems) PlayerData::StoreDiamond(n);
  };
  for (int i = 0; i < 120; ++i) {
    change();
    world.engine.RunFrame();
  }
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    change();
    world.engine.RunFrame();
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.SetLabel(storeGems ? "distance, share and stored gems" : "distance and share");
}
BENCHMARK(BM_FrameWithCountersChanging)->Arg(0)->Arg(1);

}  // namespace
BENCHMARK_MAIN();
