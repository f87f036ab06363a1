/*
 * Holds one 32-bit mask per layer, where bit b of row a says that the two layers interact. Edits
 * write both halves of a pair and loading goes through FromRows, so the matrix stays symmetric.
 * Layers outside 0 to 31 collide with nothing, and edits to them are ignored.
 */
#include "engine/physics/LayerMatrix.h"

#include <charconv>

namespace engine {
namespace {

constexpr std::uint32_t kAll = 0xffffffffu;

bool ValidLayer(int l) {
    return l >= 0 && l < LayerMatrix::kLayers;
}

} // namespace

LayerMatrix LayerMatrix::FromRows(const std::array<std::uint32_t, kLayers>& rows) {
    LayerMatrix m;
    // Both rows must list each other: if row 8 lists 0 but row 0 leaves out 8, neither bit is set.
    for (int a = 0; a < kLayers; ++a)
        for (int b = 0; b < kLayers; ++b)
            if ((rows[a] >> b & 1u) && (rows[b] >> a & 1u)) m.masks_[a] |= 1u << b;
    return m;
}

LayerMatrix LayerMatrix::All() {
    LayerMatrix m;
    m.masks_.fill(kAll);
    return m;
}

bool LayerMatrix::Collides(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return masks_[a] >> b & 1u;
}

void LayerMatrix::Set(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (collide) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

std::uint32_t LayerMatrix::Mask(int layer) const {
    return ValidLayer(layer) ? masks_[layer] : 0u;
}

bool LayerMatrix::Load(const Json& json, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (!json.is_object()) return fail("layer matrix: expected an object of layer rows");
    std::array<std::uint32_t, kLayers> rows;
    // Full rows let the listed side decide alone: {"8": [0]} leaves layer 8 colliding just with
    // layer 0.
    rows.fill(kAll);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        int layer = -1;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
        // from_chars stops quietly at the first odd character, so the end check is what rejects a
        // key like "8x".
        if (ec != std::errc() || end != key.data() + key.size() || !ValidLayer(layer))
            return fail("layer matrix: '" + key + "' is not a layer 0-31");
        if (!it.value().is_array()) return fail("layer matrix: row '" + key + "' must be an array of layers");
        std::uint32_t row = 0;
        for (const Json& v : it.value()) {
            if (!v.is_number_integer() || !ValidLayer(v.get<int>()))
                return fail("layer matrix: row '" + key + "' holds " + v.dump() + ", not a layer 0-31");
            row |= 1u << v.get<int>();
        }
        rows[layer] = row;
    }
    *this = FromRows(rows);
    return true;
}

} // namespace engine
