#include "platform/backends/web/PageEvents.h"

#include <emscripten/emscripten.h>

namespace velmo::platform {
namespace {

// The listeners keep events in Module.velmoEvents as [kind, x, y] triples.
// The first pointer down owns the pointer until it comes up or is cancelled;
// others are ignored. The first touch also starts the audio, which browsers
// hold until the player interacts with the page.
EM_JS(void, ListenToPage, (), {
  const canvas = Module["canvas"];
  const events = Module["velmoEvents"] = [];
  let owner = null;
  const at = (e, kind) => {
    const r = canvas.getBoundingClientRect();
    events.push(kind, e.clientX - r.left, e.clientY - r.top);
  };
  const startAudio = () => {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (const id in AL.contexts) {
      const ctx = AL.contexts[id];
      if (ctx && ctx.audioCtx && ctx.audioCtx.state === "suspended") ctx.audioCtx.resume();
    }
  };
  canvas.addEventListener("pointerdown", (e) => {
    startAudio();
    if (owner !== null) return;
    owner = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
    at(e, 0);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (e.pointerId === owner) at(e, 1);
  });
  const release = (e) => {
    if (e.pointerId !== owner) return;
    owner = null;
    at(e, 2);
  };
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  // No scrolling, pinch zoom or long-press menu while playing.
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "contextmenu"])
    canvas.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  window.addEventListener("keydown", (e) => {
    if (e.key === "Escape") events.push(3, 0, 0);
  });
  // The phone's back gesture steps back in the page's history: one step is
  // kept in hand, and each step back taken is the back key.
  history.pushState({velmo: true}, "");
  window.addEventListener("popstate", () => {
    events.push(3, 0, 0);
    history.pushState({velmo: true}, "");
  });
});

EM_JS(int, PendingPageEventValues, (), { return Module["velmoEvents"] ? Module["velmoEvents"].length : 0; });

EM_JS(void, TakePageEventValues, (float* out, int count), {
  const events = Module["velmoEvents"];
  for (let i = 0; i < count; ++i) HEAPF32[(out >> 2) + i] = events[i];
  events.splice(0, count);
});

}  // namespace

void InstallPageEvents() { ListenToPage(); }

std::vector<PageEvent> TakePageEvents() {
  std::vector<PageEvent> events;
  const int count = PendingPageEventValues() / 3 * 3;
  if (count == 0) return events;
  std::vector<float> values(static_cast<size_t>(count));
  TakePageEventValues(values.data(), count);
  for (int i = 0; i < count; i += 3)
    events.push_back({static_cast<PageEvent::Kind>(static_cast<int>(values[i])), values[i + 1], values[i + 2]});
  return events;
}

}  // namespace velmo::platform
