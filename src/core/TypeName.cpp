/*
 * Turns a std::type_info into a readable name by demangling it, and can drop the namespaces from
 * the result.
 */
#include "src/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace BrivoExtension::Common {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence the std::free deleter; on failure the
    // mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // Template arguments may hold "::" too; cut at the last separator before any '<'.
    auto angle = full.find('<');
    auto colon = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace BrivoExtension::Common
