/*
 * Sends each log line to every registered sink and holds the UTF-8 check applied on the way.
 * Log::Write copies the sink list under a global mutex, checks the text once and escapes it if
 * needed, then calls the sinks with that mutex released. Sinks can therefore be called from
 * several threads at once; CaptureSink guards its lines with its own mutex, while the console and
 * file sinks flush after each line.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace engine {
namespace {

// A function-local static is built on first use, so logging from another file's static initialiser
// finds it ready.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

std::vector<std::shared_ptr<LogSink>>& Sinks() {
  static std::vector<std::shared_ptr<LogSink>> sinks;
  return sinks;
}

}  // namespace

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 when there is none.
size_t Utf8SequenceLength(std::string_view s) {
  // Reads s[0] unchecked, so callers must pass at least one byte; both loops below stop at the end
  // of the text.
  const auto c = static_cast<unsigned char>(s[0]);
  if (c < 0x80) return 1;
  size_t len = 0;
  uint32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed.
  if (s.size() < len) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto cc = static_cast<unsigned char>(s[k]);
    if ((cc & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 = 0xE9.
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return 0;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t len = Utf8SequenceLength(text.substr(i));
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string EscapeNonUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t len = Utf8SequenceLength(text.substr(i));
    if (len > 0) {
      out.append(text.substr(i, len));
      i += len;
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    // Only one byte is consumed, so decoding resumes at the very next: bytes 41 C3 42 become
    // A\xc3B.
    const auto c = static_cast<unsigned char>(text[i++]);
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  }
  return out;
}

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void ConsoleSink::Write(LogLevel level, std::string_view text) {
  std::FILE* out = level == LogLevel::Info ? stdout : stderr;
  // A string_view need not end in a null, hence the explicit length; the level name is a literal,
  // so its data() does.
  std::fprintf(out, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
  std::fflush(out);
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::Write(LogLevel level, std::string_view text) {
  // fopen gives null on failure, and the sink then drops its lines silently.
  if (!file_) return;
  std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
  std::fflush(file_);
}

void CaptureSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> CaptureSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool CaptureSink::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

bool CaptureSink::ContainsSubstring(std::string_view part) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

size_t CaptureSink::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Log::Write(LogLevel level, std::string_view text) {
  std::vector<std::shared_ptr<LogSink>> sinks;
  {
    std::lock_guard lock(SinkMutex());
    // The copied shared_ptrs keep each sink alive once the lock is released, so a sink's Write may
    // add or remove sinks without deadlock; one removed meanwhile can still get this line.
    sinks = Sinks();
  }
  if (IsValidUtf8(text)) {
    for (auto& s : sinks) s->Write(level, text);
    return;
  }
  const std::string escaped = EscapeNonUtf8(text);
  for (auto& s : sinks) s->Write(level, escaped);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(SinkMutex());
  Sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(SinkMutex());
  auto& s = Sinks();
  s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::ClearSinks() {
  std::lock_guard lock(SinkMutex());
  Sinks().clear();
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) { Log::AddSink(sink_); }

// Removal goes by pointer identity, so captures can nest and end in any order.
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace engine
