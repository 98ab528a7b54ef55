// The frame loop: the one place that fixes the order of a frame.
//
//   0. set-up of components made since the last frame, so no message or tap
//      reaches a component (or a scene just loaded) before its set-up
//   1. host messages                      services: OnHostMessages
//   2. input and widget events            services: OnInput
//   3. set-up of new components           OnSetUp, once, before a component's first frame
//                                         (those the messages and events just made)
//   4. fixed physics steps, each:         OnPhysicsStep for all, then services: OnPhysicsStep
//                                         (world step, contact enter/exit callbacks)
//   5. OnFrame
//   6. resumed routines, due delayed calls
//   7. OnLateFrame
//   8. render                             services: OnRender
//   9. end-of-frame routines
//  10. destruction of objects marked this frame
//  11. pending scene load
//  12. frame-end hooks                   (the trace goes to its file)
//  13. services: OnFrameEnd              (the settings store hands its changes to its writer, so
//                                         the file never holds a frame the trace does not show)
//  14. frame-done hooks                  (a recording's checkpoint is taken, or a replay's checked,
//                                         after every service, whatever order they were added in)

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <typeinfo>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/log/TypeName.h"

namespace velmo::platform {
namespace {
std::vector<void (*)()>& ProcessResets() {
  static std::vector<void (*)()> resets;
  return resets;
}
constexpr double kStepEpsilon = 1e-9;

// Holds the engine busy for a scope, so a scene load asked for inside it waits.
class BusyScope {
 public:
  explicit BusyScope(int& depth) : depth_(depth) { ++depth_; }
  ~BusyScope() { --depth_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& depth_;
};
}  // namespace

Engine::Engine(EngineOptions options)
    : clock_(options.fixedStep, options.fixedDelta, options.date),
      random_(options.seed),
      scheduler_(clock_),
      scene_(std::make_unique<Scene>(*this)) {
  current_ = this;
  for (auto reset : ProcessResets()) reset();
}

Engine::~Engine() {
  // OnDestroy may still reach the scene, the services and the scheduler.
  scene_->DestroyAll();
  scene_.reset();
  for (auto reset : ProcessResets()) reset();
  for (auto& hooked : hookedServices_) hooked.clear();
  services_.clear();
  if (current_ == this) current_ = nullptr;
}

void Engine::ResetWithEachEngine(void (*reset)()) { ProcessResets().push_back(reset); }

size_t Engine::NextServiceId() {
  static std::atomic<size_t> next{0};
  return next++;
}

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) { scenes_[buildIndex] = std::move(builder); }

void Engine::LoadScene(int buildIndex) {
  pendingScene_ = buildIndex;
  if (busy_ == 0) PerformSceneLoad();
}

void Engine::PerformSceneLoad() {
  BusyScope busy(busy_);
  int index = *pendingScene_;
  pendingScene_.reset();
  auto it = scenes_.find(index);
  if (it == scenes_.end()) {
    log_.Error("no scene with build index " + std::to_string(index));
    return;
  }
  if (activeScene_ >= 0) {
    scene_->UnloadAllButKept();
    scheduler_.DropDead();
    ForEachService("OnSceneUnloaded", [](EngineService& s) { s.OnSceneUnloaded(); });
  }
  activeScene_ = index;
  ++sceneLoads_;
  scene_->BeginBuild();
  try {
    it->second(*scene_);
  } catch (const std::exception& e) {
    log_.Error(std::string("scene build failed: ") + e.what());
  }
  scene_->EndBuild();
}

void Engine::RunHooks(Hook hook) {
  std::vector<std::function<void()>>& hooks = hooks_[static_cast<size_t>(hook)];
  // By index: a hook may add another.
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void Engine::ServiceFailed(const EngineService& s, const char* hook) {
  try {
    throw;
  } catch (const std::exception& e) {
    log_.Error(TypeName(typeid(s)) + "." + hook + " failed: " + e.what());
  } catch (...) {
    log_.Error(TypeName(typeid(s)) + "." + hook + " failed");
  }
}

void Engine::CallService(EngineService& s, const char* hook, const std::function<void(EngineService&)>& fn) {
  try {
    fn(s);
  } catch (...) {
    ServiceFailed(s, hook);
  }
}

// By index: a service may add another, which then runs in the same pass.
void Engine::ForEachService(const char* hook, const std::function<void(EngineService&)>& fn) {
  for (size_t i = 0; i < services_.size(); ++i) CallService(*services_[i], hook, fn);
}

template <class... Args>
void Engine::ForEachService(ServiceHook which, const char* hook, void (EngineService::*fn)(Args...), Args... args) {
  const std::vector<EngineService*>& hooked = hookedServices_[static_cast<size_t>(which)];
  for (size_t i = 0; i < hooked.size(); ++i) {
    EngineService& s = *hooked[i];
    try {
      (s.*fn)(args...);
    } catch (...) {
      ServiceFailed(s, hook);
    }
  }
}

void Engine::RunFrame(double realDelta) {
  {
    BusyScope busy(busy_);
    clock_.BeginFrame(realDelta);
    RunHooks(Hook::FrameStart);
    scene_->RunSetUps();
    ForEachService(ServiceHook::HostMessages, "OnHostMessages", &EngineService::OnHostMessages);
    ForEachService(ServiceHook::Input, "OnInput", &EngineService::OnInput);
    scene_->RunSetUps();

    physicsDebt_ += clock_.deltaTimeExact();
    const double step = clock_.fixedDeltaExact();
    // At most a quarter second of catching up, so a stall never snowballs.
    int budget = static_cast<int>(std::ceil(0.25 / step));
    while (physicsDebt_ + kStepEpsilon >= step && budget-- > 0) {
      physicsDebt_ -= step;
      scene_->ForEachActive<&Component::OnPhysicsStep>("OnPhysicsStep", kHookPhysicsStep);
      ForEachService(ServiceHook::PhysicsStep, "OnPhysicsStep", &EngineService::OnPhysicsStep, step);
    }
    if (budget < 0) physicsDebt_ = 0;

    scene_->ForEachActive<&Component::OnFrame>("OnFrame", kHookFrame);
    scheduler_.ResumeDue();
    scene_->ForEachActive<&Component::OnLateFrame>("OnLateFrame", kHookLateFrame);
    RunHooks(Hook::BeforeRender);
    ForEachService(ServiceHook::Render, "OnRender", &EngineService::OnRender);
    scheduler_.ResumeEndOfFrame();
    scheduler_.DropDead(scene_->FlushDestroyed());
  }
  if (pendingScene_ && busy_ == 0) PerformSceneLoad();
  RunHooks(Hook::FrameEnd);
  ForEachService(ServiceHook::FrameEnd, "OnFrameEnd", &EngineService::OnFrameEnd);
  RunHooks(Hook::FrameDone);
}

void Engine::SetAppPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  if (appPauseListener_) appPauseListener_(paused, busy_ > 0);
  {
    BusyScope busy(busy_);
    scene_->ForEachActive("OnAppPause", [&](Component& c) { c.OnAppPause(paused); });
    ForEachService("OnAppPause", [paused](EngineService& s) { s.OnAppPause(paused); });
  }
}

void Engine::drawsFrames(bool on) {
  if (on == drawsFrames_) return;
  drawsFrames_ = on;
  // A renderer may outlive the scene at shutdown.
  if (scene_) scene_->DrawingChanged();
}

void Engine::SetCanvasHeight(float height) {
  canvasHeight_ = std::isfinite(height) ? std::clamp(height, kCanvasHeight, kCanvasTallestHeight) : kCanvasHeight;
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  ForEachService("OnQuit", [](EngineService& s) { s.OnQuit(); });
}

}  // namespace velmo::platform
