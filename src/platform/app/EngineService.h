#pragma once
// A platform service plugged into the frame loop (physics, input, prefs,
// host bridge, renderer, sound). Every hook is optional; FrameLoop.cpp says when each runs.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace velmo::platform {

class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnHostMessages() {}
  virtual void OnInput() {}
  // After every component's OnPhysicsStep: step the world, deliver contacts.
  virtual void OnPhysicsStep(double /*dt*/) {}
  virtual void OnRender() {}
  // Last thing in a frame, after destruction and any scene load.
  virtual void OnFrameEnd() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnSceneUnloaded() {}
  virtual void OnQuit() {}
};

// The hooks of every frame, by slot. The frame loop calls each only on the
// services whose type overrides it.
enum class ServiceHook : uint8_t { HostMessages, Input, PhysicsStep, Render, FrameEnd };
inline constexpr size_t kServiceHookCount = 5;
inline constexpr uint8_t kEveryServiceHook = (1u << kServiceHookCount) - 1;

// The hooks S overrides: a member pointer of a class below EngineService.
template <class S>
constexpr uint8_t ServiceHooksOfType() {
  auto bit = [](ServiceHook h) { return static_cast<uint8_t>(1u << static_cast<unsigned>(h)); };
  uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&S::OnHostMessages), void (EngineService::*)()>) hooks |= bit(ServiceHook::HostMessages);
  if constexpr (!std::is_same_v<decltype(&S::OnInput), void (EngineService::*)()>) hooks |= bit(ServiceHook::Input);
  if constexpr (!std::is_same_v<decltype(&S::OnPhysicsStep), void (EngineService::*)(double)>)
    hooks |= bit(ServiceHook::PhysicsStep);
  if constexpr (!std::is_same_v<decltype(&S::OnRender), void (EngineService::*)()>) hooks |= bit(ServiceHook::Render);
  if constexpr (!std::is_same_v<decltype(&S::OnFrameEnd), void (EngineService::*)()>) hooks |= bit(ServiceHook::FrameEnd);
  return hooks;
}

}  // namespace velmo::platform
