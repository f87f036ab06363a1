#pragma once

namespace engine::shaders {

/// Sun, shadow, ambient and fog helpers; put before lit fragment shaders.
extern const char* const kLightingCommon;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;

} // namespace engine::shaders
