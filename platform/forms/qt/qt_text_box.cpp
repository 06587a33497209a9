#include "platform/forms/qt/qt_control.h"
#include "platform/forms/qt/qt_colour.h"
#include "platform/forms/qt/qt_font.h"
#include "platform/forms/text_box.h"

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

Edit* newEdit() {
    auto* edit = new Edit;
    edit->setFrame(true);
    // A text box has no context menu (see no_context_menus.h).
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    edit->setStyle(new PasswordCharacterStyle);  // owned by QApplication's style list
    edit->style()->setParent(edit);
    return edit;
}

class QtTextBox final : public QtControl<NativeTextBox> {
public:
    explicit QtTextBox(TextBox& box) : QtControl(BackEndAccess::form(box), newEdit()) {}

    std::string text() const override { return edit()->text().toStdString(); }
    void setText(const std::string& text) override { edit()->setText(QString::fromStdString(text)); }
    std::string displayedText() const override { return edit()->displayText().toStdString(); }
    void setBackColor(OleColor colour) override { setColour(QPalette::Base, colour); }
    void setForeColor(OleColor colour) override { setColour(QPalette::Text, colour); }
    void setFont(const Font& font) override { edit()->setFont(toQFont(font)); }
    void setTakesPastes(bool takes) override {
        edit()->takesPastes = takes;
        // A drop hands over another program's data too.
        edit()->setAcceptDrops(takes);
    }
    void setMask(char32_t character) override {
        if (character) static_cast<PasswordCharacterStyle*>(edit()->style())->character = character;
        edit()->setEchoMode(character ? QLineEdit::Password : QLineEdit::Normal);
        edit()->update();
    }

private:
    Edit* edit() const { return static_cast<Edit*>(widget_); }
    void setColour(QPalette::ColorRole role, OleColor colour) {
        QPalette palette = edit()->palette();
        palette.setColor(role, toQColor(colour));
        edit()->setPalette(palette);
    }
};

}  // namespace

std::unique_ptr<NativeTextBox> makeQtTextBox(TextBox& box) { return std::make_unique<QtTextBox>(box); }

}  // namespace tarv::forms
