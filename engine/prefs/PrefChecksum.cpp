#include "engine/prefs/PrefChecksum.h"

#include <zlib.h>

#include <bit>
#include <cmath>

namespace engine {
namespace {

uLong Add(uLong crc, const void* data, size_t size) {
    // zlib takes a uInt length; a value past 4 GiB is fed in pieces.
    auto* p = static_cast<const Bytef*>(data);
    while (size > 0) {
        const uInt n = size > 0x40000000u ? 0x40000000u : uInt(size);
        crc = crc32(crc, p, n);
        p += n;
        size -= n;
    }
    return crc;
}

template <class T> uLong AddLittleEndian(uLong crc, T value) {
    unsigned char bytes[sizeof(T)];
    auto bits = std::bit_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    return Add(crc, bytes, sizeof bytes);
}

} // namespace

std::uint32_t PrefChecksum(std::string_view key, const PrefValue& value) {
    // The key's length goes first, so "ab"+"c" and "a"+"bc" differ even across the key/value seam.
    uLong crc = crc32(0, nullptr, 0);
    crc = AddLittleEndian(crc, std::uint64_t(key.size()));
    crc = Add(crc, key.data(), key.size());
    const unsigned char type = static_cast<unsigned char>(value.index());
    crc = Add(crc, &type, 1);
    if (auto* i = std::get_if<int>(&value)) {
        crc = AddLittleEndian(crc, std::int32_t(*i));
    } else if (auto* f = std::get_if<float>(&value)) {
        crc = AddLittleEndian(crc, std::isnan(*f) ? std::uint32_t(0x7fc00000u) : std::bit_cast<std::uint32_t>(*f));
    } else {
        auto& s = std::get<std::string>(value);
        crc = Add(crc, s.data(), s.size());
    }
    return std::uint32_t(crc);
}

} // namespace engine
