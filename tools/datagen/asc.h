// Writes meshes as 3D Studio ASCII (ASC) files, in the line format the
// demo's reader expects. The file ends right after the last face line, with
// no line break: anything after it would count as one more, empty mesh.
#pragma once

#include <string>
#include <vector>

#include "mesh.h"

struct AscObject {
  // The object's name is the mesh's texture file. A one-character name
  // means no texture.
  std::string name;
  float tintRed, tintGreen, tintBlue;
  MeshData mesh;
};

bool writeAsc(const std::string& path, const std::vector<AscObject>& objects);
