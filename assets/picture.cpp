// TGA pictures: uncompressed true-colour files turned into RGB(A) byte order,
// and their upload into the shared table of texture names.
#include "assets/picture.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <new>

#include "assets/data_file.h"

std::array<GLuint, textureSlotCount> textureNames{};

namespace {

struct PictureHeader {
  std::int16_t width;
  std::int16_t height;
  std::int8_t bitsPerPixel;
};

bool readHeader(std::FILE* file, PictureHeader& header) {
  unsigned char bytes[6];
  if (std::fseek(file, 12, SEEK_SET) != 0) return false;
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false; // width, height, depth, descriptor
  header.width = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
  header.height = static_cast<std::int16_t>(bytes[2] | (bytes[3] << 8));
  header.bitsPerPixel = static_cast<std::int8_t>(bytes[4]);
  return true;
}

// The pixel bytes the header promises, worked out wide enough that no
// 16-bit width and height can overflow it.
long long promisedBytes(const PictureHeader& header) {
  return static_cast<long long>(header.width) * header.height * header.bitsPerPixel / 8;
}

// Prints why a header cannot be decoded and returns false, or returns true.
bool headerUsable(const PictureHeader& header) {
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

// Reads the pixel data that follows the 18-byte header in one read into one
// new buffer and turns BGR(A) into RGB(A) in place. Prints the refusal text
// and returns null when the data cannot be had. A picture of no pixels gets
// a buffer of no bytes, which the caller owns like any other.
std::uint8_t* readPixels(std::FILE* file, const PictureHeader& header, std::int32_t& byteSize) {
  const int bytesPerPixel = header.bitsPerPixel / 8;
  byteSize = static_cast<std::int32_t>(promisedBytes(header)); // checked by headerUsable

  // A file shorter than its header says is refused before anything is
  // allocated for it.
  struct stat info {};
  const long long available = fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) - 18 : 0;
  if (available < byteSize || std::fseek(file, 18, SEEK_SET) != 0) {
    std::printf("refused: pixel data cut short (%lli of %i bytes)\n", available < 0 ? 0LL : available,
                static_cast<int>(byteSize));
    return nullptr;
  }

  std::uint8_t* pixels = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(byteSize)];
  if (pixels == nullptr) {
    std::printf("refused: no memory for %i bytes\n", static_cast<int>(byteSize));
    return nullptr;
  }
  const std::size_t got = std::fread(pixels, 1, static_cast<std::size_t>(byteSize), file);
  if (got != static_cast<std::size_t>(byteSize)) {
    std::printf("refused: pixel data cut short (%zu of %i bytes)\n", got, static_cast<int>(byteSize));
    delete[] pixels;
    return nullptr;
  }

  for (std::int32_t offset = 0; offset < byteSize; offset += bytesPerPixel) {
    const std::uint8_t blue = pixels[offset];
    pixels[offset] = pixels[offset + 2];
    pixels[offset + 2] = blue;
  }
  return pixels;
}

// The steps both readers share. sizeText prints the header in the caller's
// own format. On success returns the buffer and fills header and byteSize;
// on any failure the log line is closed and null comes back.
template <typename SizeText>
std::uint8_t* readPicture(const char* fileName, PictureHeader& header, std::int32_t& byteSize,
                          SizeText sizeText) {
  std::printf("Loading TGA - %s - ", fileName);
  std::FILE* file = openDataFile(fileName, "rb");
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

void uploadTexture(GLuint* slot, int width, int height, int bitsPerPixel, const std::uint8_t* pixels) {
  glDeleteTextures(1, slot);
  glGenTextures(1, slot);
  glBindTexture(GL_TEXTURE_2D, *slot);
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}
