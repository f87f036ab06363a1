#include "engine/physics/LayerMatrix.h"

#include <gtest/gtest.h>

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

std::string LayerPairName(int a, int b) {
    auto layer = [](int l) { return l < 0 ? "Minus" + std::to_string(-l) : std::to_string(l); };
    return "Layers" + layer(a) + "And" + layer(b);
}

class DefaultMatrix : public ::testing::TestWithParam<MatrixCase> {};

} // namespace

TEST_P(DefaultMatrix, FollowsTheLayerTableBothWays) {
    const MatrixCase& c = GetParam();
    LayerMatrix m = LayerMatrix::Defaults();
    EXPECT_EQ(m.Collides(c.a, c.b), c.collides) << c.a << "/" << c.b;
    EXPECT_EQ(m.Collides(c.b, c.a), c.collides) << c.b << "/" << c.a;
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultMatrix,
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
    EXPECT_EQ(m.Mask(8), (1u << 0) | (1u << 13));
}

TEST(LayerMatrixTest, BadContentIsRejectedAndLeavesTheMatrix) {
    for (const char* text :
         {R"([1, 2])", R"({"x": [1]})", R"({"40": [1]})", R"({"3": 1})", R"({"3": [1, 33]})", R"({"3": ["a"]})"}) {
        LayerMatrix m = LayerMatrix::Defaults();
        std::string error;
        EXPECT_FALSE(m.Load(Json::parse(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(m, LayerMatrix::Defaults()) << text;
    }
}

TEST(LayerMatrixTest, SetIsSymmetric) {
    LayerMatrix m = LayerMatrix::Defaults();
    m.Set(9, 3, true);
    EXPECT_TRUE(m.Collides(3, 9));
    m.Set(3, 9, false);
    EXPECT_FALSE(m.Collides(9, 3));
}
