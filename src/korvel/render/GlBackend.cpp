#include "korvel/render/GlBackend.h"

#include <epoxy/gl.h>

#include <string>

#include "korvel/core/Log.h"
#include "korvel/render/DrawList.h"
#include "korvel/render/GlShaderSource.h"
#include "korvel/render/Material.h"
#include "korvel/render/Mesh.h"
#include "korvel/render/Shader.h"
#include "korvel/render/Texture2D.h"

namespace korvel {
namespace {

/// GPU copies not drawn for this many frames are freed (a few seconds at any frame rate).
constexpr std::uint64_t kIdleFrames = 600;

GLuint Compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error("Shader did not compile: ", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void SetVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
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
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    SetVertexLayout();
}

GlBackend::GlBackend(bool gles) : gles_(gles) {
    surface_ = Build("SURFACE");
    sky_ = Build("SKY");
    glGenVertexArrays(1, &emptyVao_);
    CreateBuffers(stream_);
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
    if (surface_.id) glDeleteProgram(surface_.id);
    if (sky_.id) glDeleteProgram(sky_.id);
}

GlBackend::Program GlBackend::Build(const char* variant) {
    const std::string version = gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                      : "#version 330 core\n";
    const std::string head = version + "#define " + variant + "\n";
    const GLuint vertex = Compile(GL_VERTEX_SHADER, head + "#define VERTEX\n" + kShaderSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, head + "#define FRAGMENT\n" + kShaderSource);
    Program p;
    if (!vertex || !fragment) return p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vertex);
    glAttachShader(p.id, fragment);
    glLinkProgram(p.id);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof(log), nullptr, log);
        Log::Error("Shader program ", variant, " did not link: ", log);
        glDeleteProgram(p.id);
        p.id = 0;
        return p;
    }
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewport = at("uViewport");
    p.skyFrame = at("uSkyFrame");
    p.sky = at("uSky");
    p.hasSky = at("uHasSky");
    p.background = at("uBackground");
    p.cameraRoll = at("uCameraRoll");
    p.cameraYaw = at("uCameraYaw");
    p.viewProjection = at("uViewProjection");
    p.cameraPosition = at("uCameraPosition");
    p.curvature = at("uCurvature");
    p.model = at("uModel");
    p.normalMatrix = at("uNormalMatrix");
    p.textureTransform = at("uTextureTransform");
    p.mainTex = at("uMainTex");
    p.color = at("uColor");
    p.emission = at("uEmission");
    p.surface = at("uSurface");
    p.cutOff = at("uCutOff");
    p.toLight = at("uToLight");
    p.lightColor = at("uLightColor");
    p.ambientSky = at("uAmbientSky");
    p.ambientGround = at("uAmbientGround");
    p.wrap = at("uWrap");
    p.fog = at("uFog");
    glUseProgram(p.id);
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.sky, 1);
    return p;
}

void GlBackend::SetFrameUniforms(const Program& p, const FrameView& view, const FrameLighting& l) {
    glUseProgram(p.id);
    glUniform2f(p.viewport, static_cast<float>(view.width), static_cast<float>(view.height));
    glUniform4f(p.skyFrame, l.skyUp.x, l.skyUp.y, l.skySlide,
                static_cast<float>(view.width) / static_cast<float>(view.height > 0 ? view.height : 1));
    glUniform1f(p.hasSky, l.sky ? 1.0f : 0.0f);
    Uniform(p.background, l.background);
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
    fogStart_ = l.fogStart;
    fogEnd_ = l.fogEnd;
}

void GlBackend::ApplyMaterial(const Material& m, bool transparent) {
    if (boundMaterial_ == &m) return;
    boundMaterial_ = &m;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture.get()));
    glUniform4f(surface_.color, m.color.r, m.color.g, m.color.b, m.color.a);
    Uniform(surface_.emission, m.emissionColor);
    const float opacity = m.GetFloat(ShaderIds::Visibility) * m.GetFloat(ShaderIds::DistanceVisibility);
    glUniform4f(surface_.surface, m.shading == Material::Shading::Unlit ? 1.0f : 0.0f, m.GetFloat(ShaderIds::Grayscale),
                m.GetFloat(ShaderIds::Flash), opacity);
    // At 1 or more nothing is cut, however far the texture coordinates run (sweeps count them in world units).
    const float cutOff = m.GetFloat(ShaderIds::CutOff);
    glUniform1f(surface_.cutOff, cutOff >= 1.0f ? 3.0e38f : cutOff);
    glUniform4f(surface_.textureTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);
    const float fogMode = !m.fog ? 0.0f : (m.blend == Material::BlendMode::Additive ? 2.0f : 1.0f);
    glUniform3f(surface_.fog, fogStart_, fogEnd_, fogMode);
    if (transparent) {
        if (m.blend == Material::BlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
}

const GlBackend::GpuMesh& GlBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.id()];
    gpu.lastUsed = frame_;
    if (gpu.version == mesh.version()) return gpu;
    if (!gpu.vao) {
        CreateBuffers(gpu);
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    std::vector<GpuVertex> vertices(mesh.vertices().size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.vertices()[i];
        vertices[i].normal = i < mesh.normals().size() ? mesh.normals()[i] : Vector3(0.0f, 1.0f, 0.0f);
        vertices[i].color = Color32::From(i < mesh.colors().size() ? mesh.colors()[i] : Color::white());
        vertices[i].uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2(0.0f);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    gpu.version = mesh.version();
    boundMesh_ = &mesh;
    boundStream_ = false;
    return gpu;
}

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (texture->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = texture->version();
    return gpu.id;
}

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

void GlBackend::DrawItems(const std::vector<DrawItem>& items, bool transparent) {
    for (const DrawItem& item : items) {
        ApplyMaterial(*item.material, transparent);
        // Streamed ribbons and billboards may face either way; meshes cull their backs unless two-sided.
        const bool cull = item.mesh && !item.material->doubleSided;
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
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(surface_.model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(surface_.normalMatrix, 1, GL_FALSE, &normal[0][0]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.firstIndex) * sizeof(std::uint32_t)));
    }
}

void GlBackend::Draw(const FrameView& view, const FrameLighting& lighting, const DrawList& list) {
    ++frame_;
    width_ = view.width;
    height_ = view.height;
    boundMaterial_ = nullptr;
    boundMesh_ = nullptr;
    boundStream_ = false;

    glViewport(0, 0, view.width, view.height);
    glDepthMask(GL_TRUE);
    glClearColor(lighting.background.r, lighting.background.g, lighting.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the left-handed world winds its fronts clockwise
    mirroredFronts_ = false;
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    cullEnabled_ = true;
    glDisable(GL_BLEND);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureFor(lighting.sky));
    SetFrameUniforms(surface_, view, lighting);
    UploadStream(list);
    DrawItems(list.opaque, false);

    // The sky after the opaque pass: it only fills what nothing covered.
    SetFrameUniforms(sky_, view, lighting);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    cullEnabled_ = false;
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    boundMesh_ = nullptr;
    boundStream_ = false;

    if (!list.transparent.empty()) {
        glUseProgram(surface_.id);
        glEnable(GL_BLEND);
        boundMaterial_ = nullptr;
        DrawItems(list.transparent, true);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    if (frame_ % 120 == 0) CollectGarbage();
}

void GlBackend::DrawInset(const FrameView& view, const FrameLighting& lighting, const DrawList& list, int x, int y,
                          const int* scissor) {
    boundMaterial_ = nullptr;
    boundMesh_ = nullptr;
    boundStream_ = false;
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
    clear.fogStart = clear.fogEnd = 0.0f;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureFor(lighting.sky));
    SetFrameUniforms(surface_, view, clear);
    UploadStream(list);
    DrawItems(list.opaque, false);
    if (!list.transparent.empty()) {
        glEnable(GL_BLEND);
        boundMaterial_ = nullptr;
        DrawItems(list.transparent, true);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glViewport(0, 0, width_, height_);
}

void GlBackend::CollectGarbage() {
    std::erase_if(meshes_, [this](auto& entry) {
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

void GlBackend::Finish() const { glFinish(); }

bool GlBackend::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) const {
    if (width_ <= 0 || height_ <= 0) return false;
    width = width_;
    height = height_;
    std::vector<Color32> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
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
