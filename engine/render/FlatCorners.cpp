/*
 * Rebuilds a faceted mesh with fewer vertices by letting faces share corners, given that only a
 * triangle's last corner supplies its normal and colour. Triangles are handled in order: each one
 * picks the vertex that will carry its light, then fills its other two corners with whatever
 * vertex lies at the same place. A vertex is free until a face claims it; from then on its normal
 * and colour stay fixed. The result depends on triangle order, as earlier faces claim first.
 */
#include "engine/render/FlatCorners.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// Corners merge only when bit-identical, so triangles stay exactly where they were.
struct CornerKey {
    std::array<std::uint32_t, 5> bits{};
    bool operator==(const CornerKey& o) const { return bits == o.bits; }
};

struct CornerKeyHash {
    std::size_t operator()(const CornerKey& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t b : k.bits)
            h = (h ^ b) * 1099511628211ull;
        // Folds the high bits into the low ones, which choose the bucket in tables that use only
        // those.
        return std::size_t(h ^ (h >> 29));
    }
};

// Normal and colour are left out of the key, so corners of differently lit faces can meet in one
// vertex.
CornerKey KeyOf(const MeshVertex& v) {
    CornerKey k;
    const float f[5] = {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y};
    for (int i = 0; i < 5; ++i) {
        // +0 and -0 are one place.
        const float x = f[i] == 0.0f ? 0.0f : f[i];
        std::memcpy(&k.bits[std::size_t(i)], &x, sizeof x);
    }
    return k;
}

bool SameFace(const MeshVertex& a, const MeshVertex& b) {
    return a.normal == b.normal && a.color == b.color;
}

constexpr std::uint32_t kNone = 0xffffffffu;

} // namespace

std::optional<FlatCornerMesh> ShareFlatCorners(const Mesh& mesh) {
    if (mesh.indices.size() % 3 != 0) return std::nullopt;
    FlatCornerMesh out;
    out.indices.reserve(mesh.indices.size());
    std::vector<bool> claimed;          // some face's light is on the vertex
    // Together with the map this forms linked lists: the map holds the newest vertex at a place,
    // and each entry here points to the one before. With vertices 0, 4 and 9 at one place the map
    // gives 9, then 4, then 0, then kNone.
    std::vector<std::uint32_t> sameKey; // the next vertex at the same place
    std::unordered_map<CornerKey, std::uint32_t, CornerKeyHash> first;
    first.reserve(mesh.vertices.size());

    // Grows the vertices, the claims and the links in step, since one id indexes all three.
    auto add = [&](const MeshVertex& v, const CornerKey& key, bool claim) {
        const auto id = std::uint32_t(out.vertices.size());
        out.vertices.push_back(v);
        claimed.push_back(claim);
        auto [it, fresh] = first.try_emplace(key, id);
        if (fresh) {
            sameKey.push_back(kNone);
        } else {
            sameKey.push_back(it->second);
            it->second = id;
        }
        return id;
    };

    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        std::array<const MeshVertex*, 3> c{};
        std::array<CornerKey, 3> keys;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t i = mesh.indices[t + k];
            if (i >= mesh.vertices.size()) return std::nullopt;
            c[k] = &mesh.vertices[i];
            keys[k] = KeyOf(*c[k]);
        }
        if (!SameFace(*c[0], *c[1]) || !SameFace(*c[0], *c[2])) return std::nullopt;

        // The last corner: a vertex already lit as this face, else a free one, else a new one.
        int bestCorner = 2, bestScore = -1;
        std::uint32_t bestVertex = kNone;
        // Scores are 2 for a vertex claimed with the same light, 1 for a free one and -1 for one
        // claimed with another light, which never beats the starting -1. Corner 2 is tried first
        // and only a higher score replaces it, so ties keep the original corner order.
        for (int k = 2; k >= 0 && bestScore < 2; --k) {
            auto it = first.find(keys[std::size_t(k)]);
            for (std::uint32_t v = it == first.end() ? kNone : it->second; v != kNone; v = sameKey[v]) {
                const int score = !claimed[v] ? 1 : SameFace(out.vertices[v], *c[0]) ? 2 : -1;
                if (score > bestScore) {
                    bestScore = score;
                    bestCorner = k;
                    bestVertex = v;
                    if (score == 2) break;
                }
            }
        }
        if (bestVertex == kNone) {
            // With nothing usable found, bestCorner is still 2, so the original last corner gets
            // the new vertex.
            bestVertex = add(*c[std::size_t(bestCorner)], keys[std::size_t(bestCorner)], true);
        } else if (!claimed[bestVertex]) {
            claimed[bestVertex] = true;
            // Faces already using this free vertex have it as one of their first two corners,
            // where its normal and colour are not read, so overwriting them changes no earlier
            // face.
            out.vertices[bestVertex].normal = c[0]->normal;
            out.vertices[bestVertex].color = c[0]->color;
        }
        // Turning the corners round keeps the winding.
        for (int step = 1; step <= 2; ++step) {
            // If corner 0 carries the light, the order becomes 1, 2, 0, the same cycle as 0, 1, 2.
            const auto k = std::size_t((bestCorner + step) % 3);
            auto it = first.find(keys[k]);
            // A vertex added here starts unclaimed, so a later face can still put its light on it.
            out.indices.push_back(it != first.end() ? it->second : add(*c[k], keys[k], false));
        }
        out.indices.push_back(bestVertex);
    }
    return out;
}

} // namespace engine
