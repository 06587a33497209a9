#pragma once

#include <QByteArray>

#include <cstdint>

namespace tarv::draw {

// The bitmap and icon headers are little-endian whatever the host is.
inline void putU16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

inline void putU32(QByteArray& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.append(char((v >> shift) & 0xff));
}

}  // namespace tarv::draw
