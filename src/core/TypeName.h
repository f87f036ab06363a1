#pragma once

#include <string>
#include <typeinfo>

namespace BrivoExtension::Common {

/// Namespace-qualified name of a type ("BrivoExtension::Common::PoolObjects").
std::string FullTypeName(const std::type_info& type);
/// The name without namespaces ("PoolObjects").
std::string SimpleTypeName(const std::type_info& type);

} // namespace BrivoExtension::Common
