// The forms of the four modes as both programs (tarv and tarv.scr) open
// them: created when start-up opens their mode and kept to the end.
#pragma once

#include "app/startup.h"

#include <functional>
#include <memory>

namespace tarv {

class Configuration;
class ControlForm;
class Form1;
class passchg;

class ProgramForms {
public:
    // `showSaver` shows the saver's form, which it is handed unloaded: each
    // platform has its own to do around its load and its first show.
    explicit ProgramForms(std::function<void(Form1&)> showSaver);
    ~ProgramForms();

    ModeForms modes();

private:
    std::function<void(Form1&)> showSaver_;
    std::unique_ptr<Form1> saver_;
    std::unique_ptr<passchg> changePassword_;
    std::unique_ptr<Configuration> configuration_;
    std::unique_ptr<ControlForm> preview_;
};

}  // namespace tarv
