// Form tests on Windows: real windows of the forms runtime's Win32 back
// end, under Wine on a private Xvfb (run_on_xvfb.sh), with stores in
// memory in place of the user's registry.
#include <gtest/gtest.h>

#include "platform/forms/win32/win32_forms.h"
#include "tests/support/win32/memory_stores.h"
#include "tests/support/win32/win32_desktop.h"

int main(int argc, char** argv) {
    tarv::forms::useWin32Forms();
    tarv::test::Win32Desktop desktop;
    tarv::test::installDesktop(&desktop);
    tarv::test::MemoryStores emptyStores;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
