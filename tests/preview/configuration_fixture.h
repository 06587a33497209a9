// The about dialog as the host's settings panel opens it, on the fake
// system.
#pragma once

#include "app/startup.h"
#include "platform/command_line.h"
#include "preview/configuration.h"
#include "tests/support/desktop.h"
#include "tests/support/fake_system.h"

#include <memory>
#include <stdexcept>

namespace tarv::test {

class ConfigurationTest : public FormTest {
protected:
    // Starts the program with /C, as the host's settings panel does.
    Configuration& start() {
        setCommandLine("/C");
        ModeForms forms;
        forms.showConfiguration = [this] {
            dialog = std::make_unique<Configuration>();
            dialog->Show();
        };
        Main(forms);
        if (!dialog) throw std::logic_error("/C opened no dialog");
        settle();
        return *dialog;
    }

    std::unique_ptr<Configuration> dialog;
};

}  // namespace tarv::test
