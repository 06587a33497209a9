// The Windows program carries its pictures and icons as resources under
// the asset names, its own icon, the name the display settings list and
// its version record: checked in a program that links the same resource
// objects as tarv.scr.
#include "assets/asset_names.h"
#include "platform/text/wide_text.h"
#include "tests/assets/asset_paths.h"
#include "tests/assets/dib_reader.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace tarv::assets {
namespace {

std::vector<std::uint8_t> resourceBytes(const wchar_t* name, const wchar_t* type) {
    const HRSRC found = FindResourceW(nullptr, name, type);
    if (found == nullptr) return {};
    const auto* first = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    return {first, first + SizeofResource(nullptr, found)};
}

// The image of a group's icon: the one of 32 × 32 pixels.
std::vector<std::uint8_t> iconImage(const wchar_t* group) {
    std::vector<std::uint8_t> directory = resourceBytes(group, MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    if (directory.empty()) return {};
    const int id = LookupIconIdFromDirectoryEx(directory.data(), TRUE, 32, 32, LR_DEFAULTCOLOR);
    return resourceBytes(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
}

std::wstring firstIconGroup() {
    std::wstring first;
    EnumResourceNamesW(
        nullptr, MAKEINTRESOURCEW(14),
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            *reinterpret_cast<std::wstring*>(found) = IS_INTRESOURCE(name) ? L"#" : name;
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&first));
    return first;
}

TEST(ProgramResources, EveryPictureIsItsFileUnderItsAssetName) {
    std::vector<std::pair<const char*, const char*>> pictures = {
        {nightScene, "night_scene.bmp"}, {waterStrip, "water_strip.bmp"}, {monitor, "monitor.bmp"},
        {monitorMask, "monitor_mask.bmp"}, {smallScene, "small_scene.bmp"},
    };
    const std::string frameFiles[frameCount] = {"frame0.bmp", "frame1.bmp", "frame2.bmp", "frame3.bmp",
                                                "frame4.bmp", "frame5.bmp", "frame6.bmp", "frame7.bmp"};
    for (int k = 0; k < frameCount; ++k) pictures.emplace_back(frame(k), frameFiles[k].c_str());
    for (const auto& [name, file] : pictures) {
        const std::vector<std::uint8_t> stored = resourceBytes(widen(name).c_str(), MAKEINTRESOURCEW(2));
        const std::vector<std::uint8_t> bytes = test::readBytes(test::picture(file));
        ASSERT_GT(bytes.size(), 14u) << file;
        // A bitmap resource is the file without its 14-byte file header.
        EXPECT_EQ(stored, std::vector<std::uint8_t>(bytes.begin() + 14, bytes.end())) << name;
        EXPECT_NE(LoadImageW(GetModuleHandleW(nullptr), widen(name).c_str(), IMAGE_BITMAP, 0, 0, 0), nullptr)
            << name;
    }
}

TEST(ProgramResources, EveryIconIsAGroupUnderItsAssetNameAndTheFlyerIsTheFilesOwn) {
    const std::pair<const char*, const char*> icons[] = {
        {flyerIcon, "flyer.ico"}, {keysIcon, "keys.ico"}, {dotsIcon, "dots.ico"}};
    for (const auto& [name, file] : icons) {
        // The group's one image is the file's, as the file's directory places it.
        const test::IcoFile ico = test::readIco(test::icon(file));
        const std::vector<std::uint8_t> bytes = test::readBytes(test::icon(file));
        ASSERT_GE(bytes.size(), std::size_t{ico.entryOffset} + ico.entryBytes) << file;
        const auto image = bytes.begin() + ico.entryOffset;
        EXPECT_EQ(iconImage(widen(name).c_str()), std::vector<std::uint8_t>(image, image + ico.entryBytes)) << name;
        EXPECT_NE(LoadImageW(GetModuleHandleW(nullptr), widen(name).c_str(), IMAGE_ICON, 32, 32, 0), nullptr)
            << name;
    }
    EXPECT_NE(iconImage(widen(keysIcon).c_str()), iconImage(widen(flyerIcon).c_str()));
    // The shell's choice: the first group in the file.
    const std::wstring first = firstIconGroup();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(iconImage(first.c_str()), iconImage(widen(flyerIcon).c_str()));
}

TEST(ProgramResources, StringOneIsTheSaversName) {
    wchar_t name[64] = {};
    ASSERT_GT(LoadStringW(GetModuleHandleW(nullptr), 1, name, 64), 0);
    EXPECT_EQ(std::wstring(name), L"Tarv");
}

std::wstring versionText(const std::vector<std::uint8_t>& record, const wchar_t* item) {
    void* text = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + item;
    if (!VerQueryValueW(record.data(), path.c_str(), &text, &length) || length == 0) return {};
    return std::wstring(static_cast<const wchar_t*>(text));
}

TEST(ProgramResources, TheVersionRecordNamesTheSaver) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<std::uint8_t> record(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(record.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(record.size()), record.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010001u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));

    EXPECT_EQ(versionText(record, L"ProductName"), L"SCRSAVE:TARV");
    EXPECT_EQ(versionText(record, L"FileDescription"), L"SCRSAVE:TARV");
    EXPECT_EQ(versionText(record, L"FileVersion"), L"1.01.0001");
    EXPECT_EQ(versionText(record, L"ProductVersion"), L"1.01.0001");
    EXPECT_EQ(versionText(record, L"InternalName"), L"tarv");
    EXPECT_EQ(versionText(record, L"OriginalFilename"), L"tarv.scr");
}

}  // namespace
}  // namespace tarv::assets
