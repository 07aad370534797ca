#pragma once
// Typed access to the fields of one parsed data record (a JSON object), without exposing the
// JSON library. Every failed required read logs "<file>: field '<field>' <problem>" as an error.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RecordReader {
 public:
  // Parses `text` as the record in `file`. Bad JSON or a top level that is not an object logs
  // an error naming the file and returns nullptr.
  static std::unique_ptr<RecordReader> Parse(std::string file, std::string_view text);

  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  const std::string& File() const { return file_; }
  bool Has(std::string_view field) const;

  // Required fields: false (and an error) when missing, of another type or out of range.
  bool Int(std::string_view field, int32_t& out) const;
  bool Float(std::string_view field, float& out) const;  // any finite JSON number within float range
  bool String(std::string_view field, std::string& out) const;
  bool StringList(std::string_view field, std::vector<std::string>& out) const;

  // Optional fields: `def` when missing; present but unusable gives `def` and a warning.
  int32_t IntOr(std::string_view field, int32_t def) const;
  float FloatOr(std::string_view field, float def) const;
  std::string StringOr(std::string_view field, std::string_view def) const;

 private:
  struct Impl;
  RecordReader(std::string file, std::unique_ptr<Impl> impl);

  std::string file_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
