#include "platform/store/registry.h"

#include "platform/store/standard_stores.h"

namespace tarv {

namespace {

RegistryBackEnd* installed = nullptr;

RegistryBackEnd& registry() { return installed ? *installed : standardRegistry(); }

}  // namespace

void installRegistry(RegistryBackEnd* backEnd) { installed = backEnd; }

LONG RegOpenKeyExA(HKEY hKey, const char* lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, HKEY* phkResult) {
    return registry().openKey(hKey, lpSubKey, samDesired, phkResult);
}

LONG RegQueryValueExA(HKEY hKey, const char* lpValueName, DWORD* lpReserved, DWORD* lpType, BYTE* lpData,
                      DWORD* lpcbData) {
    return registry().queryValue(hKey, lpValueName, lpReserved, lpType, lpData, lpcbData);
}

LONG RegCloseKey(HKEY hKey) { return registry().closeKey(hKey); }

}  // namespace tarv
