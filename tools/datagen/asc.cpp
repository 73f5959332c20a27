/*
 * Writes each object as a named tri-mesh block in the ASC line format, and returns false if the
 * file cannot be opened or fails to close. The object's tint is written into the name line after
 * the name, to two decimals. Each face line begins with its own line break, so the file ends right
 * after the last face with no trailing line break.
 */
#include "asc.h"

#include <cstdio>

bool writeAsc(const std::string& path, const std::vector<AscObject>& objects) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "Ambient light color: Red=0.039216 Green=0.039216 Blue=0.039216\n");
  for (size_t o = 0; o < objects.size(); ++o) {
    const AscObject& object = objects[o];
    const MeshData& mesh = object.mesh;
    // The leading line break, plus the one written between objects, leaves one blank line before
    // each object's header.
    std::fprintf(f, "\nNamed object: \"%s %.2f %.2f %.2f\"\n", object.name.c_str(), object.tintRed, object.tintGreen,
                 object.tintBlue);
    std::fprintf(f, "Tri-mesh, Vertices: %zu     Faces: %zu\n", mesh.vertices.size(), mesh.faces.size());
    std::fprintf(f, "Vertex list:\n");
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const Vec3& v = mesh.vertices[i];
      // 0.0 + avoids writing a negative zero
      std::fprintf(f, "Vertex %zu:  X:%.2f     Y:%.2f     Z:%.2f\n", i, v.x + 0.0, v.y + 0.0, v.z + 0.0);
    }
    std::fprintf(f, "Face list:");
    for (size_t i = 0; i < mesh.faces.size(); ++i) {
      const Tri& t = mesh.faces[i];
      // Each face's three edges are always written as visible (AB:1 BC:1 CA:1).
      std::fprintf(f, "\nFace %zu:    A:%d B:%d C:%d AB:1 BC:1 CA:1", i, t.a, t.b, t.c);
    }
    if (o + 1 < objects.size()) std::fprintf(f, "\n");
  }
  // Closing flushes the buffered output, so a failed write also shows up here as false.
  return std::fclose(f) == 0;
}
