#pragma once

// Resource paths of the saver's pictures and icons, embedded by the
// tarv_assets library (linking it is enough; nothing is read from disk).

namespace tarv::assets {

inline constexpr int frameCount = 8;

// Flyer frame k of the wing beat, k = 0 ... 7.
constexpr const char* frame(int k) {
    constexpr const char* paths[frameCount] = {
        ":/tarv/frame0.bmp", ":/tarv/frame1.bmp", ":/tarv/frame2.bmp", ":/tarv/frame3.bmp",
        ":/tarv/frame4.bmp", ":/tarv/frame5.bmp", ":/tarv/frame6.bmp", ":/tarv/frame7.bmp",
    };
    return paths[k];
}

inline constexpr const char* nightScene = ":/tarv/night_scene.bmp";
inline constexpr const char* waterStrip = ":/tarv/water_strip.bmp";
inline constexpr const char* monitor = ":/tarv/monitor.bmp";
inline constexpr const char* monitorMask = ":/tarv/monitor_mask.bmp";
inline constexpr const char* smallScene = ":/tarv/small_scene.bmp";

inline constexpr const char* flyerIcon = ":/tarv/flyer.ico";
inline constexpr const char* keysIcon = ":/tarv/keys.ico";
inline constexpr const char* dotsIcon = ":/tarv/dots.ico";

}  // namespace tarv::assets
