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

} // namespace engine::gfx
