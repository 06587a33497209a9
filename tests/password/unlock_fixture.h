// The unlock dialog as the saver opens it, on the fake system: a saver
// shown with protection on and a password set from "rahsia", and the
// dialog answered from inside its own loop, as the user would.
#pragma once

#include "password/encode_password.h"
#include "password/pass.h"
#include "platform/forms/own_windows.h"
#include "saver/form1.h"
#include "shared/shared_state.h"
#include "tests/support/desktop.h"
#include "tests/support/fake_system.h"

#include <functional>
#include <memory>
#include <string>

namespace tarv::test {

inline const std::string& storedFromRahsia() {
    static const std::string encoded = EncodePassword("rahsia");
    return encoded;
}

inline void typeAndAccept(pass& dialog, const std::string& text) {
    dialog.Text1.setText(text);
    dialog.Command1.click();
}

class UnlockTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        saver = std::make_unique<Form1>();
        saver->Show();
        shared.usePwd = 1;
        shared.pwd = storedFromRahsia();
    }

    // `answer` runs inside the unlock dialog once it is open, as the user
    // would act; it must close the dialog. The callback belongs to this
    // test: it is dropped at its end if it has not run by then.
    void whenTheDialogOpens(std::function<void(pass&)> answer) {
        desktop().whenTheLoopTurns([this, answer] {
            auto* dialog = fake.modalDialogs.empty()
                               ? nullptr
                               : dynamic_cast<pass*>(forms::ownForm(fake.modalDialogs.back()));
            if (!dialog || !dialog->IsLoaded()) {
                ADD_FAILURE() << "no unlock dialog is open";
                return;
            }
            answer(*dialog);
            if (dialog->IsLoaded()) {
                ADD_FAILURE() << "the answer left the dialog open";
                dialog->Unload();
            }
        });
    }

    void pressKeyOnTheSaver() { desktop().pressKey(*saver, {'A', 0, "a"}); }

    // Presses a key on the saver and answers the dialog it opens.
    void pressKeyAnswering(std::function<void(pass&)> answer) {
        whenTheDialogOpens(std::move(answer));
        pressKeyOnTheSaver();
    }

    std::unique_ptr<Form1> saver;
};

}  // namespace tarv::test
