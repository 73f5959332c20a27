#include "catalogue.h"

#include <cstdio>
#include <vector>

#include "asc.h"
#include "pictures.h"
#include "shapes.h"

namespace {

struct ModelEntry {
  std::string meshFile;
  int posX, posY, posZ; // tenths of a unit
  std::vector<AscObject> objects;
};

struct Script {
  std::string file;
  std::string note; // rest of the data.txt line, which the demo ignores
  std::vector<ModelEntry> models;
};

// Meshes numbered 0 and 1 share their texture slots with the clouds and the
// greeting words, which the timeline uploads later; the emblem is therefore
// untextured and coloured by its tint alone. Every other textured mesh is
// numbered 2 to 12, clear of the slots 15 and 16 of the scene pictures.
constexpr const char* untextured = "x";

std::vector<Script> catalogue() {
  // The renderer places a model at (camera x + x, y, camera z + z - 50) in a
  // 45-degree view; the comments give the camera of each scene.
  return {
      {"emblem.scr", "model 0: emblem and ring, greetings (camera z 0)",
       {{"emblem.asc", 0, 0, 0,
         {{untextured, 0.75f, 0.55f, 0.15f, emblemShape()}, {untextured, 0.20f, 0.40f, 0.75f, twistedRingShape()}}}}},
      {"crystal.scr", "model 1: spiky star over the sunset (camera z 30)",
       {{"spiky.asc", 0, 0, -100, {{matcapChrome, 0.7f, 0.7f, 0.7f, spikyStarShape()}}}}},
      {"orbit.scr", "models 2-6: title and plasma (camera z 5 to -20, -40 to -11)",
       {{"torus.asc", -220, 20, 0, {{matcapGold, 0.7f, 0.7f, 0.7f, torusShape()}}},
        {"gem.asc", 220, 20, 0, {{matcapPearl, 0.7f, 0.7f, 0.7f, gemShape()}}},
        {"column.asc", -120, -140, 0, {{matcapJade, 0.7f, 0.7f, 0.7f, starColumnShape()}}},
        {"blob.asc", 120, -140, 0, {{matcapCopper, 0.7f, 0.7f, 0.7f, blobShape()}}},
        {"knot.asc", 0, 0, 50, {{matcapRuby, 0.7f, 0.7f, 0.7f, knotShape()}}}}},
      {"dome.scr", "models 7-8: wire frames around the viewer, a spare",
       {{"dome.asc", 0, 0, 0,
         {{untextured, 0, 0, 0, domeShape()}, {untextured, 0, 0, 0, haloShape()}, {untextured, 0, 0, 0, orbitKnotShape()}}},
        {"spare.asc", 0, 0, 0, {{untextured, 0.3f, 0.3f, 0.3f, spareShape()}}}}},
      {"finale.scr", "model 9: twister inside the wire frames (camera z 66)",
       {{"twister.asc", 0, 0, -430, {{matcapNeon, 0.7f, 0.7f, 0.7f, twisterShape()}}}}},
  };
}

// The demo reads a file that ends with a line break as if its last line came
// twice, so these files end without one.
bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  for (size_t i = 0; i < lines.size(); ++i) std::fprintf(f, i + 1 < lines.size() ? "%s\n" : "%s", lines[i].c_str());
  return std::fclose(f) == 0;
}

} // namespace

bool writeCatalogue(const std::string& folder) {
  std::vector<std::string> scripts;
  for (const Script& script : catalogue()) {
    scripts.push_back(script.file + "  " + script.note);
    std::vector<std::string> lines;
    for (const ModelEntry& model : script.models) {
      // Words 2 to 5 are read but have no effect: the first texture and zeros.
      const std::string& texture = model.objects.front().name;
      char line[128];
      std::snprintf(line, sizeof line, "%s %s 0 0 0 %d %d %d", model.meshFile.c_str(),
                    texture.size() > 1 ? texture.c_str() : "none", model.posX, model.posY, model.posZ);
      lines.push_back(line);
      if (!writeAsc(folder + "/" + model.meshFile, model.objects)) return false;
    }
    if (!writeLines(folder + "/" + script.file, lines)) return false;
  }
  return writeLines(folder + "/data.txt", scripts);
}
