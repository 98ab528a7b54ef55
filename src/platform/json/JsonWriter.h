#pragma once
// Compact JSON objects whose members keep the order they were added in.

#include <memory>
#include <string>
#include <string_view>

namespace velmo::platform {

class JsonObjectWriter {
 public:
  JsonObjectWriter();
  ~JsonObjectWriter();
  JsonObjectWriter(const JsonObjectWriter&) = delete;
  JsonObjectWriter& operator=(const JsonObjectWriter&) = delete;

  // A text member; adding a key again replaces its value in place.
  JsonObjectWriter& Add(std::string_view key, std::string_view value);
  // No white space; text that is not UTF-8 is written with U+FFFD in its place.
  std::string Dump() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmo::platform
