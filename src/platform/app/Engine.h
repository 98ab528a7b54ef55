#pragma once
// The engine: one scene, the clock, the random source, the log, routines and
// the plugged-in services, driven frame by frame by RunFrame (FrameLoop.cpp).
// There is one Engine per process (Engine::Current()); it is the runner that
// game-wide static classes reach the platform through.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/app/Telemetry.h"
#include "platform/log/Log.h"
#include "platform/math/Canvas.h"
#include "platform/math/Vec.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

namespace velmo::platform {

struct EngineOptions {
  bool fixedStep = true;
  double fixedDelta = 1.0 / 60.0;
  uint64_t seed = 1;
  std::optional<LocalDateTime> date;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process; null when none is alive.
  static Engine* Current() { return current_; }
  // Game-wide state that lives as long as one engine (the game's process)
  // registers its reset here, once, before the first engine is made. Each
  // engine runs them all when it is made and again when its scene is gone
  // (while its services still run), so no state passes from one to the next.
  static void ResetWithEachEngine(void (*reset)());

  Scene& scene() { return *scene_; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Scheduler& scheduler() { return scheduler_; }
  Telemetry& telemetry() { return telemetry_; }

  // Found by `service<S>()`; S is the type given, or else the one made. The
  // frame hooks are those of the type made (D), when it is the service's own.
  template <class S = void, class D>
  auto& AddService(std::unique_ptr<D> service) {
    using Found = std::conditional_t<std::is_void_v<S>, D, S>;
    static_assert(std::is_base_of_v<Found, D>);
    Found& ref = *service;
    size_t id = ServiceId<Found>();
    if (byId_.size() <= id) byId_.resize(id + 1, nullptr);
    byId_[id] = service.get();
    // One of a type below D may override what D does not: it gets every hook.
    const uint8_t hooks = typeid(*service) == typeid(D) ? ServiceHooksOfType<D>() : kEveryServiceHook;
    for (size_t h = 0; h < kServiceHookCount; ++h)
      if (hooks & (1u << h)) hookedServices_[h].push_back(&ref);
    services_.push_back(std::move(service));
    return ref;
  }
  template <class S>
  S* service() const {
    size_t id = ServiceId<S>();
    return id < byId_.size() ? static_cast<S*>(byId_[id]) : nullptr;
  }

  // Scenes by build index. LoadScene is asynchronous: the load happens after
  // the current frame (or at once when the engine is idle). A load asked for
  // while a scene is being built, or from an OnAppPause, waits for the end of the next frame.
  void RegisterScene(int buildIndex, SceneBuilder builder);
  void LoadScene(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  uint64_t sceneLoads() const { return sceneLoads_; }

  // One whole frame; realDelta is the measured wall time since the last one.
  void RunFrame(double realDelta = 0);
  void SetAppPaused(bool paused);
  // Called for every real change of the pause; inFrame tells a change made
  // during a frame (a script) from one made between frames (the window).
  void SetAppPauseListener(std::function<void(bool paused, bool inFrame)> l) { appPauseListener_ = std::move(l); }
  bool appPaused() const { return appPaused_; }
  // Whether a renderer draws this engine's frames (a window, offscreen, the
  // page). Per-frame work that changes only what is drawn is left out when
  // nothing draws; what happens in play is the same either way.
  bool drawsFrames() const { return drawsFrames_; }
  void drawsFrames(bool on);
  void Quit();
  // Quit was asked for (by the game, a script or the bot): the runner stops after this frame.
  bool quitRequested() const { return quit_; }

  // The portrait canvas's size: 1080 wide, 1920 tall unless the drawing backend
  // extends it for a taller screen (clamped to kCanvasHeight..kCanvasTallestHeight).
  Vec2 canvasSize() const { return {kCanvasWidth, canvasHeight_}; }
  void SetCanvasHeight(float height);

  // Runtime settings the game asks for.
  int targetFrameRate = -1;
  int sleepTimeout = 0;

  // Extra work at fixed points of the frame, for the runner (script, trace, bot).
  // FrameDone runs last, once every service has ended the frame, and sees the
  // frame as the next one will find it.
  enum class Hook { FrameStart, BeforeRender, FrameEnd, FrameDone };
  void AddHook(Hook hook, std::function<void()> fn) { hooks_[static_cast<size_t>(hook)].push_back(std::move(fn)); }

 private:
  static inline Engine* current_ = nullptr;
  template <class S>
  static size_t ServiceId() {
    static const size_t id = NextServiceId();
    return id;
  }
  static size_t NextServiceId();
  void RunHooks(Hook hook);
  void PerformSceneLoad();
  // Calls fn on every service; a throw is logged as a failure of that service's `hook`.
  void ForEachService(const char* hook, const std::function<void(EngineService&)>& fn);
  // The same on the services that override one of the hooks of every frame,
  // called straight through the member: these run many times a frame.
  template <class... Args>
  void ForEachService(ServiceHook which, const char* hook, void (EngineService::*fn)(Args...), Args... args);
  void CallService(EngineService& s, const char* hook, const std::function<void(EngineService&)>& fn);
  // Logs the exception being handled as a failure of the service's `hook`; called from a catch.
  void ServiceFailed(const EngineService& s, const char* hook);

  Clock clock_;
  Random random_;
  Log log_;
  Scheduler scheduler_;
  Telemetry telemetry_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<EngineService>> services_;
  std::array<std::vector<EngineService*>, kServiceHookCount> hookedServices_;  // by ServiceHook, in services_' order
  std::vector<void*> byId_;
  std::map<int, SceneBuilder> scenes_;
  static constexpr size_t kHookCount = static_cast<size_t>(Hook::FrameDone) + 1;
  std::array<std::vector<std::function<void()>>, kHookCount> hooks_;  // by Hook
  std::optional<int> pendingScene_;
  int activeScene_ = -1;
  uint64_t sceneLoads_ = 0;
  double physicsDebt_ = 0;
  int busy_ = 0;  // > 0 inside a frame, a scene build or the app-pause broadcast
  bool appPaused_ = false;
  bool drawsFrames_ = false;
  std::function<void(bool, bool)> appPauseListener_;
  bool quit_ = false;
  float canvasHeight_ = kCanvasHeight;
};

}  // namespace velmo::platform
