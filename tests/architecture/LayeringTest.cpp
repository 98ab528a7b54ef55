// The layers of the code, checked over src/, hosts/ and app/: the folders, the
// include prefixes each may use, and the engine's private headers (those that
// pull in a library) reachable from their own engine module only. A folder is
// ruled by the longest entry that names it. docs/ARCHITECTURE.md explains the
// layers this table holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::test {
namespace {

namespace fs = std::filesystem;

struct Layer {
  std::string_view folder;                  // from the project's root
  std::vector<std::string_view> mayInclude;  // prefixes of quoted includes, besides the folder's own
};

// The engine: each module and the engine modules it uses.
const std::vector<Layer> kLayers = {
    {"src/platform/math", {}},
    {"src/platform/log", {}},
    {"src/platform/random", {}},
    {"src/platform/json", {}},
    // The fonts are links among the installed files.
    {"src/platform/text", {"platform/app/"}},
    {"src/platform/scene", {"platform/app/", "platform/log/", "platform/math/"}},
    {"src/platform/time", {"platform/scene/"}},
    {"src/platform/app", {"platform/log/", "platform/math/", "platform/random/", "platform/scene/", "platform/time/"}},
    {"src/platform/input", {"platform/app/", "platform/math/"}},
    {"src/platform/device", {"platform/app/", "platform/log/"}},
    {"src/platform/prefs", {"platform/app/", "platform/log/"}},
    {"src/platform/java", {"platform/app/", "platform/log/"}},
    {"src/platform/tween", {"platform/app/", "platform/math/", "platform/scene/", "platform/time/"}},
    {"src/platform/physics", {"platform/app/", "platform/math/", "platform/scene/"}},
    {"src/platform/sound", {"platform/app/", "platform/log/", "platform/scene/", "platform/time/"}},
    {"src/platform/render", {"platform/app/", "platform/math/", "platform/scene/"}},
    // The interface draws meshes too (the shop's balls).
    {"src/platform/widgets",
     {"platform/app/", "platform/input/", "platform/math/", "platform/render/", "platform/scene/", "platform/text/"}},
    // A replay sets the sliders a recorded script set, found as the script found them.
    {"src/platform/replay",
     {"platform/app/", "platform/input/", "platform/java/", "platform/math/", "platform/prefs/", "platform/time/",
      "platform/widgets/"}},
    {"src/platform/runner",
     {"platform/app/", "platform/backends/gl/", "platform/input/", "platform/java/", "platform/math/",
      "platform/prefs/", "platform/render/", "platform/replay/", "platform/time/", "platform/widgets/"}},
    // Backends: one folder per platform library, used by the runner and the hosts' set-up only.
    {"src/platform/backends", {"platform/"}},
    // The game, layer on layer: each uses the engine's public headers and the game layers below it.
    {"src/core", {"platform/app/", "platform/log/", "platform/math/", "platform/prefs/", "platform/random/",
                  "platform/scene/", "platform/time/"}},
    {"src/audio", {"core/", "platform/scene/", "platform/sound/"}},
    {"src/host", {"core/", "platform/app/", "platform/java/", "platform/json/", "platform/scene/"}},
    {"src/track", {"core/", "platform/app/", "platform/math/", "platform/physics/", "platform/render/",
                   "platform/scene/", "platform/time/"}},
    {"src/ui", {"core/", "audio/", "host/", "platform/app/", "platform/device/", "platform/input/", "platform/math/",
                "platform/render/", "platform/scene/", "platform/time/", "platform/tween/", "platform/widgets/"}},
    // The ball calls the menus (the in-game screen's cash-box marker, the speed lines).
    {"src/ball", {"core/", "audio/", "track/", "ui/", "platform/app/", "platform/device/", "platform/input/",
                  "platform/math/", "platform/physics/", "platform/render/", "platform/scene/", "platform/time/",
                  "platform/widgets/"}},
    {"src/bot", {"core/", "ball/", "track/", "platform/app/", "platform/input/", "platform/math/",
                 "platform/physics/", "platform/random/", "platform/runner/", "platform/scene/",
                 "platform/widgets/"}},
    // Content: which objects carry which components, and the game's own pictures and sounds.
    {"src/content", {"core/", "audio/", "host/", "track/", "ui/", "ball/", "platform/app/", "platform/math/",
                     "platform/physics/", "platform/render/", "platform/scene/", "platform/sound/",
                     "platform/text/", "platform/widgets/"}},
    // Hosts: the activity's stand-ins, and the set-up that picks one.
    // version/: the build's version header, made from the CMake project.
    {"hosts/desktop", {"content/art/", "platform/app/", "platform/java/", "platform/replay/", "platform/scene/",
                       "platform/widgets/", "version/"}},
    // The replay host shows the desktop's advert overlay at its recorded frames.
    {"hosts/replay", {"desktop/", "platform/"}},
    // The web page's stand-in is the desktop one, also writing to the browser's console.
    {"hosts/web", {"desktop/", "platform/app/"}},
    {"hosts/setup", {"desktop/", "replay/", "web/", "platform/app/", "platform/backends/", "platform/java/",
                     "platform/replay/", "platform/runner/"}},
    // The executable and the headless tools: everything, wired once.
    {"app", {"core/", "ball/", "track/", "bot/", "content/", "setup/", "platform/", "version/"}},
};

// Library headers that only the engine's own files include.
const std::regex kLibraryInclude(
    R"(#include\s*<(bt|Bullet|LinearMath|GL/|GLES|GLFW/|EGL/|AL/|emscripten|sqlite3|jni|nlohmann/|stb_))");
const std::regex kQuotedInclude(R"(#include\s*"([^"]+)\")");

struct Source {
  std::string path;  // from the root
  std::vector<std::string> quoted;
  bool includesLibrary = false;
};

std::vector<Source> ReadSources() {
  std::vector<Source> sources;
  for (const char* root : {"src", "hosts", "app"})
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      Source s{entry.path().generic_string(), {}, false};
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, kQuotedInclude)) s.quoted.push_back(m[1]);
        if (std::regex_search(line, kLibraryInclude)) s.includesLibrary = true;
      }
      sources.push_back(std::move(s));
    }
  return sources;
}

const Layer* LayerOf(std::string_view path) {
  const Layer* best = nullptr;
  for (const Layer& layer : kLayers)
    if (path.starts_with(std::string(layer.folder) + "/") && (!best || layer.folder.size() > best->folder.size()))
      best = &layer;
  return best;
}

// "src/ui/MenuManager.h" -> "ui/": the prefix an include of that file starts with.
std::string OwnPrefix(std::string_view folder) {
  std::string_view f = folder.starts_with("src/") ? folder.substr(4) : folder.starts_with("hosts/") ? folder.substr(6)
                                                                                                   : folder;
  return std::string(f) + "/";
}

class LayeringTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sources_ = new std::vector<Source>(ReadSources()); }
  static void TearDownTestSuite() { delete sources_; }
  static const std::vector<Source>& sources() { return *sources_; }

 private:
  static inline std::vector<Source>* sources_ = nullptr;
};

TEST_F(LayeringTest, EveryFolderHasALayerAndIncludesOnlyWhatItsLayerMayUse) {
  ASSERT_GT(sources().size(), 100u) << "run from the project's root";
  for (const Source& s : sources()) {
    const Layer* layer = LayerOf(s.path);
    if (!layer) {
      ADD_FAILURE() << s.path << " is in no layer of the table";
      continue;
    }
    const std::string own = OwnPrefix(layer->folder);
    for (const std::string& include : s.quoted) {
      if (include.find('/') == std::string::npos || include.starts_with(own)) continue;
      bool allowed = false;
      for (std::string_view prefix : layer->mayInclude) allowed = allowed || include.starts_with(prefix);
      EXPECT_TRUE(allowed) << s.path << " includes \"" << include << "\", which " << layer->folder << " may not use";
    }
  }
}

TEST_F(LayeringTest, HeadersThatPullInALibraryAreReachedFromTheirOwnEngineFolderOnly) {
  // A header is private when it includes a library header or another private header.
  std::map<std::string, const Source*> byInclude;  // "platform/physics/BulletWorld.h" -> its source
  for (const Source& s : sources())
    if (s.path.starts_with("src/")) byInclude[s.path.substr(4)] = &s;
  std::set<std::string> privateHeaders;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, s] : byInclude) {
      if (!name.ends_with(".h") || privateHeaders.count(name)) continue;
      bool isPrivate = s->includesLibrary;
      for (const std::string& include : s->quoted) isPrivate = isPrivate || privateHeaders.count(include);
      if (isPrivate) grew = privateHeaders.insert(name).second || grew;
    }
  }
  EXPECT_TRUE(privateHeaders.count("platform/physics/BulletWorld.h")) << "the check must see Bullet's own header";
  for (const Source& s : sources()) {
    if (!s.path.starts_with("src/platform/") && s.includesLibrary)
      ADD_FAILURE() << s.path << " is game or host code and includes a library header";
    for (const std::string& include : s.quoted) {
      if (!privateHeaders.count(include)) continue;
      // An engine module's folder; the backends are one module of library glue together.
      const size_t second = include.find('/', std::string("platform/").size());
      const std::string folder =
          include.starts_with("platform/backends/") ? "platform/backends/" : include.substr(0, second + 1);
      EXPECT_TRUE(s.path.starts_with("src/" + folder))
          << s.path << " reaches the engine's private header " << include;
    }
  }
}

}  // namespace
}  // namespace velmo::test
