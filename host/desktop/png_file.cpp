/*
 * Builds a PNG in memory, then writes it to disk. encodePng puts a filter byte before each row and
 * wraps the rows in a zlib stream of uncompressed deflate blocks ending in an Adler-32 sum. It
 * then emits the signature and the IHDR, IDAT and IEND chunks, each sealed by putChunk's CRC.
 * writePngFile encodes before opening the file, and deletes any file it could not finish.
 */
#include "host/desktop/png_file.h"

#include <array>
#include <cstdio>

namespace {

// Built at compile time: each entry is its byte's CRC-32 remainder after eight shift steps, so
// putChunk can fold in a whole byte per lookup.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr auto crcTable = makeCrcTable();

// Big-endian, as PNG stores lengths and sums: 0x01020304 goes out as 01 02 03 04.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the chunk's type and data but not its length, so counting starts here.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = start; i < out.size(); ++i) crc = crcTable[(crc ^ out[i]) & 0xFFu] ^ (crc >> 8);
  put32(out, crc ^ 0xFFFFFFFFu);
}

} // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgb) {
  // The raw image: each row a filter byte (0: none) and its pixels.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> raw;
  // One extra byte per row: 640 x 480 takes 1921 x 480 = 922080 bytes.
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const std::uint8_t* row = rgb + rowBytes * static_cast<std::size_t>(y);
    raw.insert(raw.end(), row, row + rowBytes);
  }

  // zlib around stored deflate blocks of at most 65535 bytes.
  std::vector<std::uint8_t> zlib = {0x78, 0x01};
  constexpr std::size_t blockLimit = 65535;
  std::size_t at = 0;
  // A do-while, so an empty image still gets its one final, empty block.
  do {
    // Each block holds at most 65535 bytes, the most its 16-bit length can state: 922080 bytes
    // make 14 full blocks and one of 4590.
    const std::size_t length = raw.size() - at < blockLimit ? raw.size() - at : blockLimit;
    const bool last = at + length == raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<std::uint8_t>(length));
    zlib.push_back(static_cast<std::uint8_t>(length >> 8));
    // The length again as its complement, which readers check against the first.
    zlib.push_back(static_cast<std::uint8_t>(~length));
    zlib.push_back(static_cast<std::uint8_t>(~length >> 8));
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // Both sums are reduced at every byte, so they stay below 65521 and never overflow.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  put32(zlib, (b << 16) | a);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlib);
  putChunk(png, "IEND", {});
  return png;
}

bool writePngFile(const std::string& path, int width, int height, const std::uint8_t* rgb) {
  const std::vector<std::uint8_t> png = encodePng(width, height, rgb);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // The close must succeed too: buffered bytes may fail only when flushed there.
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  std::remove(path.c_str());
  return false;
}
