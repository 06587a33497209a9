// The pictures built into the program, loaded once and shared by every
// form that shows them: the saver window and the preview hold the very
// same eight flyer frames.
#pragma once

#include "platform/forms/picture.h"

namespace tarv {

// Frame k of the flyer's wing beat, k = 0 ... 7.
const forms::Picture& FlyerFrame(int k);
const forms::Picture& NightScenePicture();
const forms::Picture& WaterStripPicture();
// The monitor, its mask (black where the monitor is, white elsewhere) and
// the small scene for the monitor's screen.
const forms::Picture& MonitorPicture();
const forms::Picture& MonitorMaskPicture();
const forms::Picture& SmallScenePicture();
const forms::Picture& FlyerIcon();
const forms::Picture& KeysIcon();
const forms::Picture& DotsIcon();

}  // namespace tarv
