/*
 * Draws a prepared 2D overlay list over the frame with one small program, one vertex array and a
 * cache of textures. The constructor builds the program, the buffers and a white pixel; if linking
 * fails, program_ stays 0 and Upload and Draw return at once. For each frame Upload sends the
 * vertices and indices, then Draw may run several times on batch ranges of that same list, reading
 * what Upload left in the buffers. Draw asks TextureFor for each batch's texture, which uploads
 * pixels when they are new or have changed. All of it needs the GL context to be current.
 */
#include "korvel/render/GlOverlay.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "korvel/core/Log.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/render/Texture2D.h"

namespace korvel {
namespace {

// Positions are in pixels from the bottom left corner: with uScreen.x = 800, x = 0 maps to -1, 400
// to 0 and 800 to 1.
const char* const kOverlaySource = R"(
#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
#else
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
#endif
)";

// Returns the shader object even when compiling failed. Linking with it then fails as well, so the
// constructor handles both cases in one place.
GLuint CompileStage(GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error("The overlay shader did not compile: ", log);
    }
    return shader;
}

}  // namespace

GlOverlay::GlOverlay(bool gles) {
    const std::string head = gles ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, head + "#define VERTEX\n" + kOverlaySource);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, head + kOverlaySource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    // Returning here leaves the buffers and white_ at 0, which the destructor skips.
    if (!linked) {
        Log::Error("The overlay shader did not link; the UI is not drawn");
        glDeleteProgram(program_);
        program_ = 0;
        return;
    }
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    textureUniform_ = glGetUniformLocation(program_, "uTexture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this element buffer binding, so Draw only has to bind vao_. It must
    // stay bound until vao_ is unbound below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    // Batches without a texture sample this pixel; multiplying by white leaves just the vertex
    // colour, so they need no second program.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without this the texture would be incomplete
    // and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlOverlay::~GlOverlay() {
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
    if (white_) glDeleteTextures(1, &white_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Returns the GL texture for `texture`, uploading it on first use or when its version differs from
// the one stored. It binds to the active texture unit while uploading, so Draw selects unit 0
// first.
unsigned GlOverlay::TextureFor(const Texture2D* texture) {
    if (!texture) return white_;
    // A texture not seen before gets a new entry with id 0, which leads into the upload below.
    GpuTexture& gpu = textures_[texture->id()];
    if (gpu.id != 0 && gpu.version == texture->version()) return gpu.id;
    if (gpu.id == 0) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // The UI's atlases are never minified much, so no mipmaps: glyph edges stay crisp.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    const GLint filter = texture->filterMode == Texture2D::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Stored after the upload, so the next call with the same version returns early.
    gpu.version = texture->version();
    return gpu.id;
}

// Replaces the whole content of both buffers. Call it before the frame's first Draw, with the same
// list, because the batches' index ranges refer to this data.
void GlOverlay::Upload(const OverlayList& list) {
    if (!program_ || list.batches.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(OverlayVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Draws batches from firstBatch up to but not including endBatch, which must not exceed the list's
// batch count. List order is paint order, since there is no depth test: later batches cover
// earlier ones.
void GlOverlay::Draw(const OverlayList& list, int width, int height, std::size_t firstBatch, std::size_t endBatch) {
    if (!program_ || firstBatch >= endBatch) return;
    // Set on each call, because a 3D inset drawn between two ranges can leave other state behind.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque frame keeps it opaque: source 0.5
    // over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (std::size_t i = firstBatch; i < endBatch; ++i) {
        const OverlayBatch& batch = list.batches[i];
        // Batches with a model index of 0 or more are left out here; the caller draws the ranges
        // around them.
        if (batch.indexCount == 0 || batch.model >= 0) continue;
        if (batch.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor box counts pixels from the bottom left, the same origin as the vertex
            // positions.
            glScissor(batch.clipX, batch.clipY, batch.clipWidth, batch.clipHeight);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        // With an element buffer bound, the last argument is a byte offset: firstIndex 6 starts at
        // byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Depth writes must be on again before the next depth clear, because glClear obeys the depth
    // mask.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace korvel
