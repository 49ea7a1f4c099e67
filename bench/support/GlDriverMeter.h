/*
 * Each BENCH_METERED_GL entry becomes a wrapper function that looks up the driver's function
 * through Real() on its first call, then makes a Scope and forwards the arguments. The Scope's
 * destructor adds the call's time and allocations to g_meter, a running total that nothing here
 * resets, so a reader takes its value before and after a stretch of work and subtracts. The
 * wrappers are plain external definitions, which is why a second file including this header in the
 * same program would clash at link time.
 */
#pragma once
// Meters the time and heap allocations spent inside the GL calls the engine
// makes (include in one file, after AllocationCounter.h). Each GL entry point
// the engine uses is defined here and forwards to the driver's, so the
// engine's calls bind to these at link time. On a software rasteriser the
// calling thread does real work inside those calls (vertex processing,
// binning, buffer copies), which this keeps apart from our own code.

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <GLES3/gl3.h>
#include "support/AllocationCounter.h"

namespace benchsupport::gl {

// Running totals over the metered calls, with no split by GL function. The double and longs are
// plain, with no locking, so calls from two threads at once would race.
struct Meter {
    double milliseconds = 0.0;
    long allocations = 0;
    long calls = 0;
};
// GL is driven from the main thread only.
inline Meter g_meter;

// Fn is the pointer type of the wanted function; the lookup goes by name alone, so the caller must
// pair the two correctly. The macro does so by deriving both from one token.
template <class Fn>
Fn Real(const char* name)
{
    // A static in a template exists once per Fn, so functions with different signatures each call
    // dlopen; the loader hands back the same library and only raises its reference count. The
    // handle is never closed, as the pointers taken from it stay in use until exit.
    static void* library = dlopen("libGLESv2.so.2", RTLD_NOW | RTLD_GLOBAL);
    // Searching this handle, not the global scope, is what reaches the driver's function. A global
    // search could find the wrapper of the same name, which would then call itself without end.
    void* fn = library ? dlsym(library, name) : nullptr;
    // A missing library and a missing symbol both end here. Stopping with the name printed is
    // easier to trace than a later call through a null pointer.
    if (!fn) {
        std::fprintf(stderr, "GL meter: %s not found in libGLESv2\n", name);
        std::abort();
    }
    // dlsym returns an untyped void*, so the compiler can't check this cast against the real
    // signature.
    return reinterpret_cast<Fn>(fn);
}

// Measures its own lifetime: whatever happens between construction and destruction is charged to
// g_meter as one call.
class Scope {
public:
    // Members are initialised in declaration order, so the allocation count is read first and the
    // clock last, just before the driver call.
    Scope() : m_allocations(Allocations()), m_start(std::chrono::steady_clock::now()) {}
    // The clock is read before the other bookkeeping, which keeps the additions below out of the
    // measured time. For example, a call that starts with Allocations() at 100 and ends at 103
    // adds 3 allocations and 1 call.
    ~Scope()
    {
        g_meter.milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
        g_meter.allocations += Allocations() - m_allocations;
        ++g_meter.calls;
    }
    // A copy would run the destructor a second time and charge the same call twice.
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    long m_allocations;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace benchsupport::gl

// Params is the parenthesised parameter list with types and args the same names without them, so
// "real args" reads as an ordinary call. The static pointer is resolved before the Scope is made,
// so the lookup on the first call isn't metered. The Scope is destroyed after the return
// expression is evaluated, so the whole driver call falls inside it, and returning a void
// expression is legal C++, so one macro serves both kinds of function.
#define BENCH_METERED_GL(ret, name, params, args)                                                                       \
    extern "C" ret GL_APIENTRY name params                                                                              \
    {                                                                                                                   \
        static const auto real = benchsupport::gl::Real<decltype(&::name)>(#name);                                      \
        benchsupport::gl::Scope metered;                                                                                \
        return real args;                                                                                               \
    }

// This entry defines glGetUniformLocation, which calls the driver's with (program, name) and
// passes its GLint back. Each entry has to repeat the signature in the GLES header, or it
// conflicts with the declaration there. A GL function without an entry goes unmetered, so a reader
// who subtracts g_meter from wall time would count it as engine code.
BENCH_METERED_GL(GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))
BENCH_METERED_GL(void, glDisable, (GLenum cap), (cap))
BENCH_METERED_GL(void, glEnable, (GLenum cap), (cap))
BENCH_METERED_GL(void, glUniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
BENCH_METERED_GL(void, glUniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
BENCH_METERED_GL(void, glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                 (location, count, transpose, value))
BENCH_METERED_GL(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3))
BENCH_METERED_GL(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
BENCH_METERED_GL(void, glUniform1f, (GLint location, GLfloat v0), (location, v0))
BENCH_METERED_GL(void, glUniform1i, (GLint location, GLint v0), (location, v0))
BENCH_METERED_GL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
BENCH_METERED_GL(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
BENCH_METERED_GL(void, glDepthMask, (GLboolean flag), (flag))
BENCH_METERED_GL(void, glDepthFunc, (GLenum func), (func))
BENCH_METERED_GL(void, glBindVertexArray, (GLuint array), (array))
BENCH_METERED_GL(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
BENCH_METERED_GL(void, glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))
BENCH_METERED_GL(void, glGenVertexArrays, (GLsizei n, GLuint* arrays), (n, arrays))
BENCH_METERED_GL(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
BENCH_METERED_GL(void, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))
BENCH_METERED_GL(void, glDeleteVertexArrays, (GLsizei n, const GLuint* arrays), (n, arrays))
BENCH_METERED_GL(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
BENCH_METERED_GL(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage))
BENCH_METERED_GL(void, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),
                 (target, offset, size, data))
BENCH_METERED_GL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
BENCH_METERED_GL(void, glActiveTexture, (GLenum texture), (texture))
BENCH_METERED_GL(void, glUseProgram, (GLuint program), (program))
BENCH_METERED_GL(void, glBlendFuncSeparate, (GLenum sRgb, GLenum dRgb, GLenum sAlpha, GLenum dAlpha), (sRgb, dRgb, sAlpha, dAlpha))
BENCH_METERED_GL(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
BENCH_METERED_GL(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
BENCH_METERED_GL(void, glClear, (GLbitfield mask), (mask))
BENCH_METERED_GL(void, glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
BENCH_METERED_GL(void, glTexImage2D,
                 (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format,
                  GLenum type, const void* pixels),
                 (target, level, internalformat, width, height, border, format, type, pixels))
BENCH_METERED_GL(void, glTexSubImage2D,
                 (GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  const void* pixels),
                 (target, level, x, y, width, height, format, type, pixels))
BENCH_METERED_GL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
BENCH_METERED_GL(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices))
BENCH_METERED_GL(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
BENCH_METERED_GL(void, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
BENCH_METERED_GL(void, glCullFace, (GLenum mode), (mode))
BENCH_METERED_GL(void, glBlitFramebuffer,
                 (GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1, GLbitfield mask,
                  GLenum filter),
                 (sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter))
BENCH_METERED_GL(void, glFramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),
                 (target, attachment, textarget, texture, level))
BENCH_METERED_GL(void, glDrawBuffers, (GLsizei n, const GLenum* bufs), (n, bufs))
BENCH_METERED_GL(void, glReadBuffer, (GLenum src), (src))
BENCH_METERED_GL(void, glVertexAttribPointer,
                 (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),
                 (index, size, type, normalized, stride, pointer))
BENCH_METERED_GL(void, glEnableVertexAttribArray, (GLuint index), (index))
BENCH_METERED_GL(void, glInvalidateFramebuffer, (GLenum target, GLsizei n, const GLenum* attachments), (target, n, attachments))

#undef BENCH_METERED_GL
