#pragma once

#include <QRgb>

#include <vector>

namespace tarv::draw {

// The eight colours of the flyer frames, in palette order.
namespace flyer {
inline constexpr QRgb black = 0xff000000;
inline constexpr QRgb green = 0xff30d030;      // body and near wing
inline constexpr QRgb greyGreen = 0xff6f9a6a;  // far wing, shading
inline constexpr QRgb darkGrey = 0xff303030;   // outlines, pupils
inline constexpr QRgb midGrey = 0xff8c8c8c;
inline constexpr QRgb darkRed = 0xff900000;
inline constexpr QRgb yellow = 0xffffe020;  // beak
inline constexpr QRgb white = 0xffffffff;   // eyes
}  // namespace flyer

std::vector<QRgb> flyerPalette();

// The sixteen colours of the classic 4-bit display, black first.
namespace vga {
inline constexpr QRgb black = 0xff000000;
inline constexpr QRgb maroon = 0xff800000;
inline constexpr QRgb darkGreen = 0xff008000;
inline constexpr QRgb olive = 0xff808000;
inline constexpr QRgb navy = 0xff000080;
inline constexpr QRgb purple = 0xff800080;
inline constexpr QRgb teal = 0xff008080;
inline constexpr QRgb silver = 0xffc0c0c0;
inline constexpr QRgb grey = 0xff808080;
inline constexpr QRgb red = 0xffff0000;
inline constexpr QRgb green = 0xff00ff00;
inline constexpr QRgb yellow = 0xffffff00;
inline constexpr QRgb blue = 0xff0000ff;
inline constexpr QRgb magenta = 0xffff00ff;
inline constexpr QRgb cyan = 0xff00ffff;
inline constexpr QRgb white = 0xffffffff;
}  // namespace vga

std::vector<QRgb> vgaPalette();

}  // namespace tarv::draw
