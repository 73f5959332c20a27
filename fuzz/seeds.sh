#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets into <folder>/picture, /asc and
# /catalogue: small files of the kinds the demo reads, and a few broken ones.
set -euo pipefail
out="$1"
mkdir -p "$out/picture" "$out/asc" "$out/catalogue"

# TGA: ID length, colour-map type 0, image type, 9 more bytes, width and
# height (16-bit little-endian), depth, descriptor, then the ID field and the
# pixel data.
tga_typed() { # name id-length type width-bytes height-bytes depth descriptor data
  printf "$2\x00$3\x00\x00\x00\x00\x00\x00\x00\x00\x00$4$5$6$7$8" >"$out/picture/$1"
}
tga() { # name width-bytes height-bytes depth descriptor pixel-bytes: raw, no ID
  tga_typed "$1" '\x00' '\x02' "$2" "$3" "$4" "$5" "$6"
}
tga rgba2x1.tga '\x02\x00' '\x01\x00' '\x20' '\x00' '\x10\x20\x30\x40\x50\x60\x70\x80'
tga rgb2x2.tga '\x02\x00' '\x02\x00' '\x18' '\x20' '\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c'
tga short.tga '\x04\x00' '\x04\x00' '\x20' '\x00' '\x01\x02\x03'
tga depth16.tga '\x02\x00' '\x01\x00' '\x10' '\x00' '\x01\x02\x03\x04'
tga negative.tga '\xfe\xff' '\x01\x00' '\x20' '\x00' '\x01\x02\x03\x04'
printf '\x00\x00\x02' >"$out/picture/header.tga"
# Bottom-up and right-to-left rows, an ID field, run-length packets (a run,
# then raw pixels), a run past the last pixel, and a colour-mapped picture.
tga bottomright.tga '\x02\x00' '\x02\x00' '\x18' '\x10' '\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c'
tga_typed id4.tga '\x04' '\x02' '\x02\x00' '\x01\x00' '\x18' '\x20' 'abcd\x01\x02\x03\x04\x05\x06'
tga_typed rle2x2.tga '\x00' '\x0a' '\x02\x00' '\x02\x00' '\x20' '\x08' '\x81\x10\x20\x30\x40\x01\x50\x60\x70\x80\x11\x21\x31\x41'
tga_typed rlepast.tga '\x00' '\x0a' '\x02\x00' '\x01\x00' '\x18' '\x00' '\x82\x01\x02\x03'
tga_typed palette.tga '\x00' '\x01' '\x02\x00' '\x01\x00' '\x08' '\x00' '\x00\x01'

cat >"$out/asc/cube.asc" <<'ASC'
Ambient light color: Red=0.3 Green=0.3 Blue=0.3

Named object: "wood.tga" 0.2 0.1 0.1"
Tri-mesh, Vertices: 4     Faces: 2
Vertex list:
Vertex 0:  X:-100.0     Y:-100.0     Z:0.0
Vertex 1:  X:100.0     Y:-100.0     Z:0.0
Vertex 2:  X:100.0     Y:100.0     Z:0.0
Vertex 3:  X:-100.0     Y:100.0     Z:0.0
Face list:
Face 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1
Material:"WOOD"
Smoothing:  1
Face 1:    A:0 B:2 C:3 AB:1 BC:1 CA:1
Material:"WOOD"
Smoothing:  1

Named object: "x
Tri-mesh, Vertices: 3     Faces: 1
Vertex list:
Vertex 0:  X:0.0     Y:0.0     Z:5.0
Vertex 1:  X:1.0     Y:0.0     Z:5.0
Vertex 2:  X:0.0     Y:1.0     Z:5.0
Face list:
Face 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1
ASC
printf 'Named object: "a 1 2 3\nTri-mesh, Vertices: 2 Faces: 3\nVertex list:\nVertex 0: X:1 Y:2 Z:3\nFace list:\nFace 0: A:0 B:1 C:9\n' >"$out/asc/broken.asc"
: >"$out/asc/empty.asc"

# Catalogue: "data.txt", a NUL byte, then the script file "s.txt".
printf 's.txt\n\0m1.asc m1.tga 0 0 0 10 -25 300\nm2.asc m2.tga 1 2 3 1 2 3\n' >"$out/catalogue/repeat"
printf 's.txt trailing\ns.txt\0m.asc t 0 0 0 x 5e1 -0.5' >"$out/catalogue/words"
printf '\n\ns.txt\0\n\nm.asc\n' >"$out/catalogue/blank"
