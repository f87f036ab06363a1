#pragma once

#include <memory>
#include <string>

namespace engine {

/// A reference to a content asset by path ("Datas/AllMariner"), or to a record inside one
/// by ID ("Datas/AllItems#lamp"). Resolved when the owning file is read.
template <class T> struct AssetRef {
    std::string path;
    std::shared_ptr<T> asset;

    T* Get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return static_cast<bool>(asset); }
};

} // namespace engine
