#pragma once

// What every registry back end answers alike, so that the calls mean the
// same over a file and over the system's registry: which handles are the
// predefined roots, which access is granted, how a value is handed to the
// caller, and the handles a back end gives out for the keys it opens.

#include "platform/store/registry.h"

#include <limits>
#include <map>

namespace tarv {

bool isPredefinedRoot(HKEY key);

// Only reading is granted; the 32/64-bit view flags choose a view and grant
// nothing.
bool asksOnlyToRead(REGSAM access);

// The arguments RegQueryValueExA refuses before it looks at any key.
bool validQueryArguments(const DWORD* reserved, const BYTE* data, const DWORD* size);

// Hands the value out as RegQueryValueExA does: the type, then the data when
// it fits, else ERROR_MORE_DATA with the buffer untouched; the size needed
// in either case.
LONG handOutValue(const RegValueData& value, DWORD* type, BYTE* data, DWORD* size);

// The keys a back end has opened, each under a handle of its own. Handles
// count up from 1 and so never meet the (negative) predefined roots; a
// closed handle is not handed out again until the count wraps.
template <class Key>
class OpenKeys {
public:
    HKEY add(Key key) {
        const HKEY handle = freshHandle();
        open_.emplace(handle, std::move(key));
        return handle;
    }
    Key* find(HKEY handle) {
        const auto it = open_.find(handle);
        return it == open_.end() ? nullptr : &it->second;
    }
    // False when the handle named no open key.
    bool close(HKEY handle) { return open_.erase(handle) == 1; }

private:
    HKEY freshHandle() {
        for (;;) {
            const HKEY candidate = next_;
            next_ = next_ == std::numeric_limits<HKEY>::max() ? 1 : next_ + 1;
            if (!open_.contains(candidate)) return candidate;
        }
    }

    std::map<HKEY, Key> open_;
    HKEY next_ = 1;
};

}  // namespace tarv
