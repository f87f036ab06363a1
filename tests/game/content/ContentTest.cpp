/*
 * Runs the content validator over the shipped content folder and fails with the full list of its
 * errors.
 */
#include "app/TypeCatalog.h"
#include "engine/assets/ContentValidator.h"

#include <gtest/gtest.h>

TEST(ContentTest, EveryShippedContentFileLoadsCleanly) {
    game::RegisterAllTypes();
    auto errors = engine::ContentValidator(AQUARIUM_CONTENT_DIR).Run();
    std::string all;
    for (auto& e : errors)
        all += e + "\n";
    EXPECT_TRUE(errors.empty()) << all;
}
