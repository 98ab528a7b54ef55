#pragma once
// The renderer's passes: the program each draws with and the fixed-function
// state it sets (depth, culling, blending, scissor), kept in one place so that
// whatever draws a pass draws it exactly as a frame does. A driver builds its
// pipelines from exactly these (program, state, texture kind), so a draw made
// elsewhere with the same ones builds the same pipeline.

#include <memory>

namespace velmo::platform {

class ShaderProgram;

enum class Pass { Sky, World, Sprites, Interface, InterfaceMesh };

// Compiles and links the program `pass` draws with; throws std::runtime_error
// naming the pass when it does not build on this GL.
std::unique_ptr<ShaderProgram> BuildPassProgram(Pass pass);

// Sets every piece of fixed-function state `pass` depends on. The interface
// mesh pass turns the scissor test on; its caller sets the rectangle.
void ApplyPassState(Pass pass);

// Vertex layouts. A mesh's vertices (attributes 0-2) in the bound array
// buffer, one instance matrix each (attributes 3-6) from `instanceBuffer`,
// left bound; the sprites' and the interface's vertices in the bound array
// buffer; the instance matrices of a mesh draw starting at `firstInstance` in
// the bound instance buffer.
void MeshVertexLayout(unsigned instanceBuffer);
void SpriteVertexLayout();
void InterfaceVertexLayout();
void InstanceMatrices(size_t firstInstance);

}  // namespace velmo::platform
