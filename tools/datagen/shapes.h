// The shapes of the show, in the units of the mesh files (the demo reads
// them times 0.01, so 100 is one unit of the scene). Each is centred on its
// mean vertex.
#pragma once

#include "mesh.h"

MeshData emblemShape();      // an extruded V, the group's emblem
MeshData twistedRingShape(); // a square tube twisting around the emblem
MeshData spikyStarShape();   // a ball with twelve smooth spikes
MeshData torusShape();
MeshData gemShape();         // a faceted ball
MeshData starColumnShape();  // a five-pointed star column, twisted
MeshData blobShape();        // a sphere rippled by waves
MeshData knotShape();        // a trefoil knot
MeshData domeShape();        // a wide sphere around the viewer (wire frame)
MeshData haloShape();        // a ring around the viewer (wire frame)
MeshData orbitKnotShape();   // a wide knot around the viewer (wire frame)
MeshData spareShape();       // an octahedron
MeshData twisterShape();     // a triangular tube twisting once around
