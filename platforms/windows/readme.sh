#!/usr/bin/env bash
# Writes the zip's readme to standard output, with Unix line ends
# (platforms/windows/build.sh turns them into CR LF for Notepad):
#   bash platforms/windows/readme.sh VERSION LICENCES
# LICENCES is the folder where platforms/windows/build.sh kept each library's
# licence files and the name of its Debian source package. The runtimes'
# notices come from the cross compilers' own Debian packages.
set -euo pipefail
version="$1"
licences="$2"
here="$(cd "$(dirname "$0")/../.." && pwd)"

source_package() { sed 's/\.dsc$//; s/_/ /' "$licences/$1/source-package"; }
rule() { printf '%s\n' "------------------------------------------------------------------------"; }
# One library's notice: a heading, then the text.
notice() {
  echo
  rule
  echo "$1"
  rule
  echo
  cat "$2"
}
# The licence at the end of a single-file library's header: from the line
# that starts it to the end of that comment.
header_licence() {
  awk '/^This software is available as a choice of the following licenses/ { on = 1 } on { print } on && /^\*\// { exit }' "$1" |
    sed '$d'
}
# The paragraph of a Debian copyright file whose first line starts with $2,
# without the format's indentation.
stanza() {
  awk -v start="$2" 'BEGIN { RS = "" } index($0, start) == 1 { print; exit }' "$1" |
    sed 's/^ \.$//; s/^ //'
}
# The GCC Runtime Library Exception, from its title to its last section.
runtime_exception() {
  awk '/^GCC RUNTIME LIBRARY EXCEPTION$/ { on = 1 } on { print } on && /requirements of the license of GCC\.$/ { exit }' "$1"
}

# The lists of keys and options, made from the programs' tables.
# keys: made by vorexdocs, do not edit
keys=$(cat << 'END'
  Space               pause and resume; the music pauses too and resumes in
                      step with the picture
  Left, Right         back, forward 5 seconds (with Shift: 30)
  Page Up, Page Down  the previous, the next scene
  Home                the start
  .                   one frame forward while paused; frames are 1/60 s apart
  L                   loop on and off; at its end the show runs again from the
                      start, music too
  E                   the original or the enhanced picture
  C                   the calmer picture, with reduced flashing, on and off
  F12                 a screenshot (PNG) in the folder the show was started
                      from, else the pictures folder; named by the demo time,
                      such as vorex-084.250s.png; 640 x 480 in the original
                      picture, the drawn size in the enhanced one
  Alt+Enter, F11      a window or the full screen; the show goes on with the
                      same pixels
  w a s d             nudge the camera forward, left, back, right; each by 0.9
  mouse drag          turn the scene; any button does
  ESC                 end the show
END
)
# end of keys
# options: made by vorexdocs, do not edit
options=$(cat << 'END'
  --picture original|whole|enhanced
                 how the picture is shown (default
                 original; the key E switches to enhanced
                 and back while the show runs):
                 original: the 640 x 480 pixels; on a full
                   screen each the same size, as large as
                   it allows, the seams smoothed;
                 whole: each pixel a square of whole
                   screen pixels, wider black bars;
                 enhanced: every scene drawn at the
                   screen's or window's own resolution,
                   edges and pictures smoothed
  --from S       start S seconds into the show (from 0 to
                 202)
  --loop         run the show again from the start at its end,
                 music too, until ESC (the key L switches it)
  --calm         a calmer picture, with reduced flashing (the
                 key C switches it)
  --help, -h     print the options and the keys
  --version      print the version
END
)
# end of options

gcc_copyright=/usr/share/doc/gcc-mingw-w64-base/copyright
mingw_copyright=/usr/share/doc/mingw-w64-common/copyright

cat << EOF
vorex $version for Windows (64-bit)
$(rule)

vorex is a self-running real-time demo: an OpenGL display, its own music,
and a fixed 202-second timeline of scenes (drifting clouds, a greeting
sentence shown word by word, particle fountains, turning 3D models, a
sprite swarm, a plasma and wire-frames), after which it ends by itself.

Warning: the show has flashing lights and sudden changes of brightness,
which may trigger seizures in people with photosensitive epilepsy.

Running it

  vorexwin.exe   the show in a 640 x 480 window.
  vorex.exe      the show on the whole screen: in the 640 x 480, 16-bit,
                 72 Hz display mode where Windows can switch to it;
                 otherwise in a window covering the screen, and the log
                 says so. The picture is then scaled evenly to the largest
                 4:3 area, with black bars at the sides: each pixel of the
                 show first becomes a square of whole screen pixels, the
                 largest whole multiple that fits, then the picture is
                 smoothed the rest of the way, so every pixel of the show
                 has the same size and only the seams between them are
                 blended (on a 1920 x 1080 screen: doubled to 1280 x 960,
                 then smoothed to 1440 x 1080).

Double-click either one. Keep every file of this folder together: the
programs read their pictures, models and music from the folder they are
started in (a double-click starts them in their own folder). Run from a
console (cmd or PowerShell) in this folder, a program prints its start-up
log there; a double-click opens no console window.

Keys

$keys

After each of these keys a small box in the upper left shows the show's
time and part for two seconds; it is never in a screenshot. A double-click
starts a program in its own folder, where F12 then keeps its screenshots.

The scenes set the camera themselves at many points, so a nudge lasts until
the timeline next sets that value.

Options

Run from a console, or from a shortcut with the option added to its target:

$options

The original and whole choices are for vorex.exe's full-screen window;
vorexwin.exe's window shows the original picture as drawn. The key E
switches between the original and the enhanced picture while the show
runs, to compare the two. A bad option is refused with a message and exit
status 2, and nothing starts.

How it ends

By itself after 202 seconds (unless it loops), on ESC, or when its window
is closed, with exit status 0. Ctrl+C or Ctrl+Break in the console it was
started from ends it too, with the status of a program stopped by Ctrl+C. Every way out stops
the music and closes the sound output first, and vorex.exe gives the
desktop its own display mode back.

What it needs

  - 64-bit Windows 7 or later;
  - OpenGL 1.1 (every graphics driver has it);
  - a sound device, if the music is to be heard: without one the show runs
    silently, on time all the same.
Nothing needs installing: the C and C++ runtimes are built into the
programs, and the two DLLs beside them are SDL2's.

Files

  vorex.exe, vorexwin.exe   the two programs
  SDL2.dll, SDL2_mixer.dll  sound output and the MP3 decoder
  data.txt, *.scr, *.asc    the model catalogue, its scripts and the meshes
  *.tga                     the pictures
  vorexwav.mp3              the music
  readme.txt                this file

Credits

The show, its pictures, models and music are the vorex project's, made by
its own tools, and free to use under the MIT (Expat) licence below. Built
with these libraries, from Debian's source packages:

  freeglut        the window, the display mode, keys and mouse
                  ($(source_package freeglut))
  SDL2            the sound output ($(source_package libsdl2))
  SDL2_mixer      the music, with dr_mp3, its MP3 decoder by David Reid
                  ($(source_package libsdl2-mixer))
  GCC and mingw-w64, Debian's cross compilers for Windows, whose C++
  runtime (libstdc++, libgcc) and Windows runtime (mingw-w64 CRT and
  winpthreads) are built into the programs.

Licence notices of vorex and of the libraries inside
EOF

notice "vorex (the programs and the data set)" "$here/LICENSE"

notice "SDL2 (SDL2.dll)" "$licences/libsdl2/LICENSE.txt"
notice "SDL2_mixer (SDL2_mixer.dll)" "$licences/libsdl2-mixer/LICENSE.txt"
notice "dr_mp3, SDL2_mixer's MP3 decoder (in SDL2_mixer.dll)" <(header_licence "$licences/libsdl2-mixer/dr_mp3.h")
notice "freeglut (in vorex.exe and vorexwin.exe)" "$licences/freeglut/COPYING"
notice "The GCC runtime: libgcc and libstdc++ (in vorex.exe and vorexwin.exe)" <(
  echo "These are covered by the GNU General Public License, version 3, with the"
  echo "GCC Runtime Library Exception, version 3.1, which allows programs"
  echo "compiled with GCC to carry these parts under any terms:"
  echo
  runtime_exception "$gcc_copyright")
notice "The mingw-w64 runtime and winpthreads (in vorex.exe and vorexwin.exe)" <(
  stanza "$mingw_copyright" "Files: *"
  echo
  echo "Much of the runtime's start-up code is in the public domain:"
  echo
  for start in "License: public-domain" "Files: mingw-w64-libraries/winpthreads/*" "License: expat" \
    "Files: mingw-w64-libraries/winpthreads/include/pthread.h"; do
    stanza "$mingw_copyright" "$start"
    echo
  done)
