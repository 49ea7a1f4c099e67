/*
 * Writes attribute layouts into vertex array state, counting shader locations up from 0 in list
 * order, either for the array already bound or for one created here with its buffers.
 */
#include "engine/gfx/VertexLayout.h"

namespace engine::gfx {

void SetVertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes)
{
    GLuint location = 0;
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.components, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<void*>(a.offset));
        ++location;
    }
}

void CreateVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo, GLsizei stride,
                       std::initializer_list<VertexAttribute> attributes)
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the call, so
    // vbo has to be bound before the layout is set.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    SetVertexLayout(stride, attributes);
}

} // namespace engine::gfx
