/*
 * Creates the overlay as a root object with a stretched, nearly opaque image and two children, a
 * title and a close button. The component added to the root at the end ties the overlay to
 * telemetry, which is told of it whenever the component is enabled or disabled.
 */
#include "desktop/AdOverlay.h"

#include "content/art/Icons.h"
#include "platform/app/Engine.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UiRect.h"
#include "platform/widgets/UiTree.h"

namespace velmo::host {

using namespace platform;

Object& AdOverlay::Create(Scene& scene, std::function<void()> onClose) {
  Object& root = scene.CreateObject(kName);
  // The advert is the host's, drawn over everything the game shows.
  root.AddComponent<Canvas>().sortOrder = kSortOrder;
  root.AddComponent<UiRect>().Stretch();
  root.AddComponent<Image>().color = Color::Hex(0x101322, 0.92f);

  Object& title = scene.CreateObject("title", &root);
  UiRect& titleRect = title.AddComponent<UiRect>().Anchor({0.5f, 0.45f});
  titleRect.size = {900, 140};
  Label& label = title.AddComponent<Label>();
  label.text = "Advert";
  label.style.size = 110;
  label.bold = true;

  Object& close = scene.CreateObject("btnCloseAd", &root);
  // Anchored to the corner at x = 1, y = 0; the offset of -40, 40 moves the button 40 units
  // inwards on both axes.
  UiRect& closeRect = close.AddComponent<UiRect>().Anchor({1, 0});
  closeRect.position = {-40, 40};
  closeRect.size = {140, 140};
  Image& icon = close.AddComponent<Image>();
  icon.icon = content::art::PainterOf(content::art::Icon::Close);
  // A click only runs onClose. Nothing here hides or destroys the overlay, so that is left to the
  // caller, who gets the root back.
  close.AddComponent<Button>().onClick.AddListener(std::move(onClose));

  root.AddComponent<AdOverlay>();
  return root;
}

void AdOverlay::OnEnable() { engine().telemetry().SetScreenShown(kName, true); }

void AdOverlay::OnDisable() { engine().telemetry().SetScreenShown(kName, false); }

}  // namespace velmo::host
