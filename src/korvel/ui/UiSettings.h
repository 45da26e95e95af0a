#pragma once

#include "korvel/app/PerEngine.h"

namespace korvel {

class Engine;

/// Reading comfort that every canvas of one engine follows, whoever built its screens. The app makes it
/// beside the engine; without one, text shows at its authored size.
class UiSettings final : public PerEngine<UiSettings> {
public:
    static constexpr float MAX_TEXT_SCALE = 2.0f;

    explicit UiSettings(Engine& engine) : PerEngine<UiSettings>(engine, this) {}
    UiSettings(const UiSettings&) = delete;
    UiSettings& operator=(const UiSettings&) = delete;

    /// Letters grow by this (1 to MAX_TEXT_SCALE), each label only as far as its box lets it: a line never
    /// leaves the box it was authored for, and nothing gets smaller than authored.
    float textScale = 1.0f;

    /// The engine's text scale, 1 without settings; out-of-range values are held to the range.
    static float TextScaleOf(const Engine& engine);
};

}  // namespace korvel
