#include "platform/forms/text_box.h"

#include "platform/forms/back_end.h"
#include "platform/system_calls.h"

namespace tarv::forms {

TextBox::TextBox(Form& form, TwipsRect place, int tabIndex)
    : WindowedControl(form, place, tabIndex), native_(formsBackEnd().makeTextBox(*this)) {
    attach(native_.get());
}

TextBox::~TextBox() = default;

std::string TextBox::Text() const { return native_->text(); }
void TextBox::setText(const std::string& text) { native_->setText(text); }
void TextBox::setBackColor(OleColor colour) { native_->setBackColor(colour); }
void TextBox::setForeColor(OleColor colour) { native_->setForeColor(colour); }
void TextBox::setFont(const Font& font) { native_->setFont(font); }
void TextBox::setTakesPastes(bool takes) { native_->setTakesPastes(takes); }
std::string TextBox::displayedText() const { return native_->displayedText(); }

std::int32_t TextBox::handleMessage(std::uint32_t message, std::int32_t wParam, std::int32_t) {
    if (message != EM_SETPASSWORDCHAR) return 0;
    // A character masks the text, 0 shows it again.
    passwordChar_ = static_cast<char32_t>(wParam);
    const std::int32_t masked = wParam != 0 ? (style() | ES_PASSWORD) : (style() & ~ES_PASSWORD);
    setStyle(masked);
    return 1;
}

void TextBox::styleChanged() { updateEcho(); }

// The box masks its text itself, from its style word and its character:
// a native edit control takes neither once it exists.
void TextBox::updateEcho() {
    const bool masked = (style() & ES_PASSWORD) != 0 && passwordChar_ != 0;
    native_->setMask(masked ? passwordChar_ : 0);
}

}  // namespace tarv::forms
