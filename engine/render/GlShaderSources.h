#pragma once

namespace engine::shaders {

/// Sun, shadow, ambient and fog helpers; put before lit fragment shaders.
extern const char* const kLightingCommon;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// The lit pair for meshes whose corners ShareFlatCorners shared; defines as for kLitVertex, and
/// SEA for batches that swim in the sea.
extern const char* const kLitFlatVertex;
extern const char* const kLitFlatFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;

} // namespace engine::shaders
