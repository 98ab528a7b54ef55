/*
 * Connects to the display that DISPLAY names, closing it only if that succeeded.
 */
#include "display/DisplayHold.h"

#include <X11/Xlib.h>

namespace velmo::bench {

DisplayHold::DisplayHold() : display_(XOpenDisplay(nullptr)) {}

DisplayHold::~DisplayHold() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

}  // namespace velmo::bench
