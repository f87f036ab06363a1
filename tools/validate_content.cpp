// Checks every content file the way the game loads it; prints one line per problem.
#include "app/TypeCatalog.h"
#include "engine/assets/ContentValidator.h"

#include <cstdio>

#ifndef AQUARIUM_CONTENT_DIR
#define AQUARIUM_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    const char* root = argc > 1 ? argv[1] : AQUARIUM_CONTENT_DIR;
    game::RegisterAllTypes();
    auto errors = engine::ContentValidator(root).Run();
    for (auto& e : errors)
        std::printf("%s\n", e.c_str());
    if (errors.empty()) std::printf("content OK: %s\n", root);
    return errors.empty() ? 0 : 1;
}
