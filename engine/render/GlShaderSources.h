#pragma once

namespace engine::shaders {

/// Sun, shadow, ambient and fog helpers; put before lit fragment shaders.
extern const char* const kLightingCommon;
/// What both lit vertex stages read (the mesh, the copy, the view) and the helpers they share.
/// Goes before either.
extern const char* const kLitVertexInputs;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// The lit pair for meshes whose corners ShareFlatCorners shared; defines as for kLitVertex, and
/// SEA for batches that swim in the sea.
extern const char* const kLitFlatVertex;
extern const char* const kLitFlatFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sea floor bake: heights from above, then the foam's distance round the waterline.
extern const char* const kSeaFloorVertex;
extern const char* const kSeaFloorFragment;
extern const char* const kFoamRingVertex;
extern const char* const kFoamRingFragment;
/// Foam round things moving through the water, drawn over it as capsules on its surface.
extern const char* const kFoamMoverVertex;
extern const char* const kFoamMoverFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;

} // namespace engine::shaders
