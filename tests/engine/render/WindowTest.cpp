/*
 * Checks that a GL renderer name alone is enough to tell a CPU rasteriser from a GPU, over a table
 * of sample names, and prints the misjudged name on failure.
 */
#include "engine/render/Window.h"

#include <gtest/gtest.h>

// A CPU rasteriser starts without multisampling; a GPU keeps it.
TEST(SoftwareRenderer, IsToldFromTheDriversOwnName) {
    struct Case {
        const char* name;
        bool software;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Google SwiftShader", true}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"", false}})
        EXPECT_EQ(engine::Window::IsSoftwareRenderer(c.name), c.software) << c.name;
}
