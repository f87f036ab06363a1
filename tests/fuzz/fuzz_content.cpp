// Content files: a scene, a template, a screen or a data table, checked by the content
// validator (which loads it through the asset store and ObjectIO the way the game does).
// The first byte picks where the file goes.
#include "FuzzSupport.h"

#include "engine/assets/ContentValidator.h"
#include "engine/physics/LayerMatrix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    if (size < 1) return 0;
    static const char* const kPlaces[] = {"scenes/Fuzz.json", "templates/Fuzz.json", "GUI/FuzzGUI.json",
                                          "Datas/Fuzz.json",  "anim/Fuzz.json",      "Physics/Layers.json"};
    const std::filesystem::path root = fuzz::Scratch() / "content";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    const std::size_t place = data[0] % std::size(kPlaces);
    fuzz::WriteFile(root / kPlaces[place], fuzz::AsText(data + 1, size - 1));
    std::vector<std::string> errors = engine::ContentValidator(root).Run();
    for (const std::string& e : errors)
        if (e.empty()) std::abort(); // every problem is reported with a text
    if (place == std::size(kPlaces) - 1) {
        // The layer table is read at start-up, outside the validator.
        engine::AssetStore::Instance().SetRoot(root);
        std::string error;
        if (auto json = engine::AssetStore::Instance().ReadJson("Physics/Layers", &error)) {
            engine::LayerMatrix layers = engine::LayerMatrix::All();
            (void)layers.Load(*json, &error);
        }
        engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
    }
    engine::AssetStore::Instance().Clear();
    return 0;
}
