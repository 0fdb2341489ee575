// Builds a QMenu from a platform menu: string entries as actions that carry their command id,
// popups as submenus, separators, the default entry in bold, the text after a tab shown as the
// shortcut, disabled and checked states.
#pragma once

class CMenu;
class QAction;
class QMenu;

// Appends the entries of menu to target.
void BuildQtMenu(const CMenu& menu, QMenu& target);

// The command id an action of a built menu stands for; 0 for anything else.
unsigned CommandIdOf(const QAction* pAction);
