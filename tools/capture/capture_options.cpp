/*
 * Holds vorexcap's command-line options as one table, which both parses the arguments and writes
 * the help. It then checks the combinations the table cannot check alone: the time range, the
 * video container, even sizes for the video, and the limits of each picture choice. It also turns
 * the options into the first and end frame numbers, the kind of picture, and the container name
 * that the capture uses. parseCaptureOptions runs parseOptions first and skips every further check
 * when help or the version was asked for.
 */
#include "tools/capture/capture_options.h"

#include <cctype>
#include <string>

#include "platforms/linux/offscreen/offscreen.h"
#include "host/picture/picture_choice.h"
#include "host/shared/fixed_rate.h"

namespace {

// Below this a frame is too small to show anything of the show.
constexpr int smallestSide = 16;

// The picture's name is long, so the help keeps to a narrow column.
constexpr Option<CaptureOptions> captureOptions[] = {
    wholeOption("--fps", &CaptureOptions::fps, 1, 1000, "N", "frames per second (default {default})"),
    sizeOption("--size", &CaptureOptions::width, &CaptureOptions::height, {smallestSide, smallestSide},
               {offscreenMaxSize, offscreenMaxSize}, "WxH",
               "frame size, {low} to {high} each (default\n"
               "{default}); a size that is not 4:3 gets the\n"
               "largest 4:3 picture that fits, with black\n"
               "bars"),
    choiceOption("--picture", &CaptureOptions::picture, pictureWords,
                 "the show's own 640x480 frames scaled\n"
                 "evenly into the picture (original) or in\n"
                 "whole multiples only (whole), or the show\n"
                 "drawn at the picture's size with smooth\n"
                 "pictures and edges (enhanced, the default);\n"
                 "at 640x480 all three are the show's own\n"
                 "frames"),
    wholeOption("--supersample", &CaptureOptions::supersample, 1, 2, "N",
                "the enhanced picture drawn at N times its\n"
                "size (or as near as the largest frame\n"
                "allows) and averaged, for smooth edges:\n"
                "{low} or {high} (default {default})",
                &CaptureOptions::supersampleGiven),
    flagOption("--calm", &CaptureOptions::calm,
               "the calmer picture, with reduced flashing\n"
               "(each frame blended with those before it)"),
    secondsOption("--from", &CaptureOptions::from, 0.0, showLength, "S",
                  "first second of demo time (default {default})"),
    secondsOption("--to", &CaptureOptions::to, 0.0, showLength, "S",
                  "capture the frames before this second\n"
                  "(default {default}: the whole show)"),
    textOption("--out", &CaptureOptions::out, "FILE",
               "the video: H.264 with the music (default\n"
               "vorex.mp4)"),
    textOption("--png", &CaptureOptions::png, "DIR",
               "write numbered PNG frames into DIR instead\n"
               "(also the video if --out is given too);\n"
               "needs no ffmpeg"),
    textOption("--data", &CaptureOptions::data, "DIR",
               "the show's data folder (default: the\n"
               "current folder)"),
};

// Sets the message and returns false, so that a failed check ends in a single return.
bool reject(std::string& message, const std::string& why) {
  message = why;
  return false;
}

} // namespace

// The help is the table's own lines, set between an introduction and a note on frame timing and
// exit status.
std::string captureUsage() {
  return optionUsage("usage: vorexcap [options]\n"
                     "Renders the vorex show frame by frame at a fixed rate, without a display or\n"
                     "a sound device, and writes a video with the music (through ffmpeg).\n"
                     "\n",
                     captureOptions,
                     "\n"
                     "Frame n shows demo time n / fps with n frames before it, so every run gives the\n"
                     "same frames; with --from the frames before it are rendered too (not written).\n"
                     "Progress goes to standard error. Exit status: 0 done, 1 failed, 2 bad options.\n");
}

bool parseCaptureOptions(int argc, char** argv, CaptureOptions& options, OptionsAsked& asked, std::string& message) {
  if (!parseOptions(argc, argv, captureOptions, options, asked, message)) return false;
  if (asked.help || asked.version) return true;
  if (options.from >= options.to) return reject(message, "--from must be before --to");
  // Both bounds become frame numbers at --fps, and the end can also be pulled back to the last
  // frame shown. So a range shorter than a frame can hold none, even when --from is before --to.
  if (firstCaptureFrame(options) >= endCaptureFrame(options)) {
    return reject(message, "no frame between --from and --to at this --fps");
  }
  // The same rule the capture uses: a video unless only --png is given. With neither option, a
  // video goes to the default name.
  const bool video = !options.out.empty() || options.png.empty();
  // An empty container name means the extension is not known. This is checked only when --out is
  // given, because the default name has one.
  if (!options.out.empty() && videoContainer(options.out).empty()) {
    return reject(message, "--out wants a .mp4, .m4v, .mov or .mkv file, not '" + options.out + "'");
  }
  // The rule applies to the video only; PNG frames alone may have odd sizes.
  if (video && (options.width % 2 != 0 || options.height % 2 != 0)) {
    return reject(message, "the video (H.264, yuv420p) needs an even width and height");
  }
  const CapturePicture picture = capturePicture(options);
  if (picture != CapturePicture::enhanced) {
    // The show's own frames are drawn into a corner of the frame.
    if (options.width < showWidth || options.height < showHeight) {
      // Example: --picture whole with --size 320x240 is refused.
      return reject(message, "--picture " + options.picture + " needs a size of at least " +
                                 std::to_string(showWidth) + "x" + std::to_string(showHeight));
    }
    // supersampleGiven tells a given --supersample apart from the default, so even --supersample 1
    // is refused here.
    if (options.supersampleGiven) {
      return reject(message, "--supersample is for the enhanced picture, not --picture " + options.picture);
    }
  }
  return true;
}

// An empty --picture counts as enhanced. Otherwise the choice's own settings decide: enhanced
// first, then whole-multiple scaling, and original for the rest.
CapturePicture capturePicture(const CaptureOptions& options) {
  if (options.picture.empty()) return CapturePicture::enhanced;
  const PictureChoice choice = pictureChoiceFor(options.picture);
  if (choice.enhanced) return CapturePicture::enhanced;
  return choice.scaling == ShowScaling::wholeOnly ? CapturePicture::whole : CapturePicture::original;
}

// Example: "clips/Show.MKV" gives "matroska", "show" gives "mp4", and "show.avi" or a path ending
// in "/" gives "".
std::string videoContainer(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return "";
  const size_t dot = name.find_last_of('.');
  // A dot at position 0 marks a hidden name, not an extension, so ".show" is written as mp4.
  if (dot == std::string::npos || dot == 0) return "mp4";
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "mp4" || extension == "m4v") return "mp4";
  if (extension == "mov") return "mov";
  if (extension == "mkv") return "matroska";
  return "";
}

int firstCaptureFrame(const CaptureOptions& options) { return firstFrameAt(options.from, options.fps); }

int endCaptureFrame(const CaptureOptions& options) {
  // firstFrameAt gives the first frame at or after --to, which is the end frame, since the range
  // excludes its end.
  int end = firstFrameAt(options.to, options.fps);
  // The programs end at the first frame whose single-precision time reaches
  // the end of the show, without showing it.
  while (end > 0 && !showFrameShown(showFrameTime(end - 1, options.fps))) --end;
  // Can be 0 when no frame before --to is shown; parseCaptureOptions then refuses the range.
  return end;
}
