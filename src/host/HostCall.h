#pragma once
// Posting one host call: the "host" trace record, then a runnable handed to
// the activity's "runOnUiThread" that makes the call on the UI thread, where
// any failure is dropped.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/java/JavaBridge.h"

namespace velmo::hostcall {

// The reachable bridge, or null.
platform::JavaBridge* Bridge();

// Writes the "host" record: {"method":..., "args":[...]}.
void Record(std::string_view method, const std::vector<platform::JavaArg>& args);

// Posts method(args) with no result to activity's UI thread.
void PostVoid(const platform::JavaRef& activity, std::string_view method, std::vector<platform::JavaArg> args = {});
// Posts a String query; onAnswer gets the answer on the UI thread (not when the call fails or returns null).
void PostString(const platform::JavaRef& activity, std::string_view method,
                std::function<void(const std::string&)> onAnswer);

}  // namespace velmo::hostcall
