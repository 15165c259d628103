#pragma once

#include <QColor>
#include <QFont>

class QApplication;

namespace orvella {

/// The program's own look: Fusion with a fixed light palette, so that a dark desktop theme
/// cannot turn text dark on dark, the house colours, and the fonts. Sizes in pixels are for
/// 96 dpi.
namespace Theme {

// House colours.
inline const QColor clBody{250, 250, 250};          // dialog bodies and footers
inline const QColor clBodyText{80, 80, 80};         // texts on dialog bodies and title strips
inline const QColor clTitleStrip{255, 255, 255};    // title strip of a borderless dialog
inline const QColor clTitleLine{218, 220, 224};     // line under the title strip
inline const QColor clFrame{170, 174, 182};         // outline of a borderless dialog
inline const QColor clClose{255, 111, 111};         // the "X" of a title strip
inline const QColor clCloseHot{235, 72, 72};        // ... under the mouse or pressed
inline const QColor clButtonFace{236, 237, 240};    // push buttons
inline const QColor clDialog{240, 240, 240};        // the light grey ground of editing dialogs
inline const QColor clComboClosed{246, 246, 246};   // fixed-list combo boxes while closed
inline const QColor clWindowText{0, 0, 0};
inline const QColor clWindow{255, 255, 255};

QFont messageFont();   // Arial 15 px: message texts and the "X"
QFont titleFont();     // Arial 16 px: dialog titles
QFont dialogFont();    // Arial 9 pt: dialog fields and button captions

/// Fusion, the light palette and the dialog font for the whole application.
void applyTheme(QApplication &app);

} // namespace Theme
} // namespace orvella
