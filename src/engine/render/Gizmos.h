#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"

namespace engine {

class Mesh;

/// Markers for developers, drawn from `OnDrawGizmos` while the gizmo pass is shown (F2 in the dev build).
/// The colour and the matrix hold until they are set again, and start each pass as white and the identity.
namespace Gizmos {

bool IsShown();
/// Only the dev build can show them.
void SetShown(bool shown);

void SetColor(Color color);
const Matrix4& Matrix();
void SetMatrix(const Matrix4& localToWorld);

void DrawLine(Vector3 from, Vector3 to);
void DrawRay(Vector3 from, Vector3 direction);
void DrawSphere(Vector3 center, float radius);
void DrawWireSphere(Vector3 center, float radius);
void DrawCube(Vector3 center, Vector3 size);
void DrawWireCube(Vector3 center, Vector3 size);
/// `top` and `bottom` are its very ends.
void DrawWireCapsule(Vector3 top, Vector3 bottom, float radius);
void DrawMesh(const Mesh& mesh, const Matrix4& placement = {});
void DrawWireMesh(const Mesh& mesh, const Matrix4& placement = {});

/// For the renderer: calls every `OnDrawGizmos` and draws the result.
void RunPass();

}  // namespace Gizmos
}  // namespace engine
