#pragma once

#include <string>
#include <variant>
#include <vector>

namespace API::RemoteConfig {

/// Marks one field of a bound object as receiving the remote value of `Key`. Fields of
/// another type than these receive no value.
struct RemoteValueAttribute {
    std::string Key;
    std::variant<bool*, int*, float*, std::string*> field;
};

/// An object whose marked fields take remote values.
class IRemoteBindable {
public:
    virtual ~IRemoteBindable() = default;
    /// The marked fields, in declaration order.
    virtual std::vector<RemoteValueAttribute> RemoteFields() = 0;
};

} // namespace API::RemoteConfig
