#pragma once

// Shared set-up for the libFuzzer targets: quiet logs, the game's types, and one scratch
// directory per process (fuzz inputs written as files go there).

#include "app/TypeCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#ifndef AQUARIUM_CONTENT_DIR
#define AQUARIUM_CONTENT_DIR "content"
#endif

namespace fuzz {

/// Called once per process: logs stay out of the fuzzer's output, every type is registered.
inline void Init() {
    static const bool done = [] {
        engine::Log::SetStderr(false);
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        game::RegisterAllTypes();
        engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
        return true;
    }();
    (void)done;
}

/// A directory of this process's own, removed at exit.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "aquarium-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
