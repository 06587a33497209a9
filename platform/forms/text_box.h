// A single-line text box. Its style word honours the password bit, and
// it takes the message that sets its password character.
#pragma once

#include "platform/forms/colour.h"
#include "platform/forms/font.h"
#include "platform/forms/windowed_control.h"

#include <memory>
#include <string>

namespace tarv::forms {

class NativeTextBox;

class TextBox : public WindowedControl {
public:
    TextBox(Form& form, TwipsRect place, int tabIndex);
    ~TextBox() override;

    std::string Text() const;
    void setText(const std::string& text);
    void setBackColor(OleColor colour);
    void setForeColor(OleColor colour);
    void setFont(const Font& font);
    // Whether the box takes text from other programs: pasted (by key or by
    // the middle button) or dropped. It does unless told otherwise.
    void setTakesPastes(bool takes);
    // What the box shows for each character: the character itself, or its
    // password character.
    std::string displayedText() const;

    std::int32_t handleMessage(std::uint32_t message, std::int32_t wParam, std::int32_t lParam) override;

protected:
    void styleChanged() override;

private:
    void updateEcho();

    char32_t passwordChar_ = U'*';
    std::unique_ptr<NativeTextBox> native_;
};

}  // namespace tarv::forms
