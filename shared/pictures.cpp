#include "shared/pictures.h"

#include "assets/asset_names.h"

#include <map>
#include <string>

namespace tarv {

namespace {

// Every picture is loaded on first use and kept for the whole run.
const forms::Picture& cached(const char* resource) {
    static std::map<std::string, forms::Picture> pictures;
    auto it = pictures.find(resource);
    if (it == pictures.end()) it = pictures.emplace(resource, forms::Picture::fromResource(resource)).first;
    return it->second;
}

}  // namespace

const forms::Picture& FlyerFrame(int k) { return cached(assets::frame(k)); }
const forms::Picture& NightScenePicture() { return cached(assets::nightScene); }
const forms::Picture& WaterStripPicture() { return cached(assets::waterStrip); }
const forms::Picture& MonitorPicture() { return cached(assets::monitor); }
const forms::Picture& MonitorMaskPicture() { return cached(assets::monitorMask); }
const forms::Picture& SmallScenePicture() { return cached(assets::smallScene); }
const forms::Picture& FlyerIcon() { return cached(assets::flyerIcon); }
const forms::Picture& KeysIcon() { return cached(assets::keysIcon); }
const forms::Picture& DotsIcon() { return cached(assets::dotsIcon); }

}  // namespace tarv
