// Reader for 3D Studio ASCII (ASC) mesh files: one object per mesh.
#pragma once

#include "assets/model_store.h"

// Reads the objects of fileName into the meshes of model, coordinates times
// scale. Prints one log line. The slot is not cleared first. Counts, corner
// numbers and names are held to the store's capacities: what does not fit is
// left out and named in the log line, and every face kept names vertices of
// its own mesh.
void readAscModel(const char* fileName, Model& model, float scale);
