#pragma once

#include "render/MeshData.h"

namespace sw {

// The product meshes beyond the plain solids of MeshLibrary, each inside the
// unit cube and standing on y = -0.5 (MeshLibrary names them). The parts
// (a bottle's cap, a jar's lid, a flower's stems, a fish's tray, a tool's
// head, grip, handle or chuck) are drawn
// in the product's second colour over its body.
namespace product_meshes {

MeshData Onion();
MeshData Banana();
MeshData Bunch();
MeshData Flower();
MeshData FlowerStems();
MeshData Fish();
MeshData FishTray();
MeshData BottleCap();
MeshData JarLid();
MeshData Leafy();
// ToolMeshes.cpp
MeshData Hammer();
MeshData HammerHead();
MeshData Wrench();
MeshData WrenchGrip();
MeshData Saw();
MeshData SawHandle();
MeshData Drill();
MeshData DrillChuck();
// HardwareMeshes.cpp
MeshData Shovel();
MeshData ShovelHandle();
MeshData Rake();
MeshData RakeHead();
MeshData Broom();
MeshData BroomHandle();
MeshData Brush();
MeshData BrushBristles();
MeshData Pliers();
MeshData PliersJaws();
MeshData Chisel();
MeshData ChiselBlade();
MeshData Trowel();
MeshData TrowelBlade();
MeshData Padlock();
MeshData PadlockShackle();
MeshData Ladder();
// SeafoodMeshes.cpp
MeshData Crab();
MeshData Lobster();
MeshData Octopus();
MeshData Prawn();
// StationeryMeshes.cpp
MeshData Pencil();
MeshData PencilTip();
MeshData Pen();
MeshData PenClip();
MeshData PenCup();
MeshData PenCupSticks();
MeshData Ball();
MeshData BallBand();

}  // namespace product_meshes
}  // namespace sw
