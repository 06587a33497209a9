#include "app/program_forms.h"

#include "password/passchg.h"
#include "preview/configuration.h"
#include "preview/control_form.h"
#include "saver/form1.h"

namespace tarv {

ProgramForms::ProgramForms(std::function<void(Form1&)> showSaver) : showSaver_(std::move(showSaver)) {}

ProgramForms::~ProgramForms() = default;

ModeForms ProgramForms::modes() {
    ModeForms forms;
    forms.showConfiguration = [this] {
        configuration_ = std::make_unique<Configuration>();
        configuration_->Show();
    };
    forms.showSaver = [this] {
        saver_ = std::make_unique<Form1>();
        showSaver_(*saver_);
    };
    forms.showChangePassword = [this] {
        changePassword_ = std::make_unique<passchg>();
        changePassword_->Show();
    };
    forms.loadPreview = [this] {
        preview_ = std::make_unique<ControlForm>();
        preview_->Load();
    };
    return forms;
}

}  // namespace tarv
