// ASC reader: whatever the file holds, the model slot keeps to the store's
// capacities and every kept face names vertices of its own mesh; centring
// and normals then run on the result.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assets/asc_reader.h"
#include "assets/catalogue.h"
#include "assets/model_store.h"
#include "assets/normals.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietStdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzing::workFolder() + "/model.asc";
  fuzzing::writeFile(path, data, size);

  Model& model = models[0];
  clearModel(model);
  readAscModel(path.c_str(), model, 0.01f);

  if (model.meshCount < 1 || model.meshCount > maxMeshes) std::abort();
  for (int k = 0; k < model.meshCount; ++k) {
    const Mesh& mesh = model.meshes[k];
    if (mesh.vertexCount < 0 || mesh.vertexCount > maxVertices) std::abort();
    if (mesh.faceCount < 0 || mesh.faceCount > maxFaces) std::abort();
    if (mesh.textureFile[sizeof mesh.textureFile - 1] != '\0') std::abort();
    for (int f = 0; f < mesh.faceCount; ++f) {
      const MeshFace& face = mesh.faces[f];
      for (std::int32_t corner : {face.a, face.b, face.c})
        if (corner < 0 || corner >= mesh.vertexCount) std::abort();
    }
  }
  centreModel(model);
  for (int k = 0; k < model.meshCount; ++k) {
    buildFaceNormals(model.meshes[k]);
    buildVertexNormals(model.meshes[k]);
  }
  return 0;
}
