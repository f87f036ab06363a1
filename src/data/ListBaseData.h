#pragma once

#include "src/data/BaseData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// An ordered table of records looked up by `ID`.
template <class T> class ListBaseData : public BaseData {
public:
    std::vector<std::shared_ptr<T>> Datas;
    std::vector<std::string> Avatars;

    /// The first record with that ID, or null.
    std::shared_ptr<T> GetData(std::string_view id) const {
        for (const auto& d : Datas)
            if (d && d->ID == id) return d;
        return nullptr;
    }
};
