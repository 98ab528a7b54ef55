#pragma once
// What the bridge asks of the menu manager when the host shows or hides its
// video-loading overlay. The menu manager implements it; the bridge finds the
// live one in the scene and does nothing when there is none.

namespace velmo {

class VideoLoadingView {
 public:
  virtual ~VideoLoadingView() = default;
  virtual void ShowVideoLoading() = 0;
  virtual void HideVideoLoading() = 0;
};

}  // namespace velmo
