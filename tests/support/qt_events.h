// Window-system events in form tests, as the display would cause them.
#pragma once

namespace tarv::forms {
class Form;
}

namespace tarv::test {

// Part of a shown form's window is exposed, as when another window that
// covered it goes away.
void exposePartOf(const forms::Form& form);

}  // namespace tarv::test
