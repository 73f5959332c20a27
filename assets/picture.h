// Decoded TGA pictures and the table of texture names all drawing binds.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <utility>

// A picture with a side of 0 holds its header's sizes, byteSize 0 and a
// buffer of no bytes (not null): it was read, there was nothing to read.
// The record owns its buffer: it can be moved but not copied, so no two
// records ever release the same pixels.
struct Picture {
  std::uint8_t* pixels = nullptr; // owned, from new[]; RGB(A) byte order, top row first, byteSize bytes
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::int32_t byteSize = 0;
  std::int8_t bitsPerPixel = 0;
  std::int8_t bytesPerPixel = 0;

  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  Picture(Picture&& other) noexcept { *this = std::move(other); }
  Picture& operator=(Picture&& other) noexcept {
    if (this == &other) return *this;
    delete[] pixels;
    pixels = std::exchange(other.pixels, nullptr);
    width = other.width;
    height = other.height;
    byteSize = other.byteSize;
    bitsPerPixel = other.bitsPerPixel;
    bytesPerPixel = other.bytesPerPixel;
    return *this;
  }
  ~Picture() { delete[] pixels; }
};

constexpr int textureSlotCount = 26;
extern std::array<GLuint, textureSlotCount> textureNames;

// Fixed slots of the timeline.
constexpr int cloudSlot = 0;
constexpr int wordSlot = 1;
constexpr int fountainASlot = 15;
constexpr int sceneSlot = 16;

void loadPicture(Picture& picture, const char* fileName);

// Returns a buffer allocated with new[] (release it with delete[]), or null
// when nothing was read. A side of 0 gives a buffer of no bytes.
std::uint8_t* readPicturePixels(const char* fileName, std::int16_t& width, std::int16_t& height,
                                std::int8_t& bitsPerPixel);

void uploadTexture(GLuint* slot, int width, int height, int bitsPerPixel, const std::uint8_t* pixels);

// Whether the texture bound to GL_TEXTURE_2D holds at least width x height
// texels. A texture of a slot is known by the size it was uploaded with (a
// WebGL context cannot be asked for a texture's size); any other texture is
// taken to be large enough.
bool boundTextureHolds(int width, int height);
