#include "platform/backends/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/backends/gl/Renderer.h"
#include "platform/backends/web/PageEvents.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Letterbox.h"

namespace velmo::platform {
namespace {

constexpr const char* kCanvas = "#canvas";

// The canvas's size on the page in CSS pixels, and its drawing buffer made
// that size times the device pixel ratio.
EM_JS(void, FitCanvasToPage, (int* cssSize, int* bufferSize), {
  const canvas = Module["canvas"];
  const ratio = window.devicePixelRatio || 1;
  const w = Math.max(1, canvas.clientWidth), h = Math.max(1, canvas.clientHeight);
  const bw = Math.round(w * ratio), bh = Math.round(h * ratio);
  if (canvas.width !== bw) canvas.width = bw;
  if (canvas.height !== bh) canvas.height = bh;
  HEAP32[cssSize >> 2] = w;
  HEAP32[(cssSize >> 2) + 1] = h;
  HEAP32[bufferSize >> 2] = bw;
  HEAP32[(bufferSize >> 2) + 1] = bh;
});

EM_JS(double, DevicePixelRatio, (), { return window.devicePixelRatio || 1; });

EM_JS(void, MarkFirstFrame, (), {
  if (window.velmoFirstFrameMs === undefined) window.velmoFirstFrameMs = performance.now();
});

// Writes the page's file system out to IndexedDB; a write asked for while one
// is under way runs when it ends, so the last commit always reaches the disk.
EM_JS(void, PersistStore, (), {
  const page = Module["velmoPage"];
  if (!page || !page.persistent) return;
  if (page.syncing) {
    page.syncAgain = true;
    return;
  }
  page.syncing = true;
  const run = () => FS.syncfs(false, (err) => {
    if (err) console.error("velmo: the settings could not be stored: " + err);
    if (page.syncAgain) {
      page.syncAgain = false;
      run();
      return;
    }
    page.syncing = false;
    window.velmoStoreSynced = (window.velmoStoreSynced || 0) + 1;
  });
  run();
});

}  // namespace

WebBackend::WebBackend() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // At two device pixels or more per page pixel edges are smooth already, and
  // multisampling a phone's full-resolution buffer costs more than it shows.
  attributes.antialias = DevicePixelRatio() < 2 ? EM_TRUE : EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.alpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) throw std::runtime_error("this browser has no WebGL 2");
  emscripten_webgl_make_context_current(context_);
  InstallPageEvents();
  // A hidden page gets no animation frames, so the pause cannot wait for the next one.
  emscripten_set_visibilitychange_callback(this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebBackend*>(self)->OnVisibility(e->hidden != 0);
    return EM_FALSE;
  });
}

void WebBackend::OnVisibility(bool hidden) {
  if (!engine_) return;
  engine_->SetAppPaused(hidden);
  PersistNewCommits();
}

WebBackend::~WebBackend() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

Renderer& WebBackend::AttachRenderer(Engine& engine) {
  engine_ = &engine;
  renderer_ = &engine.AddService(std::make_unique<Renderer>(engine));
  FitToPage(engine);
  return *renderer_;
}

std::array<int, 2> WebBackend::FitToPage(Engine& engine) {
  std::array<int, 2> css{}, buffer{};
  FitCanvasToPage(css.data(), buffer.data());
  engine.SetCanvasHeight(CanvasHeightToFill(css[0], css[1]));
  if (renderer_) renderer_->SetTarget(buffer[0], buffer[1]);
  return css;
}

bool WebBackend::PumpEvents(Engine& engine) {
  const std::array<int, 2> css = FitToPage(engine);
  const float canvasHeight = engine.canvasSize().y;
  Input* input = engine.service<Input>();
  for (const PageEvent& e : TakePageEvents()) {
    const Vec2 point = WindowToCanvas({e.x, e.y}, css[0], css[1], canvasHeight);
    switch (e.kind) {
      case PageEvent::Kind::Down:
        if (input) input->QueuePointerDown(point);
        break;
      case PageEvent::Kind::Move:
        if (input) input->QueuePointerMove(point);
        break;
      case PageEvent::Kind::Up:
        if (input) input->QueuePointerUp(point);
        break;
      case PageEvent::Kind::Back:
        if (input) input->QueueBackKey();
        break;
    }
  }
  return true;
}

void WebBackend::Present() {
  if (!firstFramePresented_) {
    firstFramePresented_ = true;
    MarkFirstFrame();
  }
  PersistNewCommits();
}

void WebBackend::PersistNewCommits() {
  if (!engine_) return;
  auto* prefs = engine_->service<PrefsStore>();
  if (!prefs || prefs->committedBatches() == storedBatches_) return;
  storedBatches_ = prefs->committedBatches();
  PersistStore();
}

}  // namespace velmo::platform
