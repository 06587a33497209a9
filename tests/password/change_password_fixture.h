// The change-password dialog as /A opens it, on the fake system, with
// stores of the test's own.
#pragma once

#include "password/encode_password.h"
#include "password/passchg.h"
#include "password/stored_password.h"
#include "shared/shared_state.h"
#include "tests/support/desktop.h"
#include "tests/support/fake_system.h"
#include "tests/support/private_stores.h"

#include <memory>

namespace tarv::test {

inline constexpr HWND hostWindow = 4242;

inline const char* const oldPasswordWrong = "Kata laluan lama tidak betul !\r\n\r\nCuba lagi..";
inline const char* const newTextsDiffer = "Kata laluan baru dan taip semula tak sama.\r\n\r\nTry again";
inline const char* const notSaved = "Kata laluan baru tidak dapat disimpan.\r\n\r\nTiada apa yang diubah.";
inline const char* const notChecked = "Kata laluan tidak dapat diperiksa !\r\n\r\nTiada apa yang diubah.";

class ChangePasswordTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        shared.tppX = 15;
        shared.tppY = 15;
    }

    // Stores the password set from this text (none for null), then opens
    // the dialog as /A does and lets it paint.
    void open(const char* storedFrom, HWND host = 0) {
        if (storedFrom) {
            ASSERT_TRUE(writeStoredPassword(EncodePassword(storedFrom)));
        }
        shared.hHost = host;
        dialog = std::make_unique<passchg>();
        dialog->Show();
        settle();
    }

    void type(const char* old, const char* newText, const char* again) {
        dialog->lama.setText(old);
        dialog->baru.setText(newText);
        dialog->semula.setText(again);
    }

    PrivateStores stores;
    std::unique_ptr<passchg> dialog;
};

}  // namespace tarv::test
