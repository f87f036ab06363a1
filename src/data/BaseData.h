#pragma once

#include <string>
#include <string_view>

/// A record of a data table, identified by `ID`.
class BaseData {
public:
    virtual ~BaseData() = default;

    std::string ID;
    std::string Name;
    std::string Description;
    /// Sprite name of the record's picture.
    std::string Avatar;

    bool HasSameID(const BaseData& data) const { return ID == data.ID; }
    bool HasSameID(std::string_view compareID) const { return ID == compareID; }
};
