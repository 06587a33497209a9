// A label: text in a font and colour, wrapped to the label's width.
#pragma once

#include "platform/forms/colour.h"
#include "platform/forms/font.h"
#include "platform/forms/windowless_control.h"

#include <memory>
#include <string>

namespace tarv::forms {

enum class Alignment { Left = 0, Right = 1, Center = 2 };
enum class BackStyle { Transparent = 0, Opaque = 1 };

class BackEndCache;
struct BackEndAccess;

class Label : public WindowlessControl {
public:
    Label(Form& form, TwipsRect place);
    ~Label() override;

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    void setForeColor(OleColor colour);
    OleColor ForeColor() const { return foreColor_; }
    void setBackColor(OleColor colour);
    void setBackStyle(BackStyle style);
    void setAlignment(Alignment alignment);
    Alignment alignment() const { return alignment_; }
    void setFont(const Font& font);
    const Font& font() const { return font_; }

    void paint(Canvas& canvas) const override;

private:
    std::string caption_;
    OleColor foreColor_ = 0x80000012;  // button text
    OleColor backColor_ = 0x8000000F;  // 3-D face
    BackStyle backStyle_ = BackStyle::Opaque;
    Alignment alignment_ = Alignment::Left;
    Font font_;
    // The font and the laid-out caption as the back end keeps them
    // (back_end.h), dropped on any change.
    friend struct BackEndAccess;
    mutable std::unique_ptr<BackEndCache> layout_;
    void forgetLayout();
};

}  // namespace tarv::forms
