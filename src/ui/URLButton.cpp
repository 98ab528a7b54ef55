/*
 * Looks the address up from urlType at each click, not at creation, so a type set later still
 * takes effect.
 */
#include "ui/URLButton.h"

#include "core/GameData.h"
#include "platform/scene/Object.h"
#include "platform/widgets/Controls.h"
#include "ui/Links.h"

namespace velmo {

std::string_view URLButton::AddressOf(UrlType type) {
  switch (type) {
    case UrlType::GooglePlay:
      return GameData::googlePlayUrl;
    case UrlType::Facebook:
      return GameData::facebookUrl;
    case UrlType::PrivacyPolicy:
      return GameData::privacyPolicyUrl;
    case UrlType::TermsOfService:
      return GameData::termsOfServiceUrl;
  }
  return {};
}

void URLButton::OnCreate() {
  // The listener holds a Ref and tests it before use, so a click that finds the component gone
  // does nothing. Without a Button on the object nothing is bound.
  if (auto* button = object().GetComponent<platform::Button>())
    button->onClick.AddListener([self = platform::Ref<URLButton>(this)] {
      if (URLButton* link = self.get()) link->OpenUrl();
    });
}

void URLButton::OpenUrl() { OpenLink(AddressOf(urlType)); }

}  // namespace velmo
