#pragma once

namespace korvel {

/// The one shader source every program is compiled from; the back end puts a version line, the stage and
/// the program's defines in front (VERTEX or FRAGMENT; SURFACE with its variant's features, or SKY), so
/// phones (GLSL ES 3.00) and desktops (GLSL 3.30) run the same text.
extern const char* const kShaderSource;

}  // namespace korvel
