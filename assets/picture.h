// Decoded TGA pictures and the table of texture names all drawing binds.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <memory>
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
  // The same picture drawn larger (the data set's finer folder), which the
  // smooth look uploads in its place; null where there is none.
  std::unique_ptr<Picture> finer;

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
    finer = std::move(other.finer);
    return *this;
  }
  ~Picture() { delete[] pixels; }
};

constexpr int textureSlotCount = 26;
extern std::array<GLuint, textureSlotCount> textureNames;

// How pictures and wire-frames are drawn. The defaults are the show's own
// look at 640 x 480: nearest texels, no mipmaps, one-pixel lines. A program
// that draws the show larger (the enhanced picture) chooses it with
// choosePictureLook, before the pictures are uploaded or while the show
// runs; every upload and wire-frame after that follows it.
struct PictureLook {
  bool smooth = false;    // linear filtering, the finer pictures where present
  bool mipmaps = true;    // with smooth: mipmapped where a picture shrinks (where the GL builds them)
  float lineScale = 1.0f; // wire-frame width in pixels: the drawing's height / 480
};
extern PictureLook pictureLook;

// The one way the look is set. Where a texture uploaded so far no longer
// follows it (its filters, or a slot's finer picture read since), every
// slot's texture follows at once: those uploaded with uploadPicture uploaded
// again (the finer picture or the original), the others filtered anew,
// which needs the GL context. Before the first upload, or when only the
// wire-frames' width changes, no GL call is made.
void choosePictureLook(const PictureLook& look);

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

// A kept picture into textureNames[slot]: its finer version in the smooth
// look where there is one. The slot remembers the record (which must outlive
// the upload, as the program-wide pictures do) so that choosePictureLook can
// upload it again.
void uploadPicture(int slot, const Picture& picture);

// In a frame run unseen (core/demo_state.h) uploadPicture only notes the
// picture; this uploads the last picture each slot was given since, and is
// called before the next frame that is drawn.
void uploadPendingPictures();

// Keeps the slot's texture at its picture's own size, the finer look
// notwithstanding, until the next uploadPicture into it: for a scene that
// writes into the texture at the original's size (the plasma).
void holdOriginalSize(int slot);

// Reads the finer version of a picture, the file of the same name in the
// finer folder (core/facts.h: finerPictureFolder), into picture.finer, where
// the file is there; a missing file is no error and writes nothing to the
// log. True when it was read.
bool loadFinerPicture(Picture& picture, const char* fileName);

// Whether the texture bound to GL_TEXTURE_2D holds at least width x height
// texels. A texture of a slot is known by the size it was uploaded with (a
// WebGL context cannot be asked for a texture's size); any other texture is
// taken to be large enough.
bool boundTextureHolds(int width, int height);
