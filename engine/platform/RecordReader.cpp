/*
 * Parses text into a JSON object and hands out its fields by type, logging problems with the file
 * name. Parse returns null for anything but an object, so the field readers can rely on having
 * one. The converters return a reason or nullopt, and two templates decide what a reason means:
 * Required logs an error and returns false, Optional logs a warning and returns the default.
 */
#include "engine/platform/RecordReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"

namespace engine {

struct RecordReader::Impl {
  nlohmann::json doc;
};

namespace {

using nlohmann::json;

// The reason a value cannot be read as the requested type, or nullopt when it can.
std::optional<std::string> ReadInt(const json& v, int32_t& out) {
  // Must precede the signed test, which also accepts unsigned values: one above the int64 range
  // would wrap in get<int64_t> and could look valid.
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return "is out of 32-bit range";
    out = static_cast<int32_t>(u);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    const auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
      return "is out of 32-bit range";
    }
    out = static_cast<int32_t>(n);
    return std::nullopt;
  }
  // Also reached by 5.0: unlike the preference decoder, this one does not take a whole-valued
  // float as an int.
  return "is not an integer";
}

std::optional<std::string> ReadFloat(const json& v, float& out) {
  if (!v.is_number()) return "is not a number";
  const auto d = v.get<double>();
  // 1e39 is a finite double but exceeds the largest float, so it is refused before the cast.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    return "is out of float range";
  }
  out = static_cast<float>(d);
  return std::nullopt;
}

std::optional<std::string> ReadString(const json& v, std::string& out) {
  if (!v.is_string()) return "is not a string";
  out = v.get<std::string>();
  return std::nullopt;
}

}  // namespace

std::unique_ptr<RecordReader> RecordReader::Parse(std::string file, std::string_view text) {
  auto impl = std::make_unique<Impl>();
  try {
    impl->doc = json::parse(text);
  } catch (const json::parse_error& e) {
    // parse_error derives from json::exception, so its handler has to come first for the byte
    // position to be reported.
    Log::Error(fmt::format("{}: bad JSON at byte {}", file, e.byte));
    return nullptr;
  } catch (const json::exception& e) {  // e.g. a number too large to hold
    Log::Error(fmt::format("{}: bad JSON ({})", file, e.what()));
    return nullptr;
  }
  if (!impl->doc.is_object()) {
    Log::Error(fmt::format("{}: record is not a JSON object", file));
    return nullptr;
  }
  return std::unique_ptr<RecordReader>(new RecordReader(std::move(file), std::move(impl)));
}

RecordReader::RecordReader(std::string file, std::unique_ptr<Impl> impl)
    : file_(std::move(file)), impl_(std::move(impl)) {}

// Defined where Impl is complete, as unique_ptr needs that to delete it.
RecordReader::~RecordReader() = default;

bool RecordReader::Has(std::string_view field) const { return impl_->doc.contains(field); }

namespace {

template <class T, class ReadFn>
bool Required(const json& doc, const std::string& file, std::string_view field, T& out, ReadFn read) {
  const auto it = doc.find(field);
  if (it == doc.end()) {
    Log::Error(fmt::format("{}: field '{}' is missing", file, field));
    return false;
  }
  // Reads into a local so that out is unchanged on failure. This matters for lists, where a bad
  // item can follow good ones already added.
  T value{};
  if (auto problem = read(*it, value)) {
    Log::Error(fmt::format("{}: field '{}' {}", file, field, *problem));
    return false;
  }
  out = std::move(value);
  return true;
}

template <class T, class ReadFn>
T Optional(const json& doc, const std::string& file, std::string_view field, T def, ReadFn read) {
  const auto it = doc.find(field);
  // Only an absent field is silent. One that is present but null fails the converter, and so gives
  // the warning and the default.
  if (it == doc.end()) return def;
  T value{};
  if (auto problem = read(*it, value)) {
    Log::Warning(fmt::format("{}: field '{}' {}; using the default", file, field, *problem));
    return def;
  }
  return value;
}

}  // namespace

bool RecordReader::Int(std::string_view field, int32_t& out) const {
  return Required(impl_->doc, file_, field, out, ReadInt);
}

bool RecordReader::Float(std::string_view field, float& out) const {
  return Required(impl_->doc, file_, field, out, ReadFloat);
}

bool RecordReader::String(std::string_view field, std::string& out) const {
  return Required(impl_->doc, file_, field, out, ReadString);
}

bool RecordReader::StringList(std::string_view field, std::vector<std::string>& out) const {
  return Required(impl_->doc, file_, field, out,
                  [](const json& v, std::vector<std::string>& list) -> std::optional<std::string> {
                    if (!v.is_array()) return "is not a list";
                    list.reserve(v.size());
                    for (size_t i = 0; i < v.size(); ++i) {
                      // Items count from 0, so for [\"a\", 3] the reason is \"item 1 is not a
                      // string\".
                      if (!v[i].is_string()) return fmt::format("item {} is not a string", i);
                      list.push_back(v[i].get<std::string>());
                    }
                    return std::nullopt;
                  });
}

int32_t RecordReader::IntOr(std::string_view field, int32_t def) const {
  return Optional(impl_->doc, file_, field, def, ReadInt);
}

float RecordReader::FloatOr(std::string_view field, float def) const {
  return Optional(impl_->doc, file_, field, def, ReadFloat);
}

std::string RecordReader::StringOr(std::string_view field, std::string_view def) const {
  // The default becomes a std::string so that T is deduced as the type ReadString fills.
  return Optional(impl_->doc, file_, field, std::string(def), ReadString);
}

}  // namespace engine
