/*
 * Holds the JSON object behind a pointer, so that users of the header do not compile nlohmann's
 * library.
 */
#include "platform/json/JsonWriter.h"

#include <nlohmann/json.hpp>

namespace velmo::platform {

struct JsonObjectWriter::Impl {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
};

JsonObjectWriter::JsonObjectWriter() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
JsonObjectWriter::~JsonObjectWriter() = default;

JsonObjectWriter& JsonObjectWriter::Add(std::string_view key, std::string_view value) {
  impl_->object[std::string(key)] = std::string(value);
  return *this;
}

std::string JsonObjectWriter::Dump() const {
  // The default handler, strict, would throw on bad UTF-8.
  return impl_->object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace velmo::platform
