// The save file itself: any bytes as prefs.db must open as a store (damaged files are moved
// aside), read, take a write and close again.
#include "FuzzSupport.h"

#include "engine/prefs/SqlitePreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const std::filesystem::path dir = fuzz::Scratch() / "data";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = engine::SqlitePreferenceStore::FileIn(dir);
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    {
        engine::SqlitePreferenceStore store(file);
        engine::PrefEntries all = store.Snapshot();
        for (const auto& [key, value] : all)
            (void)store.Find(key);
        if (!store.Set("FUZZ_WRITE", engine::PrefValue(42))) std::abort();
        if (!store.Flush()) std::abort();
    }
    // What was written must be there on the next open.
    engine::SqlitePreferenceStore again(file);
    auto v = again.Find("FUZZ_WRITE");
    if (!v) std::abort();
    return 0;
}
