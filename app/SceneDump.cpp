/*
 * Builds a JSON picture of the active scene followed by the persistent one. DumpScenes walks the
 * roots of both, and DumpObject appends one flat entry for an object before recursing into its
 * children, so nesting shows only in the paths. The helpers choose a readable component name and
 * shorten the coordinates.
 */
#include "app/SceneDump.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cmath>
#include <memory>

namespace app {
namespace {

std::string TypeNameOf(const engine::Component& c) {
    if (const auto* info = engine::TypeRegistry::Instance().Of(c)) return info->name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with free; on failure the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                             std::free);
    std::string n = status == 0 && d ? d.get() : typeid(c).name();
    // Namespaces are cut off: a::b::Lamp becomes Lamp.
    auto colon = n.rfind("::");
    return colon == std::string::npos ? n : n.substr(colon + 2);
}

// Keeps three decimals, working in double: 1.23456 becomes 1.235.
double Round(float v) {
    return std::round(double(v) * 1000.0) / 1000.0;
}

void DumpObject(engine::GameObject& g, engine::Json& out) {
    engine::Json o = engine::Json::object();
    o["path"] = g.Path();
    o["active"] = g.ActiveInHierarchy();
    o["tag"] = g.Tag();
    o["layer"] = g.Layer();
    glm::vec3 p = g.transform().Position();
    o["position"] = engine::Json::array({Round(p.x), Round(p.y), Round(p.z)});
    engine::Json comps = engine::Json::array();
    const std::string* text = nullptr;
    for (auto& c : g.Components()) {
        comps.push_back(TypeNameOf(*c));
        // The first component with a text wins; later ones are not asked.
        if (!text) text = c->DisplayText();
    }
    o["components"] = std::move(comps);
    if (text) o["text"] = *text;
    out.push_back(std::move(o));
    for (auto& child : g.Children())
        DumpObject(*child, out);
}

} // namespace

engine::Json DumpScenes(engine::World& world) {
    engine::Json scenes = engine::Json::array();
    for (engine::Scene* s : {&world.Scenes().ActiveScene(), &world.Scenes().PersistentScene()}) {
        engine::Json objects = engine::Json::array();
        for (auto& r : s->Roots())
            DumpObject(*r, objects);
        scenes.push_back(engine::Json{{"name", s->Name()}, {"objects", std::move(objects)}});
    }
    return engine::Json{{"scenes", std::move(scenes)}};
}

} // namespace app
