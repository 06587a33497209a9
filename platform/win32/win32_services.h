// The runtime's services on Windows: the system's beep, message boxes,
// screen metrics and local time, the program's own random sequence (the
// same as on every platform) and the end of the process.
#pragma once

#include "platform/random/uniform_random.h"
#include "platform/runtime_services.h"

#include <functional>

namespace tarv::win32 {

class Win32Services : public RuntimeServices {
public:
    void Beep() override;
    std::int32_t MsgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) override;
    double ScreenWidth() override;
    double ScreenHeight() override;
    double TwipsPerPixelX() override;
    double TwipsPerPixelY() override;
    double SecondsSinceMidnight() override;
    float Rnd() override { return random_.next(); }
    void Flush() override;
    void End() override;

    // Runs first when the program ends through End: what must be given back
    // to the system (the keyboard hook) before the process goes.
    void setBeforeEnd(std::function<void()> beforeEnd) { beforeEnd_ = std::move(beforeEnd); }

private:
    UniformRandom random_;
    std::function<void()> beforeEnd_;
};

}  // namespace tarv::win32
