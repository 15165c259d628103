#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QFormLayout;
class QTabWidget;
class QWidget;

namespace orvella {

/// The tab control of a details dialog, filling the dialog's content area.
QTabWidget *detailsTabs(QWidget *content, const char *name);
/// A tab of `caption` holding a form of captioned fields; returns the form to fill.
QFormLayout *formTab(QTabWidget *tabs, QWidget *page, const char *name, const QString &caption);
/// Focuses the given control whenever its tab is brought forward: (tab page, first control).
void focusFirstOnTabChange(QTabWidget *tabs, std::initializer_list<std::pair<QWidget *, QWidget *>> firsts);

} // namespace orvella
