#!/usr/bin/env bash
# Remakes the TGA files in this folder from source.txt (a 6 x 4 picture in
# ImageMagick's pixel-list format, top row first) the way users make them:
# with ImageMagick's convert. The tests read the files as committed and need
# no ImageMagick; run this only to change them:
#   bash tests/pictures/make.sh            (CONVERT=... names another convert)
# Made with ImageMagick 6.9.11-60 (Debian 12). That version keeps the rows
# in the order it holds them and writes the origin from the picture's
# orientation: -orient TopLeft gives a correctly tagged top-down file, and
# -flip -orient BottomLeft a correctly tagged bottom-up one, as paint
# programs write them. (With no orientation set it writes the top row first
# but tags the file bottom-left, which readers that honour the tag, as the
# demo does, show upside down.)
set -euo pipefail
cd "$(dirname "$0")"
convert="${CONVERT:-convert}"
"$convert" source.txt -orient TopLeft -compress RLE rle32_top.tga
"$convert" source.txt -flip -orient BottomLeft raw32_bottom.tga
"$convert" source.txt -alpha off -flip -orient BottomLeft -compress RLE rle24_bottom.tga
"$convert" source.txt -alpha off -orient TopLeft -set comment "painted by hand" raw24_top_comment.tga
"$convert" source.txt -flip -orient BottomLeft -compress RLE -set comment "painted by hand" rle32_bottom_comment.tga
"$convert" source.txt -type Palette palette.tga
"$convert" source.txt -type Palette -compress RLE palette_rle.tga
"$convert" source.txt -type Grayscale grey.tga
