/*
 * Builds piles of note bundles and coins, plus one loose coin, out of plain boxes and cylinders.
 * AddTo gives the catalog a named generator for each level, and the mesh is built when that
 * generator runs. LevelFor turns an amount of money into the level number those names end with, so
 * a caller can go from amount to name to mesh. The builders share only the colours and sizes below
 * and keep nothing between calls.
 */
#include "src/art/MoneyMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"

#include <algorithm>
#include <string>

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {
const Color kNote = ArtKit::Hex("#5DBB63");
const Color kNoteDark = ArtKit::Hex("#3E8E47");
const Color kBand = ArtKit::Hex("#F4E3B2");
const Color kGold = ArtKit::Hex("#FFC93C");
const Color kGoldDark = ArtKit::Hex("#D99A1E");

constexpr float kNoteW = 0.5f, kNoteD = 0.25f, kBundleH = 0.07f;
constexpr float kCoinR = 0.1f, kCoinH = 0.035f;
} // namespace

void MoneyMeshes::AddTo(std::vector<ArtEntry>& entries) {
    for (int level = 1; level <= kLevels; ++level) {
        // Captures level by value, because the stored lambda outlives this pass of the loop.
        entries.push_back({"Money Notes " + std::to_string(level), 1, [level](std::uint32_t) { return Notes(level); }});
        entries.push_back({"Money Coins " + std::to_string(level), 1, [level](std::uint32_t) { return Coins(level); }});
    }
    entries.push_back({"Money Coin", 1, [](std::uint32_t) { return Coin(); }});
}

int MoneyMeshes::LevelFor(int amount) {
    // A limit still belongs to the lower level: 25 gives 1, 26 gives 2, and 100 passes 25 and 60
    // to give 3. If kLevels grew without a new limit here, the array would end in a 0 and every
    // positive amount would climb one level too many.
    static constexpr int kUpTo[kLevels - 1] = {25, 60, 150, 400};
    int level = 1;
    for (int limit : kUpTo)
        if (amount > limit) ++level;
    return level;
}

Mesh MoneyMeshes::Notes(int level) {
    Mesh m;
    // Seeded from the level alone, so a pile lies askew the same way each time it is built.
    ArtKit::Rng rng(static_cast<std::uint32_t>(level) * 7u + 3u);
    for (int i = 0; i < std::clamp(level, 1, kLevels); ++i) {
        const float y = kBundleH * 0.5f + kBundleH * float(i);
        const glm::vec3 at(rng.Range(-0.02f, 0.02f), y, rng.Range(-0.02f, 0.02f));
        const glm::vec3 turn(0, rng.Range(-12.0f, 12.0f), 0);
        Mesh bundle;
        // Darker edges show the stack of sheets; a paper band holds the bundle.
        MeshKit::Append(bundle, MeshKit::Box({kNoteW, kBundleH * 0.9f, kNoteD}, kNoteDark), ArtKit::Pose({}));
        MeshKit::Append(bundle, MeshKit::Box({kNoteW * 0.97f, 0.004f, kNoteD * 0.95f}, kNote),
                        ArtKit::Pose({0, kBundleH * 0.45f, 0}));
        MeshKit::Append(bundle, MeshKit::Box({0.09f, kBundleH * 0.95f, kNoteD * 1.04f}, kBand), ArtKit::Pose({}));
        MeshKit::Append(bundle, MeshKit::Cylinder(0.045f, 0.045f, 0.004f, 10, kNoteDark),
                        ArtKit::Pose({0.15f, kBundleH * 0.46f, 0}));
        MeshKit::Append(m, bundle, ArtKit::Pose(at, turn));
    }
    return m;
}

Mesh MoneyMeshes::Coins(int level) {
    Mesh m;
    const int towers = std::clamp(level, 1, kLevels);
    for (int t = 0; t < towers; ++t) {
        const float angle = glm::radians(72.0f * float(t) + 20.0f);
        const glm::vec3 base = t == 0 ? glm::vec3(0) : glm::vec3(std::cos(angle), 0, std::sin(angle)) * 0.12f;
        // The centre tower gets two extra coins and the integer t / 2 lowers later ones: level 5
        // gives 9, 7, 6, 6 and 5.
        const int coins = 2 + level + (t == 0 ? 2 : 0) - t / 2;
        for (int c = 0; c < coins; ++c) {
            const float wobble = (c % 2 == 0 ? 0.006f : -0.006f);
            MeshKit::Append(m, MeshKit::Cylinder(kCoinR, kCoinR, kCoinH, 12, c % 3 == 0 ? kGoldDark : kGold),
                            ArtKit::Pose(base + glm::vec3(wobble, kCoinH * (0.5f + float(c)), 0)));
        }
    }
    return m;
}

Mesh MoneyMeshes::Coin() {
    Mesh m;
    MeshKit::Append(m, MeshKit::Cylinder(0.09f, 0.09f, 0.025f, 14, kGold), ArtKit::Pose({}, {90, 0, 0}));
    // Thicker than the gold disc by 0.005, so it stands out on both faces.
    MeshKit::Append(m, MeshKit::Cylinder(0.06f, 0.06f, 0.03f, 12, kGoldDark), ArtKit::Pose({}, {90, 0, 0}));
    return m;
}

} // namespace game
