#pragma once
// Builders of the menus' screens and overlays. Each makes one root of the
// interface named as scripts and the trace name it, hidden, with its screen
// component wired to its controls, and returns that root.

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo::content::ui {

// Seconds per step of the cash screen's count-up (a win counts up in 100 to 199 steps).
inline constexpr float kCashCountStep = 0.01f;

platform::Object& BuildGameStart(platform::Scene& scene);
platform::Object& BuildGaming(platform::Scene& scene);
platform::Object& BuildPause(platform::Scene& scene);
platform::Object& BuildAskContinue(platform::Scene& scene);
platform::Object& BuildGameOver(platform::Scene& scene);
platform::Object& BuildCash(platform::Scene& scene);
platform::Object& BuildShop(platform::Scene& scene);
platform::Object& BuildSettings(platform::Scene& scene);
platform::Object& BuildRateUs(platform::Scene& scene);

}  // namespace velmo::content::ui
