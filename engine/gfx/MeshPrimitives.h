#pragma once
// Simple procedural meshes. All meshes wind their triangles so that
// cross(b - a, c - a) points out of the surface (front faces).

#include <memory>

#include "engine/gfx/Mesh.h"

namespace engine::gfx {

std::shared_ptr<Mesh> CreateCube(float size = 1.f);
std::shared_ptr<Mesh> CreateBox(glm::vec3 size);
// Icosphere; subdivisions 0..5.
std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int subdivisions = 2);
// Along +Y, centred on the origin, smooth sides and flat caps.
std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 1.f, int segments = 24);
// In the XZ plane facing +Y.
std::shared_ptr<Mesh> CreatePlane(float width = 1.f, float depth = 1.f);

} // namespace engine::gfx
