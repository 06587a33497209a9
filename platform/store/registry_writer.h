#pragma once

// Writing registry calls, for the host's settings program; the saver links
// only the read-only calls of registry.h. Every change rewrites the backing
// file of HKEY_CURRENT_USER atomically (see replaceFileAtomically), owner-
// only, and keeps every line it does not change byte for byte.

#include "platform/store/registry.h"

#include <string>

namespace tarv {

inline constexpr LONG ERROR_INVALID_DATA = 13;
inline constexpr LONG ERROR_WRITE_FAULT = 29;

inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens `lpSubKey` below HKEY_CURRENT_USER or a key this call opened,
// creating it and the keys above it when missing. The handle reads with
// RegQueryValueExA, writes with RegSetValueExA and is closed with
// RegCloseKey. Keys of the other roots cannot be written (ERROR_ACCESS_DENIED).
// lpClass and lpSecurityAttributes are ignored; Reserved must be 0.
LONG RegCreateKeyExA(HKEY hKey, const char* lpSubKey, DWORD Reserved, char* lpClass, DWORD dwOptions,
                     REGSAM samDesired, const void* lpSecurityAttributes, HKEY* phkResult,
                     DWORD* lpdwDisposition);

// Stores a value (null or "" for the default value) of the key: cbData bytes
// of lpData as type dwType. A string is counted with its terminating NUL.
LONG RegSetValueExA(HKEY hKey, const char* lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData);

// Why the last failed write of this thread failed, for a message to the user.
const std::string& lastRegistryWriteError();

}  // namespace tarv
