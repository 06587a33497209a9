// The language runtime's services that forms and the forms runtime use:
// the beep, the message box, the screen, the time of day, the random
// numbers and the end of the program.
#pragma once

#include "platform/installed.h"

#include <cstdint>
#include <string>

namespace tarv {

class RuntimeServices {
public:
    virtual ~RuntimeServices() = default;

    virtual void Beep() = 0;
    virtual std::int32_t MsgBox(const std::string& prompt, std::int32_t buttons,
                                const std::string& title) = 0;
    virtual double ScreenWidth() = 0;   // twips
    virtual double ScreenHeight() = 0;  // twips
    virtual double TwipsPerPixelX() = 0;
    virtual double TwipsPerPixelY() = 0;
    // Seconds since midnight, with fraction.
    virtual double SecondsSinceMidnight() = 0;
    // The next number of the program's pseudo-random sequence, 0 <= r < 1;
    // the same sequence in every run.
    virtual float Rnd() = 0;
    // Makes sure the display server has received every request so far.
    virtual void Flush() = 0;
    // Ends the program at once: no other form is asked, no event runs.
    virtual void End() = 0;
};

// The services the program runs with. Start-up installs the X11 ones;
// tests install a fake.
inline Installed<RuntimeServices> installedRuntimeServices{"runtime services"};
inline RuntimeServices& runtimeServices() { return *installedRuntimeServices; }
inline void installRuntimeServices(RuntimeServices* services) { installedRuntimeServices.install(services); }

}  // namespace tarv
