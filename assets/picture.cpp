// TGA pictures: raw or run-length true-colour files turned into RGB(A) byte
// order with the top row first, and their upload into the shared table of
// texture names.
#include "assets/picture.h"

// GL_GENERATE_MIPMAP (GL 1.4) and GL_CLAMP_TO_EDGE (1.2): gl.h alone stops short.
#include <GL/glext.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

#include "assets/data_file.h"
#include "assets/tga_pixels.h"
#include "core/demo_state.h"
#include "core/facts.h"

std::array<GLuint, textureSlotCount> textureNames{};
PictureLook pictureLook;

namespace {

struct TextureSize {
  int width = 0;
  int height = 0;
};

// The size each slot's texture was uploaded with, beside textureNames.
std::array<TextureSize, textureSlotCount> slotSizes{};
// Whether it was uploaded with its smaller levels built.
std::array<bool, textureSlotCount> slotMipmapped{};
// The kept picture it came from (uploadPicture), to upload again when the
// look changes; null for pixels the uploader did not keep.
std::array<const Picture*, textureSlotCount> slotPictures{};
// Whether that texture is the picture's finer version, and whether the slot
// is held to the original's size (holdOriginalSize).
std::array<bool, textureSlotCount> slotFiner{};
std::array<bool, textureSlotCount> slotOriginalOnly{};
// Pictures an unseen frame put into a slot: only the last one a slot got is
// uploaded, before the next frame that is drawn.
std::array<bool, textureSlotCount> slotPending{};

int slotIndex(const GLuint* slot) {
  const std::ptrdiff_t index = slot - textureNames.data();
  return index >= 0 && index < textureSlotCount ? static_cast<int>(index) : -1;
}

} // namespace

namespace {

// Image types: raw and run-length true colour are read; colour-mapped
// (1, 9), grey (3, 11) and anything else are not.
constexpr int rawTrueColour = 2;
constexpr int runLengthTrueColour = 10;
constexpr int headerBytes = 18;

struct PictureHeader {
  int idLength;
  int colourMapType;
  int imageType;
  int colourMapLength;
  int colourMapEntryBits;
  std::int16_t width;
  std::int16_t height;
  std::int8_t bitsPerPixel;
  int descriptor;
};

bool readHeader(std::FILE* file, PictureHeader& header) {
  unsigned char bytes[headerBytes];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  header.idLength = bytes[0];
  header.colourMapType = bytes[1];
  header.imageType = bytes[2];
  header.colourMapLength = bytes[5] | (bytes[6] << 8);
  header.colourMapEntryBits = bytes[7];
  header.width = static_cast<std::int16_t>(bytes[12] | (bytes[13] << 8));
  header.height = static_cast<std::int16_t>(bytes[14] | (bytes[15] << 8));
  header.bitsPerPixel = static_cast<std::int8_t>(bytes[16]);
  header.descriptor = bytes[17];
  return true;
}

// Where the pixel data starts: after the header, the image-ID field and any
// colour map (which a true-colour picture carries but does not use).
long long pixelDataOffset(const PictureHeader& header) {
  const long long colourMapBytes =
      header.colourMapType == 1 ? static_cast<long long>(header.colourMapLength) * ((header.colourMapEntryBits + 7) / 8) : 0;
  return headerBytes + header.idLength + colourMapBytes;
}

// The pixel bytes the header promises, worked out wide enough that no
// 16-bit width and height can overflow it.
long long promisedBytes(const PictureHeader& header) {
  return static_cast<long long>(header.width) * header.height * header.bitsPerPixel / 8;
}

// Prints why a header cannot be decoded and returns false, or returns true.
bool headerUsable(const PictureHeader& header) {
  if (header.imageType == 1 || header.imageType == 9) {
    std::printf("refused: colour-mapped picture (image type %i), only true colour is read\n", header.imageType);
    return false;
  }
  if (header.imageType != rawTrueColour && header.imageType != runLengthTrueColour) {
    std::printf("refused: image type %i, only true colour (2, or 10 run-length) is read\n", header.imageType);
    return false;
  }
  if (header.colourMapType > 1) {
    std::printf("refused: unknown colour-map type %i\n", header.colourMapType);
    return false;
  }
  if (header.bitsPerPixel != 24 && header.bitsPerPixel != 32) {
    std::printf("refused: %i-bit depth, only 24 or 32 bits are read\n", header.bitsPerPixel);
    return false;
  }
  // A side of 0 is a picture with nothing to read.
  if (header.width < 0 || header.height < 0) {
    std::printf("refused: width and height must not be negative\n");
    return false;
  }
  // byteSize is a signed 32-bit number.
  if (promisedBytes(header) > INT32_MAX) {
    std::printf("refused: more than %i bytes of pixels\n", INT32_MAX);
    return false;
  }
  return true;
}

// Whether the file's bytes after the pixel data's start can give byteSize
// bytes of pixels: checked before anything is allocated, so that a short
// file cannot claim a large buffer. Prints the refusal text when not.
bool enoughData(const PictureHeader& header, long long available, std::int32_t byteSize) {
  const int bytesPerPixel = header.bitsPerPixel / 8;
  if (header.imageType == rawTrueColour) {
    if (available >= byteSize) return true;
    std::printf("refused: pixel data cut short (%lli of %i bytes)\n", available < 0 ? 0LL : available,
                static_cast<int>(byteSize));
    return false;
  }
  // Each packet takes at least a header byte and one pixel and gives at most
  // the longest run.
  const long long packets = available < 0 ? 0 : available / (1 + bytesPerPixel);
  if (packets * longestRun * bytesPerPixel >= byteSize) return true;
  std::printf("refused: run-length data cut short (%lli bytes cannot give %i bytes of pixels)\n",
              available < 0 ? 0LL : available, static_cast<int>(byteSize));
  return false;
}

// Reads the pixel data in one buffer, raw in one read or run-length packet
// by packet, turns BGR(A) into RGB(A) and the rows into top-left order in
// place. Prints the refusal text and returns null when the data cannot be
// had. A picture of no pixels gets a buffer of no bytes, which the caller
// owns like any other.
std::uint8_t* readPixels(std::FILE* file, const PictureHeader& header, std::int32_t& byteSize) {
  const int bytesPerPixel = header.bitsPerPixel / 8;
  byteSize = static_cast<std::int32_t>(promisedBytes(header)); // checked by headerUsable

  const long long offset = pixelDataOffset(header);
  struct stat info {};
  const long long available = fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) - offset : 0;
  if (!enoughData(header, available, byteSize)) return nullptr;
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
    std::printf("refused: pixel data cut short (0 of %i bytes)\n", static_cast<int>(byteSize));
    return nullptr;
  }

  std::uint8_t* pixels = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(byteSize)];
  if (pixels == nullptr) {
    std::printf("refused: no memory for %i bytes\n", static_cast<int>(byteSize));
    return nullptr;
  }
  if (header.imageType == runLengthTrueColour) {
    const RunLength result = readRunLengthPixels(file, pixels, byteSize, bytesPerPixel);
    if (result != RunLength::complete) {
      std::printf(result == RunLength::cutShort ? "refused: run-length data cut short\n"
                                                : "refused: a run-length packet runs past the last pixel\n");
      delete[] pixels;
      return nullptr;
    }
  } else {
    const std::size_t got = std::fread(pixels, 1, static_cast<std::size_t>(byteSize), file);
    if (got != static_cast<std::size_t>(byteSize)) {
      std::printf("refused: pixel data cut short (%zu of %i bytes)\n", got, static_cast<int>(byteSize));
      delete[] pixels;
      return nullptr;
    }
  }

  for (std::int32_t at = 0; at < byteSize; at += bytesPerPixel) {
    const std::uint8_t blue = pixels[at];
    pixels[at] = pixels[at + 2];
    pixels[at + 2] = blue;
  }
  // Descriptor bit 5 set: the first row is the top one; bit 4 set: each row
  // starts at the right.
  turnToTopLeft(pixels, header.width, header.height, bytesPerPixel, (header.descriptor & 0x20) == 0,
                (header.descriptor & 0x10) != 0);
  return pixels;
}

// The steps both readers share. sizeText prints the header in the caller's
// own format. On success returns the buffer and fills header and byteSize;
// on any failure the log line is closed and null comes back.
template <typename SizeText>
std::uint8_t* readPicture(const char* fileName, PictureHeader& header, std::int32_t& byteSize,
                          SizeText sizeText) {
  std::printf("Loading TGA - %s - ", fileName);
  std::FILE* file = openDataFile(fileName);
  if (file == nullptr) {
    std::printf("file not found\n");
    return nullptr;
  }
  if (!readHeader(file, header)) {
    std::printf("refused: header cut short\n");
    std::fclose(file);
    return nullptr;
  }
  sizeText(header);
  if (!headerUsable(header)) {
    std::fclose(file);
    return nullptr;
  }
  std::uint8_t* pixels = readPixels(file, header, byteSize);
  std::fclose(file);
  if (pixels != nullptr) std::printf("OK!\n");
  return pixels;
}

} // namespace

void loadPicture(Picture& picture, const char* fileName) {
  if (fileName == nullptr) return;
  PictureHeader header{};
  std::int32_t byteSize = 0;
  std::uint8_t* pixels = readPicture(fileName, header, byteSize, [](const PictureHeader& h) {
    std::printf("%ix%ix%i(%i) - ", h.width, h.height, h.bitsPerPixel, h.bitsPerPixel / 8);
  });
  // A picture that could not be read leaves the record as it was.
  if (pixels == nullptr) return;
  delete[] picture.pixels;
  picture.pixels = pixels;
  picture.width = header.width;
  picture.height = header.height;
  picture.byteSize = byteSize;
  picture.bitsPerPixel = header.bitsPerPixel;
  picture.bytesPerPixel = static_cast<std::int8_t>(header.bitsPerPixel / 8);
}

std::uint8_t* readPicturePixels(const char* fileName, std::int16_t& width, std::int16_t& height,
                                std::int8_t& bitsPerPixel) {
  if (fileName == nullptr) return nullptr;
  PictureHeader header{};
  std::int32_t byteSize = 0;
  std::uint8_t* pixels = readPicture(fileName, header, byteSize, [](const PictureHeader& h) {
    std::printf("%ix%ix%i - ", h.width, h.height, h.bitsPerPixel);
  });
  // The caller's variables change only together with a returned buffer.
  if (pixels == nullptr) return nullptr;
  width = header.width;
  height = header.height;
  bitsPerPixel = header.bitsPerPixel;
  return pixels;
}

namespace {

bool buildsMipmaps() { return pictureLook.smooth && pictureLook.mipmaps; }

// How the bound texture is sampled: the show's own nearest texels, or the
// smooth look (its smaller levels only where they were built: a texture
// without them would be incomplete and drawn untextured).
void setFilters(bool mipmapped) {
  if (!pictureLook.smooth) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL's own default, set again for a texture the smooth look clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Every picture is drawn within its edges (coordinates 0 to 1): blending
  // must not reach round to the opposite edge, as repeating would.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

void uploadTexture(GLuint* slot, int width, int height, int bitsPerPixel, const std::uint8_t* pixels) {
  const int index = slotIndex(slot);
  const bool isSlot = index >= 0;
  const bool mipmapped = buildsMipmaps();
  glDeleteTextures(1, slot);
  glGenTextures(1, slot);
  glBindTexture(GL_TEXTURE_2D, *slot);
  // Set before the upload, so that it and every later sub-image update (the
  // plasma's) rebuild the smaller levels; the fixed pipeline needs no call
  // of its own for them.
  if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  if (bitsPerPixel == 24) {
    // Rows of 3-byte pixels are packed without padding.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  } else {
    // 32-bit pixels, or no usable pixels at all: a depth that is neither 24
    // nor 32 gives a texture of the right size with no content rather than a
    // read of bytes the buffer may not have.
    const std::uint8_t* source = bitsPerPixel == 32 ? pixels : nullptr;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, source);
  }
  // A picture the GL refuses (larger than it takes, no memory left) leaves
  // the slot without an image, and what binds it is drawn untextured.
  const GLenum refused = glGetError();
  if (refused != GL_NO_ERROR) {
    for (int more = 0; more < 8 && glGetError() != GL_NO_ERROR; ++more) {
    }
    std::printf("Texture %ix%ix%i refused - GL error 0x%04x - drawn untextured\n", width, height, bitsPerPixel,
                refused);
  }
  if (isSlot) {
    const auto at = static_cast<std::size_t>(index);
    slotSizes[at] = refused == GL_NO_ERROR ? TextureSize{width, height} : TextureSize{};
    slotMipmapped[at] = mipmapped;
    slotPictures[at] = nullptr;
    slotFiner[at] = false;
  }
  setFilters(mipmapped);
}

namespace {

// Whether the slot shows the picture's finer version: where the look and
// the slot allow.
bool showsFiner(std::size_t at, const Picture& picture) {
  return pictureLook.smooth && !slotOriginalOnly[at] && picture.finer && picture.finer->pixels != nullptr;
}

// The kept picture into the slot, finer where the look and the slot allow.
void uploadKept(std::size_t at, const Picture& picture) {
  const bool finer = showsFiner(at, picture);
  const Picture& shown = finer ? *picture.finer : picture;
  uploadTexture(&textureNames[at], shown.width, shown.height, shown.bitsPerPixel, shown.pixels);
  slotPictures[at] = &picture;
  slotFiner[at] = finer;
}

} // namespace

void uploadPicture(int slot, const Picture& picture) {
  if (slot < 0 || slot >= textureSlotCount) return;
  const auto at = static_cast<std::size_t>(slot);
  slotOriginalOnly[at] = false;
  if (unseenFrame) {
    slotPictures[at] = &picture;
    slotPending[at] = true;
    return;
  }
  uploadKept(at, picture);
}

void holdOriginalSize(int slot) {
  if (slot < 0 || slot >= textureSlotCount) return;
  const auto at = static_cast<std::size_t>(slot);
  slotOriginalOnly[at] = true;
  if (slotPending[at]) return; // uploaded held when it is uploaded
  if (slotFiner[at] && slotPictures[at] != nullptr) uploadKept(at, *slotPictures[at]);
}

void uploadPendingPictures() {
  for (std::size_t at = 0; at < slotPending.size(); ++at) {
    if (!slotPending[at]) continue;
    slotPending[at] = false;
    if (slotPictures[at] != nullptr) uploadKept(at, *slotPictures[at]);
  }
}

namespace {

// Whether a texture uploaded so far no longer follows the look: its filters
// changed, or a slot's picture has gained or lost its finer version (read
// since, or the look now smooth or not).
bool texturesBehind(const PictureLook& before) {
  bool any = false;
  for (std::size_t at = 0; at < textureNames.size(); ++at) {
    if (textureNames[at] == 0) continue;
    any = true;
    const Picture* picture = slotPictures[at];
    if (picture != nullptr && !slotPending[at] && showsFiner(at, *picture) != slotFiner[at]) return true;
  }
  return any && (before.smooth != pictureLook.smooth || before.mipmaps != pictureLook.mipmaps);
}

} // namespace

void choosePictureLook(const PictureLook& look) {
  const PictureLook before = pictureLook;
  pictureLook = look;
  // Before the first upload, or the wire-frames' width alone: no GL call.
  if (!texturesBehind(before)) return;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  int boundSlot = -1;
  for (int slot = 0; slot < textureSlotCount; ++slot) {
    if (bound != 0 && textureNames[static_cast<std::size_t>(slot)] == static_cast<GLuint>(bound)) boundSlot = slot;
  }
  for (int slot = 0; slot < textureSlotCount; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (textureNames[at] == 0) continue;
    if (slotPictures[at] != nullptr) {
      uploadKept(at, *slotPictures[at]);
      continue;
    }
    glBindTexture(GL_TEXTURE_2D, textureNames[at]);
    setFilters(slotMipmapped[at]);
  }
  // What was bound stays bound: a slot uploaded again has a new name.
  const GLuint rebound = boundSlot >= 0 ? textureNames[static_cast<std::size_t>(boundSlot)] : static_cast<GLuint>(bound);
  glBindTexture(GL_TEXTURE_2D, rebound);
}

bool loadFinerPicture(Picture& picture, const char* fileName) {
  if (fileName == nullptr) return false;
  const std::string path = std::string(finerPictureFolder) + "/" + fileName;
  // Quietly absent: a data set without the finer pictures is a whole one.
  std::FILE* probe = openDataFile(path.c_str());
  if (probe == nullptr) return false;
  std::fclose(probe);
  auto finer = std::make_unique<Picture>();
  loadPicture(*finer, path.c_str());
  if (finer->pixels == nullptr) return false;
  picture.finer = std::move(finer);
  return true;
}

bool boundTextureHolds(int width, int height) {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  for (int i = 0; i < textureSlotCount; ++i) {
    if (bound == 0 || textureNames[static_cast<std::size_t>(i)] != static_cast<GLuint>(bound)) continue;
    const TextureSize& size = slotSizes[static_cast<std::size_t>(i)];
    return size.width >= width && size.height >= height;
  }
  return true;
}
