#pragma once

// Read-only registry calls with the signatures and error codes that the
// saver's callers expect, over the back end chosen at start-up. On Windows
// that is the system's own registry. On Linux the keys of
// HKEY_CURRENT_USER come from a registry export file that the program
// names (setRegistryFile); the other predefined roots hold no keys. The
// file is read again whenever it has changed, and each fault in it is
// reported on standard error once.

#include "platform/store/reg_value_types.h"

#include <cstdint>
#include <filesystem>

namespace tarv {

using HKEY = std::int32_t;
using LONG = std::int32_t;
using REGSAM = std::uint32_t;
using BYTE = std::uint8_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = static_cast<HKEY>(0x80000000u);
inline constexpr HKEY HKEY_CURRENT_USER = static_cast<HKEY>(0x80000001u);
inline constexpr HKEY HKEY_LOCAL_MACHINE = static_cast<HKEY>(0x80000002u);
inline constexpr HKEY HKEY_USERS = static_cast<HKEY>(0x80000003u);
inline constexpr HKEY HKEY_PERFORMANCE_DATA = static_cast<HKEY>(0x80000004u);
inline constexpr HKEY HKEY_CURRENT_CONFIG = static_cast<HKEY>(0x80000005u);
inline constexpr HKEY HKEY_DYN_DATA = static_cast<HKEY>(0x80000006u);

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;

inline constexpr REGSAM KEY_READ = 0x20019;

// Opens `lpSubKey` (null or "" for the key itself) below a predefined root or
// an opened key. Names compare without regard to letter case. Every success
// hands out a fresh handle; on failure *phkResult is 0. Only read access is
// granted: asking for more gives ERROR_ACCESS_DENIED.
LONG RegOpenKeyExA(HKEY hKey, const char* lpSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult);

// Reads a value (null or "" for the default value). String data is counted
// with its terminating NUL, a DWORD is four little-endian bytes. With a buffer
// too small the call fails with ERROR_MORE_DATA, leaves the buffer untouched
// and reports the needed size in *lpcbData. lpReserved must be null.
LONG RegQueryValueExA(HKEY hKey, const char* lpValueName, DWORD* lpReserved, DWORD* lpType, BYTE* lpData,
                      DWORD* lpcbData);

// Closes an opened key; closing a predefined root is a harmless success, any
// other handle gives ERROR_INVALID_HANDLE.
LONG RegCloseKey(HKEY hKey);

// Where the calls above find their keys, chosen at start-up: a registry
// export file on Linux, the system's own registry on Windows.
class RegistryBackEnd {
public:
    virtual ~RegistryBackEnd() = default;
    virtual LONG openKey(HKEY parent, const char* subKey, REGSAM access, HKEY* result) = 0;
    virtual LONG queryValue(HKEY key, const char* valueName, const DWORD* reserved, DWORD* type, BYTE* data,
                            DWORD* size) = 0;
    virtual LONG closeKey(HKEY key) = 0;
};

// The calls go to this back end from now on; null goes back to the
// build's own (the file, the system's registry).
void installRegistry(RegistryBackEnd* backEnd);

// Linux only: the backing file of HKEY_CURRENT_USER, which the calls use
// from now on; until one is set, that root holds no keys.
void setRegistryFile(std::filesystem::path file);
const std::filesystem::path& registryFilePath();

}  // namespace tarv
