// Shaded and wire-frame meshes of the model store.
#pragma once

void drawMesh(int model, int mesh, float factorX, float factorY, float factorZ);
void drawMeshTwoSided(int model, int mesh, float factorX, float factorY, float factorZ);
void drawWireMesh(int passes, int model, int mesh, float factorX, float factorY, float factorZ);
void drawGroupA();
void drawGroupB();
void drawGroupC();
