#include "assets/model_store.h"

#include <cstring>

// Zero-initialised static storage: pages nobody writes are never touched.
std::array<Model, maxModels> models;

void clearModel(Model& model) { std::memset(static_cast<void*>(&model), 0, sizeof model); }

void clearModels() {
  for (Model& model : models) clearModel(model);
}
