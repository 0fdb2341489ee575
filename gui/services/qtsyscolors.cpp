/*
 * Maps system colour indices to roles of the application palette and converts the result to
 * COLORREF. The palette is fetched on each call and nothing is cached, so a change of palette
 * shows in the next answer.
 */
#include "gui/services/qtsyscolors.h"

#include "gui/services/qtconvert.h"

#include <QGuiApplication>
#include <QPalette>

COLORREF CQtSysColors::GetSysColor(int nIndex) const {
    const QPalette palette = QGuiApplication::palette();
    const auto colour = [&palette](QPalette::ColorGroup group, QPalette::ColorRole role) {
        return ToColorRef(palette.color(group, role).rgb());
    };
    switch (nIndex) {
        case COLOR_WINDOW:
            return colour(QPalette::Active, QPalette::Base);
        case COLOR_WINDOWTEXT:
            return colour(QPalette::Active, QPalette::Text);
        case COLOR_HIGHLIGHT:
            return colour(QPalette::Active, QPalette::Highlight);
        case COLOR_HIGHLIGHTTEXT:
            return colour(QPalette::Active, QPalette::HighlightedText);
        case COLOR_BTNFACE:
            return colour(QPalette::Active, QPalette::Button);
        case COLOR_BTNSHADOW:
            return colour(QPalette::Active, QPalette::Dark);
        // Grey text is the one index that takes the Disabled group: the same Text role as
        // COLOR_WINDOWTEXT, in its disabled shade.
        case COLOR_GRAYTEXT:
            return colour(QPalette::Disabled, QPalette::Text);
        case COLOR_BTNTEXT:
            return colour(QPalette::Active, QPalette::ButtonText);
        default:
            return 0;
    }
}
