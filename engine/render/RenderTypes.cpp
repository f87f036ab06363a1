/*
 * Describes the render types to the type registry as pairs of a string name and a member pointer.
 * The enum and the records come first, then the components, with Drawable ahead of those that name
 * it as their base. Renaming a member breaks the build here, while its string is independent and
 * can stay as it is for content that uses it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WaterSurface.h"

namespace engine {

void RegisterRenderTypes() {
    // SetUpView turns these into two flags: Color clears both colour and depth, Depth clears depth
    // alone, and Nothing keeps both from what was drawn before.
    RegisterEnum<CameraClear>(
        {{"Color", CameraClear::Color}, {"Depth", CameraClear::Depth}, {"Nothing", CameraClear::Nothing}});

    RegisterRecord<MeshShape>("MeshShape")
        .Field("shape", &MeshShape::shape)
        .Field("size", &MeshShape::size)
        .Field("radius", &MeshShape::radius)
        .Field("radiusTop", &MeshShape::radiusTop)
        .Field("height", &MeshShape::height)
        .Field("cornerRadius", &MeshShape::cornerRadius)
        .Field("segments", &MeshShape::segments)
        .Field("rings", &MeshShape::rings)
        .Field("cells", &MeshShape::cells)
        .Field("color", &MeshShape::color);
    // AddMesh packs several of these together for each instance: vertexColors travels as 1 or 0 in
    // the fourth component of the emission, and the texture offset and scale share one vector.
    RegisterRecord<Material>("Material")
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("vertexColors", &Material::vertexColors)
        .Field("transparent", &Material::transparent)
        .Field("emission", &Material::emission)
        .Field("textureOffset", &Material::textureOffset)
        .Field("textureScale", &Material::textureScale)
        .Field("castShadows", &Material::castShadows)
        .Field("unlit", &Material::unlit);

    // The rect is in fractions of the scene size: {0.5, 0, 0.5, 1} on 1280 x 720 gives a viewport
    // at 640, 0 of 640 x 720, and neither side falls below one pixel. Cameras draw by ascending
    // depth, and equal depths keep the order they were added in. Bit n of cullingMask admits layer
    // n; layers outside 0 to 31 are drawn whatever the mask says. The orthographic size is half
    // the view's height, so 5 spans 10 units.
    RegisterComponent<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask);

    // The material is listed once here; the components below name Drawable as their base and add
    // just their own fields.
    RegisterComponent<Drawable>("Drawable").Field("material", &Drawable::material);
    RegisterComponent<MeshRenderer>("MeshRenderer").Base<Drawable>().Field("mesh", &MeshRenderer::mesh);
    RegisterComponent<SpriteRenderer>("SpriteRenderer")
        .Base<Drawable>()
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("billboard", &SpriteRenderer::billboard);
    RegisterComponent<LineRenderer>("LineRenderer")
        .Base<Drawable>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    RegisterComponent<TrailRenderer>("TrailRenderer")
        .Base<Drawable>()
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting);
    RegisterComponent<WaterSurface>("WaterSurface")
        .Base<Drawable>()
        .Field("size", &WaterSurface::size)
        .Field("cells", &WaterSurface::cells)
        .Field("shallowColor", &WaterSurface::shallowColor)
        .Field("deepColor", &WaterSurface::deepColor)
        .Field("depthRange", &WaterSurface::depthRange)
        .Field("waveHeight", &WaterSurface::waveHeight)
        .Field("waveLength", &WaterSurface::waveLength)
        .Field("waveSpeed", &WaterSurface::waveSpeed)
        .Field("foamWidth", &WaterSurface::foamWidth);

    // No direction is listed because the renderer takes it from the transform's forward axis.
    // Intensity scales the light's colour but not the two ambient colours, and the shadow distance
    // is cut to the camera's far plane when that is nearer.
    RegisterComponent<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance)
        .Field("shadowSoftness", &Light::shadowSoftness)
        .Field("ambientSky", &Light::ambientSky)
        .Field("ambientGround", &Light::ambientGround);
    // The renderer uses the first fog in its list and keeps the end at least 0.01 past the start,
    // so a start of 20 with an end of 10 fades out by 20.01.
    RegisterComponent<Fog>("Fog").Field("color", &Fog::color).Field("start", &Fog::start).Field("end", &Fog::end);

    RegisterComponent<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset)
        .Field("damping", &VirtualCamera::damping)
        .Field("lookAtDamping", &VirtualCamera::lookAtDamping)
        .Field("fieldOfView", &VirtualCamera::fieldOfView);
    RegisterComponent<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("manualUpdate", &CameraBrain::manualUpdate)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

} // namespace engine
