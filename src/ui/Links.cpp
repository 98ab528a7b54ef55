/*
 * Opens outside addresses for the interface, but only those on a fixed list of GameData settings.
 * OpenLink checks the list first and then hands the address to the platform's opener.
 */
#include "ui/Links.h"

#include <array>
#include <string>

#include "core/GameData.h"
#include "platform/app/Engine.h"
#include "platform/device/UrlOpener.h"

namespace velmo {

// Compares the whole address exactly, so a listed link with an added slash or query does not
// match.
bool IsKnownLink(std::string_view url) {
  static constexpr std::array<std::string_view, 5> kLinks = {
      GameData::googlePlayUrl, GameData::facebookUrl, GameData::privacyPolicyUrl, GameData::termsOfServiceUrl,
      GameData::rateUsUsl};
  for (std::string_view link : kLinks)
    if (link == url) return true;
  return false;
}

bool OpenLink(std::string_view url) {
  platform::Engine* engine = platform::Engine::Current();
  if (!engine) return false;
  // Checked before the opener is looked up, so an unlisted address is logged as refused even in an
  // engine without an opener.
  if (!IsKnownLink(url)) {
    engine->log().Error("refused to open \"" + std::string(url) + "\": not one of the game's links");
    return false;
  }
  auto* opener = engine->service<platform::UrlOpener>();
  if (!opener) {
    engine->log().Error("cannot open \"" + std::string(url) + "\": no address opener in this engine");
    return false;
  }
  return opener->OpenURL(url);
}

}  // namespace velmo
