/*
 * Turns the shared shader text into a linked program for one set of defines and looks up its
 * uniform locations. Build compiles the text twice, once for each stage, links the two and points
 * the samplers at their texture units. A failure at any step is logged and gives a program with id
 * 0, so callers test id before use.
 */
#include "korvel/render/GlProgram.h"

#include <epoxy/gl.h>

#include "korvel/core/Log.h"
#include "korvel/render/GlShaderSource.h"

namespace korvel {
namespace {

// Returns 0 on failure with the shader already deleted, so Build only has to clean up the other
// stage.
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

}  // namespace

GlProgram GlProgram::Build(bool gles, const char* label, const std::string& defines) {
    // The version line must come before everything else in the source, so the defines follow it.
    // ES has no default float precision in fragment shaders, hence the precision lines.
    const std::string version = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                     : "#version 330 core\n";
    const std::string head = version + defines;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, head + "#define VERTEX\n" + kShaderSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, head + "#define FRAGMENT\n" + kShaderSource);
    GlProgram p;
    // One stage may have compiled while the other failed; the good one is freed here.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return p;
    }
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
        Log::Error("Shader program ", label, " did not link: ", log);
        glDeleteProgram(p.id);
        p.id = 0;
        return p;
    }
    // A uniform that the variant leaves out gives -1, and GL ignores writes to location -1, so
    // callers can set uniforms without checking the variant.
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.perPixel = at("uPerPixel");
    p.skyFrame = at("uSkyFrame");
    p.sky = at("uSky");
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
    // glUniform1i acts on the current program, so this one must be in use first; it is still
    // current when Build returns.
    glUseProgram(p.id);
    // Sampler units are stored in the program, so setting them once is enough: the surface texture
    // is read from unit 0 and the sky from unit 1.
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.sky, 1);
    return p;
}

// Clearing id makes a second call do nothing; the uniform locations keep their old values and mean
// nothing until a new Build.
void GlProgram::Delete() {
    if (id) glDeleteProgram(id);
    id = 0;
}

}  // namespace korvel
