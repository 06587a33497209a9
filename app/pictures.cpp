#include "app/pictures.h"

#include "assets/asset_names.h"

#include <array>

namespace tarv {

namespace {

const forms::Picture& cached(const char* resource) {
    // Few enough to keep them all for the whole run.
    struct Entry {
        const char* resource;
        forms::Picture picture;
    };
    static std::array<Entry, 16> entries{};
    for (Entry& entry : entries) {
        if (entry.resource == resource) return entry.picture;
        if (!entry.resource) {
            entry = {resource, forms::Picture::fromResource(resource)};
            return entry.picture;
        }
    }
    static const forms::Picture none;
    return none;
}

}  // namespace

const forms::Picture& FlyerFrame(int k) { return cached(assets::frame(k)); }
const forms::Picture& NightScenePicture() { return cached(assets::nightScene); }
const forms::Picture& WaterStripPicture() { return cached(assets::waterStrip); }
const forms::Picture& FlyerIcon() { return cached(assets::flyerIcon); }
const forms::Picture& KeysIcon() { return cached(assets::keysIcon); }
const forms::Picture& DotsIcon() { return cached(assets::dotsIcon); }

}  // namespace tarv
