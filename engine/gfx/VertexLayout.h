#pragma once
// VertexLayout: tells the bound vertex array where each attribute of an
// interleaved vertex sits. Attribute i of the list is shader location i.
// Internal to gfx.

#include <cstddef>
#include <initializer_list>

#include "engine/gfx/GL.h"

namespace engine::gfx {

struct VertexAttribute {
    GLint components;
    GLenum type; // bytes (GL_UNSIGNED_BYTE) are read as 0..1
    std::size_t offset;
};

void SetVertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes);

// A new vertex array with its vertex and index buffers, all three left bound,
// and the layout set.
void CreateVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo, GLsizei stride,
                       std::initializer_list<VertexAttribute> attributes);

} // namespace engine::gfx
