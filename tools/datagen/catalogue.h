// The model catalogue: "data.txt" names the script files, each script line
// names a mesh file and the model's position in tenths. Catalogue line i is
// model number i, and the timeline draws fixed numbers:
//   0     emblem (mesh 0) and its ring (mesh 1), greetings scene; the ring
//         is also the wire frame after the plasma
//   1     spiky star, drawn four times over the sunset
//   2..6  five shapes turning over the title and the plasma
//   7     three wire frames around the viewer (meshes 0, 1, 2)
//   8     not drawn; keeps model 9's number
//   9     the twister in the middle of the wire frames
#pragma once

#include <string>

bool writeCatalogue(const std::string& folder);
