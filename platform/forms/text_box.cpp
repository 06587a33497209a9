#include "platform/forms/text_box.h"

#include "platform/forms/internals.h"
#include "platform/forms/qt_colour.h"
#include "platform/forms/qt_font.h"
#include "platform/system_calls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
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

// A line edit that can refuse what other programs offer: Qt's paste asks
// the selection's owner and waits up to five seconds for its answer, with
// the event loop stopped meanwhile.
class Edit final : public QLineEdit {
public:
    bool takesPastes = true;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!takesPastes && event->matches(QKeySequence::Paste)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    // The middle button pastes the primary selection.
    void mousePressEvent(QMouseEvent* event) override {
        if (refused(*event)) return;
        QLineEdit::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (refused(*event)) return;
        QLineEdit::mouseReleaseEvent(event);
    }

private:
    bool refused(QMouseEvent& event) const {
        if (takesPastes || event.button() != Qt::MiddleButton) return false;
        event.accept();
        return true;
    }
};

}  // namespace

TextBox::TextBox(Form& form, TwipsRect place, int tabIndex) : WindowedControl(form, place, tabIndex) {
    auto* edit = new Edit;
    edit->setFrame(true);
    // A text box has no context menu (see no_context_menus.h).
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    edit->setStyle(new PasswordCharacterStyle);  // owned by QApplication's style list
    edit->style()->setParent(edit);
    Internals::attach(*this, edit);
}

std::string TextBox::Text() const { return windowOf<Edit>(*this)->text().toStdString(); }
void TextBox::setText(const std::string& text) {
    windowOf<Edit>(*this)->setText(QString::fromStdString(text));
}

void TextBox::setBackColor(OleColor colour) {
    Edit* edit = windowOf<Edit>(*this);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, toQColor(colour));
    edit->setPalette(palette);
}

void TextBox::setForeColor(OleColor colour) {
    Edit* edit = windowOf<Edit>(*this);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, toQColor(colour));
    edit->setPalette(palette);
}

void TextBox::setFont(const Font& font) { windowOf<Edit>(*this)->setFont(toQFont(font)); }

void TextBox::setTakesPastes(bool takes) {
    Edit* edit = windowOf<Edit>(*this);
    edit->takesPastes = takes;
    // A drop hands over another program's data too.
    edit->setAcceptDrops(takes);
}

std::string TextBox::displayedText() const { return windowOf<Edit>(*this)->displayText().toStdString(); }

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
    Edit* edit = windowOf<Edit>(*this);
    const bool masked = (style() & ES_PASSWORD) != 0 && passwordChar_ != 0;
    static_cast<PasswordCharacterStyle*>(edit->style())->character = passwordChar_;
    edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    edit->update();
}

}  // namespace tarv::forms
