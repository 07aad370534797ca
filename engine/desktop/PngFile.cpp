#include "engine/desktop/PngFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine::desktop {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kMaxStored = 65535;  // bytes in one stored deflate block
constexpr int kMaxSide = 16384;       // refuse absurd sizes from a file

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t Get32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, PngFile::Crc32(out.data() + start, out.size() - start));
}

}  // namespace

uint32_t PngFile::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

uint32_t PngFile::Adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> PngFile::Encode(const RgbImage& image) {
  std::vector<uint8_t> out(std::begin(kSignature), std::end(kSignature));
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(image.width));
  Put32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit, RGB, deflate, no filter choice, no interlace
  Chunk(out, "IHDR", header);

  // Scanlines, each led by filter type 0.
  const size_t row = static_cast<size_t>(image.width) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((row + 1) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    const auto* src = image.rgb.data() + static_cast<size_t>(y) * row;
    raw.insert(raw.end(), src, src + row);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    const size_t n = std::min(kMaxStored, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n & 0xff));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n & 0xff));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xff));
    z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(pos),
             raw.begin() + static_cast<ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  Put32(z, Adler32(raw.data(), raw.size()));
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

std::optional<RgbImage> PngFile::Decode(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
  RgbImage img;
  std::vector<uint8_t> z;
  bool haveHeader = false, ended = false;
  size_t p = 8;
  while (p + 12 <= bytes.size() && !ended) {
    const uint32_t len = Get32(&bytes[p]);
    if (len > bytes.size() - p - 12) return std::nullopt;
    const uint8_t* type = &bytes[p + 4];
    const uint8_t* data = &bytes[p + 8];
    if (Crc32(type, len + 4) != Get32(data + len)) return std::nullopt;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (len != 13) return std::nullopt;
      const uint32_t w = Get32(data), h = Get32(data + 4);
      if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
      if (data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return std::nullopt;
      img.width = static_cast<int>(w);
      img.height = static_cast<int>(h);
      haveHeader = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      z.insert(z.end(), data, data + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    p += 12 + len;
  }
  if (!haveHeader || !ended || z.size() < 6) return std::nullopt;
  if ((z[0] & 0x0f) != 8 || ((z[0] << 8) | z[1]) % 31 != 0) return std::nullopt;

  std::vector<uint8_t> raw;
  size_t q = 2;
  bool last = false;
  while (!last) {
    if (q + 5 > z.size() - 4) return std::nullopt;
    const uint8_t head = z[q];
    if ((head & 0x06) != 0) return std::nullopt;  // only stored blocks
    last = head & 1;
    const size_t n = z[q + 1] | (size_t{z[q + 2]} << 8);
    const size_t nn = z[q + 3] | (size_t{z[q + 4]} << 8);
    if ((n ^ nn) != 0xffff) return std::nullopt;
    q += 5;
    if (n > z.size() - 4 - q) return std::nullopt;
    raw.insert(raw.end(), z.begin() + static_cast<ptrdiff_t>(q), z.begin() + static_cast<ptrdiff_t>(q + n));
    q += n;
  }
  if (Get32(&z[q]) != Adler32(raw.data(), raw.size())) return std::nullopt;

  const size_t row = static_cast<size_t>(img.width) * 3;
  if (raw.size() != (row + 1) * static_cast<size_t>(img.height)) return std::nullopt;
  img.rgb.reserve(row * static_cast<size_t>(img.height));
  for (int y = 0; y < img.height; ++y) {
    const size_t at = static_cast<size_t>(y) * (row + 1);
    if (raw[at] != 0) return std::nullopt;  // only unfiltered rows
    img.rgb.insert(img.rgb.end(), raw.begin() + static_cast<ptrdiff_t>(at + 1),
                   raw.begin() + static_cast<ptrdiff_t>(at + 1 + row));
  }
  return img;
}

bool PngFile::Write(const std::string& path, const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3) {
    Log::Error("Screenshot: no image to write to " + path);
    return false;
  }
  const std::vector<uint8_t> bytes = Encode(image);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  f.close();
  if (!f) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

std::optional<RgbImage> PngFile::Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Decode(bytes);
}

}  // namespace engine::desktop
