/*
 * Bends the world through two routines that IPlay starts and that share the bend fields.
 * UpdateCurvedCo walks the schedule and writes the current ranges and timings; ControlCurvedCo
 * picks random targets from them and moves XBend and YBend there. OnFrame hands both amounts to
 * the world only while a run is playing.
 */
#include "ball/CurvedController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/app/Engine.h"

namespace velmo {
namespace {

float LerpClamped(float a, float b, float u) { return a + (b - a) * std::clamp(u, 0.0f, 1.0f); }

}  // namespace

void CurvedController::IPlay() {
  StartRoutine(UpdateCurvedCo());
  StartRoutine(ControlCurvedCo());
}

void CurvedController::UpdateCurvedWorldBend() {
  if (!GameManager::RunPlaying()) return;
  if (platform::CurvedWorld* world = curvedWorld.get()) {
    world->bendX(XBend);
    world->bendY(YBend);
  }
}

platform::Routine CurvedController::UpdateCurvedCo() {
  // Delays add up: entries with delays 5 and 10 take effect about 5 and 15 seconds into play. The
  // last entry stays in force once the loop ends.
  for (size_t i = 0; i < curvedParameters.size(); ++i) {
    while (!GameManager::RunPlaying()) co_await platform::NextFrame();
    co_await platform::Seconds(curvedParameters[i].delay);
    const CurvedParameter& p = curvedParameters[i];
    XBendMin = p.XBendMin;
    XBendMax = p.XBendMax;
    YBendMin = p.YBendMin;
    YBendMax = p.YBendMax;
    XYBendWait = p.XYBendWait;
    XYTimeChanging = p.XYTimeChanging;
  }
}

platform::Routine CurvedController::ControlCurvedCo() {
  platform::Engine& e = engine();
  // Ranges and timings are zero until an entry is applied, so this wait lets a first entry with a
  // shorter delay come first.
  co_await platform::Seconds(5);
  for (;;) {
    const float newX = e.random().Range(XBendMin, XBendMax);
    const float newY = e.random().Range(YBendMin, YBendMax);
    const platform::CurvedWorld* world = curvedWorld.get();
    const float oldX = world ? world->bendX() : XBend;
    const float oldY = world ? world->bendY() : YBend;
    const double start = e.clock().realtimeSinceStartup();
    double changing = e.clock().realtimeSinceStartup() - start;
    while (changing < XYTimeChanging) {
      const float u = static_cast<float>(changing) / XYTimeChanging;
      XBend = LerpClamped(oldX, newX, u);
      YBend = LerpClamped(oldY, newY, u);
      changing = e.clock().realtimeSinceStartup() - start;
      // The change waits out a pause, though its clock (real time) does not.
      bool wasPlaying;
      // The flag is read before the wait, so at least one frame passes on each turn.
      do {
        wasPlaying = GameManager::RunPlaying();
        co_await platform::NextFrame();
      } while (!wasPlaying);
    }
    // Even without a hold one frame passes, so this endless loop still yields when XYTimeChanging
    // is zero.
    if (XYBendWait > 0)
      co_await platform::Seconds(XYBendWait);
    else
      co_await platform::NextFrame();
  }
}

}  // namespace velmo
