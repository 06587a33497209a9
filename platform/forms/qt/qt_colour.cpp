#include "platform/forms/qt/qt_colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace tarv::forms {

namespace {

struct SystemColourRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexes as the host numbers its system colours (scroll bar = 0 …
// tooltip background = 24), each with the palette role that plays the
// same part in a Qt desktop.
constexpr SystemColourRole systemColourRoles[] = {
    {QPalette::Active, QPalette::Button},           // 0 scroll bar
    {QPalette::Active, QPalette::Window},           // 1 desktop
    {QPalette::Active, QPalette::Highlight},        // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},      // 3 inactive caption
    {QPalette::Active, QPalette::Window},           // 4 menu
    {QPalette::Active, QPalette::Base},             // 5 window
    {QPalette::Active, QPalette::Shadow},           // 6 window frame
    {QPalette::Active, QPalette::WindowText},       // 7 menu text
    {QPalette::Active, QPalette::Text},             // 8 window text
    {QPalette::Active, QPalette::HighlightedText},  // 9 caption text
    {QPalette::Active, QPalette::Window},           // 10 active border
    {QPalette::Inactive, QPalette::Window},         // 11 inactive border
    {QPalette::Active, QPalette::Dark},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},        // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},  // 14 highlighted text
    {QPalette::Active, QPalette::Button},           // 15 3-D face
    {QPalette::Active, QPalette::Dark},             // 16 3-D shadow
    {QPalette::Disabled, QPalette::Text},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText},       // 18 button text
    {QPalette::Inactive, QPalette::Text},           // 19 inactive caption text
    {QPalette::Active, QPalette::Light},            // 20 3-D highlight
    {QPalette::Active, QPalette::Shadow},           // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},         // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},      // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},      // 24 tooltip background
};

}  // namespace

QColor toQColor(OleColor colour) {
    if (colour & 0x80000000u) {
        const std::uint32_t index = colour & 0xFFu;
        if (index >= std::size(systemColourRoles)) return QColor(Qt::black);
        const SystemColourRole& entry = systemColourRoles[index];
        return QGuiApplication::palette().color(entry.group, entry.role);
    }
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace tarv::forms
