#include "platform/forms/text_box.h"

#include "platform/forms/qt_colour.h"
#include "platform/forms/qt_font.h"
#include "platform/system_calls.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace tarv::forms {

namespace {

// Qt takes a line edit's password character from its style.
class PasswordCharacterStyle : public QProxyStyle {
public:
    char32_t character = U'*';

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return static_cast<int>(character);
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

TextBox::TextBox(Form& form, TwipsRect place, int tabIndex)
    : WindowedControl(form, place, tabIndex), edit_(new QLineEdit) {
    edit_->setFrame(true);
    // A text box has no context menu (see no_context_menus.h).
    edit_->setContextMenuPolicy(Qt::PreventContextMenu);
    edit_->setStyle(new PasswordCharacterStyle);  // owned by QApplication's style list
    edit_->style()->setParent(edit_);
    attach(edit_);
}

std::string TextBox::Text() const { return edit_->text().toStdString(); }
void TextBox::setText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }

void TextBox::setBackColor(OleColor colour) {
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, toQColor(colour));
    edit_->setPalette(palette);
}

void TextBox::setForeColor(OleColor colour) {
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Text, toQColor(colour));
    edit_->setPalette(palette);
}

void TextBox::setFont(const Font& font) { edit_->setFont(toQFont(font)); }

std::string TextBox::displayedText() const { return edit_->displayText().toStdString(); }

std::int32_t TextBox::handleMessage(std::uint32_t message, std::int32_t wParam, std::int32_t) {
    if (message != EM_SETPASSWORDCHAR) return 0;
    // A character masks the text, 0 shows it again.
    passwordChar_ = static_cast<char32_t>(wParam);
    const std::int32_t masked = wParam != 0 ? (style() | ES_PASSWORD) : (style() & ~ES_PASSWORD);
    setStyle(masked);
    return 1;
}

void TextBox::styleChanged() { updateEcho(); }

void TextBox::updateEcho() {
    const bool masked = (style() & ES_PASSWORD) != 0 && passwordChar_ != 0;
    static_cast<PasswordCharacterStyle*>(edit_->style())->character = passwordChar_;
    edit_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    edit_->update();
}

}  // namespace tarv::forms
