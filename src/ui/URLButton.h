#pragma once
// Turns the button on its object into a link to one of the game's fixed
// addresses (GameData's link settings).

#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"

namespace velmo {

class URLButton : public platform::ComponentOf<URLButton> {
 public:
  enum class UrlType : int32_t { GooglePlay = 0, Facebook = 1, PrivacyPolicy = 2, TermsOfService = 3 };

  UrlType urlType = UrlType::GooglePlay;

  // The address of a type; empty for a value outside the enumeration.
  static std::string_view AddressOf(UrlType type);

  void OnCreate() override;

 private:
  void OpenUrl();
};

}  // namespace velmo
