#include "tests/support/win32/win32_desktop.h"

#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/forms/win32/message_loop.h"
#include "platform/forms/win32/win32_window.h"
#include "platform/text/wide_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <vector>

namespace tarv::test {

namespace {

using forms::BackEndAccess;
using forms::win32::toNative;

::HWND windowOf(const forms::Form& form) { return toNative(BackEndAccess::native(form).handle()); }
::HWND windowOf(const forms::WindowedControl& control) {
    return toNative(BackEndAccess::native(control)->handle());
}

// How long the program may take to handle what a test did.
constexpr ULONGLONG handlingTimeMs = 5000;

// Dispatches the program's messages until none waits that came from the
// test (posted messages and input), so that what the test posted or sent
// has been handled, with whatever its handlers ran. Timers and paints
// that fall due meanwhile run too, as they would for a person.
void handleWhatWaits() {
    const ULONGLONG end = GetTickCount64() + handlingTimeMs;
    for (;;) {
        // The last form unloaded ends the program's loop; the tests go on.
        if (!forms::win32::processMessages()) {
            MSG quit;
            PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        }
        if ((HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) & (QS_INPUT | QS_POSTMESSAGE)) == 0) return;
        if (GetTickCount64() >= end) {
            ADD_FAILURE() << "the program did not handle what the test did within " << handlingTimeMs << " ms";
            return;
        }
    }
}

// Down and up of one key, as the system's input.
void addKey(std::vector<INPUT>& inputs, WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
}

// The key typed as a person types it, the modifiers held around it.
void sendKeystroke(const Keystroke& key) {
    std::vector<WORD> held;
    if (key.shift & forms::vbShiftMask) held.push_back(VK_SHIFT);
    if (key.shift & forms::vbCtrlMask) held.push_back(VK_CONTROL);
    if (key.shift & forms::vbAltMask) held.push_back(VK_MENU);
    std::vector<INPUT> inputs;
    for (WORD modifier : held) addKey(inputs, modifier, false);
    addKey(inputs, static_cast<WORD>(key.keyCode), false);
    addKey(inputs, static_cast<WORD>(key.keyCode), true);
    for (auto it = held.rbegin(); it != held.rend(); ++it) addKey(inputs, *it, true);
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size()) ADD_FAILURE() << "SendInput took " << sent << " of " << inputs.size() << " inputs";
    handleWhatWaits();
}

// Input from the system goes to the window in front: the window's form
// comes there first, as a person's click on it would bring it.
void bringToFront(::HWND window) {
    const ::HWND root = GetAncestor(window, GA_ROOT);
    if (GetForegroundWindow() == root) return;
    SetForegroundWindow(root);
    const ULONGLONG end = GetTickCount64() + handlingTimeMs;
    while (GetForegroundWindow() != root) {
        if (GetTickCount64() >= end) {
            ADD_FAILURE() << "the form's window did not come to the front";
            return;
        }
        forms::win32::processMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// The pointer stands still but for the test's own moves: the moves that
// the system makes up for the window under a still pointer (one that
// appears, hides or comes back enabled gets one) are dropped before any
// loop dispatches them, so that the forms count only the test's.
struct PostedMove {
    ::HWND window;
    LPARAM where;
};
std::deque<PostedMove>& postedMoves() {
    static std::deque<PostedMove> moves;
    return moves;
}

LRESULT CALLBACK dropMadeUpMoves(int code, WPARAM removal, LPARAM message) {
    auto* taken = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && taken->message == WM_MOUSEMOVE) {
        std::deque<PostedMove>& moves = postedMoves();
        if (!moves.empty() && moves.front().window == taken->hwnd && moves.front().where == taken->lParam) {
            moves.pop_front();
        } else {
            taken->message = WM_NULL;
        }
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

void post(::HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageW(window, message, wParam, lParam))
        ADD_FAILURE() << "PostMessage " << message << " failed: " << GetLastError();
}

// A task waits for the loop as a thread timer, which the system lets fall
// due only once no other message waits: after the input the test gives
// next, in whichever loop runs then.
std::map<UINT_PTR, std::function<void()>>& waitingTasks() {
    static std::map<UINT_PTR, std::function<void()>> tasks;
    return tasks;
}

void CALLBACK taskDue(::HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const auto it = waitingTasks().find(id);
    if (it == waitingTasks().end()) return;
    const std::function<void()> task = std::move(it->second);
    waitingTasks().erase(it);
    task();
}

// The clipboard's data belongs to a window of the test's own.
::HWND clipboardOwner() {
    static const ::HWND owner =
        CreateWindowExW(0, L"STATIC", L"tarv test clipboard", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return owner;
}

}  // namespace

Win32Desktop::Win32Desktop()
    : moveFilter_(SetWindowsHookExW(WH_GETMESSAGE, &dropMadeUpMoves, nullptr, GetCurrentThreadId())) {
    if (!moveFilter_) ADD_FAILURE() << "SetWindowsHookEx failed: " << GetLastError();
}

Win32Desktop::~Win32Desktop() {
    dropPendingTasks();
    if (moveFilter_) UnhookWindowsHookEx(static_cast<HHOOK>(moveFilter_));
}

// Keys without modifiers go to the form's window as the system posts them;
// TranslateMessage in the program's loop makes their characters.
void Win32Desktop::pressKey(const forms::Form& form, const Keystroke& key) {
    if (key.shift != 0) {
        bringToFront(windowOf(form));
        sendKeystroke(key);
        return;
    }
    const ::HWND window = windowOf(form);
    const auto code = static_cast<WPARAM>(key.keyCode);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(code), MAPVK_VK_TO_VSC)) << 16;
    post(window, WM_KEYDOWN, code, scan | 1);
    post(window, WM_KEYUP, code, scan | 1 | (1LL << 30) | (1LL << 31));
    handleWhatWaits();
}

void Win32Desktop::pressKey(forms::TextBox& box, const Keystroke& key) {
    bringToFront(windowOf(box));
    box.SetFocus();
    handleWhatWaits();
    sendKeystroke(key);
}

void Win32Desktop::pressKeyWhereTheFocusIs(const Keystroke& key) { sendKeystroke(key); }

void Win32Desktop::click(const forms::Form& form, int x, int y) {
    const ::HWND window = windowOf(form);
    post(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    post(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    handleWhatWaits();
}

void Win32Desktop::moveMouse(const forms::Form& form, int x, int y) {
    postedMoves().push_back({windowOf(form), MAKELPARAM(x, y)});
    post(windowOf(form), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    handleWhatWaits();
}

void Win32Desktop::clickCloseBox(forms::Form& form) {
    post(windowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    handleWhatWaits();
}

void Win32Desktop::copyToClipboard(const std::string& text) {
    const std::wstring wide = widen(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(clipboardOwner())) << "OpenClipboard failed: " << GetLastError();
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!put) GlobalFree(memory);
    ASSERT_TRUE(put) << "SetClipboardData failed";
}

// An exposure: part of the window invalid, its background to be erased.
void Win32Desktop::exposePartOf(const forms::Form& form) {
    const ::RECT part{0, 0, 50, 40};
    RedrawWindow(windowOf(form), &part, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void Win32Desktop::repaintNow(const forms::WindowedControl& control) {
    RedrawWindow(windowOf(control), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Desktop::whenTheLoopTurns(std::function<void()> task) {
    const UINT_PTR id = SetTimer(nullptr, 0, 0, &taskDue);
    ASSERT_NE(id, 0u) << "SetTimer failed: " << GetLastError();
    waitingTasks()[id] = std::move(task);
}

// Paints and the X server's answers (a window's mapping, its exposure)
// come as the loop turns: a few turns, a little apart.
void Win32Desktop::letPendingEventsRun() {
    for (int turn = 0; turn < 5; ++turn) {
        handleWhatWaits();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    handleWhatWaits();
}

void Win32Desktop::dropPendingTasks() {
    for (const auto& [id, task] : waitingTasks()) KillTimer(nullptr, id);
    waitingTasks().clear();
}

}  // namespace tarv::test
