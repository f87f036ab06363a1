/*
 * Checks how a layer matrix is loaded from JSON and how it answers which layers collide. Content
 * is an object whose keys are layers and whose values list the layers they meet; layers without a
 * row keep everything, and a pair collides only if no row for either layer leaves the other out.
 * The table test reads the shipped content and tries each pair in both orders, while the remaining
 * tests use small matrices built in place.
 */
#include "engine/physics/LayerMatrix.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace engine;

namespace {

struct MatrixCase {
    int a, b;
    bool collides;
};
void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.a << "&" << c.b << (c.collides ? " collide" : " apart");
}

// Test names cannot contain a minus sign, so -1 and 0 become LayersMinus1And0.
std::string LayerPairName(int a, int b) {
    auto layer = [](int l) { return l < 0 ? "Minus" + std::to_string(-l) : std::to_string(l); };
    return "Layers" + layer(a) + "And" + layer(b);
}

// The table the game ships, read as the game reads it at start-up.
LayerMatrix ShippedMatrix() {
    std::ifstream in(std::string(AQUARIUM_CONTENT_DIR) + "/Physics/Layers.json");
    LayerMatrix m = LayerMatrix::All();
    std::string error;
    // EXPECT rather than ASSERT, because fatal assertions return without a value and so compile
    // only in void functions.
    EXPECT_TRUE(m.Load(Json::parse(in), &error)) << error;
    return m;
}

// Two layers that only meet each other, and one that meets nothing but itself.
LayerMatrix SmallMatrix() {
    LayerMatrix m = LayerMatrix::All();
    EXPECT_TRUE(m.Load(Json::parse(R"({"1": [2], "2": [1], "3": [3]})")));
    return m;
}

class ShippedMatrixTable : public ::testing::TestWithParam<MatrixCase> {};

} // namespace

TEST_P(ShippedMatrixTable, FollowsTheLayerTableBothWays) {
    const MatrixCase& c = GetParam();
    // Static, so the file is read on the first case and the result is shared by the rest.
    static const LayerMatrix m = ShippedMatrix();
    EXPECT_EQ(m.Collides(c.a, c.b), c.collides) << c.a << "/" << c.b;
    EXPECT_EQ(m.Collides(c.b, c.a), c.collides) << c.b << "/" << c.a;
}

INSTANTIATE_TEST_SUITE_P(Table, ShippedMatrixTable,
                         ::testing::Values(MatrixCase{8, 0, true}, MatrixCase{8, 11, true}, MatrixCase{8, 12, true},
                                           MatrixCase{8, 13, true}, MatrixCase{8, 14, true}, MatrixCase{8, 15, false},
                                           MatrixCase{8, 8, false}, MatrixCase{9, 10, true}, MatrixCase{9, 0, false},
                                           MatrixCase{10, 10, false}, MatrixCase{11, 15, true},
                                           MatrixCase{11, 0, false}, MatrixCase{12, 15, true}, MatrixCase{13, 15, true},
                                           MatrixCase{13, 13, false}, MatrixCase{14, 15, false},
                                           MatrixCase{15, 15, true}, MatrixCase{15, 0, true}, MatrixCase{0, 0, true},
                                           MatrixCase{1, 31, true}, MatrixCase{20, 9, false}, MatrixCase{-1, 0, false},
                                           MatrixCase{32, 0, false}),
                         [](const auto& info) { return LayerPairName(info.param.a, info.param.b); });

TEST(LayerMatrixTest, LoadedRowsRestrictBothSides) {
    LayerMatrix m = LayerMatrix::All();
    std::string error;
    ASSERT_TRUE(m.Load(Json::parse(R"({"8": [0, 13], "13": [8, 13]})"), &error)) << error;
    EXPECT_TRUE(m.Collides(8, 13));
    EXPECT_TRUE(m.Collides(13, 13));
    EXPECT_FALSE(m.Collides(8, 8));
    EXPECT_FALSE(m.Collides(13, 0)) << "13 does not list 0";
    EXPECT_TRUE(m.Collides(0, 5)) << "unlisted layers keep everything";
    // Layer 8 lists 0 and 13, and neither refuses it: 1 + 8192 = 8193. The other thirty bits are
    // off, even for layers that have no row.
    EXPECT_EQ(m.Mask(8), (1u << 0) | (1u << 13));
}

TEST(LayerMatrixTest, BadContentIsRejectedAndLeavesTheMatrix) {
    for (const char* text :
         {R"([1, 2])", R"({"x": [1]})", R"({"40": [1]})", R"({"3": 1})", R"({"3": [1, 33]})", R"({"3": ["a"]})"}) {
        // Rebuilt for each text and different from the all-on matrix, so a failed load that reset
        // or partly changed it would show. The list [1, 33] opens with a valid layer, which
        // catches writing before the whole row is checked.
        LayerMatrix m = SmallMatrix();
        std::string error;
        EXPECT_FALSE(m.Load(Json::parse(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(m, SmallMatrix()) << text;
    }
}

TEST(LayerMatrixTest, SetIsSymmetric) {
    LayerMatrix m = SmallMatrix();
    // Set in one order and read in the other, then cleared in the reverse order: both halves of
    // the table have to change together.
    m.Set(2, 3, true);
    EXPECT_TRUE(m.Collides(3, 2));
    m.Set(3, 2, false);
    EXPECT_FALSE(m.Collides(2, 3));
}

TEST(LayerMatrixTest, EverythingCollidesUntilContentSaysOtherwise) {
    const LayerMatrix all = LayerMatrix::All();
    for (int a : {0, 8, 15, 31})
        for (int b : {0, 9, 31})
            EXPECT_TRUE(all.Collides(a, b)) << a << "/" << b;
    EXPECT_EQ(all.Mask(31), 0xffffffffu);
    EXPECT_FALSE(all.Collides(0, 32)) << "out-of-range layers never collide";
}
