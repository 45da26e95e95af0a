/*
 * Draws a DrawList through OpenGL, keeping GPU copies of meshes and textures by id and uploading
 * them again when their version changes. Draw and DrawInset both reset the GL state, bind the sky,
 * begin a pass, upload streamed geometry and then draw opaque before transparent items. For each
 * item, DrawItems chooses a shader variant, applies the material and binds the geometry. Repeated
 * GL calls are skipped by remembering the current program, material, geometry, culling and
 * winding, so code that changes one of these in GL must also update or reset its record. A current
 * GL context is needed throughout, destruction included.
 */
#include "korvel/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "korvel/core/Log.h"
#include "korvel/render/DrawList.h"
#include "korvel/render/Material.h"
#include "korvel/render/Mesh.h"
#include "korvel/render/Shader.h"
#include "korvel/render/Texture2D.h"

namespace korvel {
namespace {

/// GPU copies not drawn for this many frames are freed (a few seconds at any frame rate).
constexpr std::uint64_t kIdleFrames = 600;

// Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
// buffer must be bound beforehand.
void SetVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
}

void Uniform(int location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

/// A vertex array with its vertex and index buffers, left bound with the shared vertex layout set.
void GlBackend::CreateBuffers(GpuMesh& gpu) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    // The vertex array comes first because it records the index buffer binding and the attribute
    // pointers that follow.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    SetVertexLayout();
}

GlBackend::GlBackend(bool gles) : gles_(gles), passView_(std::make_unique<FrameView>()) {
    // The everyday program is built up front, so a back end that cannot compile says so at once.
    UseSurfaceProgram(0);
    sky_ = GlProgram::Build(gles_, "sky", "#define SKY\n");
    // The sky is drawn without vertex data, but a core profile still demands a bound vertex array.
    glGenVertexArrays(1, &emptyVao_);
    CreateBuffers(stream_);
    // Unbound so that a later index buffer binding cannot alter the stream's vertex array.
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    for (unsigned* texture : {&whiteTexture_, &backgroundTexture_}) {
        glGenTextures(1, texture);
        glBindTexture(GL_TEXTURE_2D, *texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The default minifying filter expects mipmaps; without this a one-level texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

GlBackend::~GlBackend() {
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.id);
    glDeleteVertexArrays(1, &stream_.vao);
    glDeleteBuffers(1, &stream_.vbo);
    glDeleteBuffers(1, &stream_.ibo);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &backgroundTexture_);
    for (GlProgram& program : surfaces_) program.Delete();
    sky_.Delete();
}

// Sends what stays constant over a pass. It reads the pass's view and lighting, so BeginPass must
// come first, and it switches programs without updating current_, which is left to the callers.
void GlBackend::SetFrameUniforms(const GlProgram& p) {
    const FrameView& view = *passView_;
    const FrameLighting& l = passLighting_;
    glUseProgram(p.id);
    glUniform2f(p.perPixel, 1.0f / static_cast<float>(std::max(view.width, 1)),
                1.0f / static_cast<float>(std::max(view.height, 1)));
    glUniform4f(p.skyFrame, l.skyUp.x, l.skyUp.y, l.skySlide,
                static_cast<float>(view.width) / static_cast<float>(view.height > 0 ? view.height : 1));
    glUniform1f(p.cameraRoll, l.cameraRoll);
    glUniform1f(p.cameraYaw, l.cameraYaw);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3f(p.cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform1f(p.curvature, view.curvature);
    glUniform3f(p.toLight, l.toLight.x, l.toLight.y, l.toLight.z);
    Uniform(p.lightColor, l.lightColor);
    Uniform(p.ambientSky, l.ambientSky);
    Uniform(p.ambientGround, l.ambientGround);
    glUniform1f(p.wrap, l.wrap);
    // Sent as the start and the reciprocal of the range: fog from 20 to 70 becomes (20, 0.02).
    // VariantFor makes the same test, so surface variants have no fog when the range is empty, and
    // nothing divides by zero.
    if (l.fogEnd > l.fogStart) glUniform2f(p.fog, l.fogStart, 1.0f / (l.fogEnd - l.fogStart));
}

// A new pass number makes each surface program's frame uniforms stale; UseSurfaceProgram sends
// them again on the program's first use in the pass.
void GlBackend::BeginPass(const FrameView& view, const FrameLighting& lighting) {
    ++pass_;
    *passView_ = view;
    passLighting_ = lighting;
    current_ = nullptr;
    boundMaterial_ = nullptr;
}

/// The sky texture, or without one the background colour as a one-pixel texture, on unit 1.
void GlBackend::BindSky(const FrameLighting& lighting) {
    glActiveTexture(GL_TEXTURE1);
    if (lighting.sky) {
        // The explicit bind is needed because TextureFor binds only when it uploads.
        glBindTexture(GL_TEXTURE_2D, TextureFor(lighting.sky));
        return;
    }
    glBindTexture(GL_TEXTURE_2D, backgroundTexture_);
    Color opaque = lighting.background;
    opaque.a = 1.0f;
    const Color32 colour = Color32::From(opaque);
    // The pixel is rewritten only when the 8-bit colour changes, so a steady background costs no
    // upload.
    if (colour != background_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &colour);
        background_ = colour;
    }
}

// Returns a set of bits that indexes surfaces_ and failed_. A lit, textured, culled material
// without fog, tint or cut-out yields Lit alone. Two-sidedness counts only for lit materials, so
// unlit ones share a program either way.
unsigned GlBackend::VariantFor(const Material& m, bool bothSides) const {
    unsigned variant = 0;
    if (m.shading == Material::Shading::Lit) variant |= bothSides ? Lit | TwoSided : Lit;
    if (m.fog && passLighting_.fogEnd > passLighting_.fogStart) {
        // Additive blending adds to what is behind it, so only a fade to black leaves the
        // background unchanged at full fog.
        variant |= m.blend == Material::BlendMode::Additive ? FogBlack : FogSky;
    }
    if (m.GetFloat(ShaderIds::Grayscale) != 0.0f || m.GetFloat(ShaderIds::Flash) != 0.0f) variant |= Tinted;
    if (m.isCutOut()) variant |= CutOut;
    if (!m.mainTexture) variant |= Plain;
    return variant;
}

// Makes the variant's program current, building it on first use. False means it could not be built
// and nothing may be drawn with it.
bool GlBackend::UseSurfaceProgram(unsigned variant) {
    GlProgram& program = surfaces_[variant];
    if (!program.id) {
        // A failed build is remembered, so it is not compiled again for every item and frame.
        if (failed_[variant]) return false;
        std::string defines = "#define SURFACE\n";
        if (variant & Lit) defines += "#define LIT\n";
        if (variant & TwoSided) defines += "#define TWO_SIDED\n";
        if (variant & FogSky) defines += "#define FOG_SKY\n";
        if (variant & FogBlack) defines += "#define FOG_BLACK\n";
        if (variant & Tinted) defines += "#define TINTED\n";
        if (variant & CutOut) defines += "#define CUT_OUT\n";
        if (variant & Plain) defines += "#define PLAIN\n";
        program = GlProgram::Build(gles_, ("surface " + std::to_string(variant)).c_str(), defines);
        if (!program.id) {
            failed_[variant] = true;
            return false;
        }
    }
    // Uniform values live in each program, so every variant needs its own refresh once per pass.
    if (program.pass != pass_) {
        SetFrameUniforms(program);
        program.pass = pass_;
        current_ = nullptr;  // SetFrameUniforms switched programs
    }
    if (current_ != &program) {
        glUseProgram(program.id);
        current_ = &program;
        boundMaterial_ = nullptr;  // the material's uniforms belong to the program they were set on
    }
    return true;
}

// Call after UseSurfaceProgram, since the uniforms go to current_. Materials are compared by
// address, so consecutive items sharing one skip all of this.
void GlBackend::ApplyMaterial(const Material& m, bool transparent) {
    if (boundMaterial_ == &m) return;
    boundMaterial_ = &m;
    const GlProgram& p = *current_;
    if (m.mainTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture.get()));
    }
    glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
    Uniform(p.emission, m.emissionColor);
    // The two visibilities multiply, so 0.5 and 0.5 leave an opacity of 0.25.
    const float opacity = m.GetFloat(ShaderIds::Visibility) * m.GetFloat(ShaderIds::DistanceVisibility);
    glUniform3f(p.surface, m.GetFloat(ShaderIds::Grayscale), m.GetFloat(ShaderIds::Flash), opacity);
    if (m.isCutOut()) glUniform1f(p.cutOff, m.GetFloat(ShaderIds::CutOff));
    glUniform4f(p.textureTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);
    if (transparent) {
        if (m.blend == Material::BlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
}

// Returns the mesh's GPU copy, uploading it when the version differs. On a match nothing is bound,
// so the caller must bind the vertex array itself.
const GlBackend::GpuMesh& GlBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.id()];
    gpu.lastUsed = frame_;
    if (gpu.version == mesh.version()) return gpu;
    if (!gpu.vao) {
        CreateBuffers(gpu);
    } else {
        // Binding the vertex array brings back its index buffer, but GL_ARRAY_BUFFER is not part
        // of that state and needs its own bind.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    std::vector<GpuVertex> vertices(mesh.vertices().size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.vertices()[i];
        // Streams shorter than the positions are filled in: with 4 vertices and 2 normals, the
        // last two point up. Colours fall back to white and uv to zero.
        vertices[i].normal = i < mesh.normals().size() ? mesh.normals()[i] : Vector3(0.0f, 1.0f, 0.0f);
        vertices[i].color = Color32::From(i < mesh.colors().size() ? mesh.colors()[i] : Color::white());
        vertices[i].uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2(0.0f);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    gpu.version = mesh.version();
    // The upload left this mesh's vertex array bound; recording it spares DrawItems a second bind.
    boundMesh_ = &mesh;
    boundStream_ = false;
    return gpu;
}

// Uploads into whichever texture unit is active, so callers select the unit first. Null gives the
// white pixel.
unsigned GlBackend::TextureFor(const Texture2D* texture) {
    if (!texture) return whiteTexture_;
    GpuTexture& gpu = textures_[texture->id()];
    gpu.lastUsed = frame_;
    if (gpu.version == texture->version()) return gpu.id;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    const bool point = texture->filterMode == Texture2D::FilterMode::Point;
    const GLint wrap = texture->wrapMode == Texture2D::WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    if (texture->mipmaps && !point) glGenerateMipmap(GL_TEXTURE_2D);
    // The filter must match the levels present: asking for mipmaps that were not generated would
    // leave the texture incomplete. Filter and wrap settings are applied only here, so changes to
    // them wait for the next upload.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (texture->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = texture->version();
    return gpu.id;
}

// Leaves the stream's vertex array bound and recorded. The index upload relies on it, because the
// index buffer is reached through the vertex array.
void GlBackend::UploadStream(const DrawList& list) {
    if (list.streamIndices.empty()) return;
    glBindVertexArray(stream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, stream_.vbo);
    // Orphaning: a fresh store each frame, so the driver never waits for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.streamVertices.size() * sizeof(GpuVertex)),
                 list.streamVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.streamIndices.size() * sizeof(std::uint32_t)),
                 list.streamIndices.data(), GL_STREAM_DRAW);
    boundStream_ = true;
    boundMesh_ = nullptr;
}

// Draws items in the order given. The program must be chosen before the material and matrices,
// whose uniforms are set on current_.
void GlBackend::DrawItems(const std::vector<DrawItem>& items, bool transparent) {
    for (const DrawItem& item : items) {
        // Streamed ribbons and billboards may face either way; meshes cull their backs unless two-sided.
        const bool cull = item.mesh && !item.material->doubleSided;
        // An item whose program cannot be built is left out while the rest still draw.
        if (!UseSurfaceProgram(VariantFor(*item.material, !cull))) continue;
        ApplyMaterial(*item.material, transparent);
        if (cull != cullEnabled_) {
            if (cull) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
            cullEnabled_ = cull;
        }
        if (item.mesh) {
            const GpuMesh& gpu = MeshFor(*item.mesh);
            // MeshFor may have just bound this mesh while uploading it, in which case nothing is
            // left to do.
            if (boundMesh_ != item.mesh || boundStream_) {
                glBindVertexArray(gpu.vao);
                boundMesh_ = item.mesh;
                boundStream_ = false;
            }
        } else if (!boundStream_) {
            glBindVertexArray(stream_.vao);
            boundStream_ = true;
            boundMesh_ = nullptr;
        }
        // A mirroring model matrix (a negative scale) reverses every triangle's winding on screen:
        // without swapping which winding is the front, the object would be drawn inside out.
        const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
        if (mirrored != mirroredFronts_) {
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            mirroredFronts_ = mirrored;
        }
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // multiplies a normal's x by 0.5.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(current_->model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(current_->normalMatrix, 1, GL_FALSE, &normal[0][0]);
        // The offset is in bytes, so firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.firstIndex) * sizeof(std::uint32_t)));
    }
}

void GlBackend::Draw(const FrameView& view, const FrameLighting& lighting, const DrawList& list) {
    // DrawInset does not advance this counter, so idle time is counted in calls to Draw.
    ++frame_;
    SetFrameSize(view.width, view.height);
    // The records are dropped because the previous draw ended with no vertex array bound.
    boundMaterial_ = nullptr;
    boundMesh_ = nullptr;
    boundStream_ = false;

    glViewport(0, 0, view.width, view.height);
    // glClear obeys the depth mask, so writes must be on before the clear.
    glDepthMask(GL_TRUE);
    // Depth only: the sky pass below paints every pixel the geometry leaves, so a colour clear would be
    // a whole screen written for nothing.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL also accepts fragments at exactly the cleared depth of 1, which LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the left-handed world winds its fronts clockwise
    mirroredFronts_ = false;
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    cullEnabled_ = true;
    glDisable(GL_BLEND);

    // Unit 1 keeps this texture for the whole pass, as materials bind theirs to unit 0.
    BindSky(lighting);
    BeginPass(view, lighting);
    UploadStream(list);
    DrawItems(list.opaque, false);

    // The sky after the opaque pass: it only fills what nothing covered.
    SetFrameUniforms(sky_);
    // The sky's program is now active; without this reset a transparent item could take its old
    // program for bound and draw with the wrong one.
    current_ = nullptr;
    // Depth writes stay off through the transparent items too: they are hidden by opaque geometry
    // but do not hide each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    cullEnabled_ = false;
    glBindVertexArray(emptyVao_);
    // No buffer feeds these three vertices, so the vertex shader has to produce their positions.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    boundMesh_ = nullptr;
    boundStream_ = false;

    if (!list.transparent.empty()) {
        glEnable(GL_BLEND);
        DrawItems(list.transparent, true);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    if (frame_ % 120 == 0) CollectGarbage();
}

// Draws a list into a rectangle over the existing picture, with no colour clear and no sky
// triangle. A given scissor holds x, y, width and height, and replaces the rectangle as the clip
// area.
void GlBackend::DrawInset(const FrameView& view, const FrameLighting& lighting, const DrawList& list, int x, int y,
                          const int* scissor) {
    boundMaterial_ = nullptr;
    boundMesh_ = nullptr;
    boundStream_ = false;
    // glClear ignores the viewport but obeys the scissor, which therefore confines the depth clear
    // to the inset.
    glEnable(GL_SCISSOR_TEST);
    if (scissor) {
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    } else {
        glScissor(x, y, view.width, view.height);
    }
    glViewport(x, y, view.width, view.height);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    mirroredFronts_ = false;
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    cullEnabled_ = true;
    glDisable(GL_BLEND);
    // A model shown in the UI stands in no fog.
    FrameLighting clear = lighting;
    // Equal ends fail the strict comparison in both VariantFor and SetFrameUniforms, which
    // switches fog off.
    clear.fogStart = clear.fogEnd = 0.0f;
    BindSky(lighting);
    BeginPass(view, clear);
    UploadStream(list);
    DrawItems(list.opaque, false);
    if (!list.transparent.empty()) {
        glEnable(GL_BLEND);
        // No sky pass separates the two lists here. If the last opaque item and the first
        // transparent one shared a material, ApplyMaterial would return early and never set the
        // blend function.
        boundMaterial_ = nullptr;
        DrawItems(list.transparent, true);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Later drawing expects the whole frame again, not the inset's rectangle.
    glViewport(0, 0, width_, height_);
}

void GlBackend::CollectGarbage() {
    std::erase_if(meshes_, [this](auto& entry) {
        // Draw calls this every 120 frames, so a copy last used in frame 1000 survives the check
        // at 1560 and goes at 1680. If it is drawn again later, it is simply uploaded anew.
        if (frame_ - entry.second.lastUsed < kIdleFrames) return false;
        glDeleteVertexArrays(1, &entry.second.vao);
        glDeleteBuffers(1, &entry.second.vbo);
        glDeleteBuffers(1, &entry.second.ibo);
        return true;
    });
    std::erase_if(textures_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsed < kIdleFrames) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

// Blocks until the GPU has completed every command issued so far.
void GlBackend::Finish() const { glFinish(); }

// Copies the frame out with the top row first. Returns false for an empty frame, leaving the
// outputs alone, or for a GL error, when they have already been overwritten.
bool GlBackend::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) const {
    if (width_ <= 0 || height_ <= 0) return false;
    width = width_;
    height = height_;
    std::vector<Color32> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Drains errors left by earlier calls, so the final check reports only this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // GL delivers the bottom row first: with height 4, row 0 lands in row 3.
        const auto flipped = static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
        std::copy(bottomUp.begin() + static_cast<std::ptrdiff_t>(row),
                  bottomUp.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(width)),
                  pixels.begin() + static_cast<std::ptrdiff_t>(flipped));
    }
    // The window is opaque whatever the blending left in the alpha channel.
    for (Color32& p : pixels) p.a = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace korvel
