#include "tests/support/desktop.h"

#include "platform/installed.h"

namespace tarv::test {

namespace {
Installed<Desktop> installedDesktop{"test desktop"};
}  // namespace

Desktop& desktop() { return *installedDesktop; }
void installDesktop(Desktop* desktop) { installedDesktop.install(desktop); }

void settle() { desktop().letPendingEventsRun(); }

}  // namespace tarv::test
