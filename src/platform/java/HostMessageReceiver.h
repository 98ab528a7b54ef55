#pragma once
// A component that the host addresses by its object's name, with a method name
// and one text argument. The engine calls it on the main thread, between frames.

#include <string_view>

namespace velmo::platform {

class HostMessageReceiver {
 public:
  virtual ~HostMessageReceiver() = default;
  // Runs the public method called `method`; false when there is none.
  virtual bool OnHostMessage(std::string_view method, std::string_view arg) = 0;
};

}  // namespace velmo::platform
